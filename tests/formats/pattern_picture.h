// A pattern's box as the readers' tests compare it: rows of '.' and 'O' joined by '/'.
#pragma once

#include <string>

#include "formats/formats.h"

namespace formats_tests {

inline std::string Picture(const formats::Pattern& pattern) {
  std::string picture;
  for (int r = 0; r < pattern.height; ++r) {
    if (r > 0) picture += '/';
    for (int c = 0; c < pattern.width; ++c) picture += formats::Live(pattern, c, r) ? 'O' : '.';
  }
  return picture;
}

}  // namespace formats_tests

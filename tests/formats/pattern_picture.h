// A pattern's box as the readers' tests compare it: rows of '.' and 'O' joined by '/'; and the
// row of a readers' table for a text that must be read.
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

// A text a reader takes, and the pattern's picture and rule it must give.
struct GoodText {
  const char* what;
  const char* text;
  const char* picture;
  const char* rule;
};

}  // namespace formats_tests

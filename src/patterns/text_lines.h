// Small text helpers shared by the RLE and plaintext readers and writers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "patterns/pattern_text.h"

namespace patterns {

// The lines of a text file, each without its line break (LF or CR LF).
inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Fills `error` for a fault at a text position (both from 1) and answers false.
inline bool Fail(ParseError& error, int line, int column, std::string message) {
  error = ParseError{line, column, 0, std::move(message)};
  return false;
}

}  // namespace patterns

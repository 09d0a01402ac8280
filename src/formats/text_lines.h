// Small text helpers shared by the RLE and plaintext readers and writers.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "formats/formats.h"
#include "platform/printable.h"

namespace formats {

// Takes the next line off `text`, without its line break (LF or CR LF); false at the end. Lines
// are taken one at a time so that reading needs no more memory than the text itself.
inline bool NextLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  std::size_t end = text.find('\n');
  line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The text with its ASCII letters in lower case, for matching tags, names and rules.
inline std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Fills `error` for a fault at a text position (both from 1) and answers false.
inline bool Fail(ParseError& error, int line, int column, std::string message) {
  error = ParseError{line, column, 0, std::move(message)};
  return false;
}

// A character of the input, quoted for a message.
inline std::string Quoted(char c) {
  std::string quoted(1, '\'');
  quoted += platform::Printable(std::string_view(&c, 1));
  quoted += '\'';
  return quoted;
}

// Why a rule's cells are not read (any rule StatesOf finds Unreadable), naming the rule.
std::string UnreadableRule(std::string_view rule);

}  // namespace formats

// Which format a pattern is in: by the name's extension, else by what the contents look like.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "formats/formats.h"

namespace formats {
namespace {

std::optional<Format> FormatOfName(std::string_view name) {
  std::string extension = std::filesystem::path(name).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".lif") return Format::Lif;
  if (extension == ".rle") return Format::Rle;
  if (extension == ".cells") return Format::Cells;
  return std::nullopt;
}

// A .LIF file holds cell bytes 00h and 01h, which no text does (its count bytes look like UTF-8
// to a text file's comments); plaintext starts with a comment or a row.
Format FormatOfFile(std::string_view bytes) {
  if (bytes.find_first_of(std::string_view("\0\1", 2)) != std::string_view::npos) {
    return Format::Lif;
  }
  std::size_t first = bytes.find_first_not_of(" \t\r\n");
  char lead = first == std::string_view::npos ? '#' : bytes[first];
  return lead == '!' || lead == '.' || lead == 'O' || lead == '*' ? Format::Cells : Format::Rle;
}

// Plaintext is `!` comment lines and rows of `.`, `O` and `*`; anything else is taken for RLE,
// whose reader then says what is wrong with it.
Format FormatOfPaste(std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    bool comment = !line.empty() && line.front() == '!';
    if (!comment && line.find_first_not_of(".O* \t\r") != std::string_view::npos) {
      return Format::Rle;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return Format::Cells;
}

}  // namespace

std::optional<Format> GuessFormat(std::string_view name, Contents contents,
                                  std::string_view bytes) {
  if (std::optional<Format> byName = FormatOfName(name)) return byName;
  switch (contents) {
    case Contents::File:
      return FormatOfFile(bytes);
    case Contents::Pasted:
      return FormatOfPaste(bytes);
    default:
      return std::nullopt;
  }
}

}  // namespace formats

// Which format a pattern file is in, told by its bytes; the name's extension only settles what
// the bytes leave open. Then gzip unpacked and the formats KELMAR cannot read refused.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "formats/formats.h"
#include "formats/lif.h"
#include "formats/text_lines.h"

namespace formats {
namespace {

constexpr std::string_view kGzipMagic = "\x1F\x8B";
constexpr std::string_view kZipMagic = "PK";
constexpr std::string_view kMacrocellMagic = "[M2]";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLife105 = "#life 1.05";
constexpr std::string_view kLife106 = "#life 1.06";
constexpr std::uint8_t kFirstCountByte = 0xC0;

// A .LIF file KELMAR wrote: every byte a cell byte or a count byte, whole row records, as many as
// one of the fields has with its border ring.
bool IsKelmarLif(std::string_view bytes) {
  LifFile file;
  ParseError error;
  auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!ReadLif(data, file, error)) return false;
  return core::FindFieldHeight(file.rowRecords - 2) != nullptr;
}

// Bytes a .LIF file may hold at all: a damaged one still holds nothing else.
bool OnlyLifBytes(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    auto byte = static_cast<std::uint8_t>(c);
    return byte <= 1 || byte >= kFirstCountByte;
  });
}

// Cell bytes 00h and 01h are in no text: KELMAR's .LIF is the binary format here.
bool IsText(std::string_view bytes) {
  return bytes.find_first_of(std::string_view("\0\1", 2)) == std::string_view::npos;
}

// What the lines of a text say about plaintext: a row with a live cell or a `!` comment is
// plaintext's own; rows of dead cells alone (and blank lines) are plaintext and RLE alike.
enum class Shape { Cells, DeadRows, Other };

Shape ShapeOf(std::string_view text) {
  Shape shape = Shape::DeadRows;
  std::string_view line;
  while (NextLine(text, line)) {
    if (!line.empty() && line.front() == '!') {
      shape = Shape::Cells;
      continue;
    }
    if (line.find_first_not_of(".O* \t") != std::string_view::npos) return Shape::Other;
    if (line.find_first_of("O*") != std::string_view::npos) shape = Shape::Cells;
  }
  return shape;
}

Format TextFormat(std::string_view text, std::optional<Format> byName) {
  std::string_view first = text;
  while (!first.empty() && std::isspace(static_cast<unsigned char>(first.front())) != 0) {
    first.remove_prefix(1);
  }
  std::string head = Lower(first.substr(0, kLife105.size()));
  if (head == kLife105) return Format::Life105;
  if (head == kLife106) return Format::Life106;
  bool textFormatByName = byName == Format::Rle || byName == Format::Cells;
  switch (ShapeOf(text)) {
    case Shape::Cells:
      return Format::Cells;
    case Shape::DeadRows:
      if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        // Nothing at all: an empty .LIF file is an empty field, an empty text file nothing.
        return byName ? *byName : Format::Unknown;
      }
      return textFormatByName ? *byName : Format::Cells;
    default:
      // Anything else goes to the RLE reader, which says what is wrong with it, unless the name
      // asks for plaintext's reader to say so.
      return byName == Format::Cells ? Format::Cells : Format::Rle;
  }
}

}  // namespace

std::optional<Format> FormatOfName(std::string_view name) {
  std::string extension = Lower(std::filesystem::path(name).extension().string());
  if (extension == ".lif") return Format::Lif;
  if (extension == ".rle") return Format::Rle;
  if (extension == ".cells") return Format::Cells;
  return std::nullopt;
}

Format SniffFormat(std::string_view name, std::string_view bytes) {
  std::optional<Format> byName = FormatOfName(name);
  if (bytes.starts_with(kGzipMagic)) return Format::Gzip;
  if (bytes.starts_with(kZipMagic)) return Format::Zip;
  if (bytes.starts_with(kMacrocellMagic)) return Format::Macrocell;
  if (!bytes.empty() && IsKelmarLif(bytes)) return Format::Lif;
  // Cell and count bytes alone, which no text is made of: a damaged .LIF by its name.
  if (byName == Format::Lif && !bytes.empty() && OnlyLifBytes(bytes)) return Format::Lif;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (IsText(bytes)) return TextFormat(bytes, byName);
  // Binary, but no field KELMAR saved: a text with a stray byte, whose reader names the fault.
  if (byName == Format::Rle || byName == Format::Cells) return *byName;
  return Format::Unknown;
}

std::string Unpack(std::string_view name, std::string& bytes, std::size_t largest, Format& format) {
  format = SniffFormat(name, bytes);
  if (format == Format::Gzip) {
    std::string text, problem;
    if (!Gunzip(bytes, largest, text, problem)) return "a gzip file: " + problem;
    bytes = std::move(text);
    std::string_view inner = name;
    if (Lower(std::filesystem::path(name).extension().string()) == ".gz") {
      inner.remove_suffix(3);
    }
    format = SniffFormat(inner, bytes);
    if (format == Format::Gzip) return "a gzip file inside a gzip file: unpack it first";
  }
  if (bytes.starts_with(kByteOrderMark) && format != Format::Lif) {
    bytes.erase(0, kByteOrderMark.size());
  }
  switch (format) {
    case Format::Zip:
      return "a zip archive: unpack it first";
    case Format::Macrocell:
      return "a macrocell file: save it from Golly as RLE";
    case Format::Unknown:
      return "not a pattern file (RLE, plaintext, Life 1.05 or 1.06, KELMAR's .LIF, gzip)";
    default:
      return {};
  }
}

bool ReadText(Format format, std::string_view text, Pattern& pattern, ParseError& error) {
  switch (format) {
    case Format::Cells:
      return ReadCells(text, pattern, error);
    case Format::Life105:
      return ReadLife105(text, pattern, error);
    case Format::Life106:
      return ReadLife106(text, pattern, error);
    default:
      return ReadRle(text, pattern, error);
  }
}

std::string Described(const ParseError& error) {
  return "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
         error.message;
}

}  // namespace formats

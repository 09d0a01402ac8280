// lifconv [options] INPUT OUTPUT: converts between the community's .rle and .cells files and
// KELMAR's .LIF files. Exit status 0 converted, 1 conversion refused, 2 usage error.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "lifconv/lifconv.h"
#include "platform/dos.h"

namespace {

constexpr int kConverted = 0;
constexpr int kRefused = 1;
constexpr int kUsageError = 2;

// Far beyond any pattern that fits the field; a larger input is not a pattern file.
constexpr std::size_t kLargestInput = 16 * 1024 * 1024;

constexpr std::string_view kUsage =
    "Usage: lifconv [options] INPUT OUTPUT\n"
    "Converts Game of Life patterns between RLE (.rle), plaintext (.cells) and KELMAR's\n"
    ".LIF files; the formats follow from the file names' extensions.\n"
    "\n"
    "Options:\n"
    "  --rows N         the field height of the .LIF file: 21 (the 25-line screen, default),\n"
    "                   39 (43 lines) or 46 (50 lines); a .LIF input's own height otherwise\n"
    "  --at COLUMN,ROW  put the pattern's top-left cell at this field position (from 1,1)\n"
    "                   instead of centring it\n"
    "  --wrap           read a .LIF file as saved with the WRAP border: cells on the border\n"
    "                   ring are kept (with the DEAD border KELMAR clears them on loading,\n"
    "                   and so does lifconv)\n"
    "  -f, --force      replace an existing OUTPUT; convert a rule other than B3/S23\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n"
    "\n"
    "Exit status: 0 converted, 1 conversion refused, 2 usage error.\n";

enum class Format { Rle, Cells, Lif };

struct Options {
  std::optional<int> rows;
  lifconv::Placement at;
  bool wrap = false;
  bool force = false;
  std::vector<std::string> files;
};

int UsageError(const std::string& message) {
  std::fprintf(stderr, "lifconv: %s\nTry 'lifconv --help' for more information.\n",
               message.c_str());
  return kUsageError;
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "lifconv: %s\n", message.c_str());
  return kRefused;
}

bool ParseInt(std::string_view text, int& value) {
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc{} && end == text.data() + text.size();
}

bool ParseRows(std::string_view text, Options& options) {
  int rows = 0;
  if (!ParseInt(text, rows)) return false;
  if (std::find(std::begin(lifconv::kFieldHeights), std::end(lifconv::kFieldHeights), rows) ==
      std::end(lifconv::kFieldHeights)) {
    return false;
  }
  options.rows = rows;
  return true;
}

bool ParseAt(std::string_view text, Options& options) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  options.at.centred = false;
  return ParseInt(text.substr(0, comma), options.at.column) &&
         ParseInt(text.substr(comma + 1), options.at.row);
}

// Answers -1 when the options are good (or the exit status after --help, --version or a usage
// error).
int ParseOptions(int argc, char** argv, Options& options) {
  bool onlyFiles = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage.data(), stdout);
      return kConverted;
    } else if (arg == "-V" || arg == "--version") {
      std::printf("lifconv (KELMAR) %s\n", KELMAR_VERSION);
      return kConverted;
    } else if (arg == "--wrap") {
      options.wrap = true;
    } else if (arg == "-f" || arg == "--force") {
      options.force = true;
    } else if (arg == "--rows" || arg == "--at" || arg.starts_with("--rows=") ||
               arg.starts_with("--at=")) {
      bool rows = arg.starts_with("--rows");
      std::string_view name = rows ? "--rows" : "--at";
      std::string_view value;
      if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return UsageError(std::string(name) + " needs a value");
      }
      if (rows && !ParseRows(value, options)) {
        return UsageError("--rows takes 21, 39 or 46, not '" + std::string(value) + "'");
      }
      if (!rows && !ParseAt(value, options)) {
        return UsageError("--at takes COLUMN,ROW, not '" + std::string(value) + "'");
      }
    } else {
      return UsageError("unknown option '" + std::string(arg) + "'");
    }
  }
  if (options.files.size() != 2) return UsageError("give one INPUT and one OUTPUT file");
  return -1;
}

std::optional<Format> FormatOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".rle") return Format::Rle;
  if (extension == ".cells") return Format::Cells;
  if (extension == ".lif") return Format::Lif;
  return std::nullopt;
}

bool ReadInput(const std::string& path, std::string& contents, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    problem = std::strerror(errno);
    return false;
  }
  char block[4096];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0 && contents.size() <= kLargestInput) {
    contents.append(block, n);
  }
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) problem = "read error";
  if (contents.size() > kLargestInput) problem = "too large for a pattern file";
  return problem.empty();
}

// Never replaces a file unless forced. Outputs are written as KELMAR saves: a new file gets the
// usual mode, a replaced one keeps its mode and owner, a failed write leaves the old file whole,
// and a symbolic link or a read-only file is refused.
int WriteOutput(const std::string& path, std::string_view bytes, bool force) {
  auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  int error = platform::ReplacePath(path, data, force);
  if (error == platform::kFileExists) return Refuse(path + " exists; use --force to replace it");
  if (error != 0)
    return Refuse("cannot write " + path + ": " + std::string(files::DosErrorText(error)));
  return kConverted;
}

std::string Where(const std::string& path, const lifconv::ParseError& error) {
  if (error.line == 0) return path + ": byte " + std::to_string(error.offset);
  return path + ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
}

// A .LIF input becomes the pattern of its field; `rows` comes back as the field's height.
int ReadField(const std::string& path, std::string_view bytes, const Options& options,
              lifconv::Pattern& pattern, int& rows) {
  lifconv::LifFile file;
  lifconv::ParseError error;
  auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!lifconv::ReadLif(data, file, error))
    return Refuse(Where(path, error) + ": " + error.message);
  rows = options.rows.value_or(lifconv::FieldHeightFor(file.rowRecords));
  int lowest = lifconv::LowestLiveRow(file.plane);
  if (lowest > rows + 1) {
    return Refuse(path + ": live cells in row " + std::to_string(lowest) + " lie below the " +
                  std::to_string(rows) + "-row field; give --rows " +
                  std::to_string(lifconv::FieldHeightFor(lowest + 2)));
  }
  int ring = lifconv::RingCells(file.plane, rows);
  if (ring > 0 && !options.wrap) {
    std::fprintf(stderr, "lifconv: %s: %d live %s on the border ring left out (--wrap keeps %s)\n",
                 path.c_str(), ring, ring == 1 ? "cell" : "cells", ring == 1 ? "it" : "them");
  }
  pattern = lifconv::TakeFromField(file.plane, rows, options.wrap);
  pattern.name = std::filesystem::path(path).stem().string();
  return kConverted;
}

int ReadPattern(const std::string& path, Format format, std::string_view text,
                const Options& options, lifconv::Pattern& pattern) {
  lifconv::ParseError error;
  bool read = format == Format::Rle ? lifconv::ReadRle(text, pattern, error)
                                    : lifconv::ReadCells(text, pattern, error);
  if (!read) return Refuse(Where(path, error) + ": " + error.message);
  if (!lifconv::IsLifeRule(pattern.rule) && !options.force) {
    return Refuse(path + ": rule " + pattern.rule +
                  " is not Conway's Life (B3/S23); --force converts it anyway");
  }
  return kConverted;
}

int Convert(const Options& options) {
  const std::string& input = options.files[0];
  const std::string& output = options.files[1];
  std::optional<Format> from = FormatOf(input), to = FormatOf(output);
  for (auto [path, format] : {std::pair{input, from}, {output, to}}) {
    if (!format)
      return UsageError("cannot tell the format of '" + path + "' (.rle, .cells or .lif)");
  }
  std::string contents, problem;
  if (!ReadInput(input, contents, problem)) return Refuse("cannot read " + input + ": " + problem);

  lifconv::Pattern pattern;
  int rows = options.rows.value_or(lifconv::kFieldHeights[0]);
  int status = *from == Format::Lif ? ReadField(input, contents, options, pattern, rows)
                                    : ReadPattern(input, *from, contents, options, pattern);
  if (status != kConverted) return status;

  std::string bytes;
  if (*to == Format::Lif) {
    core::Plane plane{};
    if (std::string why = lifconv::PlaceInField(pattern, rows, options.at, plane); !why.empty()) {
      return Refuse(input + ": " + why);
    }
    files::PatternBytes coded{};
    std::size_t size = files::EncodePattern(plane, rows, coded);
    bytes.assign(reinterpret_cast<const char*>(coded.data()), size);
  } else {
    // Only what the plane holds was kept: anything larger would lose cells on the way.
    if (pattern.width > core::kPlaneColumns || pattern.height > core::kPlaneRows) {
      return Refuse(input + ": the pattern is " + std::to_string(pattern.width) + " x " +
                    std::to_string(pattern.height) +
                    " cells, more than the 80 x 48 of a .LIF file");
    }
    bytes = *to == Format::Rle ? lifconv::WriteRle(pattern) : lifconv::WriteCells(pattern);
  }
  return WriteOutput(output, bytes, options.force);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (int status = ParseOptions(argc, argv, options); status >= 0) return status;
  return Convert(options);
}

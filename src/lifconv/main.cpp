// lifconv [options] INPUT OUTPUT: converts the community's pattern files (RLE, plaintext, Life
// 1.05 and 1.06, gzip-packed or not) to KELMAR's .LIF files and back. Exit status 0 converted,
// 1 conversion refused, 2 usage error.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/formats.h"
#include "formats/lif.h"
#include "lifconv/lifconv.h"
#include "platform/dos.h"
#include "platform/printable.h"

namespace {

constexpr int kConverted = 0;
constexpr int kRefused = 1;
constexpr int kUsageError = 2;

// Far beyond any pattern that fits the field; a larger input is not a pattern file.
constexpr std::size_t kLargestInput = 16 * 1024 * 1024;

constexpr std::string_view kUsage =
    "Usage: lifconv [options] INPUT OUTPUT\n"
    "Converts Game of Life patterns between the community's files and KELMAR's .LIF files.\n"
    "INPUT is read as its contents say: RLE, plaintext, Life 1.05, Life 1.06 or KELMAR's\n"
    ".LIF, any of them gzip-packed (the name's extension only settles what the contents leave\n"
    "open); RLE with rule LifeHistory (or LifeSuper, B3/S23History, B3/S23Super) is read with\n"
    "its odd states live and its marks dropped. OUTPUT's extension gives its format: .rle,\n"
    ".cells or .lif (KELMAR's), or Life 1.06 text with --life106.\n"
    "\n"
    "Options:\n"
    "  --rows N         the field height of the .LIF file: 21 (the 25-line screen), 39 (43\n"
    "                   lines) or 46 (50 lines); without it the smallest that holds the\n"
    "                   pattern (said on standard error), or a .LIF input's own height\n"
    "  --at COLUMN,ROW  put the pattern's top-left cell at this field position (from 1,1)\n"
    "                   instead of centring it\n"
    "  --wrap           read a .LIF file as saved with the WRAP border: cells on the border\n"
    "                   ring are kept (with the DEAD border KELMAR clears them on loading,\n"
    "                   and so does lifconv); as RLE the field is written whole as Golly's\n"
    "                   torus B3/S23:T78,ROWS, which has no ring\n"
    "  --life106        write OUTPUT as Life 1.06 text, whatever its name\n"
    "  -f, --force      replace an existing OUTPUT; convert a rule other than B3/S23; write a\n"
    "                   .LIF OUTPUT whose name KELMAR would not list under its 8.3 name\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n"
    "\n"
    "Golly's bounded grids on B3/S23 are KELMAR's own fields: B3/S23:T78,N (N = 21, 39, 46)\n"
    "is the field of N rows with the WRAP border, B3/S23:P78,N the same with the DEAD border.\n"
    "\n"
    "Exit status: 0 converted, 1 conversion refused, 2 usage error.\n";

using formats::Format;

struct Options {
  std::optional<int> rows;
  formats::Placement at;
  bool wrap = false;
  bool force = false;
  bool life106 = false;
  std::vector<std::string> files;
};

// Every message names files and quotes their contents: what cannot be printed is shown as \xNN.
void Say(const std::string& message) {
  std::fprintf(stderr, "lifconv: %s\n", platform::Printable(message).c_str());
}

int UsageError(const std::string& message) {
  Say(message);
  std::fputs("Try 'lifconv --help' for more information.\n", stderr);
  return kUsageError;
}

int Refuse(const std::string& message) {
  Say(message);
  return kRefused;
}

bool ParseInt(std::string_view text, int& value) {
  auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc{} && end == text.data() + text.size();
}

bool ParseRows(std::string_view text, Options& options) {
  int rows = 0;
  if (!ParseInt(text, rows)) return false;
  if (core::FindFieldHeight(rows) == nullptr) return false;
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
    } else if (arg == "--life106") {
      options.life106 = true;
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
    return Refuse("cannot write " + path + ": " + std::string(platform::DosErrorText(error)));
  return kConverted;
}

// The 8.3 name KELMAR would list for `name`: the stem's characters that a DOS name may hold, in
// upper case, at most eight of them, and the .LIF extension.
std::string ListedName(std::string_view name) {
  std::string stem(name.substr(0, name.rfind('.')));
  std::string kept;
  for (char c : stem) {
    std::string candidate = kept + static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kept.size() < 8 && c != '.' && platform::IsDosFileName(candidate)) kept = candidate;
  }
  return (kept.empty() ? std::string("PATTERN") : kept) + ".LIF";
}

// A .LIF output goes where File → Load will list it: a name KELMAR's file list would skip is
// refused, or with --force written under the name derived from it (which is printed).
int ChooseLifName(const std::string& output, bool force, std::string& target) {
  std::filesystem::path path(output);
  std::string name = path.filename().string();
  target = output;
  if (platform::IsDosFileName(name)) return kConverted;
  std::string listed = ListedName(name);
  if (!force) {
    return Refuse(output + ": KELMAR lists only 8.3 names (1 to 8 characters, then .LIF; no " +
                  "control characters, no leading blank, none of \"*+,./:;<=>?[\\]|); " +
                  "--force writes it as " + listed);
  }
  target = (path.parent_path() / listed).string();
  std::printf("%s\n", platform::Printable(target).c_str());
  return kConverted;
}

std::string Where(const std::string& path, const lifconv::ParseError& error) {
  if (error.line == 0) return path + ": byte " + std::to_string(error.offset);
  return path + ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
}

// A .LIF input becomes the pattern of its field; `rows` comes back as the field's height. For RLE
// out with --wrap the whole field is the pattern, on Golly's torus of the same size, so that
// every cell keeps its place.
int ReadField(const std::string& path, std::string_view bytes, const Options& options,
              bool torusOut, lifconv::Pattern& pattern, int& rows) {
  formats::LifFile file;
  lifconv::ParseError error;
  auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (!formats::ReadLif(data, file, error))
    return Refuse(Where(path, error) + ": " + error.message);
  rows = options.rows.value_or(formats::FieldHeightFor(file.rowRecords));
  int lowest = lifconv::LowestLiveRow(file.plane);
  if (lowest > rows + 1) {
    return Refuse(path + ": live cells in row " + std::to_string(lowest) + " lie below the " +
                  std::to_string(rows) + "-row field; give --rows " +
                  std::to_string(formats::FieldHeightFor(lowest + 2)));
  }
  int ring = lifconv::RingCells(file.plane, rows);
  std::string cells = ring == 1 ? "1 live cell" : std::to_string(ring) + " live cells";
  if (ring > 0 && torusOut)
    Say(path + ": " + cells + " on the border ring left out (a torus has none)");
  if (ring > 0 && !options.wrap) {
    Say(path + ": " + cells + " on the border ring left out (--wrap keeps " +
        (ring == 1 ? "it)" : "them)"));
  }
  if (torusOut) {
    pattern = lifconv::WholeField(file.plane, rows);
    pattern.rule = std::string(formats::kLifeRule) + formats::TorusSuffix(rows);
  } else {
    pattern = lifconv::TakeFromField(file.plane, rows, options.wrap);
  }
  pattern.name = std::filesystem::path(path).stem().string();
  return kConverted;
}

// A text input (RLE, plaintext, Life 1.05 or 1.06); `rows` comes back as the field height its
// rule asks for, when it is one of Golly's bounded grids.
int ReadPattern(const std::string& path, Format format, std::string_view text,
                const Options& options, bool lifOut, lifconv::Pattern& pattern, int& rows) {
  lifconv::ParseError error;
  if (!formats::ReadText(format, text, pattern, error)) {
    return Refuse(Where(path, error) + ": " + error.message);
  }
  if (!pattern.historyRule.empty()) {
    long marks = pattern.marksDropped;
    Say(path + ": rule " + pattern.historyRule + " read as " + pattern.rule +
        ", its odd states live" +
        (marks == 0 ? std::string()
                    : "; the marks of " + std::to_string(marks) +
                          (marks == 1 ? " cell" : " cells") + " dropped"));
  }
  formats::FieldRule field;
  if (!formats::KelmarRuleFor(pattern.rule, field)) {
    if (options.force) return kConverted;
    return Refuse(path + ": " + formats::RuleRefusal(pattern.rule, formats::RuleRefuser::Lifconv));
  }
  if (field.rows == 0) return kConverted;
  if (options.rows && *options.rows != field.rows) {
    return Refuse(path + ": rule " + pattern.rule + " is the 78 x " + std::to_string(field.rows) +
                  " field, not one of " + std::to_string(*options.rows) + " rows");
  }
  rows = field.rows;
  if (field.wrap && lifOut) {
    Say(path + ": the 78 x " + std::to_string(rows) +
        " torus: run it with the WRAP border (Life, Border)");
  }
  return kConverted;
}

// The smallest field that takes the pattern where it goes, laying it into `plane` there; 0 when
// none does.
int SmallestRows(const lifconv::Pattern& pattern, const formats::Placement& at,
                 core::Plane& plane) {
  for (const core::FieldHeight& height : core::kFieldHeights) {
    if (formats::PlaceInField(pattern, height.rows, at, plane).empty()) return height.rows;
  }
  return 0;
}

// Why the pattern does not go into the field of `rows` rows, naming the --rows that holds it
// when the one given was too small (a grid rule has its own field: no other is offered).
int RefusePlacing(const std::string& input, const lifconv::Pattern& pattern, const Options& options,
                  int rows, std::string why) {
  formats::FieldRule grid;
  bool gridRule = formats::KelmarRuleFor(pattern.rule, grid) && grid.rows != 0;
  if (options.rows && !gridRule) {
    core::Plane plane{};
    if (int fits = SmallestRows(pattern, options.at, plane); fits > rows)
      why += "; --rows " + std::to_string(fits) + " holds it";
  }
  return Refuse(input + ": " + why);
}

// The pattern in a .LIF file's field of `rows` rows (0: the smallest that holds it, said on
// standard error; a pattern too large for all is refused on the largest).
int PlaceForLif(const std::string& input, const lifconv::Pattern& pattern, const Options& options,
                int rows, std::string& bytes) {
  core::Plane plane{};
  int smallest = rows == 0 ? SmallestRows(pattern, options.at, plane) : 0;
  if (smallest != 0) {
    rows = smallest;
    Say(input + ": the pattern is " + formats::Size(pattern.width, pattern.height) +
        " cells: the " + formats::Size(core::kFieldColumns, rows) + " field of the " +
        std::to_string(core::FindFieldHeight(rows)->lines) + "-line screen (--rows chooses)");
  } else {
    if (rows == 0) rows = core::kFieldHeights.back().rows;
    std::string why = formats::PlaceInField(pattern, rows, options.at, plane);
    if (!why.empty()) return RefusePlacing(input, pattern, options, rows, std::move(why));
  }
  formats::LifBytes coded{};
  std::size_t size = formats::EncodeLif(plane, rows, coded);
  bytes.assign(reinterpret_cast<const char*>(coded.data()), size);
  return kConverted;
}

int Convert(const Options& options) {
  const std::string& input = options.files[0];
  const std::string& output = options.files[1];
  // The output by its name alone, before anything is read: it does not exist yet. The input
  // is read first and known by its contents.
  std::optional<Format> to = options.life106 ? Format::Life106 : formats::FormatOfName(output);
  if (!to) {
    return UsageError("cannot tell the format of '" + output +
                      "' (.rle, .cells or .lif, or --life106)");
  }
  std::string target = output;
  if (*to == Format::Lif) {
    if (int status = ChooseLifName(output, options.force, target); status != kConverted)
      return status;
  }
  std::string contents, problem;
  if (!ReadInput(input, contents, problem)) return Refuse("cannot read " + input + ": " + problem);
  Format from = Format::Unknown;
  if (std::string refusal = formats::Unpack(input, contents, kLargestInput, from);
      !refusal.empty()) {
    return Refuse(input + ": " + refusal);
  }

  lifconv::Pattern pattern;
  int rows = options.rows.value_or(0);
  bool torusOut = options.wrap && *to == Format::Rle;
  int status = from == Format::Lif
                   ? ReadField(input, contents, options, torusOut, pattern, rows)
                   : ReadPattern(input, from, contents, options, *to == Format::Lif, pattern, rows);
  if (status != kConverted) return status;

  std::string bytes;
  if (*to == Format::Lif) {
    if (int placed = PlaceForLif(input, pattern, options, rows, bytes); placed != kConverted) {
      return placed;
    }
  } else {
    // Only what the plane holds was kept: anything larger would lose cells on the way.
    if (pattern.width > core::kPlaneColumns || pattern.height > core::kPlaneRows) {
      return Refuse(input + ": the pattern is " + formats::Size(pattern.width, pattern.height) +
                    " cells, more than the 80 x 48 of a .LIF file");
    }
    bytes = *to == Format::Rle     ? formats::WriteRle(pattern)
            : *to == Format::Cells ? formats::WriteCells(pattern)
                                   : formats::WriteLife106(pattern);
  }
  return WriteOutput(target, bytes, options.force);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit is a full disc to us: the write fails, the half-written file goes, and the
  // message says why, instead of the signal killing us with the file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  Options options;
  if (int status = ParseOptions(argc, argv, options); status >= 0) return status;
  return Convert(options);
}

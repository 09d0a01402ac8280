// A pattern named on the command line: read in any format the formats library knows by its bytes,
// given the smallest screen that holds it and that the adapter and the terminal allow, and laid
// into the field.
#include <algorithm>
#include <string_view>

#include "files/files.h"
#include "formats/formats.h"
#include "formats/lif.h"
#include "platform/dos.h"

namespace files {

using core::FieldHeight, core::kFieldHeights;
using formats::FieldRule, formats::Format, formats::KelmarRuleFor, formats::ParseError,
    formats::Pattern, formats::PlaceInField;
namespace {

// Far beyond any pattern that fits the field; a larger file is not a pattern file.
constexpr std::uint64_t kLargestStartFile = 16 * 1024 * 1024;

int ReadWholeFile(const std::string& path, std::string& bytes) {
  platform::FileHandle handle = -1;
  if (int error = platform::OpenFile(path, handle)) return error;
  int error = platform::ReadWhole(handle, kLargestStartFile, bytes);
  platform::CloseFile(handle);
  return error;
}

std::string AdapterName(platform::Adapter adapter) {
  switch (adapter) {
    case platform::Adapter::Vga:
      return "vga";
    case platform::Adapter::Ega:
      return "ega";
    case platform::Adapter::Cga:
      return "cga";
    default:
      return "mono";
  }
}

// Why the field of this height cannot be had here, or "" when it can.
std::string Unavailable(const FieldHeight& height, const StartScreen& screen) {
  int lines = height.lines;
  std::string needs = "it needs the " + std::to_string(lines) + "-line screen";
  if (!core::Offers(screen.adapter, height)) {
    return needs + ", which the " + AdapterName(screen.adapter) + " adapter does not have (" +
           "KELMAR_ADAPTER=" + AdapterName(*height.onlyOn) + " has it)";
  }
  // A terminal short of 25 lines gets the size notice, as when KELMAR starts without a file.
  if (lines > kFieldHeights[0].lines && screen.terminalLines > 0 && screen.terminalLines < lines) {
    return needs + ", and the terminal has " + std::to_string(screen.terminalLines) + " lines";
  }
  return {};
}

// The smallest field of at least `rows` rows that this screen allows; `problem` says why there
// is none, for the height this adapter has when there is one.
int ChooseRows(int rows, const StartScreen& screen, std::string& problem) {
  std::string why;
  for (const FieldHeight& height : kFieldHeights) {
    if (height.rows < rows) continue;
    std::string reason = Unavailable(height, screen);
    if (reason.empty()) return height.rows;
    if (why.empty() || core::Offers(screen.adapter, height)) why = reason;
  }
  problem = why.empty() ? "more than the 46 rows of KELMAR's tallest field" : why;
  return 0;
}

std::string StartFromText(Format format, std::string_view text, const StartScreen& screen,
                          StartField& field) {
  Pattern pattern;
  ParseError error;
  if (!formats::ReadText(format, text, pattern, error)) {
    return formats::Described(error);
  }
  FieldRule rule;
  if (!KelmarRuleFor(pattern.rule, rule)) {
    return formats::RuleRefusal(pattern.rule, formats::RuleRefuser::Kelmar);
  }
  if (pattern.width > core::kFieldColumns) {
    return "the pattern is " + std::to_string(pattern.width) + " x " +
           std::to_string(pattern.height) + " cells, wider than KELMAR's 78 columns";
  }
  std::string problem;
  if (rule.rows != 0) {
    if (pattern.height > rule.rows) {
      return "the pattern is " + std::to_string(pattern.height) + " rows tall, more than its " +
             std::to_string(rule.rows) + "-row grid";
    }
    problem = Unavailable(*core::FindFieldHeight(rule.rows), screen);  // a grid the rule accepted
    field.rows = rule.rows;
  } else {
    field.rows = ChooseRows(pattern.height, screen, problem);
    if (!problem.empty()) {
      problem = "the pattern is " + std::to_string(pattern.width) + " x " +
                std::to_string(pattern.height) + " cells: " + problem;
    }
  }
  if (!problem.empty()) return problem;
  field.wrap = rule.wrap;
  field.name = pattern.name;
  return PlaceInField(pattern, field.rows, {}, field.plane);
}

// A .LIF file keeps its cells where they were saved. Its border ring (the file's own bottom
// ring row included) is cleared as Load clears it under the DEAD border.
std::string StartFromLif(std::string_view bytes, const StartScreen& screen, StartField& field) {
  formats::LifReading at;
  formats::DecodeLif(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     at, field.plane);
  int fileRows = std::min(at.row + (at.column > 0 ? 1 : 0), core::kPlaneRows);
  bool savedByKelmar = core::FindFieldHeight(fileRows - 2) != nullptr;
  int fileRing = savedByKelmar ? fileRows - 1 : -1;
  int lowest = 0;
  for (int r = 1; r < core::kPlaneRows; ++r) {
    for (int c = 0; c < core::kPlaneColumns; ++c) {
      std::uint8_t& cell = field.plane[core::CellIndex(c, r)];
      bool ring = c == 0 || c == core::kPlaneColumns - 1 || r == fileRing;
      if (ring) cell = 0;
      if (cell != 0) lowest = r;
    }
  }
  for (int c = 0; c < core::kPlaneColumns; ++c) field.plane[core::CellIndex(c, 0)] = 0;
  std::string problem;
  field.rows = ChooseRows(lowest, screen, problem);
  if (!problem.empty()) {
    return "its cells reach row " + std::to_string(lowest) + ": " + problem;
  }
  return {};
}

}  // namespace

std::string ReadStartField(const std::string& path, const StartScreen& screen, StartField& field) {
  field = StartField{};
  std::string bytes;
  if (int error = ReadWholeFile(path, bytes)) return std::string(platform::DosErrorText(error));
  Format format = Format::Unknown;
  if (std::string refusal = formats::Unpack(path, bytes, kLargestStartFile, format);
      !refusal.empty()) {
    return refusal;
  }
  if (format == Format::Lif) return StartFromLif(bytes, screen, field);
  return StartFromText(format, bytes, screen, field);
}

}  // namespace files

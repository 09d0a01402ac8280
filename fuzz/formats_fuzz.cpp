// Any bytes through the text readers, gzip and the sniffing, the first byte choosing which:
// 0 RLE, 1 plaintext, 2 Life 1.05, 3 Life 1.06, 4 gzip, 5 the sniffing and whatever it leads
// to. Nothing may crash or read outside its input; a pattern that is read holds only 0 and 1
// inside its box, and one that fits a .LIF file reads back the same from the RLE and the Life
// 1.06 that the writers make of it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/world.h"
#include "formats/formats.h"

namespace {

// The checks are the harness, not the code under test (see pattern_file_fuzz.cpp).
#define KELMAR_NOT_COVERED __attribute__((no_sanitize("coverage")))

constexpr std::size_t kLargestUnpacked = 1 << 20;

KELMAR_NOT_COVERED void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "formats fuzz: %s\n", what);
  std::abort();
}

// The live cells, moved so that the box around them starts at 0,0: the same for a pattern
// whatever dead margin its format gives it.
KELMAR_NOT_COVERED std::vector<int> Cells(const formats::Pattern& pattern) {
  std::vector<int> cells;
  int left = core::kPlaneColumns, top = core::kPlaneRows;
  for (int c = 0; c < core::kPlaneColumns; ++c) {
    for (int r = 0; r < core::kPlaneRows; ++r) {
      if (!formats::Live(pattern, c, r)) continue;
      left = std::min(left, c), top = std::min(top, r);
    }
  }
  for (int c = 0; c < core::kPlaneColumns; ++c) {
    for (int r = 0; r < core::kPlaneRows; ++r) {
      if (formats::Live(pattern, c, r)) cells.push_back((c - left) * 1000 + (r - top));
    }
  }
  return cells;
}

KELMAR_NOT_COVERED void CheckPattern(const formats::Pattern& pattern) {
  Require(pattern.width >= 0 && pattern.height >= 0, "a negative size");
  for (int c = 0; c < core::kPlaneColumns; ++c) {
    for (int r = 0; r < core::kPlaneRows; ++r) {
      std::uint8_t cell = pattern.cells[core::CellIndex(c, r)];
      Require(cell <= 1, "a cell is neither 0 nor 1");
      Require(cell == 0 || (c < pattern.width && r < pattern.height), "a cell outside the box");
    }
  }
  Require(pattern.historyRule.empty() ||
              formats::IsLifeRule(pattern.rule.substr(0, pattern.rule.find(':'))),
          "a history rule read as another rule than Life");
  if (pattern.width > core::kPlaneColumns || pattern.height > core::kPlaneRows) return;
  formats::Pattern back;
  formats::ParseError error;
  Require(formats::ReadRle(formats::WriteRle(pattern), back, error), "its RLE is refused");
  Require(back.width == pattern.width && back.height == pattern.height, "its RLE has another box");
  Require(back.cells == pattern.cells, "its RLE has other cells");
  Require(formats::ReadLife106(formats::WriteLife106(pattern), back, error),
          "its Life 1.06 is refused");
  Require(Cells(back) == Cells(pattern), "its Life 1.06 has other cells");
}

KELMAR_NOT_COVERED void Read(formats::Format format, std::string_view text) {
  formats::Pattern pattern;
  formats::ParseError error;
  if (formats::ReadText(format, text, pattern, error)) {
    CheckPattern(pattern);
  } else {
    Require(error.line >= 1 && error.column >= 1, "a refusal with no place");
    Require(!error.message.empty(), "a refusal with no reason");
  }
}

constexpr formats::Format kReaders[] = {formats::Format::Rle, formats::Format::Cells,
                                        formats::Format::Life105, formats::Format::Life106};
constexpr const char* kNames[] = {"", "x.lif", "x.rle", "x.cells", "x.rle.gz"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  int choice = data[0] % 6;
  if (choice < 4) {
    Read(kReaders[choice], bytes);
  } else if (choice == 4) {
    std::string text, problem;
    bool unpacked = formats::Gunzip(bytes, kLargestUnpacked, text, problem);
    Require(unpacked == problem.empty(), "an answer that does not match its problem");
    Require(text.size() <= kLargestUnpacked, "more unpacked than the cap");
    if (unpacked) Read(formats::SniffFormat("", text), text);
  } else {
    for (const char* name : kNames) {
      std::string text(bytes);
      formats::Format format = formats::Format::Unknown;
      std::string refusal = formats::Unpack(name, text, kLargestUnpacked, format);
      bool textFormat = format == formats::Format::Rle || format == formats::Format::Cells ||
                        format == formats::Format::Life105 || format == formats::Format::Life106;
      Require(refusal.empty() == (textFormat || format == formats::Format::Lif),
              "a refusal that does not match the format");
      if (refusal.empty() && textFormat) Read(format, text);
    }
  }
  return 0;
}

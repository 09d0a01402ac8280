// Any bytes at all as a .LIF file. KELMAR's reader decodes them the same whether they come
// whole, a byte at a time or in the loader's blocks, and writes nothing outside its plane and
// only 0 and 1 into it; lifconv's strict reader, where it takes a file, reads the same cells.
// What the Load command does with the plane is checked over this corpus by the files tests.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "core/world.h"
#include "formats/lif.h"

namespace {

// The checks below are the harness, not the code under test: libFuzzer's coverage of them would
// only slow each run and reward inputs for what the checks do.
#define KELMAR_NOT_COVERED __attribute__((no_sanitize("coverage")))

constexpr std::uint8_t kGuard = 0xA5;

// A failed check is a crash, so that libFuzzer keeps the input that caused it.
KELMAR_NOT_COVERED void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "pattern file fuzz: %s\n", what);
  std::abort();
}

// The reader's plane between guard bytes: a write past either end shows in them.
struct GuardedPlane {
  std::array<std::uint8_t, 64> before;
  core::Plane plane;
  std::array<std::uint8_t, 64> after;
};

KELMAR_NOT_COVERED bool OnlyZeroAndOne(const core::Plane& plane) {
  for (std::uint8_t cell : plane) {
    if (cell > 1) return false;
  }
  return true;
}

// The bytes through the reader in pieces of `piece` bytes (0: all at once), stopping when it
// says it has all it needs, as the loader does. `rows` gets the rows it filled.
KELMAR_NOT_COVERED core::Plane Decode(std::span<const std::uint8_t> bytes, std::size_t piece,
                                      int& rows) {
  GuardedPlane guarded{};
  guarded.before.fill(kGuard);
  guarded.after.fill(kGuard);
  formats::LifReading at;
  if (piece == 0) piece = bytes.size();
  while (!bytes.empty()) {
    std::size_t size = std::min(piece, bytes.size());
    bool more = formats::DecodeLif(bytes.first(size), at, guarded.plane);
    Require(at.row >= 0 && at.row <= core::kPlaneRows, "row out of range");
    Require(at.column >= 0 && at.column < core::kPlaneColumns, "column out of range");
    Require(at.count >= -1 && at.count <= 63, "count out of range");
    Require(more == (at.row < core::kPlaneRows), "the answer does not match the rows read");
    if (!more) break;
    bytes = bytes.subspan(size);
  }
  for (std::uint8_t byte : guarded.before) Require(byte == kGuard, "written before the plane");
  for (std::uint8_t byte : guarded.after) Require(byte == kGuard, "written after the plane");
  Require(OnlyZeroAndOne(guarded.plane), "a cell is neither 0 nor 1");
  rows = at.column == 0 && at.count < 0 ? at.row : -1;  // -1: the file ends inside a row
  return guarded.plane;
}

// A file the strict reader takes holds whole rows of 0s and 1s, which both readers read alike.
KELMAR_NOT_COVERED void CheckStrictReader(std::span<const std::uint8_t> bytes,
                                          const core::Plane& decoded, int rows) {
  formats::LifFile file;
  formats::ParseError error;
  if (!formats::ReadLif(bytes, file, error)) {
    Require(error.offset >= 1 && error.offset <= static_cast<long>(bytes.size()) + 1,
            "a refusal points outside the file");
    return;
  }
  Require(file.plane == decoded, "the strict reader takes other cells than KELMAR's reader");
  Require(file.rowRecords == rows, "the strict reader counts other rows than KELMAR's reader");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  int rows = 0;
  core::Plane whole = Decode(bytes, 0, rows);
  // A byte at a time splits every count from its value; 512 is the loader's block.
  for (std::size_t piece : {1u, 3u, 512u}) {
    int pieceRows = 0;
    Require(Decode(bytes, piece, pieceRows) == whole,
            "the plane depends on how the bytes were cut");
  }
  CheckStrictReader(bytes, whole, rows);
  return 0;
}

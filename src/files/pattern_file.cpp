// The .LIF format: the rows of CellGrid from the top border row to the bottom one, each coded
// as literals (one cell, a byte below C0h) and RunPairs (C0h + n, then the value of n cells).
#include <algorithm>
#include <array>
#include <span>

#include "core/world.h"
#include "files/files.h"
#include "platform/dos.h"

namespace files {
namespace {

constexpr std::uint8_t kRunBase = 0xC0;
constexpr int kLongestRun = 63;
constexpr std::size_t kNameLength = 12;  // an 8.3 name with its dot

// One run of `length` equal cells. A lone cell is a literal, unless its value would read as a
// count byte (never so for the 0 and 1 of CellGrid, but the file must read back as it was).
void EmitRun(int length, std::uint8_t value, PatternBytes& out, std::size_t& size) {
  if (length == 1 && value < kRunBase) {
    out[size++] = value;
    return;
  }
  while (length > 0) {
    int n = std::min(length, kLongestRun);
    out[size++] = static_cast<std::uint8_t>(kRunBase + n);
    out[size++] = value;
    length -= n;
  }
}

void EncodeRow(const core::Plane& plane, int row, PatternBytes& out, std::size_t& size) {
  auto cellAt = [&](int column) { return plane[core::CellIndex(column, row)]; };
  int column = 0;
  while (column < core::kPlaneColumns) {
    std::uint8_t value = cellAt(column);
    int end = column + 1;
    while (end < core::kPlaneColumns && cellAt(end) == value) ++end;
    EmitRun(end - column, value, out, size);
    column = end;
  }
}

// The whole file through the decoder, block by block, until it ends or all 48 rows are in. The
// size is checked before the first read, and again as the bytes come: a file may say it is
// empty and give without end.
int ReadPattern(platform::FileHandle handle, core::Plane& plane) {
  std::uint64_t fileSize = 0;
  if (int error = platform::FileSize(handle, fileSize)) return error;
  if (fileSize > kLargestPatternFile) return kNotAPatternFile;
  PatternReading at;
  std::array<std::uint8_t, 512> block{};
  for (std::uint64_t bytesRead = 0;;) {
    std::size_t size = 0;
    if (int error = platform::ReadFile(handle, block, size)) return error;
    bytesRead += size;
    if (bytesRead > kLargestPatternFile) return kNotAPatternFile;
    if (size == 0 || !DecodePatternBytes(std::span(block.data(), size), at, plane)) return 0;
  }
}

std::string Cut(const std::string& name) {
  return name.substr(0, kNameLength);
}

}  // namespace

std::size_t EncodePattern(const core::Plane& plane, int cellRows, PatternBytes& out) {
  std::size_t size = 0;
  for (int row = 0; row <= cellRows + 1; ++row) EncodeRow(plane, row, out, size);
  return size;
}

int SavePatternFile(const std::string& name) {
  PatternBytes bytes{};
  std::size_t size = EncodePattern(core::World.CellGrid, core::World.CellRows, bytes);
  return platform::ReplaceFile(Cut(name), std::span(bytes.data(), size));
}

bool DecodePatternBytes(std::span<const std::uint8_t> bytes, PatternReading& at,
                        core::Plane& plane) {
  for (std::uint8_t byte : bytes) {
    if (at.row >= core::kPlaneRows) return false;
    int count = 1;
    if (at.count >= 0) {
      count = at.count;
      at.count = -1;
    } else if (byte >= kRunBase) {
      at.count = byte - kRunBase;  // its value byte may well come in the next block
      continue;
    }
    // Only 0 and 1 mean anything to the field: a foreign byte is taken as a live cell. A run
    // that would carry past column 79 is cut at the row's end.
    std::uint8_t cell = byte != 0 ? 1 : 0;
    int end = std::min(at.column + count, core::kPlaneColumns);
    for (; at.column < end; ++at.column) plane[core::CellIndex(at.column, at.row)] = cell;
    if (at.column == core::kPlaneColumns) {
      at.column = 0;
      ++at.row;
    }
  }
  return at.row < core::kPlaneRows;
}

int LoadPatternFile(const std::string& name) {
  platform::FileHandle handle = -1;
  if (int error = platform::OpenFile(Cut(name), handle)) return error;
  core::Plane loaded{};
  int error = ReadPattern(handle, loaded);
  int closed = platform::CloseFile(handle);
  if (error == 0) error = closed;
  if (error != 0) return error;
  core::World.CellGrid = loaded;
  return 0;
}

bool FileExists(const std::string& name) {
  platform::FileHandle handle = -1;
  if (platform::OpenFile(Cut(name), handle) != 0) return false;
  platform::CloseFile(handle);
  return true;
}

std::string_view DosErrorText(int code) {
  struct ErrorText {
    int code;
    std::string_view text;
  };
  static constexpr ErrorText kTexts[] = {
      {platform::kFileNotFound, "file not found"},
      {platform::kPathNotFound, "path not found"},
      {platform::kTooManyOpenFiles, "too many open files"},
      {platform::kAccessDenied, "access denied"},
      {platform::kInvalidHandle, "invalid handle"},
      {platform::kWriteFault, "write fault"},
      {platform::kReadFault, "read fault"},
      {platform::kDiscFull, "disc full"},
      {platform::kFileExists, "file exists"},
      {platform::kDriveNotReady, "drive not ready"},
      {platform::kReadOnlyFile, "read-only file"},
      {platform::kSymbolicLink, "it is a symbolic link"},
      {platform::kNotOrdinaryFile, "not an ordinary file"},
      {kNotAPatternFile, "not a pattern file"},
  };
  for (const ErrorText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return "DOS error";
}

}  // namespace files

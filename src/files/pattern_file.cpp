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

// The file's bytes one at a time, read in blocks. A read error ends the load with its code.
struct ByteReader {
  platform::FileHandle handle = -1;
  std::array<std::uint8_t, 512> block{};
  std::size_t size = 0, next = 0;
  int error = 0;

  bool Next(std::uint8_t& byte) {
    if (next == size) {
      if (error != 0) return false;
      error = platform::ReadFile(handle, block, size);
      next = 0;
      if (error != 0 || size == 0) return false;
    }
    byte = block[next++];
    return true;
  }
};

// Decodes the file into `plane`, at most 48 rows. A run that would carry past column 79 is cut
// at the row's end; a file that ends anywhere (between a count and its value too) ends the
// reading, with the rest of the plane left empty.
void DecodeRows(ByteReader& reader, core::Plane& plane) {
  for (int row = 0; row < core::kPlaneRows; ++row) {
    int column = 0;
    while (column < core::kPlaneColumns) {
      std::uint8_t item = 0, value = 0;
      if (!reader.Next(item)) return;
      int count = 1;
      value = item;
      if (item >= kRunBase) {
        count = item - kRunBase;
        if (!reader.Next(value)) return;
      }
      // Only 0 and 1 mean anything to the field: a foreign byte is taken as a live cell.
      std::uint8_t cell = value != 0 ? 1 : 0;
      for (int i = 0; i < count && column < core::kPlaneColumns; ++i, ++column) {
        plane[core::CellIndex(column, row)] = cell;
      }
    }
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
  std::size_t size = EncodePattern(core::CellGrid, core::FieldRows(), bytes);
  return platform::ReplaceFile(Cut(name), std::span(bytes.data(), size));
}

int LoadPatternFile(const std::string& name) {
  ByteReader reader;
  if (int error = platform::OpenFile(Cut(name), reader.handle)) return error;
  core::Plane loaded{};
  DecodeRows(reader, loaded);
  platform::CloseFile(reader.handle);
  if (reader.error != 0) return reader.error;
  core::CellGrid = loaded;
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
      {platform::kDriveNotReady, "drive not ready"},
  };
  for (const ErrorText& entry : kTexts) {
    if (entry.code == code) return entry.text;
  }
  return "DOS error";
}

}  // namespace files

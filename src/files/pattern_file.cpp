// .LIF files on disc: CellGrid saved and loaded through the codec of formats/, with the DOS
// errors on the way.
#include <array>
#include <span>

#include "core/world.h"
#include "files/files.h"
#include "formats/lif.h"
#include "platform/dos.h"

namespace files {
namespace {

constexpr std::size_t kNameLength = 12;  // an 8.3 name with its dot

// The whole file through the decoder, block by block, until it ends or all 48 rows are in. The
// size is checked before the first read, and again as the bytes come: a file may say it is
// empty and give without end.
int ReadPattern(platform::FileHandle handle, core::Plane& plane) {
  std::uint64_t fileSize = 0;
  if (int error = platform::FileSize(handle, fileSize)) return error;
  if (fileSize > kLargestPatternFile) return platform::kNotAPatternFile;
  formats::LifReading at;
  std::array<std::uint8_t, 512> block{};
  for (std::uint64_t bytesRead = 0;;) {
    std::size_t size = 0;
    if (int error = platform::ReadFile(handle, block, size)) return error;
    bytesRead += size;
    if (bytesRead > kLargestPatternFile) return platform::kNotAPatternFile;
    if (size == 0 || !formats::DecodeLif(std::span(block.data(), size), at, plane)) return 0;
  }
}

std::string Cut(const std::string& name) {
  return name.substr(0, kNameLength);
}

}  // namespace

int SavePatternFile(const std::string& name) {
  formats::LifBytes bytes{};
  std::size_t size = formats::EncodeLif(core::World.CellGrid, core::World.CellRows, bytes);
  return platform::ReplaceFile(Cut(name), std::span(bytes.data(), size));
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

}  // namespace files

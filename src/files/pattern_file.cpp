// .LIF files on disc: CellGrid saved and loaded through the codec of formats/, with the DOS
// errors on the way. A .LIF name may hold a Life 1.05 or 1.06 text, as the old collections have
// it, or another pattern format: Load reads that as its text says.
#include <array>
#include <span>

#include "core/world.h"
#include "files/files.h"
#include "formats/formats.h"
#include "formats/lif.h"
#include "platform/dos.h"

namespace files {
namespace {

constexpr std::size_t kNameLength = 12;  // an 8.3 name with its dot

// The whole file, up to kLargestPatternFile. The size is checked before the first read, and
// again as the bytes come: a file may say it is empty and give without end.
int ReadBytes(platform::FileHandle handle, std::string& bytes) {
  std::uint64_t fileSize = 0;
  if (int error = platform::FileSize(handle, fileSize)) return error;
  if (fileSize > kLargestPatternFile) return platform::kNotAPatternFile;
  std::array<std::uint8_t, 512> block{};
  while (true) {
    std::size_t size = 0;
    if (int error = platform::ReadFile(handle, block, size)) return error;
    if (size == 0) return 0;
    bytes.append(reinterpret_cast<const char*>(block.data()), size);
    if (bytes.size() > kLargestPatternFile) return platform::kNotAPatternFile;
  }
}

// A pattern text centred in the field of the present height, as kelmar FILE centres
// one; `why` says what keeps it out.
int PlaceText(formats::Format format, std::string_view text, core::Plane& plane, std::string& why) {
  formats::Pattern pattern;
  formats::ParseError error;
  if (!formats::ReadText(format, text, pattern, error)) {
    why = "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": " +
          error.message;
  } else if (!formats::IsLifeRule(pattern.rule)) {
    why = formats::RuleRefusal(pattern.rule, formats::RuleRefuser::Kelmar);
  } else {
    why = formats::PlaceInField(pattern, core::World.CellRows, {}, plane);
  }
  return why.empty() ? 0 : platform::kNotAPatternFile;
}

// RLE and plaintext are what the sniffing calls most bytes that hold no 00h or 01h; such bytes
// are a pattern only when the format's reader takes them.
bool ShowsAPattern(formats::Format format, std::string_view bytes) {
  if (format != formats::Format::Rle && format != formats::Format::Cells) return true;
  formats::Pattern pattern;
  formats::ParseError error;
  return formats::ReadText(format, bytes, pattern, error);
}

int ReadPattern(platform::FileHandle handle, const std::string& name, core::Plane& plane,
                std::string& why) {
  std::string bytes;
  if (int error = ReadBytes(handle, bytes)) return error;
  formats::Format format = formats::SniffFormat(name, bytes);
  // What the bytes show to be another format is read as that format or refused, never taken
  // for cells; bytes of no format (a text that no pattern reader takes is none) are a foreign
  // .LIF, read as the DOS reader reads anything.
  if (!ShowsAPattern(format, bytes)) format = formats::Format::Unknown;
  if (format != formats::Format::Lif && format != formats::Format::Unknown) {
    why = formats::Unpack(name, bytes, kLargestPatternFile, format);
    if (!why.empty()) return platform::kNotAPatternFile;
    if (format != formats::Format::Lif) return PlaceText(format, bytes, plane, why);
  }
  formats::LifReading at;
  formats::DecodeLif(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     at, plane);
  return 0;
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

int LoadPatternFile(const std::string& name, std::string& why) {
  why.clear();
  platform::FileHandle handle = -1;
  if (int error = platform::OpenFile(Cut(name), handle)) return error;
  core::Plane loaded{};
  int error = ReadPattern(handle, name, loaded, why);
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

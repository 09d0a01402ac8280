// .LIF files on disc: CellGrid saved and loaded through the codec of formats/, with the DOS
// errors on the way. A .LIF name may hold a Life 1.05 or 1.06 text, as the old collections have
// it, or another pattern format: Load reads that as its text says.
#include <span>
#include <string_view>

#include "core/world.h"
#include "files/files.h"
#include "formats/formats.h"
#include "formats/lif.h"
#include "platform/dos.h"

namespace files {
namespace {

constexpr std::size_t kNameLength = 12;  // an 8.3 name with its dot

// The bytes as a .LIF: KELMAR's own, or foreign or damaged ones, read as the DOS reader reads
// anything.
int DecodeCells(std::string_view bytes, core::Plane& plane) {
  formats::LifReading at;
  formats::DecodeLif(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     at, plane);
  return 0;
}

// A pattern centred in the field of the present height, as kelmar FILE centres one; `why` says
// what keeps it out.
int PlacePattern(const formats::Pattern& pattern, core::Plane& plane, std::string& why) {
  if (!formats::IsLifeRule(pattern.rule)) {
    why = formats::RuleRefusal(pattern.rule, formats::RuleRefuser::Kelmar);
  } else {
    why = formats::PlaceInField(pattern, core::World.CellRows, {}, plane);
  }
  return why.empty() ? 0 : platform::kNotAPatternFile;
}

int ReadPattern(platform::FileHandle handle, const std::string& name, core::Plane& plane,
                std::string& why) {
  std::string bytes;
  if (int error = platform::ReadWhole(handle, kLargestPatternFile, bytes)) return error;
  formats::Format format = formats::SniffFormat(name, bytes);
  if (format == formats::Format::Lif || format == formats::Format::Unknown) {
    return DecodeCells(bytes, plane);
  }
  // RLE and plaintext are what the sniffing calls most bytes that hold no 00h or 01h: such bytes
  // are a pattern only when the format's reader takes them. What the bytes show to be another
  // format is read as that format or refused, never taken for cells.
  bool plainText = format == formats::Format::Rle || format == formats::Format::Cells;
  std::string text = bytes;
  why = formats::Unpack(name, text, kLargestPatternFile, format);
  if (!why.empty()) return platform::kNotAPatternFile;
  if (format == formats::Format::Lif) return DecodeCells(text, plane);
  formats::Pattern pattern;
  formats::ParseError error;
  if (formats::ReadText(format, text, pattern, error)) return PlacePattern(pattern, plane, why);
  if (plainText) return DecodeCells(bytes, plane);
  why = formats::Described(error);
  return platform::kNotAPatternFile;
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

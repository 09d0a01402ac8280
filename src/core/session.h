// What start-up learns of the session, for every layer above to read: the video mode KELMAR found
// (the cursor's shape follows it, Quit gives it back), the directory it started in and the one
// the file commands work in. The program's top sets it at start-up and resets it with its own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video.h"

namespace core {

// Not constinit like the other records: clang cannot build a std::string of libstdc++ at compile
// time. GCC does, so no string here is built by a static constructor.
struct SessionState {
  std::uint8_t StartVideoMode = platform::kColourTextMode;
  std::string StartDirectory;
  std::string WorkingDirectory;  // Directory and the DOS shell change it
};
inline SessionState Session{};

}  // namespace core

// The program-wide state that start-up sets and every layer above may read: the key in hand, the
// start-up video mode and directories, and the report for the user at exit. The run loop that
// owns it is core/run_loop.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/video.h"

namespace core {

// Not constinit like the other records: clang cannot build a std::string of libstdc++ at compile
// time. GCC does, so no string here is built by a static constructor.
struct ProgramState {
  std::uint8_t CurrentKey = 0;
  bool TitlePending = true;
  // Generations warp runs between looks at the clock and the keyboard; grows and shrinks so that
  // a frame holds a handful of them.
  std::int32_t WarpChunk = 1;
  std::uint8_t StartVideoMode = platform::kColourTextMode;
  std::string StartDirectory;
  std::string WorkingDirectory;
  // A message for the user after the terminal is given back, when the program ends with an error.
  std::string ExitReport;
};
inline ProgramState Program{};

}  // namespace core

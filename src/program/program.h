// The top's own state: the key in hand, the title box still to come, warp's chunk, the report
// for the user at exit and the pattern to start with. Only the top reads it (the run loop,
// program/run_loop.h, and main); what the rest of the program may read of start-up is
// core/session.h.
#pragma once

#include <cstdint>
#include <string>

#include "files/files.h"

namespace program {

// The pattern named on the command line (`kelmar FILE`), read before start-up and laid on the
// field once the main screen is up.
struct StartFileState {
  files::StartField Field;
  bool Pending = false;  // read, and not yet laid
};

// Not constinit like the other records: clang cannot build a std::string of libstdc++ at compile
// time. GCC does, so no string here is built by a static constructor.
struct ProgramState {
  std::uint8_t CurrentKey = 0;
  bool TitlePending = true;
  bool StartFileLaid = false;  // the field holds the pattern named on the command line
  // Generations warp runs between looks at the clock and the keyboard; grows and shrinks so that
  // a frame holds a handful of them.
  std::int32_t WarpChunk = 1;
  // A message for the user after the terminal is given back, when the program ends with an error.
  std::string ExitReport;
  StartFileState StartFile;
};
inline ProgramState Program{};

}  // namespace program

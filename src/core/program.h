// The program-wide state that start-up sets and every layer above may read: the key in hand, the
// start-up video mode and directories, and the report for the user at exit. The run loop that
// owns it is core/run_loop.h.
#pragma once

#include <cstdint>
#include <string>

namespace core {

inline std::uint8_t CurrentKey = 0;
inline bool TitlePending = true;
inline std::uint8_t StartVideoMode = 3;
inline std::string StartDirectory;
inline std::string WorkingDirectory;
// A message for the user after the terminal is given back, when the program ends with an error.
inline std::string ExitReport;

}  // namespace core

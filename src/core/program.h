// The program's entry: start-up, the run loop, the key filter, the end-of-run prompt and Quit.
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
  std::uint8_t StartVideoMode = platform::kColourTextMode;
  std::string StartDirectory;
  std::string WorkingDirectory;
  // A message for the user after the terminal is given back, when the program ends with an error.
  std::string ExitReport;
};
inline ProgramState Program{};
inline std::uint8_t& CurrentKey = Program.CurrentKey;             // old name, until the rename
inline bool& TitlePending = Program.TitlePending;                 // old name, until the rename
inline std::uint8_t& StartVideoMode = Program.StartVideoMode;     // old name, until the rename
inline std::string& StartDirectory = Program.StartDirectory;      // old name, until the rename
inline std::string& WorkingDirectory = Program.WorkingDirectory;  // old name, until the rename
inline std::string& ExitReport = Program.ExitReport;              // old name, until the rename

// Every piece of state to its start-up value, the text mode selected and the main screen drawn:
// menu bar, frame and empty field.
void StartUp();

// Runs KELMAR from start-up to Quit and answers the exit code (0, or the DOS error number when
// the start-up directory cannot be restored).
int RunKelmar();

// The run loop's key filter: Space toggles Running, digits and the menu initials pass, an
// extended key becomes its scan code, anything else becomes 'X'.
void FilterKey(std::uint8_t& key);

}  // namespace core

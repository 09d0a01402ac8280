// The program's entry: start-up, the run loop, the key filter, the end-of-run prompt and Quit.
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

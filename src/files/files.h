// Files and DOS: the .LIF pattern format, the file commands, the directory dialog, the shell and
// the document viewer.
#pragma once

#include <string>

namespace files {

// The .LIF format: rows 0..CellRows + 1 of CellGrid, each run-length coded.
bool SavePatternFile(const std::string& name);
bool LoadPatternFile(const std::string& name);
bool FileExists(const std::string& name);

// Load ('L'), Save ('S') or Delete ('D'); any other key does nothing.
void FileCommand(char key);

// The directory dialog: true when it ended by a change or by Esc, false after its error box.
bool ChangeDirectory();

// The command interpreter (the caller saves and restores the screen), and the document viewer
// or its not-found box.
void DosShell();
void ShowDocument();

}  // namespace files

// Where an installed KELMAR keeps its data (the viewer, the samples and the pattern library),
// and each user's own copy of the patterns.
#pragma once

#include <string>

namespace platform {

// share/kelmar beside the running program's bin/, found from its own path so that an install
// into any prefix works (where the system cannot tell that path: the directory the build was
// configured to install into); empty when it does not exist. Called by the viewer launch and by
// `kelmar --library`.
std::string InstalledDataDirectory();

// KELMAR's own document viewer, the one copy About may run.
struct OwnViewer {
  std::string path;        // "" when there is none
  bool installed = false;  // share/kelmar's, which About runs from any directory
};

// The running program's own viewer as the backend knows it (the headless one is told by the
// test). Called by the viewer launch.
OwnViewer FindOwnViewer();

// The viewer that came with this program: share/kelmar/KELMARVW.COM of an installed copy, or in a
// build tree the kelmarvw the build put beside the program. The terminal backend's answer.
OwnViewer ViewerBesideProgram();

// $XDG_DATA_HOME/kelmar (~/.local/share/kelmar by default), made on first use and given every
// installed pattern file it has not had yet. A file the user has there (by its name in any case)
// or has deleted since is never written; nothing is written into the installed tree. Answers the
// directory, or "" with `problem` saying why there is none or why it could not be brought up to
// date (a pattern that could not be copied, a record that could not be written). The record of
// the names given is replaced whole or not at all, and written before the patterns are copied,
// so that a pattern deleted stays deleted whatever fails. Called by main() for --library.
std::string PrepareUserLibrary(std::string& problem);

// PrepareUserLibrary's work once it knows the installed directory and the user's. Tests give it
// directories of their own.
std::string FillUserLibrary(const std::string& installedDirectory, const std::string& userDirectory,
                            std::string& problem);

}  // namespace platform

// DOS services on POSIX: the current directory, files byte by byte, the directory search, the
// command interpreter and child programs. The time of day is in clock.h.
//
// Names behave as on DOS: a plain name (no '/') means a file in the current directory and is
// found whatever the case of its letters on disc; a name with a '/' is used as the path it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// DOS error codes, as the calls below answer them (0 is success).
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kWriteFault = 29;
inline constexpr int kReadFault = 30;
inline constexpr int kDiscFull = 39;
inline constexpr int kDriveNotReady = 152;  // critical error 2, failed rather than prompted

// ---- Directories ---------------------------------------------------------------------------

// Full path of the current directory, as the file dialogs show it. Read at start-up, after the
// directory dialog and after the shell.
std::string GetCurrentDirectory();

// Makes `path` the current directory; answers 0, kPathNotFound (a missing path, a DOS drive
// such as "A:" — there are no drives here) or kDriveNotReady (a device that does not answer).
// Called by the directory dialog and at Quit.
int ChangeDirectory(const std::string& path);

// ---- Files ---------------------------------------------------------------------------------

// A handle of an open file, as DOS hands them out; -1 is none.
using FileHandle = int;

// Opens an existing file for reading. Used by the pattern loader and the existence test.
int OpenFile(const std::string& name, FileHandle& handle);

// Reads up to buffer.size() bytes; `count` is how many came (0 at the end of the file).
int ReadFile(FileHandle handle, std::span<std::uint8_t> buffer, std::size_t& count);

int CloseFile(FileHandle handle);

// Writes `bytes` as the whole new contents of the file: into a fresh file beside it, which then
// takes the old one's place, so a save that fails half-way leaves the old file whole. Called by
// the pattern saver; DOS's create, write and close in one.
int ReplaceFile(const std::string& name, std::span<const std::uint8_t> bytes);

// Erases a file. Called by the Delete command.
int EraseFile(const std::string& name);

// ---- Directory search ----------------------------------------------------------------------

// True for a DOS 8.3 file name: one to eight characters, then optionally a dot and up to three
// more, none of them a control character, a blank at the start, or one of "*+,./:;<=>?[\]|
// (the dot only as the separator). Files with other names are never listed.
bool IsDosFileName(std::string_view name);

// The first ordinary file of the current directory that matches `mask` (DOS wildcards '*' and
// '?', letters of either case), then the next one on each call; false when there are no more.
// Directories, hidden (dot) files and names that are not 8.3 names are skipped. Names come in
// upper case, as DOS reports them, in the order the directory holds them. Called by the file list.
bool FindFirst(std::string_view mask, std::string& name);
bool FindNext(std::string& name);

// ---- Environment and child programs ---------------------------------------------------------

// The command interpreter: COMSPEC, else SHELL, else /bin/sh. Called by the DOS shell.
std::string CommandInterpreter();

// What the terminal shows when a child program starts.
enum class ChildScreen : std::uint8_t {
  AsItWas,   // the normal screen as the user left it (a program that draws its own screen)
  PageText,  // cleared, then the page's text up to the cursor, where the child's output goes on
};

// Runs a program and waits for it to end: the terminal is handed over in its normal state
// (the backend's Suspend), the child inherits the environment and the terminal, and the terminal
// is taken back and repainted afterwards (Resume). `tail` is the DOS command-line tail: its
// blank-separated words become the child's arguments, no shell reads them. The program is never
// searched for along PATH. Whether the child could be started and how it ended are not
// reported, as on DOS. Called by the DOS shell (with the page's text: its greeting) and the
// document viewer.
void RunChildProgram(const std::string& program, std::string_view tail,
                     ChildScreen screen = ChildScreen::AsItWas);

}  // namespace platform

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
inline constexpr int kFileExists = 80;
inline constexpr int kDriveNotReady = 152;  // critical error 2, failed rather than prompted
// Beyond DOS: what a POSIX directory can hold under a file's name, and DOS cannot say.
inline constexpr int kReadOnlyFile = 200;     // no write permission in the mode at all
inline constexpr int kSymbolicLink = 201;     // never written through, wherever it points
inline constexpr int kNotOrdinaryFile = 202;  // a pipe, a device or a socket
// Beyond the directory: a file far larger than any pattern, refused before it is read.
inline constexpr int kNotAPatternFile = 210;

// The words for an error code in messages and boxes ("access denied", "disc full"...). Used by
// the file commands, kelmar FILE and lifconv.
std::string_view DosErrorText(int code);

// ---- Directories ---------------------------------------------------------------------------

// Full path of the current directory, as the file dialogs show it, however long; empty when the
// system cannot tell (the directory has been removed). Read at start-up, after the directory
// dialog and after the shell.
std::string GetCurrentDirectory();

// Makes `path` the current directory; answers 0, kPathNotFound (a missing path, a DOS drive
// such as "A:" — there are no drives here) or kDriveNotReady (a device that does not answer).
// A failed change leaves the current directory where it was. Called by the directory dialog and
// at Quit.
int ChangeDirectory(const std::string& path);

// ---- Files ---------------------------------------------------------------------------------

// A handle of an open file, as DOS hands them out; -1 is none.
using FileHandle = int;

// Opens an existing ordinary file for reading, through a symbolic link if need be; a directory
// is kAccessDenied, a pipe or a device kNotOrdinaryFile. Reads never wait: a file with nothing to
// give yet fails the read instead of hanging the program. Used by the pattern loader and the
// existence test.
int OpenFile(const std::string& name, FileHandle& handle);

// Reads up to buffer.size() bytes; `count` is how many came (0 at the end of the file).
int ReadFile(FileHandle handle, std::span<std::uint8_t> buffer, std::size_t& count);

// The size of an open file in bytes, as DOS finds it by seeking to the end. Lets the pattern
// loader refuse what cannot be a pattern before reading any of it.
int FileSize(FileHandle handle, std::uint64_t& size);

int CloseFile(FileHandle handle);

// The whole of an open file into `bytes`, or kNotAPatternFile once it holds more than `largest`
// bytes: the size is checked before the first read and again as the bytes come, since a file may
// say it is empty and give without end. Used by the pattern loader and `kelmar FILE`.
int ReadWhole(FileHandle handle, std::uint64_t largest, std::string& bytes);

// Does the file `name` (found as OpenFile finds it) hold exactly the bytes of the file at
// `reference`? Files of different sizes differ at once; files over 64 MiB are never compared
// and count as different. Called by the document viewer's launch.
bool SameContents(const std::string& name, const std::string& reference);

// Writes `bytes` as the whole new contents of the file: DOS's create, write and close in one,
// acting on the directory entry only. A new file gets the usual mode (0666 less the umask). An
// existing one must be an ordinary file with write permission in its mode (root included):
// a symbolic link, a read-only file, a directory, a pipe or a device is refused. It is replaced
// by a fresh file beside it that takes its mode, and its owner and group where the system allows,
// so a write that fails half-way leaves the old file whole; a file with other hard links is
// rewritten in place, so that every name sees the new contents. A file-size limit (ulimit -f)
// is a full disc. The fresh file is a hidden one named after its writer's process; such files
// left in the directory by a writer that is no longer running (killed mid-save) are removed
// first. Called by the pattern saver.
int ReplaceFile(const std::string& name, std::span<const std::uint8_t> bytes);

// What ReplaceFile would refuse for this name before writing anything: 0 when the name is free
// or names a file it may replace. Lets the save dialog refuse before it asks to overwrite.
int ReplaceRefusal(const std::string& name);

// ReplaceFile for a path taken exactly as given, with no search for the name in another case;
// with `replaceExisting` false a name already there (a dangling link included) is kFileExists.
// For lifconv, which writes its outputs the way KELMAR saves.
int ReplacePath(const std::string& path, std::span<const std::uint8_t> bytes, bool replaceExisting);

// Erases a file: a symbolic link itself, never what it points at; a read-only file (by its mode,
// root included), a directory, a pipe or a device is refused. Called by the Delete command.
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
// reported, as on DOS. A program the backend runs itself (Backend::BuiltInProgram) runs nested
// in this one instead, with no hand-over. Called by the DOS shell (with the page's text: its
// greeting) and the document viewer.
void RunChildProgram(const std::string& program, std::string_view tail,
                     ChildScreen screen = ChildScreen::AsItWas);

}  // namespace platform

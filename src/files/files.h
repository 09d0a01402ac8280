// Files and DOS: .LIF pattern files on disc (their codec is formats/), the file commands, the
// directory dialog, the shell and the document viewer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/world.h"
#include "platform/video.h"

namespace files {

// ---- .LIF files on disc --------------------------------------------------------------------

// Rows 0..CellRows + 1 of CellGrid, each run-length coded, written as the whole new contents of
// the file (the old file stays whole when writing fails). Answers 0 or the DOS error code.
int SavePatternFile(const std::string& name);

// A 48-row field takes a few kilobytes at most; anything much larger is not a pattern file, and
// is refused without reading on.
inline constexpr std::uint64_t kLargestPatternFile = 64 * 1024;

// Fills CellGrid from the file. The file is decoded completely before CellGrid is touched, so a
// file that cannot be read leaves the field as it was. Any non-zero cell byte loads as a live
// cell; a file larger than kLargestPatternFile is platform::kNotAPatternFile. A file whose bytes
// show another pattern format (a Life 1.05 or 1.06 text, RLE, plaintext, any of them gzip-packed)
// is read as such and centred in the field, never taken for cells; when it cannot be (a fault,
// another rule, too large, a zip or macrocell file) the answer is kNotAPatternFile and `why`
// says why. Counts, Population and Generation are the Load command's business. Answers 0 or the DOS
// error code.
int LoadPatternFile(const std::string& name, std::string& why);

// True when the file can be opened; any failure counts as absence.
bool FileExists(const std::string& name);

// ---- File list and file commands -----------------------------------------------------------

inline constexpr int kFileSlots = 100;
inline constexpr int kListLines = 25;
inline constexpr int kListColumns = 4;
inline constexpr std::array<int, kListColumns> FileColumnX{1, 23, 46, 67};
inline constexpr std::string_view kEmptySlot = "            ";  // 12 blanks

using FileList = std::array<std::string, kFileSlots>;

// Not constinit like the other records: clang cannot build a std::string of libstdc++ at compile
// time. GCC does, so no string here is built by a static constructor.
struct FilesState {
  // Names without extension in slots 1..FileCount, kEmptySlot after; empty until the first list.
  FileList FileTable{};
  std::uint8_t FileCount = 0;
  std::string PickedName;       // the name chosen in the list, without extension
  std::string SaveName;         // the name typed in the save dialog, at most 8 characters
  std::uint8_t PickRow = 1;     // 1..25, kept from one list to the next
  std::uint8_t PickColumn = 1;  // 1..4
};
inline FilesState Files{};

// The Load command's work on the world: the file into CellGrid, then Generation 0, Population
// recounted, the border ring cleared under the DEAD border and the counts brought level. Draws
// nothing. Answers 0 or the DOS error code (`why` as LoadPatternFile has it); after an error
// nothing has changed.
int LoadField(const std::string& name, std::string& why);

// Load ('L'), Save ('S') or Delete ('D'); any other key does nothing. Ends with the screen as
// before (with the new field after Load) and the whole-screen text window.
void FileCommand(char key);

// Fills the table with the names (extension dropped) of the first 100 files matching `mask`.
void ListPatternFiles(std::string_view mask, FileList& table, std::uint8_t& count);

// Writes slots 1..count in four columns of 25 lines.
void ShowFileList(const FileList& table, int count, std::uint8_t attr);

// Lets the user pick a name with the cursor keys; false on Esc or an empty list.
bool PickFile(const FileList& table, int count, std::string& name, std::uint8_t listAttr,
              std::uint8_t selAttr);

// The highlight's place in the list, and one move of it by a cursor key's scan code. Answers
// false (and leaves `at` alone) for a key that does not move the highlight.
struct Highlight {
  int row = 1;
  int column = 1;
};
bool MoveHighlight(std::uint8_t scanCode, Highlight& at);

// ---- Directory, shell, viewer --------------------------------------------------------------

// The directory dialog: true when it ended by a change or by Esc, false after its error box.
bool ChangeDirectory();

// The command interpreter (the caller saves and restores the screen), and the document viewer
// or its not-found box.
void DosShell();
void ShowDocument();

inline constexpr std::string_view kViewerName = "KELMARVW.COM";

// ---- A pattern named on the command line -------------------------------------------------

// What the screen can be before KELMAR takes it: the adapter, and the terminal's lines (0 when
// they cannot be told).
struct StartScreen {
  platform::Adapter adapter = platform::Adapter::Vga;
  int terminalLines = 0;
};

// The field KELMAR starts with, and its height: the smallest that holds the pattern and that
// the screen allows (the height of Golly's bounded grid, for one of them).
struct StartField {
  core::Plane plane{};
  int rows = 21;
  bool wrap = false;
  std::string name;  // the pattern's own name (#N, !Name:, a Life 1.05 file's first #D line)
};

// Reads a pattern file in any format the formats library reads, told by its bytes (gzip
// unpacked): a .LIF field as it was saved, any other pattern centred as lifconv centres it.
// Answers "" or why the file cannot start KELMAR (unreadable, not a pattern format KELMAR reads,
// malformed, another rule, too large for this screen).
std::string ReadStartField(const std::string& path, const StartScreen& screen, StartField& field);

// Every piece of this subsystem's state to its start-up value.
void ResetFiles();

}  // namespace files

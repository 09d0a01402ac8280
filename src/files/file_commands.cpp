// The File menu's Load, Save and Delete: the file list with its highlight, the save dialog and
// the questions before a file is overwritten or erased.
#include <algorithm>
#include <cassert>
#include <string>

#include "core/run_control.h"
#include "core/session.h"
#include "core/world.h"
#include "display/screen.h"
#include "files/file_boxes.h"
#include "files/files.h"
#include "patterns/patterns.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "ui/window.h"

namespace files {
namespace {

constexpr std::string_view kPatternMask = "*.LIF";
constexpr std::string_view kExtension = ".LIF";
constexpr std::size_t kSaveNameLength = 8;
constexpr std::string_view kSavePrompt = "INPUT FILENAME FOR SAVED SCREEN - ";
constexpr std::string_view kSaveField = "         .LIF";

using platform::kDownScan, platform::kEndScan, platform::kHomeScan, platform::kLeftScan,
    platform::kPgDnScan, platform::kPgUpScan, platform::kRightScan, platform::kUpScan;

int SlotOf(const Highlight& at) {
  assert(at.row >= 1 && at.row <= kListLines && at.column >= 1 && at.column <= kListColumns);
  return at.row + (at.column - 1) * kListLines;
}

// Writes the slot's text at its place and leaves the cursor at the start of it.
void WriteSlot(const FileList& table, const Highlight& at, std::uint8_t attr) {
  int column = FileColumnX[static_cast<std::size_t>(at.column - 1)];
  WriteAt(column, at.row, table[static_cast<std::size_t>(SlotOf(at) - 1)], attr);
  platform::GotoXY(column, at.row);
}

void ShowCursor() {
  display::ShowCursor(core::Session.StartVideoMode);
}

void NoFilesBox() {
  const auto& s = display::Settings;
  OpenBox(20, 12, 60, 14, s.StatusAttr);
  WriteBoxTitle(20, 12, 60);
  WriteAt(22, 13, "NO FILES FOUND ON THIS DISC/DIRECTORY", s.StatusAttr);
  ui::WaitForAnyKey();
  ui::RestoreScreen(1);
}

// The list screen of Load and Delete, up to the chosen name. False, with the screen restored,
// when there was nothing to choose or the user pressed Esc; true with the list still showing.
bool ChooseFile(std::uint8_t listAttr, std::uint8_t selAttr) {
  const auto& s = display::Settings;
  ui::SaveScreen(1);
  // Below line 25 the list leaves the screen black, in every height.
  ui::ClearRectangle(1, 1, platform::kColumns, s.ScreenLines, 0x00);
  ui::ClearRectangle(1, 1, platform::kColumns, kListLines, listAttr);
  Files.FileCount = 0;
  Files.PickedName.clear();
  ListPatternFiles(kPatternMask, Files.FileTable, Files.FileCount);
  if (Files.FileCount == 0) {
    NoFilesBox();
    return false;
  }
  ShowFileList(Files.FileTable, Files.FileCount, listAttr);
  if (PickFile(Files.FileTable, Files.FileCount, Files.PickedName, listAttr, selAttr)) return true;
  ui::RestoreScreen(1);
  return false;
}

// The box names the file and says why, in the words of DosErrorText.
void ReportFailure(std::string_view verb, const std::string& fileName, std::string_view reason) {
  ShowFileError("Cannot " + std::string(verb) + " " + fileName + " - " + std::string(reason));
}

void Load() {
  const auto& s = display::Settings;
  if (!ChooseFile(s.BarAttr, s.InverseAttr)) return;
  ui::RestoreScreen(1);
  std::string fileName = Files.PickedName + std::string(kExtension);
  std::string why;
  if (int error = LoadField(fileName, why)) {
    ReportFailure("load", fileName, why.empty() ? platform::DosErrorText(error) : why);
    return;
  }
  display::DrawGrid();
  display::DrawFrame(display::Screen.BorderChar);
  display::UpdateStatusNumbers();
}

void Delete() {
  const auto& s = display::Settings;
  std::uint8_t listAttr = display::Screen.MonoMode ? s.InverseAttr : s.StatusAttr;
  std::uint8_t selAttr = display::Screen.MonoMode ? s.BarAttr : s.InverseAttr;
  if (!ChooseFile(listAttr, selAttr)) return;
  ui::DimRows(1, kListLines);
  platform::SetTextAttr(platform::Blinking(s.StatusAttr));
  platform::Write(Files.PickedName);
  // The question goes to the half of the screen the highlight is not in.
  int x = Files.PickColumn <= 2 ? 48 : 1;
  std::string fileName = Files.PickedName + std::string(kExtension);
  OpenBox(x, 23, x + 32, 25, s.StatusAttr);
  WriteAt(x + 9, 23, " Are you sure ? ", s.HotKeyAttr);
  WriteAt(x + 2, 24, "Delete " + fileName + " (Y/N) ? ", s.StatusAttr);
  ShowCursor();
  int error = 0;
  if (AskYesNo() == 'Y') {
    platform::Write("Y");
    error = platform::EraseFile(fileName);
  }
  display::HideCursor();
  ui::RestoreScreen(1);
  if (error != 0) ReportFailure("delete", fileName, platform::DosErrorText(error));
}

// The save dialog's box with SaveName in its field; answers Enter or Esc.
std::uint8_t AskSaveName() {
  const auto& s = display::Settings;
  ui::SaveScreen(1);
  OpenBox(2, 2, 52, 4, s.BoxAttr);
  WriteBoxTitle(2, 2, 52);
  WriteAt(4, 3, kSavePrompt, s.BoxAttr);
  platform::Write(kSaveField);
  platform::GotoXY(38, 3);  // back to the start of the name field
  ShowCursor();
  platform::Write(Files.SaveName);
  Key key;
  do {
    key = ReadUpperKey();
    if (!key.extended && key.code < 128) ui::LineInput(key.code, Files.SaveName, kSaveNameLength);
  } while (key.extended || (key.code != kEnterKey && key.code != kEscKey));
  display::HideCursor();
  return key.code;
}

// A name that is a file of the current directory and nothing else: no path, no wildcard, no
// second dot, nothing DOS would refuse.
bool NameAllowed(const std::string& fileName) {
  return platform::IsDosFileName(fileName);
}

// A file of that name is there. Opening it is the usual test; a file we may not read but may
// write would fail it and be overwritten unasked, so the directory is asked as well.
bool NameTaken(const std::string& fileName) {
  std::string found;
  return FileExists(fileName) || platform::FindFirst(fileName, found);
}

bool ConfirmOverwrite(const std::string& fileName) {
  const auto& s = display::Settings;
  ui::SaveScreen(1);
  ui::DimRows(2, s.ScreenLines - 1);
  OpenBox(23, 12, 58, 14, s.StatusAttr);
  WriteAt(29, 12, " File already exists ", s.HotKeyAttr);
  WriteAt(25, 13, "Overwrite " + fileName + " (Y/N) ? ", s.StatusAttr);
  ShowCursor();
  bool yes = AskYesNo() == 'Y';
  if (yes) platform::Write("Y");
  display::HideCursor();
  ui::RestoreScreen(1);
  return yes;
}

// Blanks typed after the name are not part of it: "AB " saves AB.LIF.
void DropTrailingBlanks(std::string& name) {
  name.erase(name.find_last_not_of(' ') + 1);
}

void Save() {
  for (;;) {
    std::uint8_t answer = AskSaveName();
    ui::RestoreScreen(1);
    if (answer == kEscKey) return;
    DropTrailingBlanks(Files.SaveName);
    if (Files.SaveName.empty()) continue;
    std::string fileName = Files.SaveName + std::string(kExtension);
    if (!NameAllowed(fileName)) {
      ReportFailure("save", fileName, "not a valid file name");
      continue;
    }
    // A link or a read-only file is refused before the user is asked to overwrite it.
    if (int refused = platform::ReplaceRefusal(fileName)) {
      ReportFailure("save", fileName, platform::DosErrorText(refused));
      continue;
    }
    if (NameTaken(fileName) && !ConfirmOverwrite(fileName)) continue;
    int error = SavePatternFile(fileName);
    if (error == 0) return;
    // The name stays in the field: the user may try another one, or Esc.
    ReportFailure("save", fileName, platform::DosErrorText(error));
  }
}

}  // namespace

int LoadField(const std::string& name, std::string& why) {
  if (int error = LoadPatternFile(name, why)) return error;
  patterns::LayPattern('L');
  if (core::World.WrapBorder) {
    display::Screen.BorderChar = 0x00;
  } else {
    display::Screen.BorderChar = 0xB0;
    core::ClearBorderRing();
  }
  core::RecountAll();
  return 0;
}

void ListPatternFiles(std::string_view mask, FileList& table, std::uint8_t& count) {
  table.fill(std::string(kEmptySlot));
  count = 0;
  std::string name;
  for (bool found = platform::FindFirst(mask, name); found && count < kFileSlots;
       found = platform::FindNext(name)) {
    table[count++] = name.substr(0, name.find('.'));
  }
}

void ShowFileList(const FileList& table, int count, std::uint8_t attr) {
  assert(count >= 0 && count <= kFileSlots);
  for (int slot = 1; slot <= count; ++slot) {
    Highlight at{(slot - 1) % kListLines + 1, (slot - 1) / kListLines + 1};
    WriteSlot(table, at, attr);
  }
}

bool MoveHighlight(std::uint8_t scanCode, Highlight& at) {
  switch (scanCode) {
    case kUpScan:
      if (at.row > 1) {
        --at.row;
      } else if (at.column > 1) {
        at = {kListLines, at.column - 1};
      }
      return true;
    case kDownScan:
      if (at.row < kListLines) {
        ++at.row;
      } else if (at.column < kListColumns) {
        at = {1, at.column + 1};
      }
      return true;
    case kPgUpScan:
      at.row = 1;
      return true;
    case kPgDnScan:
      at.row = kListLines;
      return true;
    case kLeftScan:
      at.column = std::max(1, at.column - 1);
      return true;
    case kRightScan:
      at.column = std::min(kListColumns, at.column + 1);
      return true;
    case kHomeScan:
      at.column = 1;
      return true;
    case kEndScan:
      at.column = kListColumns;
      return true;
    default:
      return false;
  }
}

// The slot of a name under a click, or nothing (row 0): a click on a blank slot or between the
// columns points at no name.
Highlight NameUnderClick(const platform::MouseReport& report, int count) {
  if (!platform::IsClick(report) || report.line < 1 || report.line > kListLines) return {0, 0};
  for (int column = 1; column <= kListColumns; ++column) {
    int left = FileColumnX[static_cast<std::size_t>(column - 1)];
    Highlight at{report.line, column};
    bool onName =
        report.column >= left && report.column < left + static_cast<int>(kEmptySlot.size());
    if (onName && SlotOf(at) <= count) return at;
  }
  return {0, 0};
}

bool PickFile(const FileList& table, int count, std::string& name, std::uint8_t listAttr,
              std::uint8_t selAttr) {
  assert(count >= 0 && count <= kFileSlots);
  if (count == 0) return false;
  Highlight at{Files.PickRow, Files.PickColumn};
  WriteSlot(table, at, selAttr);
  Key key;
  do {
    ui::FlushKeyboard();
    key = ReadUpperKey();
    if (!key.extended && key.code == kEscKey) return false;
    Highlight moved = at;
    bool move = false;
    if (key.mouse) {
      moved = NameUnderClick(*key.mouse, count);
      move = moved.row != 0;
      // A click on the name already highlighted chooses it (a double click does too).
      if (move && moved.row == at.row && moved.column == at.column) key = {kEnterKey, false};
    } else if (key.extended) {
      move = MoveHighlight(key.code, moved);
    }
    if (move) {
      WriteSlot(table, at, listAttr);
      at = moved;
      WriteSlot(table, at, selAttr);
    }
  } while (key.extended || key.code != kEnterKey);
  // A highlight beyond the last name picks the first file.
  int slot = SlotOf(at);
  name = table[static_cast<std::size_t>(slot <= count ? slot - 1 : 0)];
  Files.PickRow = static_cast<std::uint8_t>(at.row);
  Files.PickColumn = static_cast<std::uint8_t>(at.column);
  return true;
}

void FileCommand(char key) {
  Files.SaveName.clear();
  switch (key) {
    case 'L':
      Load();
      break;
    case 'S':
      Save();
      break;
    case 'D':
      Delete();
      break;
    default:
      return;
  }
  ui::FullScreenWindow();
}

void ResetFiles() {
  Files = {};
}

}  // namespace files

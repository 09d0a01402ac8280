/*
 * Draws the placed text and framed boxes of the file dialogs and reads their keys. WriteAt leaves
 * its attribute and cursor in force, so a caller can go on writing right behind the text.
 */
#include "files/file_boxes.h"

#include <algorithm>
#include <string>

#include "core/session.h"
#include "display/screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "ui/menus.h"
#include "ui/window.h"

namespace files {

void WriteAt(int column, int line, std::string_view text, std::uint8_t attr) {
  platform::SetTextAttr(attr);
  platform::GotoXY(column, line);
  platform::Write(text);
}

void OpenBox(int left, int top, int right, int bottom, std::uint8_t attr) {
  ui::ClearRectangle(left, top, right, bottom, attr);
  ui::DrawBox(left, top, right, bottom, attr);
}

void WriteBoxTitle(int left, int top, int right) {
  // The title runs from left + 1 to right - 1 at most, so that the corner stays.
  std::size_t room = static_cast<std::size_t>(right - left - 1);
  std::string path = core::Session.WorkingDirectory;
  // With edges 2 and 52 the room is 49: a path of 60 keeps its last 44 characters, and "..." and
  // two blanks fill the 49. A room under 5 would make substr throw.
  if (path.size() + 2 > room) path = "..." + path.substr(path.size() + 5 - room);
  WriteAt(left + 1, top, " " + path + " ", display::Settings.HotKeyAttr);
}

namespace {

Key Upper(Key key) {
  // An extended key's code is a scan code, which upper-casing could turn into another key.
  if (!key.extended) key.code = platform::UpperCase(key.code);
  return key;
}

}  // namespace

Key ReadUpperKey() {
  return Upper(platform::ReadTextKey());
}

std::uint8_t AskYesNo() {
  for (;;) {
    ui::FlushKeyboard();
    Key key = Upper(platform::ReadAnswerKey());
    if (key.extended) continue;
    if (key.code == 'Y' || key.code == 'N' || key.code == kEscKey) return key.code;
  }
}

void WaitForEsc() {
  ui::WaitForEsc();
}

void ShowFileError(std::string_view message) {
  ui::ShowErrorBox(message);
}

}  // namespace files

// The File menu's directory dialog: the user types a directory or a path and it becomes the
// current one. Going anywhere is the point of this dialog, so every typed path is taken as it is.
#include <filesystem>
#include <string>

#include "core/session.h"
#include "display/screen.h"
#include "files/file_boxes.h"
#include "files/files.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "ui/window.h"

namespace files {
namespace {

constexpr std::string_view kPrompt = "INPUT NEW DISC/DIRECTORY - ";
constexpr std::size_t kInputLimit = 46;
constexpr int kInputLine = 3, kInputLeft = 31, kInputRight = 78;
// The field shows at most 47 characters, so that the cursor after them stays inside it; a longer
// path (only the one shown at the start can be) shows its end.
constexpr std::size_t kShownLength = kInputRight - kInputLeft;

// The field's window stays in force while the user types: Backspace never reaches the prompt.
void ShowInput(const std::string& text) {
  platform::Window(kInputLeft, kInputLine, kInputRight, kInputLine);
  platform::SetTextAttr(display::Settings.BoxAttr);
  platform::ClrScr();
  platform::Write(text.size() > kShownLength ? text.substr(text.size() - kShownLength) : text);
}

void ShowPrompt(const std::string& text) {
  platform::Window(4, kInputLine, kInputRight, kInputLine);
  platform::SetTextAttr(display::Settings.BoxAttr);
  platform::ClrScr();
  platform::Write(kPrompt);
  ShowInput(text);
  display::ShowCursor(core::Session.StartVideoMode);
}

// One key applied to the input. The first printable key replaces the whole shown path; any other
// first key (Backspace included) keeps it for editing.
void TypeKey(const Key& key, std::string& text, bool firstKey) {
  if (key.extended) return;
  bool printable = key.code >= 33 && key.code <= 126;
  if (key.code != kBackspaceKey && !printable) return;
  bool shownInFull = text.size() <= kShownLength;
  if (printable && firstKey) {
    for (std::size_t i = text.size(); i > 0; --i) ui::LineInput(kBackspaceKey, text, kInputLimit);
  }
  ui::LineInput(key.code, text, kInputLimit);
  if (!shownInFull) ShowInput(text);  // the echo alone cannot bring the hidden start back
}

// Reads the input until Enter or Esc; answers which.
std::uint8_t EditInput(std::string& text) {
  bool firstKey = true;
  Key key;
  do {
    ui::FlushKeyboard();
    key = ReadUpperKey();
    if (key.mouse) continue;  // no key at all: the next one is still the first
    TypeKey(key, text, firstKey);
    firstKey = false;
  } while (key.extended || (key.code != kEnterKey && key.code != kEscKey));
  return key.code;
}

void ShowChangeError(int error) {
  const auto& s = display::Settings;
  ui::SaveScreen(1);
  ui::FullScreenWindow();
  ui::DimRows(2, s.ScreenLines - 1);
  OpenBox(25, 12, 55, 14, s.StatusAttr);
  WriteAt(37, 12, " ERROR ", s.HotKeyAttr);
  WriteAt(27, 13,
          error == platform::kDriveNotReady ? "Drive not ready - Press ESC"
                                            : "Path not found  - Press ESC",
          s.StatusAttr);
  WaitForEsc();
  ui::RestoreScreen(1);
}

// The full path of the directory just changed to; when the system cannot tell, the typed path
// as it reads from the one we were in.
std::string DirectoryReached(const std::string& input) {
  std::string reached = platform::GetCurrentDirectory();
  if (!reached.empty()) return reached;
  return (std::filesystem::path(core::Session.WorkingDirectory) / input)
      .lexically_normal()
      .string();
}

}  // namespace

bool ChangeDirectory() {
  const auto& s = display::Settings;
  ui::SaveScreen(1);
  OpenBox(2, 2, 79, 4, s.BoxAttr);
  std::string input = core::Session.WorkingDirectory;
  ShowPrompt(input);
  std::uint8_t answer = EditInput(input);
  while (answer == kEnterKey && input.empty()) {
    input = core::Session.WorkingDirectory;
    ShowPrompt(input);
    answer = EditInput(input);
  }
  display::HideCursor();
  bool changed = true;
  if (answer == kEnterKey) {
    if (input.back() == ':') input += '\\';  // a bare drive means its root
    // A change that fails leaves us where we were: there is no drive to have switched half-way,
    // and going back by the remembered path could land anywhere once that path has gone.
    int error = platform::ChangeDirectory(input);
    if (error == 0) core::Session.WorkingDirectory = DirectoryReached(input);
    changed = error == 0;
    ui::RestoreScreen(1);
    if (!changed) ShowChangeError(error);
  } else {
    ui::RestoreScreen(1);
  }
  ui::FullScreenWindow();
  return changed;
}

}  // namespace files

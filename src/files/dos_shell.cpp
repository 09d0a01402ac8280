// Leaving the program for a while: the command interpreter, and the document viewer.
#include <string>

#include "core/session.h"
#include "display/screen.h"
#include "files/file_boxes.h"
#include "files/files.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/install.h"
#include "platform/video.h"
#include "ui/window.h"

namespace files {
namespace {

// The greeting on line 1, bright, normal, bright; the interpreter's output follows it.
constexpr std::string_view kTypeWord = "Type ", kExitWord = "EXIT ";
constexpr std::string_view kReturnWords = "to return to KELMAR....";

void WriteShellGreeting() {
  std::uint8_t bar = display::Settings.BarAttr;
  platform::SetTextAttr(platform::Bright(bar));
  platform::Write(kTypeWord);
  platform::SetTextAttr(platform::Normal(bar));
  platform::Write(kExitWord);
  platform::SetTextAttr(platform::Bright(bar));
  platform::Write(kReturnWords);
}

void ViewerNotFoundBox() {
  const auto& s = display::Settings;
  ui::FullScreenWindow();
  ui::DimRows(2, s.ScreenLines - 1);
  OpenBox(6, 11, 75, 15, s.StatusAttr);
  WriteBoxTitle(6, 11, 75);
  WriteAt(8, 12, "Document file KELMARVW.COM not found", s.StatusAttr);
  WriteAt(8, 13, "FLOPPY HELP - Insert program disc and retry", s.StatusAttr);
  WriteAt(8, 14, "HARD DISC HELP - Change to original directory and retry", s.StatusAttr);
  ui::WaitForAnyKey();
}

// The viewer of the current directory runs only when it is a copy of KELMAR's own, and then
// the original runs: nothing can swap the file between the look and the start, and a file of
// that name brought in from elsewhere never runs. Without one here, an installed KELMAR runs
// its own from any directory. "" when there is none to run.
std::string ViewerToRun() {
  platform::OwnViewer own = platform::FindOwnViewer();
  if (FileExists(std::string(kViewerName))) {
    bool ours = !own.path.empty() && platform::SameContents(std::string(kViewerName), own.path);
    return ours ? own.path : std::string();
  }
  return own.installed ? own.path : std::string();
}

}  // namespace

void DosShell() {
  platform::SetTextAttr(platform::StartupTextAttr());
  platform::ClrScr();
  platform::Window(1, 1, platform::kColumns, 25);
  platform::SetTextAttr(display::Settings.BarAttr);
  display::ShowCursor(core::Session.StartVideoMode);
  WriteShellGreeting();
  platform::SetTextAttr(platform::StartupTextAttr());
  // The interpreter's output goes on right after the greeting, on the terminal's normal screen.
  platform::RunChildProgram(platform::CommandInterpreter(), " ", platform::ChildScreen::PageText);
  ui::FlushKeyboard();  // keys typed while the interpreter was ending are not commands
  // Unreadable now (removed while the shell ran): we are still where we were.
  if (std::string here = platform::GetCurrentDirectory(); !here.empty())
    core::Session.WorkingDirectory = here;
  display::HideCursor();
  ui::FullScreenWindow();
}

void ShowDocument() {
  ui::SaveScreen(1);
  std::string viewer = ViewerToRun();
  if (!viewer.empty()) {
    platform::RunChildProgram(viewer, "");
  } else {
    ViewerNotFoundBox();
  }
  ui::RestoreScreen(1);
}

}  // namespace files

// The seam between the PC stand-in and what it stands on: a real terminal (terminal/) or the
// test harness (headless/). Everything above the platform layer sees only video.h, console.h,
// keyboard.h, clock.h, speaker.h, dos.h and random.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/install.h"
#include "platform/machine/machine.h"
#include "platform/video.h"

namespace platform {

enum class YieldKind : std::uint8_t {
  Poll,  // KeyPressed: present if due, take in pending input, do not block
  Wait,  // a key read with an empty buffer: present now, block until a key arrives
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once when the program starts, before anything is drawn.
  virtual Adapter DetectAdapter() = 0;

  // The program hands control to the platform; keys that arrive go to PushKey.
  virtual void Yield(YieldKind kind) = 0;

  // The BIOS tick counter, and a wait that sleeps (presenting first) until it reaches `tick`.
  virtual std::uint32_t Ticks() = 0;
  virtual void SleepUntilTick(std::uint32_t tick) = 0;
  // The same wait, ended early by input that arrives meanwhile (handed to the keyboard); true
  // when the tick was reached.
  virtual bool PauseUntilTick(std::uint32_t tick) = 0;

  // The page presented in the next frame, once the terminal has taken the last one; input that
  // arrives first ends the wait (handed to the keyboard). True when the page was presented.
  virtual bool AwaitPresent() = 0;
  // Has a frame's time passed since the last present?
  virtual bool PresentDue() = 0;

  // The page height changed (a text mode was selected).
  virtual void PageChanged() = 0;

  virtual void Sound(std::uint16_t hertz) = 0;
  virtual void NoSound() = 0;
  virtual TimeOfDay GetTimeOfDay() = 0;

  // Around a child program: give the terminal back in its normal state (showing the page's text
  // up to the cursor when `screen` asks for it), then take it back and repaint everything.
  virtual void Suspend(ChildScreen screen) = 0;
  virtual void Resume() = 0;

  // The text to the system clipboard, where the backend can reach one.
  virtual void CopyToClipboard(std::string_view) {}
  // The window's title while the program runs (already escaped), where the backend has one.
  virtual void SetWindowTitle(std::string_view) {}

  // KELMAR's own document viewer: the one beside the program (the headless backend answers
  // what the test set up).
  virtual OwnViewer FindOwnViewer() { return ViewerBesideProgram(); }
  // A child program the backend runs itself, nested in this one (RunNestedProgram), where it
  // starts no processes: the entry for `program` as RunChildProgram was given it, or nullptr to
  // have the system start it. The browser page answers its built-in viewer so.
  virtual Program BuiltInProgram(std::string_view /*program*/) { return nullptr; }
};

// The backend in use; main() installs the terminal, tests install the headless one.
void InstallBackend(Backend* backend);
Backend& CurrentBackend();

// Cursor position on the screen (column, line from 1) for the backend to show the cursor.
int CursorScreenColumn();
int CursorScreenLine();

}  // namespace platform

// The test backend: the whole program runs on a thread of its own and hands control to the test
// whenever it waits for a key (or has polled the keyboard a while with nothing there); keys are
// scripted, the clock is virtual and advances only when the program waits, and the page is plain
// memory for the test to read.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"

namespace platform::headless {

struct Options {
  Adapter adapter = Adapter::Vga;
  TimeOfDay timeOfDay{12, 0, 0, 0};
  // Consecutive polls of an empty keyboard after which the program counts as idle.
  int pollBudget = 50;
  // Questions whether a present is due, of which every this many answers yes.
  int framePolls = 16;
  // The program's own document viewer; none by default, as in a build tree without one.
  OwnViewer ownViewer{};
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(const Options& options) : options_(options) {}

  Adapter DetectAdapter() override { return options_.adapter; }
  void Yield(YieldKind kind) override;
  std::uint32_t Ticks() override { return ticks_; }
  void SleepUntilTick(std::uint32_t tick) override;
  // Keys arrive only at yields, so a pause runs its whole length.
  bool PauseUntilTick(std::uint32_t tick) override {
    SleepUntilTick(tick);
    return true;
  }
  // The page is presented at once: a frame counted, no time passes.
  bool AwaitPresent() override {
    ++frames;
    return true;
  }
  // A frame is due at every framePolls-th question, as if the frames were that far apart.
  bool PresentDue() override;
  void PageChanged() override {}
  void Sound(std::uint16_t hertz) override { beeps.push_back(hertz); }
  void NoSound() override {}
  TimeOfDay GetTimeOfDay() override { return options_.timeOfDay; }
  void Suspend(ChildScreen screen) override { suspensions.push_back(screen); }
  void Resume() override {}
  void CopyToClipboard(std::string_view text) override { clipboard.emplace_back(text); }
  void SetWindowTitle(std::string_view title) override { titles.emplace_back(title); }
  OwnViewer FindOwnViewer() override { return options_.ownViewer; }
  int PollBudget() const { return options_.pollBudget; }

  // The program's side of the hand-over; set by the harness.
  std::function<void(YieldKind)> onYield;

  std::vector<std::uint16_t> beeps;
  std::vector<ChildScreen> suspensions;  // each hand-over to a child program, as it was asked
  int frames = 0;                        // pages presented by AwaitPresent
  std::vector<std::string> clipboard;    // each text copied, in order
  std::vector<std::string> titles;       // each window title set, in order

 private:
  Options options_;
  std::uint32_t ticks_ = 0;
  int dueQuestions_ = 0;
};

// Keys as the program reads them.
KeyEvent Extended(std::uint8_t scanCode, bool shifted = false);
inline const KeyEvent kEnter{kEnterKey}, kEsc{kEscKey}, kBackspace{kBackspaceKey}, kSpace{' '};
inline const KeyEvent kUp = Extended(kUpScan), kDown = Extended(kDownScan),
                      kLeft = Extended(kLeftScan), kRight = Extended(kRightScan),
                      kHome = Extended(kHomeScan), kEnd = Extended(kEndScan),
                      kPgUp = Extended(kPgUpScan), kPgDn = Extended(kPgDnScan),
                      kIns = Extended(kInsScan), kDel = Extended(kDelScan);
KeyEvent FunctionKey(int n);  // F1..F10
KeyEvent Alt(char letter);
KeyEvent Shifted(KeyEvent key);
// A mouse report at a cell of the page (column, line from 1), as the terminal sends it.
KeyEvent Mouse(MouseAction action, int column, int line, MouseButton button = MouseButton::Left);

// Runs a program on its own thread against the headless backend.
class Harness {
 public:
  explicit Harness(Options options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Starts the program and lets it run until it waits for a key. A test parameterises the
  // program through what the function captures, not through globals.
  void Start(std::function<int()> program);

  // Keys arrive together, as one write of the terminal (plain characters for a string), and the
  // program runs until it waits again or ends. Like the terminal, the harness hands the keys to
  // the BIOS buffer one per yield, so a long burst is not cut off at 15 keys.
  void Press(std::string_view keys);
  void Press(KeyEvent key);
  void Press(std::initializer_list<KeyEvent> keys);

  // Text arrives as one bracketed paste, whole, as the terminal hands one over ("\r" for a line
  // end); the program runs.
  void Paste(std::string_view text);

  // The mouse, each report a burst of its own as a hand sends them, the program running after
  // each: a click (press and release on one cell), a drag (press, a move to the other cell,
  // release there) and one wheel step.
  void Click(int column, int line);
  void Drag(int fromColumn, int fromLine, int toColumn, int toLine);
  void Wheel(bool up, int column, int line);

  // Keys arrive as a burst of their own, and the program does not run yet. What a Press after
  // them brings came while the program was still busy with these.
  void Arrive(std::string_view keys);
  void Arrive(KeyEvent key);
  void Arrive(std::initializer_list<KeyEvent> keys);

  // Lets the program run, pausing at every yield, until `done` holds (checked on the program's
  // thread at each yield) or it has yielded `maxYields` times; answers whether `done` held.
  bool RunUntil(const std::function<bool()>& done, int maxYields = 1'000'000);

  bool Finished() const { return finished_; }
  int ExitCode() const { return exitCode_; }
  HeadlessBackend& Backend() { return backend_; }

 private:
  void Resume();
  void HandOver();  // program thread: give control to the test and wait for it back
  void OnYield(YieldKind kind);
  bool HandOutKey();  // program thread: the next arrived key to the BIOS buffer

  // A key, or a whole paste when `paste` is set.
  struct Arrival {
    KeyEvent key;
    std::string text{};
    bool paste = false;
  };
  std::deque<Arrival> arrived_;
  HeadlessBackend backend_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable turnChanged_;
  bool programsTurn_ = false;
  bool abort_ = false;
  bool finished_ = false;
  int exitCode_ = -1;
  int idlePolls_ = 0;
  const std::function<bool()>* until_ = nullptr;
  int yieldsLeft_ = 0;
};

}  // namespace platform::headless

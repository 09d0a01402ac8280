/*
 * Runs a program in lockstep with a test: two threads share programsTurn_ under mutex_, and each
 * side flips it and then waits on turnChanged_ for the other to flip it back. Keys queue in
 * arrived_, each yield of the program moves one entry to the keyboard buffer, and a yield that
 * finds none may return control to the test. Start comes first, then the calls that resume the
 * program.
 */
#include "platform/headless/headless.h"

#include <cstdlib>
#include <utility>

namespace platform::headless {
namespace {

// Thrown on the program's thread to unwind it when a test ends before the program does.
struct ProgramAborted {};

}  // namespace

KeyEvent Extended(std::uint8_t scanCode, bool shifted) {
  return {scanCode, true, shifted};
}

KeyEvent FunctionKey(int n) {
  // The scan codes of F1 to F10 are consecutive and n counts from 1: n = 3 gives 3Bh + 2 = 3Dh,
  // kF3Scan.
  return Extended(static_cast<std::uint8_t>(kF1Scan + n - 1));
}

KeyEvent Alt(char letter) {
  return Extended(AltScanCode(letter));
}

KeyEvent Shifted(KeyEvent key) {
  key.shifted = true;
  return key;
}

KeyEvent Mouse(MouseAction action, int column, int line, MouseButton button) {
  return {.code = kMouseScan, .extended = true, .mouse = MouseReport{action, button, column, line}};
}

void HeadlessBackend::Yield(YieldKind kind) {
  if (onYield) onYield(kind);
}

void HeadlessBackend::SleepUntilTick(std::uint32_t tick) {
  // The signed difference survives a wrap of the counter: from FFFFFFF0h to 5 it is 15h, so the
  // clock advances. A tick already passed gives a negative one, and the clock never runs back.
  if (static_cast<std::int32_t>(tick - ticks_) > 0) ticks_ = tick;
}

bool HeadlessBackend::PresentDue() {
  if (++dueQuestions_ < options_.framePolls) return false;
  dueQuestions_ = 0;
  return true;
}

Harness::Harness(Options options) : backend_(options) {
  backend_.onYield = [this](YieldKind kind) { OnYield(kind); };
  InstallBackend(&backend_);
}

Harness::~Harness() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      // Set together with the turn, so that a program blocked in HandOver wakes, sees it and
      // throws.
      abort_ = true;
      programsTurn_ = true;
    }
    turnChanged_.notify_all();
    thread_.join();
  }
  // Only after the join, as the unwinding program may still call the backend.
  InstallBackend(nullptr);
}

void Harness::Start(std::function<int()> program) {
  // Set before the thread exists; otherwise the wait below could return before the program has
  // run.
  programsTurn_ = true;
  thread_ = std::thread([this, program = std::move(program)] {
    // Stays -1 when the program is aborted.
    int code = -1;
    try {
      code = program();
    } catch (const ProgramAborted&) {
    }
    std::lock_guard lock(mutex_);
    exitCode_ = code;
    // From here on Resume returns at once instead of waiting for a thread that has ended.
    finished_ = true;
    programsTurn_ = false;
    turnChanged_.notify_all();
  });
  std::unique_lock lock(mutex_);
  turnChanged_.wait(lock, [this] { return !programsTurn_; });
}

void Harness::Resume() {
  if (finished_) return;
  std::unique_lock lock(mutex_);
  idlePolls_ = 0;
  programsTurn_ = true;
  turnChanged_.notify_all();
  turnChanged_.wait(lock, [this] { return !programsTurn_; });
}

void Harness::HandOver() {
  std::unique_lock lock(mutex_);
  programsTurn_ = false;
  turnChanged_.notify_all();
  turnChanged_.wait(lock, [this] { return programsTurn_; });
  if (abort_) throw ProgramAborted{};
  idlePolls_ = 0;
}

void Harness::OnYield(YieldKind kind) {
  if (abort_) throw ProgramAborted{};
  bool handedOut = HandOutKey();
  if (until_ != nullptr) {
    // Under RunUntil even a blocking wait does not hand over by itself; with maxYields 3, the
    // third yield does.
    if ((*until_)() || --yieldsLeft_ <= 0) HandOver();
    return;
  }
  if (handedOut) {
    idlePolls_ = 0;
  } else if (kind == YieldKind::Wait) {
    HandOver();
  } else if (++idlePolls_ >= backend_.PollBudget()) {
    HandOver();
  }
}

bool Harness::HandOutKey() {
  if (arrived_.empty()) return false;
  Arrival& next = arrived_.front();
  if (next.paste) {
    // The burst given on arrival goes along, so FlushTypeAhead still sees keys sent together as
    // one burst.
    PushPaste(std::move(next.text), next.key.burst);
  } else {
    PushKey(next.key);
  }
  arrived_.pop_front();
  return true;
}

void Harness::Arrive(std::string_view keys) {
  std::uint32_t burst = NewBurst();
  for (char ch : keys)
    arrived_.push_back({{.code = static_cast<std::uint8_t>(ch), .burst = burst}});
}

void Harness::Arrive(KeyEvent key) {
  // The braces choose the initializer_list overload, which numbers the burst.
  Arrive({key});
}

void Harness::Arrive(std::initializer_list<KeyEvent> keys) {
  std::uint32_t burst = NewBurst();
  for (KeyEvent key : keys) {
    key.burst = burst;
    arrived_.push_back({key});
  }
}

void Harness::Press(std::string_view keys) {
  Arrive(keys);
  Resume();
}

void Harness::Press(KeyEvent key) {
  Arrive(key);
  Resume();
}

void Harness::Press(std::initializer_list<KeyEvent> keys) {
  Arrive(keys);
  Resume();
}

void Harness::Paste(std::string_view text) {
  arrived_.push_back({{.pasted = true, .burst = NewBurst()}, std::string(text), true});
  Resume();
}

void Harness::Click(int column, int line) {
  Press(Mouse(MouseAction::Press, column, line));
  Press(Mouse(MouseAction::Release, column, line));
}

void Harness::Drag(int fromColumn, int fromLine, int toColumn, int toLine) {
  Press(Mouse(MouseAction::Press, fromColumn, fromLine));
  Press(Mouse(MouseAction::Drag, toColumn, toLine));
  Press(Mouse(MouseAction::Release, toColumn, toLine));
}

void Harness::Wheel(bool up, int column, int line) {
  Press(Mouse(up ? MouseAction::WheelUp : MouseAction::WheelDown, column, line, MouseButton::None));
}

bool Harness::RunUntil(const std::function<bool()>& done, int maxYields) {
  until_ = &done;
  yieldsLeft_ = maxYields;
  Resume();
  until_ = nullptr;
  // Asked again here, since the program may have ended without another yield.
  return done();
}

}  // namespace platform::headless

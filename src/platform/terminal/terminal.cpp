#include "platform/terminal/terminal.h"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <limits>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/terminal/clipboard_sequence.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/output_pace.h"
#include "platform/terminal/page_text.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/tty.h"

namespace platform::terminal {
namespace {

constexpr std::int64_t kMillisecond = 1'000'000;
constexpr std::int64_t kFrameNs = 16'666'667;  // at most 60 presents a second
constexpr std::int64_t kInputCheckNs = kMillisecond;
constexpr std::int64_t kEscapeTimeoutNs = kEscapeTimeoutMs * kMillisecond;
constexpr std::size_t kTypedAhead = 4096;    // keys typed ahead beyond these are dropped
constexpr std::size_t kLongestTake = 65536;  // bytes taken in at one go, so a flood cannot stall us
// tmux writes a long send-keys in pieces of the 4095 bytes a pty holds, a tenth of a millisecond
// apart; a person's next key, or key repeat, comes tens of milliseconds after the last.
constexpr std::int64_t kBurstGapNs = 10 * kMillisecond;
constexpr std::int64_t kPasteSilenceNs = kPasteSilenceMs * kMillisecond;
constexpr std::int64_t kBellGapNs = 100 * kMillisecond;  // a burst of bells rings once
constexpr int kInterruptedStatus = 130;                  // as shells report a Ctrl+C'd program

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// KELMAR_ADAPTER picks the card; no colour on the terminal (or NO_COLOR) means the MDA anyway.
Adapter ChooseAdapter() {
  const char* noColour = std::getenv("NO_COLOR");
  if ((noColour != nullptr && noColour[0] != '\0') || TerminalColours() < 8) return Adapter::Mono;
  const char* chosen = std::getenv("KELMAR_ADAPTER");
  if (chosen == nullptr) return Adapter::Vga;
  if (strcasecmp(chosen, "ega") == 0) return Adapter::Ega;
  if (strcasecmp(chosen, "cga") == 0) return Adapter::Cga;
  if (strcasecmp(chosen, "mono") == 0) return Adapter::Mono;
  return Adapter::Vga;
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend() : adapter_(ChooseAdapter()), start_(Now()) {
    StartPresenter(presenter_, ChooseColourMode(TerminalColours(), adapter_ == Adapter::Mono));
    decoder_.mouse = MouseReportsWanted();
  }

  Adapter DetectAdapter() override { return adapter_; }

  // Poll runs once a generation: a clock read, and now and then a present or a look at stdin.
  void Yield(YieldKind kind) override {
    std::int64_t now = Now();
    if (kind == YieldKind::Wait) {
      PresentNow(now);
      WaitForInput();
      return;
    }
    if (FrameDue(now) || (keyCame_ && now >= nextFrame_)) PresentNow(now);
    if (now - lastInputCheck_ >= kInputCheckNs) {
      lastInputCheck_ = now;
      TakeInput(0);
    }
    HandOutKey();
  }

  std::uint32_t Ticks() override { return TicksAt(Now()); }

  void SleepUntilTick(std::uint32_t tick) override { SleepUntil(tick, false); }
  bool PauseUntilTick(std::uint32_t tick) override { return SleepUntil(tick, true); }

  // Speed 0 runs at the terminal's pace: a frame at most every sixtieth of a second, and none
  // while the terminal has not shown the last one. Waiting for it, the answer, the terminal
  // taking more bytes or the end of patience wakes us.
  bool AwaitPresent() override {
    for (;;) {
      std::int64_t now = Now();
      std::int64_t slot = keyCame_ ? now : nextFrame_;
      bool busy = LinkBusy(now);
      if (now >= slot && !busy) {
        PresentNow(now);
        nextFrame_ = now + kFrameNs;  // a frame each, even one that changed nothing
        if (!owed_) return true;      // a frame in pieces: the next generation waits for the last
        continue;
      }
      std::int64_t until = slot;
      if (busy) until = InFlight(pace_, now) ? InFlightUntil(pace_) : kNever;
      if (TakeInputUntil(std::max(until, now + kMillisecond)) && HandOutKey()) return false;
    }
  }

  bool PresentDue() override { return FrameDue(Now()); }

  // The new height is sent (or found too tall for the window) at the next yield.
  void PageChanged() override { ForgetScreen(presenter_); }

  void CopyToClipboard(std::string_view text) override {
    if (!suspended_) SendBytes(ClipboardSequence(text));
  }

  void SetWindowTitle(std::string_view title) override { terminal::SetWindowTitle(title); }

  void Sound(std::uint16_t) override {
    std::int64_t now = Now();
    if (suspended_ || now - lastBell_ < kBellGapNs) return;
    lastBell_ = now;
    beep();
  }

  void NoSound() override {}  // the bell stops by itself

  TimeOfDay GetTimeOfDay() override { return LocalTimeOfDay(); }

  void Suspend(ChildScreen screen) override {
    if (suspended_) return;
    DiscardPendingInput();
    LendTerminal();
    suspended_ = true;
    if (screen == ChildScreen::PageText) WritePageText(presenter_.mode);
  }

  void Resume() override {
    if (!suspended_) return;
    RetakeTerminal();
    suspended_ = false;
    ForgetScreen(presenter_);
    PresentNow(Now());
  }

  // Whenever the terminal goes to someone else (a stop, a child program, the exit), nothing
  // meant for us may reach them: the rest of a paste under way is read to its end and dropped
  // (a shell would run its lines, its own paste guard never having seen the start), and what
  // waits in the terminal is thrown away.
  // The answers to our status requests are waited for too: one that came later would be
  // typed into the shell.
  void DiscardPendingInput() {
    DrainOutput();
    std::vector<Input> dropped;
    while (PasteOpen(decoder_) || InFlight(pace_, Now())) {
      int timeout =
          PasteOpen(decoder_) ? kPasteSilenceMs : MillisUntil(Now(), InFlightUntil(pace_));
      pollfd input{STDIN_FILENO, POLLIN, 0};
      int ready = poll(&input, 1, timeout);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      ReadKeys(Now(), dropped);
      TakeAnswers(Now(), dropped);
      dropped.clear();
    }
    ForgetProbes(pace_);
    decoder_ = KeyDecoder{.mouse = decoder_.mouse};
    tcflush(STDIN_FILENO, TCIFLUSH);
  }

 private:
  // Counted from start-up at 1193182 / 65536 a second; whole microseconds keep it exact.
  std::uint32_t TicksAt(std::int64_t now) const {
    auto micros = static_cast<std::uint64_t>((now - start_) / 1000);
    return static_cast<std::uint32_t>(micros * 1193182 / 65'536'000'000);
  }

  // A microsecond late, so that TicksAt, which drops the nanoseconds, has reached `tick` by then.
  static std::int64_t TickStartNs(std::uint32_t tick) {
    return static_cast<std::int64_t>(static_cast<double>(tick) * 65536e9 / 1193182.0) + 1000;
  }

  static bool BlinkDark(std::int64_t now) { return (now / kBlinkPhaseNs) % 2 == 1; }

  // Sleeps until the tick counter reaches `tick`. What was drawn before the sleep is presented as
  // soon as its frame slot comes: a present made just before a command changed the page must
  // not keep the command's effect off the screen for the whole sleep. With `wakeOnKey` input is
  // taken in meanwhile and ends the sleep. True when the tick was reached.
  bool SleepUntil(std::uint32_t tick, bool wakeOnKey) {
    if (wakeOnKey && HandOutKey()) return false;
    std::int64_t now = Now();
    bool presented = false;
    while (static_cast<std::int32_t>(tick - TicksAt(now)) > 0) {
      if (!presented && FrameOpen(now)) {
        PresentNow(now);
        presented = true;
      }
      std::int64_t until = start_ + TickStartNs(tick);
      if (!presented) until = std::min(until, keyCame_ ? now : nextFrame_);
      if (wakeOnKey) {
        if (TakeInputUntil(until) && HandOutKey()) return false;
      } else {
        timespec at{static_cast<time_t>(until / 1'000'000'000),
                    static_cast<long>(until % 1'000'000'000)};
        // Woken early by a signal: a resize, a stop or a continue is seen to now.
        if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
          PresentNow(Now());
        }
      }
      now = Now();
    }
    if (!presented && FrameOpen(now)) PresentNow(now);
    return true;
  }

  // Takes in what comes before `until` (or an Esc's timeout). True when input came; woken by a
  // signal without input (a resize, a stop, a continue), the screen is brought up to date.
  bool TakeInputUntil(std::int64_t until) {
    std::int64_t now = Now();
    until = std::min(until, DecoderDeadline());
    if (TakeInput(until == kNever ? -1 : MillisUntil(now, until)) > 0) return true;
    if (Now() < until) PresentNow(Now());
    return false;
  }

  // The terminal has not taken or not shown the last frame.
  bool LinkBusy(std::int64_t now) const { return OutputWaiting() || InFlight(pace_, now); }

  // A frame as large as a tenth of a second of the link allows, in the presenter's rough count.
  std::size_t PieceGuess() const {
    std::size_t bytes = PieceBytes(pace_);
    if (bytes == std::numeric_limits<std::size_t>::max()) return bytes;
    return static_cast<std::size_t>(static_cast<double>(bytes) / bytesPerGuess_);
  }

  void PresentNow(std::int64_t now) {
    if (suspended_) return;
    // A present that found nothing new leaves the frame slot to the change still to come.
    lastTry_ = now;
    // What changes meanwhile goes out in one frame, once the terminal has shown this one.
    if (LinkBusy(now) && !StopWaiting()) {
      owed_ = true;
      return;
    }
    if (StopWaiting()) DiscardPendingInput();
    bool retaken = SettleStopAndContinue();
    if (TakeResize() || retaken) PickUpSize();
    if (keyCame_) KeyCame(presenter_);
    if (Present(presenter_, BlinkDark(now), PieceGuess())) {
      nextFrame_ = now + kFrameNs;
      keyCame_ = false;
    }
    HoldMouseReports(presenter_.noticeShown);
    SendFrame(now);
  }

  // The frame goes out with a status request behind it; its bytes per cell size the next piece.
  void SendFrame(std::int64_t now) {
    owed_ = presenter_.cellsLeft;
    std::size_t bytes = CollectCursesOutput();
    if (bytes == 0) {
      WriteQueued();
      return;
    }
    constexpr std::size_t kSmallestCounted = 64;
    if (presenter_.bytesGuessed >= kSmallestCounted) {
      double ratio = static_cast<double>(bytes) / static_cast<double>(presenter_.bytesGuessed);
      bytesPerGuess_ = (bytesPerGuess_ + ratio) / 2;
    }
    SendBytes(kStatusRequest);
    ProbeSent(pace_, bytes, now);
  }

  // The answers to our status requests among `inputs` go to the pace, and out of the list.
  void TakeAnswers(std::int64_t now, std::vector<Input>& inputs) {
    auto answers =
        std::erase_if(inputs, [](const Input& input) { return input.kind == InputKind::Status; });
    for (; answers > 0; --answers) AnswerCame(pace_, now);
  }

  // A wait presents at once what a key just did; otherwise a frame after the last present.
  bool FrameOpen(std::int64_t now) const { return keyCame_ || now >= nextFrame_; }

  // A frame's turn: a sixtieth of a second after the last present that sent something, and after
  // the last try too, so that a page that stays the same (a settled field in warp) is looked at
  // once a frame, not at every poll.
  bool FrameDue(std::int64_t now) const { return now >= nextFrame_ && now >= lastTry_ + kFrameNs; }

  void PickUpSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
      resizeterm(size.ws_row, size.ws_col);
    }
    ForgetScreen(presenter_);
  }

  // Blocks until input comes (or the screen needs us); never spins: the timeout is set only
  // for an Esc that may still become a sequence, or the next blink phase.
  void WaitForInput() {
    while (!HandOutKey()) {
      int timeout = -1;
      std::int64_t now = Now();
      if (std::int64_t deadline = DecoderDeadline(); deadline != kNever) {
        timeout = MillisUntil(now, deadline);
      }
      if (presenter_.blinkOnPage) {
        int blink = MillisUntil(now, (now / kBlinkPhaseNs + 1) * kBlinkPhaseNs);
        timeout = timeout < 0 ? blink : std::min(timeout, blink);
      }
      if (owed_ && InFlight(pace_, now)) {  // the rest of a frame, should the answer not come
        int patience = MillisUntil(now, InFlightUntil(pace_));
        timeout = timeout < 0 ? patience : std::min(timeout, patience);
      }
      if (TakeInput(timeout) == 0) PresentNow(Now());  // a blink phase, a resize or a Ctrl+L
    }
  }

  // When the decoder must be told that nothing more came: an Esc that may begin a sequence, a
  // paste whose end has not come.
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
  std::int64_t DecoderDeadline() const {
    std::int64_t deadline = kNever;
    if (WaitingForMore(decoder_)) deadline = lastByte_ + kEscapeTimeoutNs;
    if (PasteOpen(decoder_)) deadline = std::min(deadline, lastByte_ + kPasteSilenceNs);
    return deadline;
  }

  static int MillisUntil(std::int64_t now, std::int64_t when) {
    return static_cast<int>(
        std::max<std::int64_t>(0, (when - now + kMillisecond - 1) / kMillisecond));
  }

  // Reads what stdin has (waiting up to `timeout` ms, -1 for ever) and queues what it means.
  // Returns how many inputs came out.
  // The terminal taking more of the queued output wakes it too.
  int TakeInput(int timeout) {
    WriteQueued();
    std::array<pollfd, 3> watched{{{STDIN_FILENO, POLLIN, 0},
                                   {WakeDescriptor(), POLLIN, 0},
                                   {OutputDescriptor(), POLLOUT, 0}}};
    int ready = poll(watched.data(), OutputWaiting() ? 3 : 2, timeout);
    std::vector<Input> inputs;
    std::int64_t now = Now();
    if (ready > 0 && watched[2].revents != 0) WriteQueued();
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      ReadKeys(now, inputs);
    }
    if (WaitingForMore(decoder_) && now - lastByte_ >= kEscapeTimeoutNs) {
      DecodeTimeout(decoder_, inputs);
    }
    if (PasteOpen(decoder_) && now - lastByte_ >= kPasteSilenceNs) EndPaste(decoder_, inputs);
    TakeAnswers(now, inputs);
    for (Input& input : inputs) {
      if (input.kind == InputKind::Repaint) {
        ForgetScreen(presenter_);
        PresentNow(Now());
      } else if (presenter_.noticeShown && input.kind == InputKind::Key &&
                 input.key.code == kCtrlCKey && !input.key.extended) {
        LeaveFromNotice();
      } else if (presenter_.noticeShown && input.key.mouse) {
        continue;  // sent before the notice turned the reports off: it points at nothing seen
      } else if (typed_.size() < kTypedAhead || input.kind == InputKind::Paste) {
        input.key.burst = burst_;  // a paste is kept whatever its length: it is one input
        typed_.push_back(std::move(input));
      }
    }
    return static_cast<int>(inputs.size());
  }

  // Behind the notice nothing can be seen, so nothing can be asked: the way out is at once.
  [[noreturn]] void LeaveFromNotice() {
    DiscardPendingInput();
    GiveBackTerminal();
    std::exit(kInterruptedStatus);
  }

  // Everything the terminal has sent so far, decoded. Keys that come in together are one burst,
  // so that a flush of type-ahead keeps them; a bracketed paste is one however many reads it
  // takes.
  void ReadKeys(std::int64_t now, std::vector<Input>& inputs) {
    if (!decoder_.pasting && now - lastByte_ >= kBurstGapNs) burst_ = NewBurst();
    std::array<std::uint8_t, 16384> bytes{};
    std::size_t taken = 0;
    do {
      ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
      if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        raise(SIGHUP);  // the terminal is gone: leave as on a hang-up
      }
      if (count <= 0) return;
      DecodeKeys(decoder_, std::span(bytes.data(), static_cast<std::size_t>(count)), inputs);
      lastByte_ = now;
      taken += static_cast<std::size_t>(count);
    } while (taken < kLongestTake && MoreToRead());
  }

  static bool MoreToRead() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  }

  // Keys go to the BIOS buffer one per yield, so a burst from the terminal (a paste, tmux
  // send-keys) is not cut off at its 15 keys. Scroll Lock toggles keep their place among them.
  bool HandOutKey() {
    if (typed_.empty()) return false;
    Input input = std::move(typed_.front());
    typed_.pop_front();
    if (input.kind == InputKind::ScrollLock) {
      ToggleScrollLock();
    } else if (input.kind == InputKind::Paste) {
      PushPaste(std::move(input.text), input.key.burst, input.tooLarge);
      keyCame_ = true;
    } else {
      PushKey(input.key);
      keyCame_ = true;
    }
    return true;
  }

  Adapter adapter_;
  std::int64_t start_;
  Presenter presenter_;
  KeyDecoder decoder_;
  std::deque<Input> typed_;
  std::int64_t nextFrame_ = 0;  // a frame after the last present
  std::int64_t lastTry_ = 0;    // the last present, whether or not it had anything to send
  bool keyCame_ = false;        // a key was handed out since the last present
  std::int64_t lastInputCheck_ = 0;
  std::int64_t lastByte_ = 0;
  std::int64_t lastBell_ = 0;
  std::uint32_t burst_ = 0;
  bool suspended_ = false;
  OutputPace pace_;
  double bytesPerGuess_ = 1;  // bytes on the link for each the presenter counts, as of late
  bool owed_ = false;         // cells changed that the terminal has not been sent yet
};

}  // namespace

Offer LookBeforeTaking() {
  Offer offer;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) offer.screenLines = size.ws_row;
  offer.adapter = ChooseAdapter();
  return offer;
}

int RunWithTerminal(int (*program)(), bool mouse) {
  if (!TakeTerminal(mouse)) return 1;
  int code = 0;
  {
    TerminalBackend backend;
    InstallBackend(&backend);
    code = program();
    backend.DiscardPendingInput();
    InstallBackend(nullptr);
  }
  GiveBackTerminal();
  return code;
}

}  // namespace platform::terminal

// The link's pace, learned from the terminal itself. A pseudo-terminal never says how much of
// what we wrote still waits in it (TIOCOUTQ reads 0), and what waits there cannot be taken back,
// so each frame ends with a device status request: a terminal answers it only once it has shown
// everything before it. While the answer is out, the frame is in flight and the next waits; the
// time the answer took gives the link's pace, which sizes the next frame. A terminal that never
// answers is waited for a short while at first and then not at all.
// Pure: the caller keeps the clock (nanoseconds) and does the writing and reading.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::terminal {

// Device status request (CSI 5n); the answer is CSI 0n ("ready"), decoded by the key decoder.
inline constexpr std::string_view kStatusRequest = "\x1b[5n";

struct Probe {
  std::int64_t sentAt = 0;
  std::size_t bytes = 0;  // of the frame it follows
};

struct OutputPace {
  double bytesPerSecond = 0;      // 0 until the first answer to a frame worth timing
  std::int64_t roundTripNs = -1;  // the shortest answer seen: the link's delay, bytes aside
  std::array<Probe, 8> probes{};  // requests whose answers are still out, oldest first
  std::size_t probesOut = 0;
  int unanswered = 0;     // requests waited out without an answer
  bool answered = false;  // the terminal has answered at least once
};

// A frame of `bytes` was queued at `now`, with a status request behind it.
void ProbeSent(OutputPace& pace, std::size_t bytes, std::int64_t now);

// An answer came: the oldest request's frame is on the screen.
void AnswerCame(OutputPace& pace, std::int64_t now);

// The last frame is not on the screen yet, and its answer still worth waiting for.
bool InFlight(const OutputPace& pace, std::int64_t now);

// Until when the last frame's answer is waited for (meaningful while InFlight).
std::int64_t InFlightUntil(const OutputPace& pace);

// The requests whose answers will never come here (the terminal was lent, its input thrown
// away): forgotten, the pace kept.
void ForgetProbes(OutputPace& pace);

// The most bytes a frame may have: about a tenth of a second of the link, so that a key never
// waits long behind old output. Unlimited while the pace is unknown.
std::size_t PieceBytes(const OutputPace& pace);

}  // namespace platform::terminal

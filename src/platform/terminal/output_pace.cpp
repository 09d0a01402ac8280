#include "platform/terminal/output_pace.h"

#include <algorithm>
#include <limits>

namespace platform::terminal {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
// Before the first answer nothing is known of the link: a frame is waited for a second at most.
constexpr std::int64_t kFirstPatienceNs = kSecond;
// Once the terminal has answered, an answer is waited for a few times as long as the frame
// should take, and never less than this.
constexpr std::int64_t kShortestPatienceNs = 2 * kSecond;
constexpr std::int64_t kPatienceFactor = 4;
// Requests that went unanswered before the terminal is taken as one that never answers.
constexpr int kSilentAfter = 3;
// A frame smaller than this shows the link's delay more than its pace.
constexpr std::size_t kSmallestTimed = 256;
// A transfer quicker than this cannot be told from none: the link is fast.
constexpr std::int64_t kFinestNs = 2'000'000;
constexpr double kPieceSeconds = 0.1;
constexpr std::size_t kSmallestPiece = 256;

bool Silent(const OutputPace& pace) {
  return !pace.answered && pace.unanswered >= kSilentAfter;
}

void DropOldest(OutputPace& pace) {
  std::copy(pace.probes.begin() + 1,
            pace.probes.begin() + static_cast<std::ptrdiff_t>(pace.probesOut), pace.probes.begin());
  --pace.probesOut;
}

std::int64_t ExpectedNs(const OutputPace& pace, std::size_t bytes) {
  std::int64_t delay = std::max<std::int64_t>(pace.roundTripNs, 0);
  if (pace.bytesPerSecond <= 0) return delay;
  return delay + static_cast<std::int64_t>(static_cast<double>(bytes) * 1e9 / pace.bytesPerSecond);
}

}  // namespace

void ProbeSent(OutputPace& pace, std::size_t bytes, std::int64_t now) {
  if (pace.probesOut > 0 && now >= InFlightUntil(pace)) ++pace.unanswered;
  if (pace.probesOut == pace.probes.size()) DropOldest(pace);
  pace.probes[pace.probesOut++] = {now, bytes};
}

void AnswerCame(OutputPace& pace, std::int64_t now) {
  if (pace.probesOut == 0) return;  // the answer to a request forgotten
  Probe probe = pace.probes[0];
  DropOldest(pace);
  pace.answered = true;
  // With later frames on the way as well, the time is not this frame's alone.
  if (pace.probesOut > 0) return;
  std::int64_t took = now - probe.sentAt;
  if (probe.bytes < kSmallestTimed) {
    if (pace.roundTripNs < 0 || took < pace.roundTripNs) pace.roundTripNs = took;
    return;
  }
  std::int64_t transfer = std::max(took - std::max<std::int64_t>(pace.roundTripNs, 0), kFinestNs);
  double sample = static_cast<double>(probe.bytes) * 1e9 / static_cast<double>(transfer);
  pace.bytesPerSecond = pace.bytesPerSecond <= 0 ? sample : (pace.bytesPerSecond + sample) / 2;
}

bool InFlight(const OutputPace& pace, std::int64_t now) {
  return pace.probesOut > 0 && !Silent(pace) && now < InFlightUntil(pace);
}

std::int64_t InFlightUntil(const OutputPace& pace) {
  if (pace.probesOut == 0) return 0;
  const Probe& newest = pace.probes[pace.probesOut - 1];
  if (!pace.answered) return newest.sentAt + kFirstPatienceNs;
  return newest.sentAt +
         std::max(kShortestPatienceNs, kPatienceFactor * ExpectedNs(pace, newest.bytes));
}

void ForgetProbes(OutputPace& pace) {
  pace.probesOut = 0;
}

std::size_t PieceBytes(const OutputPace& pace) {
  if (pace.bytesPerSecond <= 0) return std::numeric_limits<std::size_t>::max();
  return std::max(kSmallestPiece, static_cast<std::size_t>(pace.bytesPerSecond * kPieceSeconds));
}

}  // namespace platform::terminal

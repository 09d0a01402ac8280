// The link's pace as learned from the terminal's answers, on a virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/terminal/output_pace.h"

namespace platform::terminal {
namespace {

constexpr std::int64_t kMs = 1'000'000;

// A line of `rate` bytes a second and `delayMs` each way and back: frames of the sizes given go
// one after the other, each as soon as the last one's answer came. Answers the time of the last.
std::int64_t RunFrames(OutputPace& pace, double rate, std::int64_t delayMs,
                       std::initializer_list<std::size_t> frames, std::int64_t start = 0) {
  std::int64_t now = start;
  for (std::size_t bytes : frames) {
    ProbeSent(pace, bytes, now);
    now += delayMs * kMs + static_cast<std::int64_t>(static_cast<double>(bytes) / rate * 1e9);
    if (pace.bytesPerSecond > 0) {
      EXPECT_TRUE(InFlight(pace, now - 1)) << bytes << " bytes";
    }
    AnswerCame(pace, now);
    EXPECT_FALSE(InFlight(pace, now));
  }
  return now;
}

struct Link {
  double rate;
  std::int64_t delayMs;
};

// The pace comes out near the line's whatever its delay, as long as some frames are small
// enough to show the delay alone; a piece is then about a tenth of a second of it. A line too
// fast to time gets pieces larger than any page.
TEST(OutputPace, LearnsTheLinksPaceAndCutsPiecesToATenthOfASecond) {
  const Link kLinks[] = {{960, 50}, {9600, 20}, {56000, 5}, {56000, 200}};
  for (const Link& link : kLinks) {
    OutputPace pace;
    EXPECT_EQ(PieceBytes(pace), std::numeric_limits<std::size_t>::max()) << "unknown yet";
    RunFrames(pace, link.rate, link.delayMs, {40, 3000, 30, 2000, 2500, 20, 3000});
    EXPECT_NEAR(pace.bytesPerSecond, link.rate, link.rate * 0.15) << link.rate;
    auto piece = static_cast<double>(PieceBytes(pace));
    EXPECT_NEAR(piece, std::max(256.0, link.rate / 10), link.rate * 0.05) << link.rate;
  }
  OutputPace fast;
  RunFrames(fast, 1e9, 0, {40, 30000, 20, 20000});
  EXPECT_GT(PieceBytes(fast), 1'000'000U);
}

// A frame waits for the last one's answer: a second at most before anything is known, then a
// few times as long as the frame should take, and never less than two seconds.
TEST(OutputPace, WaitsForTheAnswerAsLongAsTheFrameShouldTake) {
  OutputPace pace;
  ProbeSent(pace, 5000, 0);
  EXPECT_TRUE(InFlight(pace, 999 * kMs));
  EXPECT_FALSE(InFlight(pace, 1000 * kMs)) << "first frame, nothing known";
  AnswerCame(pace, 5200 * kMs);  // 960 bytes a second, learned late
  std::int64_t now = RunFrames(pace, 960, 10, {20, 960}, 6000 * kMs);
  ProbeSent(pace, 1920, now);  // two seconds of the line
  EXPECT_TRUE(InFlight(pace, now + 7000 * kMs));
  EXPECT_FALSE(InFlight(pace, now + 9000 * kMs));
  ProbeSent(pace, 10, now + 9000 * kMs);
  EXPECT_TRUE(InFlight(pace, now + 10900 * kMs)) << "two seconds even for a small frame";
}

// A terminal that never answers holds up a few frames for a second each, then none at all;
// the first answer, however late, brings the waiting back.
TEST(OutputPace, ATerminalThatNeverAnswersIsNotWaitedFor) {
  OutputPace pace;
  std::int64_t now = 0;
  for (int frame = 0; frame < 3; ++frame) {
    ProbeSent(pace, 1000, now);
    EXPECT_TRUE(InFlight(pace, now + 500 * kMs)) << frame;
    now += 1000 * kMs;
  }
  ProbeSent(pace, 1000, now);
  EXPECT_FALSE(InFlight(pace, now)) << "silent: sent at the program's own pace";
  AnswerCame(pace, now + kMs);
  ProbeSent(pace, 1000, now + 2 * kMs);
  EXPECT_TRUE(InFlight(pace, now + 3 * kMs)) << "it answers after all";
}

// Answers to frames that overlapped time nothing; answers to forgotten requests change nothing.
TEST(OutputPace, OnlyAFrameAloneOnTheLineIsTimed) {
  OutputPace pace;
  ProbeSent(pace, 4000, 0);
  ProbeSent(pace, 4000, 1000 * kMs);  // the first waited out: both on the line
  AnswerCame(pace, 1100 * kMs);
  EXPECT_EQ(pace.bytesPerSecond, 0) << "the second frame was on the line too";
  EXPECT_TRUE(InFlight(pace, 1200 * kMs));
  ForgetProbes(pace);
  EXPECT_FALSE(InFlight(pace, 1200 * kMs));
  AnswerCame(pace, 1300 * kMs);
  EXPECT_EQ(pace.bytesPerSecond, 0);
  EXPECT_EQ(pace.probesOut, 0U);
}

}  // namespace
}  // namespace platform::terminal

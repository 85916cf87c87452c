// When the window's frames come: the refresh period kept, and a still picture waking the game
// less often.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_pacer.h"

namespace {

constexpr uint64_t kPeriod = 1000;

struct TPaceStep {
  uint64_t Now;
  bool Shown;
  bool InputWakes;
  uint64_t Wait;
  bool UntilInput;
};

void RunPacer(const std::vector<TPaceStep>& steps) {
  TFramePacer pacer;
  for (size_t i = 0; i < steps.size(); ++i) {
    const TPaceStep& s = steps[i];
    const TFramePacer::TWait w = pacer.Next(s.Now, kPeriod, s.Shown, s.InputWakes);
    EXPECT_EQ(w.Ticks, s.Wait) << "step " << i;
    EXPECT_EQ(w.UntilInput, s.UntilInput) << "step " << i;
  }
}

}  // namespace

TEST(FramePacer, ShownFramesKeepTheRefreshPeriod) {
  // Each frame took 200 ticks; one took 1500 (fallen behind: the next goes on from there).
  RunPacer({{0, true, true, 0, false},
            {200, true, true, 800, false},
            {1200, true, true, 800, false},
            {4500, true, true, 0, false},
            {4700, true, true, 800, false}});
}

TEST(FramePacer, AStillPictureWakesLessOftenUntilSomethingShows) {
  // Frames that showed nothing each wait a period longer than the last, up to three, and input
  // may end the wait; the first frame that shows something is back at the refresh period.
  RunPacer({{0, true, true, 0, false},
            {1000, false, true, 1000, true},
            {3000, false, true, 2000, true},
            {6000, false, true, 3000, true},
            {10000, false, true, 3000, true},
            {14000, true, true, 0, false},
            {14200, true, true, 800, false}});
}

TEST(FramePacer, WithoutAWaitForInputEveryFrameKeepsThePeriod) {
  RunPacer({{0, true, false, 0, false},
            {1000, false, false, 0, false},
            {1200, false, false, 800, false},
            {2200, false, false, 800, false}});
}

TEST(FramePacer, InputEndingTheWaitStartsTheFramesAfresh) {
  TFramePacer pacer;
  pacer.Next(0, kPeriod, true, true);
  pacer.Next(1000, kPeriod, false, true);
  const TFramePacer::TWait w = pacer.Next(3000, kPeriod, false, true);  // until 5000
  EXPECT_TRUE(w.UntilInput);
  pacer.WokenAt(3100);  // a key came
  const TFramePacer::TWait next = pacer.Next(3300, kPeriod, true, true);
  EXPECT_EQ(next.Ticks, 800u);
  EXPECT_FALSE(next.UntilInput);
}


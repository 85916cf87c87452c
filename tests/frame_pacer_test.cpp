// When the window's frames come: the refresh period kept, a still picture waking the game
// less often, and the browser's frames on fast screens.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_pacer.h"
#include "platform/refresh_cap.h"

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


// The browser's animation frames at a screen's refresh rate, their times a little off the exact
// period as real ones are: the game frames that run in two seconds.
TEST(RefreshCap, FastScreensRunAboutSixtyToEightyFramesASecond) {
  struct TScreen {
    double Hz;
    int Run;
  };
  for (const TScreen s : {TScreen{50, 100}, TScreen{60, 120}, TScreen{75, 150}, TScreen{90, 180},
                          TScreen{100, 200}, TScreen{120, 120}, TScreen{144, 144},
                          TScreen{165, 165}, TScreen{240, 160}}) {
    TRefreshCap cap;
    int run = 0;
    const int frames = int(s.Hz * 2);
    for (int i = 0; i < frames; ++i) {
      const double jitter = ((i * 7919) % 61 - 30) / 100.0;  // -0.30 .. +0.30 ms
      if (cap.Due(5000 + 1000.0 * i / s.Hz + jitter)) ++run;
    }
    EXPECT_EQ(run, s.Run) << s.Hz << " Hz";
  }
}

TEST(RefreshCap, UnknownOrStrangeTimesRunTheFrame) {
  TRefreshCap cap;
  EXPECT_TRUE(cap.Due(0));  // no animation frame time: every frame runs
  EXPECT_TRUE(cap.Due(0));
  EXPECT_TRUE(cap.Due(-1));
  EXPECT_TRUE(cap.Due(1000));
  EXPECT_FALSE(cap.Due(1004));
  EXPECT_TRUE(cap.Due(900));  // the clock went back: from there on
  EXPECT_FALSE(cap.Due(905));
  EXPECT_TRUE(cap.Due(60000));  // the page came back after a while
  EXPECT_TRUE(cap.Due(60010));
}

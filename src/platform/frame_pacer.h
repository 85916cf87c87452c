#pragma once
#include <cstdint>

// When the window's next frame is due, where the display does not pace the frames itself. A frame
// that showed something waits out the rest of the refresh period. A frame that showed nothing
// (a still title, a pause) lets the next one come a period later than the last, up to
// kIdleStretch periods, so a picture that stands still wakes the game a few times less often;
// such a wait ends at once when input comes. Times are in the clock's ticks.
class TFramePacer {
 public:
  static constexpr int kIdleStretch = 3;

  struct TWait {
    uint64_t Ticks = 0;       // how long to wait from now
    bool UntilInput = false;  // input may end it early (then call WokenAt)
  };

  // The wait after a frame, at now. inputWakes: the wait for input can be had (otherwise a frame
  // that showed nothing waits like any other).
  TWait Next(uint64_t now, uint64_t period, bool shown, bool inputWakes);
  // The wait ended early at now: the frames go on from there.
  void WokenAt(uint64_t now) { due_ = now + period_; }
  void Restart() { due_ = 0; }

 private:
  uint64_t due_ = 0;  // when the frame after the next wait may start
  uint64_t period_ = 0;
  int idle_ = 0;  // frames in a row that showed nothing
};

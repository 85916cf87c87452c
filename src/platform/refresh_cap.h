#pragma once

// Which of the browser's animation frames run a game frame. The browser calls once each time the
// screen refreshes: 60 times a second on most screens, but 120, 144 or 240 on many phones and
// some monitors, where every call a game frame would cost up to four times the processor (and the
// battery) for motion no one sees. A frame runs when at least kMinGapMs have passed since the
// last one that ran, by the animation frame's own time (the refresh it is drawn for, not when the
// call came): 60 and 90 Hz screens run every frame, 120 Hz every other (60 a second), 144 Hz 72
// and 240 Hz 80. A time that is not known (0 or less), or that went back, runs the frame.
class TRefreshCap {
 public:
  static constexpr double kMinGapMs = 9.2;

  bool Due(double frameMs) {
    if (!(frameMs > 0) || last_ <= 0 || frameMs < last_ || frameMs - last_ >= kMinGapMs) {
      last_ = frameMs;
      return true;
    }
    return false;
  }

 private:
  double last_ = 0;
};

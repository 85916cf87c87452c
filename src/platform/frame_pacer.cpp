#include "platform/frame_pacer.h"

#include <algorithm>

TFramePacer::TWait TFramePacer::Next(uint64_t now, uint64_t period, bool shown, bool inputWakes) {
  period_ = period;
  idle_ = shown ? 0 : std::min(idle_ + 1, kIdleStretch);
  const int stretch = inputWakes ? idle_ : 0;
  // Fallen behind by more than a period (a slow frame, a stop): the frames go on from now rather
  // than hurry to catch up.
  if (due_ == 0 || now > due_ + period) due_ = now;
  const uint64_t until = due_ + period * uint64_t(stretch);
  due_ = until + period;
  return {until > now ? until - now : 0, stretch > 0};
}

bool TRefreshFrames::Due(double nowMs) {
  const double d = nowMs - last_;
  // A long gap (the page hidden, a slow frame) says nothing of the screen.
  if (called_ && d > 0 && d < 50) interval_ = interval_ > 0 ? interval_ * 0.9 + d * 0.1 : d;
  called_ = true;
  last_ = nowMs;
  const int every = interval_ > 0 ? std::max(1, int(1000.0 / 60 / interval_ + 0.25)) : 1;
  return calls_++ % uint32_t(every) == 0;
}

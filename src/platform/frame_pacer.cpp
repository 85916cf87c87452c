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

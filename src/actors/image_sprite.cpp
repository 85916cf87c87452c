/*
 * Draws an image sprite centred in its rectangle, using the pattern picked by its frame position,
 * and advances that position on each move. When the engine draws on its display's own surface, the
 * draw goes through the display's kept parts. The key holds everything that changes the pixels, so
 * a sprite that has not changed is not drawn again.
 */
#include "actors/image_sprite.h"

#include <cmath>

#include "actors/sprite_engine.h"
#include "media/dxdraw.h"
#include "media/image_item.h"

void TImageSprite::DrawSelf() {
  if (!Image || !Engine || !Engine->Surface) return;
  const TRect r = GetRect();
  const int32_t left = r.Left + (Width - Image->Width()) / 2;
  const int32_t top = r.Top + (Height - Image->Height()) / 2;
  // FramePos is truncated toward zero: with FirstFrame 4 and FramePos 2.7, pattern 6 is drawn.
  const int32_t pattern = FirstFrame + static_cast<int32_t>(std::trunc(FramePos));
  TDXDraw* display = Engine->Display;
  if (!display || &display->Surface() != Engine->Surface) {
    Image->Draw(*Engine->Surface, left, top, pattern);
    return;
  }
  // Standing still in the same look, it is kept on the display from the last frame.
  const int32_t key[] = {koSprite,
                         static_cast<int32_t>(Image->Revision()),
                         pattern,
                         left,
                         top,
                         Image->Width(),
                         Image->Height(),
                         Image->Transparent};
  if (display->BeginKept(key)) return;
  Image->Draw(*Engine->Surface, left, top, pattern);
  display->EndKept();
}

void TImageSprite::MoveSelf(int32_t moveCount) {
  if (FrameCount < 2) return;
  FramePos += FrameSpeed * moveCount;
  const double n = FrameCount;
  if (FrameLoop) {
    // The position wraps into [0, n): with n 4 and FramePos -1.5, trunc(-0.375) is 0, r is -1.5,
    // and adding n gives 2.5.
    double r = FramePos - std::trunc(FramePos / n) * n;
    if (r < 0) r += n;
    // A tiny negative remainder plus n can round up to n itself.
    if (r >= n) r = 0;
    FramePos = r;
  } else {
    // Without looping the position stops at the last or first frame, and the speed is zeroed so
    // later moves leave it there.
    if (FramePos >= n) {
      FramePos = n - 1;
      FrameSpeed = 0;
    }
    if (FramePos < 0) {
      FramePos = 0;
      FrameSpeed = 0;
    }
  }
}

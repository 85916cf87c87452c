// The game's picture in its window, through the SDL window on the headless video driver: shown
// only where it changed, it comes out as the whole picture shown afresh, at the picture's own
// size, scaled by a whole multiple and scaled by any other amount.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "pixels/surface.h"
#include "platform/video.h"

namespace {

SDL_Window* NewestWindow() {
  SDL_Window* newest = nullptr;
  for (uint32_t id = 1; id < 10000; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) newest = w;
  return newest;
}

std::vector<uint8_t> WindowPixels(SDL_Window* window) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (!s) return {};
  std::vector<uint8_t> out;
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
    out.insert(out.end(), row, row + size_t(s->w) * s->format->BytesPerPixel);
  }
  return out;
}

TEST(WindowPicture, ShownWhereItChangedItIsTheWholePicture) {
  struct Case {
    int W, H;
  };
  for (const Case c : {Case{640, 480}, Case{1280, 960}, Case{1000, 700}}) {
    SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
    const auto video = CreateSdlVideo();
    video->SetPacing(false);
    video->Open(640, 480, 32);
    SDL_Window* window = NewestWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, c.W, c.H);
    TSurface pic(640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pic.SetPixel(x, y, uint32_t(x * 2654435761u ^ y * 40503u));
    // The first pictures after a new size are shown whole (the bars beside them cleared).
    video->Present(pic);
    video->Present(pic);
    const std::vector<TRect> moves[] = {{Bounds(10, 10, 30, 40)},
                                        {Bounds(10, 10, 30, 40), Bounds(600, 450, 40, 30)},
                                        {},
                                        {Bounds(0, 0, 640, 1), Bounds(317, 233, 1, 1)}};
    uint32_t colour = 0x102030;
    for (const std::vector<TRect>& changed : moves) {
      for (const TRect& r : changed) pic.FillRect(r, colour += 0x0f0e0d);
      video->PresentRects(pic, changed);
    }
    const std::vector<uint8_t> partial = WindowPixels(window);
    video->Present(pic);
    const std::vector<uint8_t> whole = WindowPixels(window);
    ASSERT_FALSE(whole.empty());
    EXPECT_TRUE(partial == whole);
    video->Close();
  }
}

}  // namespace

/*
 * Holds a picture in XRGB8888 and, when it is needed, a copy converted to the format of the
 * surface it is drawn on, with the key pixel in that format. The picture is cut into patterns of
 * Width by Height, laid out row by row. Every change takes a new revision from a counter shared by
 * the process, so anything keyed on the revision sees that the image changed.
 */
#include "media/image_item.h"

uint32_t TPictureCollectionItem::NextRevision() {
  static uint32_t last = 0;
  return ++last;
}

void TPictureCollectionItem::SetPicture(TSurface picture) {
  // The picture is stored in XRGB8888, converting it only when it arrives in another format.
  picture_ = picture.Format() == TPixelFormat::XRGB8888()
                 ? std::move(picture)
                 : picture.Converted(TPixelFormat::XRGB8888());
  stale_ = true;
  revision_ = NextRevision();
}

void TPictureCollectionItem::SetTransparentColor(uint32_t color) {
  // The alpha byte is dropped, so only the colour is compared.
  transparentColor_ = color & 0xFFFFFF;
  keyPixel_ = ColorToPixel(format_, transparentColor_);
  spans_ = {};
  sized_.Clear();
  revision_ = NextRevision();
}

int32_t TPictureCollectionItem::PatternCount() const {
  const int32_t w = Width(), h = Height();
  if (w <= 0 || h <= 0) return 0;
  // A 128x64 picture with 32x32 patterns gives 4 × 2 = 8 patterns; leftover pixels at the edges
  // are unused.
  return (picture_.Width() / w) * (picture_.Height() / h);
}

TPatternSurface TPictureCollectionItem::PatternSurface(int i) {
  if (i < 0 || i >= PatternCount()) return {};
  const int32_t w = Width(), h = Height();
  const int32_t cols = picture_.Width() / w;
  // With 4 columns, pattern 5 lies at column 1, row 1, which is (32, 32).
  return {&SurfaceIn(format_), Bounds(i % cols * w, i / cols * h, w, h)};
}

void TPictureCollectionItem::Restore(const TPixelFormat& format) {
  format_ = format;
  keyPixel_ = ColorToPixel(format_, transparentColor_);
  stale_ = false;
  revision_ = NextRevision();
  spans_ = {};
  sized_.Clear();
  // In the picture's own format the picture itself is drawn: no copy of it is kept.
  surface_ =
      picture_.IsEmpty() || format == picture_.Format() ? TSurface() : picture_.Converted(format);
}

const TSurface& TPictureCollectionItem::SurfaceIn(const TPixelFormat& f) {
  // A new format, or a picture set since the last restore, rebuilds the converted copy and the key
  // pixel.
  if (stale_ || !(f == format_)) Restore(f);
  // With no converted copy, the picture itself is drawn.
  return surface_.IsEmpty() ? picture_ : surface_;
}

void TPictureCollectionItem::Draw(TSurface& dest, int x, int y, int pattern) {
  // A pattern out of range draws nothing.
  if (pattern < 0 || pattern >= PatternCount()) return;
  const TSurface& s = SurfaceIn(dest.Format());
  const TPatternSurface p = PatternSurface(pattern);
  if (Transparent)
    dest.CopyFromKeyed(x, y, s, p.Rect, keyPixel_);
  else
    dest.CopyFrom(x, y, s, p.Rect);
}

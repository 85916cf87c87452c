/*
 * Keeps the game's software drawing surface and presents it. Where each frame drew goes into
 * drawn_ and what changed since the last present goes into changed_, so a background laid again is
 * restored only where it was drawn over, and Flip sends only the changed rectangles. Parts drawn
 * between BeginKept and EndKept are kept parts; each background laid decides which of them may
 * stay, and drawing over a waiting part lays it back first through GuardKept. Invalidate, called
 * by Initialize, SetPartialDrawing and SurfacesRestored, forgets every kept part and makes the
 * next background and flip whole.
 */
#include "media/dxdraw.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/video.h"

// One counter for the whole process; the first value returned is 1.
uint32_t TDXDraw::NextGeneration() {
  static uint32_t last = 0;
  return ++last;
}

TDXDraw::~TDXDraw() {
  // Closing the window releases everything; the game's own events are not raised then.
  OnFinalize = nullptr;
  Finalize();
}

void TDXDraw::Initialize() {
  Finalize();
  initializing_ = true;
  try {
    if (!output_) throw EDXDrawError("Form not found");
    output_->Open(Display.Width, Display.Height, Display.BitCount);
    surface_.Resize(Display.Width, Display.Height, TPixelFormat::ForDepth(Display.BitCount));
  } catch (const EVideoError& e) {
    initializing_ = false;
    if (output_) output_->Close();
    char msg[96];
    std::snprintf(msg, sizeof msg, "Display mode cannot be changed (%dx%d %dbit)", Display.Width,
                  Display.Height, Display.BitCount);
    // The platform's reason follows, so that the player's report says what was missing.
    const std::string why = e.what();
    // With an empty platform reason only the mode message is thrown; otherwise the message is
    // "message: reason".
    throw EDXDrawError(why.empty() ? std::string(msg) : msg + (": " + why));
  }
  initializing_ = false;
  initialized_ = true;
  // The new generation and a whole next background and flip make sure nothing from the old surface
  // is reused.
  Invalidate();
  if (OnInitialize) OnInitialize();
}

void TDXDraw::Finalize() {
  if (!initialized_) return;
  if (OnFinalize) OnFinalize();
  initialized_ = false;
  surface_ = TSurface();
  if (output_) output_->Close();
}

bool TDXDraw::CanDraw() const {
  return initialized_ && !initializing_ && !surface_.IsEmpty();
}

void TDXDraw::Flip() {
  if (!initialized_) return;
  ++flips_;
  // A kept part this frame did not draw is no part of its picture.
  if (drawing_) EndDrawing();
  if (waiting_) RestoreWaiting();
  keptAll_.Clear();
  // When changed_ is whole, after an invalidation or a whole background, the entire surface is
  // presented.
  if (partial_ && !changed_.Whole())
    output_->PresentRects(surface_, changed_.Rects());
  else
    output_->Present(surface_);
  changed_.Clear();
}

void TDXDraw::ShowAgain() {
  if (initialized_) output_->Present(surface_);
}

void TDXDraw::SurfacesRestored() {
  Invalidate();
  if (initialized_ && OnRestoreSurface) OnRestoreSurface();
}

void TDXDraw::DrawBackground(const TSurface& bg, const TDamage* bgChanged) {
  ++laid_;
  // The fast path needs partial drawing on, a valid last background that is this same object, and
  // neither drawn_ nor bgChanged whole.
  if (partial_ && bgValid_ && bg_ == &bg && !drawn_.Whole() && !(bgChanged && bgChanged->Whole())) {
    // Only where the last pictures were drawn, or bg changed; the rest still holds bg.
    surface_.Watch(nullptr);
    for (const TRect& r : drawn_.Rects()) {
      surface_.CopyFrom(r.Left, r.Top, bg, r);
      changed_.Add(r);
    }
    if (bgChanged)
      for (const TRect& r : bgChanged->Rects()) {
        surface_.CopyFrom(r.Left, r.Top, bg, r);
        changed_.Add(r);
      }
    // SettleKept runs before drawn_ is cleared because it reads drawn_ to find kept parts that
    // were drawn over.
    SettleKept(bgChanged);
    surface_.Watch(&drawn_);
    drawn_.Clear();
    return;
  }
  // Every pixel is overwritten here, so no kept part can stay.
  ForgetKept();
  surface_.Watch(nullptr);
  surface_.CopyFrom(0, 0, bg, surface_.ClientRect());
  surface_.Watch(&drawn_);
  drawn_.Clear();
  changed_.SetWhole();
  // A background smaller than the surface leaves a part of the old picture that is not bg.
  bgValid_ = bg.Width() >= surface_.Width() && bg.Height() >= surface_.Height() &&
             bg.Format() == surface_.Format();
  bg_ = &bg;
}

void TDXDraw::FillBackground(uint32_t pixel) {
  ++laid_;
  // The fill fast path needs the last background to have been a fill (bg_ null) of the same pixel.
  if (partial_ && bgValid_ && !bg_ && bgPixel_ == pixel && !drawn_.Whole()) {
    surface_.Watch(nullptr);
    for (const TRect& r : drawn_.Rects()) {
      surface_.FillRect(r, pixel);
      changed_.Add(r);
    }
    SettleKept(nullptr);
    surface_.Watch(&drawn_);
    drawn_.Clear();
    return;
  }
  ForgetKept();
  surface_.Watch(nullptr);
  surface_.Fill(pixel);
  surface_.Watch(&drawn_);
  drawn_.Clear();
  changed_.SetWhole();
  bg_ = nullptr;
  bgPixel_ = pixel;
  bgValid_ = true;
}

void TDXDraw::SetPartialDrawing(bool on) {
  partial_ = on;
  Invalidate();
}

void TDXDraw::Invalidate() {
  ForgetKept();
  ++laid_;
  generation_ = NextGeneration();
  bgValid_ = false;
  changed_.SetWhole();
}

void TDXDraw::SetArrowCursor(bool arrow) {
  if (output_) output_->SetCursorVisible(arrow);
}

void TDXDraw::LayBack(const TRect& r) {
  TDamage* const watching = surface_.Watched();
  surface_.Watch(nullptr);
  if (bg_)
    surface_.CopyFrom(r.Left, r.Top, *bg_, r);
  else
    surface_.FillRect(r, bgPixel_);
  surface_.Watch(watching);
  changed_.Add(r);
}

void TDXDraw::RestoreWaiting(const TRect* r) {
  ++laid_;
  waitingBox_ = TRect{};
  // With r null every waiting part is laid back; otherwise only those touching r are.
  const auto under = [r](const TKeptPart& p) { return !r || p.Touches(*r); };
  for (size_t i = 0; i < kept_.size();) {
    TKeptPart& p = *kept_[i];
    if (p.State != TKept::Waiting) {
      ++i;
    } else if (!under(p)) {
      // waitingBox_ is rebuilt from the parts still waiting, so GuardKept's quick test covers only
      // those.
      waitingBox_ = Union(waitingBox_, p.Box);
      ++i;
    } else {
      // Without a valid background nothing is laid back, but the part is dropped all the same.
      if (bgValid_)
        for (const TRect& k : p.Rects.Rects()) LayBack(k);
      --waiting_;
      // Dropped parts go to spare_ for reuse, with their damage hooks still set.
      spare_.push_back(std::move(kept_[i]));
      kept_.erase(kept_.begin() + std::ptrdiff_t(i));
    }
  }
}

void TDXDraw::ForgetKept() {
  // If a part was being drawn, recording goes back to drawn_ before that part is recycled.
  if (drawing_) surface_.Watch(&drawn_);
  drawing_ = nullptr;
  for (auto& p : kept_) spare_.push_back(std::move(p));
  kept_.clear();
  waiting_ = 0;
  waitingBox_ = TRect{};
}

void TDXDraw::SettleKept(const TDamage* bgChanged) {
  if (drawing_) EndDrawing();
  if (kept_.empty()) return;
  const auto touches = [](const TKeptPart& p, const std::vector<TRect>& rects) {
    return std::any_of(rects.begin(), rects.end(), [&p](const TRect& r) { return p.Touches(r); });
  };
  // Not reached in the last frame (it is not to be shown), laid over in part, or lying on
  // another part (the order they were drawn in would count): laid again.
  std::vector<bool> drop(kept_.size());
  for (size_t i = 0; i < kept_.size(); ++i) {
    const TKeptPart& p = *kept_[i];
    drop[i] = drop[i] || p.State != TKept::Current || touches(p, drawn_.Rects()) ||
              (bgChanged && touches(p, bgChanged->Rects()));
    for (size_t j = i + 1; j < kept_.size(); ++j)
      if (Overlaps(p.Box, kept_[j]->Box) && touches(p, kept_[j]->Rects.Rects()))
        drop[i] = drop[j] = true;
  }
  for (size_t i = 0; i < kept_.size(); ++i) {
    TKeptPart& p = *kept_[i];
    if (p.State == TKept::Waiting) --waiting_;
    // waiting_ is kept equal to the number of parts in the Waiting state.
    p.State = drop[i] ? TKept::Waiting : TKept::Current;
    if (drop[i]) ++waiting_;
  }
  // The dropped ones are the Waiting ones now: laid again, and the rest wait for their frame.
  RestoreWaiting();
  // The surviving parts all wait for the next frame, where BeginKept with the same key makes one
  // Current without drawing.
  for (auto& p : kept_) {
    p->State = TKept::Waiting;
    waitingBox_ = Union(waitingBox_, p->Box);
  }
  waiting_ = kept_.size();
}

void TDXDraw::GuardKept(const TRect& r) {
  // waitingBox_ bounds every waiting part, so most drawing skips the search over the parts.
  if (waiting_ && Overlaps(r, waitingBox_)) RestoreWaiting(&r);
}

bool TDXDraw::BeginKept(std::span<const int32_t> key) {
  // With partial drawing off, or while another part is being drawn, the caller just draws.
  if (!partial_ || drawing_) return false;
  // A part is reused only over a valid background, and only when the keys are equal in length and
  // in every value.
  if (bgValid_)
    for (auto& p : kept_)
      if (p->State == TKept::Waiting &&
          std::equal(key.begin(), key.end(), p->Key.begin(), p->Key.end())) {
        p->State = TKept::Current;
        --waiting_;
        return true;
      }
  std::unique_ptr<TKeptPart> part;
  if (spare_.empty()) {
    part = std::make_unique<TKeptPart>();
    // A new part's rectangles go on to keptAll_ and then to changed_, and waiting parts under each
    // rectangle are guarded before it is recorded.
    part->Rects.Next = &keptAll_;
    part->Rects.Before = [this](const TRect& r) { GuardKept(r); };
  } else {
    part = std::move(spare_.back());
    spare_.pop_back();
    // A recycled part keeps its hooks; only its rectangles are cleared.
    part->Rects.Clear();
  }
  part->Key.assign(key.begin(), key.end());
  part->State = TKept::Drawing;
  drawing_ = part.get();
  kept_.push_back(std::move(part));
  // The part's drawing is recorded in its own damage instead of drawn_, so the next background
  // restores it only if the part is dropped.
  surface_.Watch(&drawing_->Rects);
  return false;
}

void TDXDraw::EndKept() {
  if (drawing_) EndDrawing();
}

void TDXDraw::EndDrawing() {
  TKeptPart& p = *drawing_;
  p.Box = TRect{};
  // Box is the union of the recorded rectangles, and stays empty when the part drew nothing.
  for (const TRect& r : p.Rects.Rects()) p.Box = Union(p.Box, r);
  p.State = TKept::Current;
  drawing_ = nullptr;
  surface_.Watch(&drawn_);
}

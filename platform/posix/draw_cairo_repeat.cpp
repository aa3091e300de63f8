/*
 * Matches each call against the kept one at the same index. While they agree nothing is drawn; at
 * the first mismatch CatchUp brings the target up to date, and the rest of the frame is drawn
 * directly and recorded over the old list, behind the matched calls. Per call the order is Hold,
 * the painter's drawing if that returned false, then Drawn. Finish must run before the target's
 * pixels are used, since held calls have not reached them.
 */
#include "platform/posix/draw_cairo_repeat.h"

#include <cstring>
#include <cwchar>

namespace draw {
namespace {

// Exact comparison: the slightest difference counts as a change, and a NaN never matches, so such
// a call is drawn again.
bool SameRect(RectF a, RectF b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SamePoints(const PointF* a, int an, const PointF* b, int bn) {
  if (an != bn) return false;
  for (int i = 0; i < an; ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

bool SamePath(const GraphicsPath& a, const GraphicsPath& b) {
  const auto& fa = a.Figures();
  const auto& fb = b.Figures();
  if (fa.size() != fb.size()) return false;
  for (size_t i = 0; i < fa.size(); ++i) {
    if (fa[i].closed != fb[i].closed ||
        !SamePoints(fa[i].points.data(), static_cast<int>(fa[i].points.size()), fb[i].points.data(),
                    static_cast<int>(fb[i].points.size()))) {
      return false;
    }
  }
  return true;
}

bool Same(const DrawCall& a, const DrawCall& b) {
  if (a.kind != b.kind || a.settings != b.settings || !(a.transform == b.transform) || a.color != b.color) {
    return false;
  }
  switch (a.kind) {
    case CallKind::Clear:
      return true;
    case CallKind::FillRectangle:
      return SameRect(a.rect, b.rect);
    case CallKind::DrawImage:
      return a.image == b.image && a.imagePixels == b.imagePixels && SameRect(a.rect, b.rect);
    case CallKind::DrawString:
      // The lengths are compared before the characters, so wmemcmp stays within both texts.
      return a.font == b.font && a.fontNative == b.fontNative && a.alignment == b.alignment &&
             SameRect(a.rect, b.rect) && a.textLength == b.textLength &&
             std::wmemcmp(a.text, b.text, static_cast<size_t>(a.textLength)) == 0;
    case CallKind::DrawLines:
      return a.penWidth == b.penWidth && SamePoints(a.points, a.pointCount, b.points, b.pointCount);
    case CallKind::DrawPath:
      return a.penWidth == b.penWidth && SamePath(*a.path, *b.path);
    case CallKind::FillPath:
      return SamePath(*a.path, *b.path);
  }
  return false;
}

}  // namespace

// Pointers are rebuilt on each use because growing calls_ moves its elements, path included.
DrawCall KeptCall::View() const {
  DrawCall view = call;
  if (view.kind == CallKind::DrawString) view.text = text.data();
  if (view.kind == CallKind::DrawLines) view.points = points.data();
  if (hasPath) view.path = &path;
  return view;
}

bool RepeatedCalls::Hold(const DrawCall& call, Status* status) {
  if (call.kind == CallKind::Clear) {
    // A Clear with no Finish before it ends the earlier frame here, so that frame's calls become
    // the ones to match.
    if (inFrame_) Finish();
    inFrame_ = true;
    position_ = 0;
    holding_ = keptCount_ > 0;
  }
  if (!inFrame_) return false;  // drawn before any Clear: nothing to repeat from
  if (holding_) {
    if (position_ < keptCount_ && Same(calls_[position_].View(), call)) {
      *status = calls_[position_].status;
      ++position_;
      return true;
    }
    // The held calls must be on the surface before the painter draws this one over them. Holding
    // resumes only at a later Clear, even if following calls match again.
    CatchUp();
  }
  Keep(call);
  ++position_;
  return false;
}

void RepeatedCalls::Drawn(Status status) {
  // Hold has already advanced position_, so the call just drawn is one behind it.
  if (inFrame_ && !holding_ && position_ > 0) calls_[position_ - 1].status = status;
}

void RepeatedCalls::Finish() {
  if (!inFrame_) return;
  if (holding_) CatchUp();
  // A shorter frame drops the surplus: with 10 calls kept and 7 matched, 7 remain.
  keptCount_ = position_;
  inFrame_ = false;
}

void RepeatedCalls::Forget() {
  keptCount_ = 0;
  position_ = 0;
  inFrame_ = false;
  holding_ = false;
  for (Snapshot& s : snapshots_) s.used = false;
}

size_t RepeatedCalls::Snapshots() const {
  size_t n = 0;
  for (const Snapshot& s : snapshots_) n += s.used ? 1 : 0;
  return n;
}

// The held calls (all before position_) reach the surface: from the latest
// snapshot taken no later than they go, then drawn the rest of the way.
void RepeatedCalls::CatchUp() {
  holding_ = false;
  const size_t at = position_;
  const Snapshot* best = nullptr;
  // With 6 calls held and snapshots at 4 and 8, the one at 8 is dropped, the one at 4 restored,
  // calls 4 and 5 replayed and a new snapshot taken at 6.
  for (Snapshot& s : snapshots_) {
    if (!s.used) continue;
    if (s.at > at) {
      s.used = false;  // shows calls this frame does not repeat
    } else if (best == nullptr || s.at > best->at) {
      best = &s;
    }
  }
  size_t from = 0;
  if (best != nullptr) {
    RestoreSnapshot(*best);
    from = best->at;
  }
  for (size_t i = from; i < at; ++i) painter_.Replay(calls_[i].View());
  if (at > from) TakeSnapshot(at);
}

void RepeatedCalls::Keep(const DrawCall& call) {
  if (calls_.size() <= position_) calls_.resize(position_ + 1);
  KeptCall& kept = calls_[position_];
  kept.call = call;
  kept.call.text = nullptr;
  kept.call.points = nullptr;
  kept.call.path = nullptr;
  kept.status = Ok;
  if (call.text != nullptr) kept.text.assign(call.text, static_cast<size_t>(call.textLength));
  if (call.points != nullptr) kept.points.assign(call.points, call.points + call.pointCount);
  kept.hasPath = call.path != nullptr;
  if (kept.hasPath) kept.path = *call.path;
}

void RepeatedCalls::TakeSnapshot(size_t at) {
  // Free slot first; else the base (earliest) stays and the next earliest goes.
  Snapshot* slot = nullptr;
  for (Snapshot& s : snapshots_) {
    if (!s.used) {
      slot = &s;
      break;
    }
  }
  // With snapshots at 2, 5 and 9, the one at 5 gives way: 2 still serves frames that differ early,
  // 9 those that differ late.
  if (slot == nullptr) {
    Snapshot* base = &snapshots_[0];
    for (Snapshot& s : snapshots_) {
      if (s.at < base->at) base = &s;
    }
    for (Snapshot& s : snapshots_) {
      if (&s != base && (slot == nullptr || s.at < slot->at)) slot = &s;
    }
  }
  cairo_surface_flush(target_);
  const unsigned char* data = cairo_image_surface_get_data(target_);
  const size_t bytes =
      static_cast<size_t>(cairo_image_surface_get_stride(target_)) * cairo_image_surface_get_height(target_);
  if (data == nullptr) return;
  slot->pixels.resize(bytes / sizeof(uint32_t));
  std::memcpy(slot->pixels.data(), data, bytes);
  slot->at = at;
  slot->used = true;
}

void RepeatedCalls::RestoreSnapshot(const Snapshot& snapshot) {
  cairo_surface_flush(target_);
  unsigned char* data = cairo_image_surface_get_data(target_);
  if (data == nullptr) return;
  std::memcpy(data, snapshot.pixels.data(), snapshot.pixels.size() * sizeof(uint32_t));
  // Cairo must be told that its pixels were written directly, or it may go on using stale cached
  // contents.
  cairo_surface_mark_dirty(target_);
}

}  // namespace draw

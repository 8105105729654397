/*
 * Lets the pointer rub holes into a private copy of an image's texture and counts each pixel as it
 * clears. Awake makes the copy, the pointer handlers turn strokes into Erase calls, and the first
 * disc that lands starts a timer that runs Check. Check compares the count with the goal and ends
 * the card; isEndEraser then blocks further erasing.
 */
#include "classic_ui/ScratchTest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/rendering/Camera.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/BlackDebugger.h"

namespace classic {

namespace {
// Each point costs a full disc pass and a texture upload, so this bounds the work of one fast
// drag.
constexpr int kMaxCurvePoints = 10;

// Rounded to two decimals, halves to the even digit.
float TwoDecimals(double percent) { return static_cast<float>(std::nearbyint(percent * 100.0) / 100.0); }
}  // namespace

void ScratchTest::Awake() {
  if (!uiTex) uiTex = GetComponent<engine::RawImage>();
  tex = uiTex ? uiTex->texture() : nullptr;
  if (!tex) {
    BlackDebugger::LogWarning("ScratchTest: no raw image with a texture to scratch; the card does nothing");
    return;
  }
  mWidth = tex->width();
  mHeight = tex->height();
  // Erasing works on a copy, so the source texture keeps its pixels.
  MyTex = std::make_shared<engine::Texture2D>(mWidth, mHeight);
  MyTex->SetPixels(tex->GetPixels());
  MyTex->Apply();
  uiTex->SetTexture(MyTex);
  maxColorA = mWidth * mHeight;
  colorA = 0;
  fate = 0;
  isStartEraser = isEndEraser = startDraw = twoPoints = false;
}

void ScratchTest::OnDestroy() { check_.Cancel(); }

void ScratchTest::Erase(engine::Vector2 screenPoint) {
  if (!MyTex || isEndEraser) return;
  auto* rt = engine::RectTransform::Of(uiTex->transform());
  engine::Vector2 local;
  if (!rt || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, Camera.get(), local))
    return;
  engine::Rect r = rt->rect();
  // The point is taken as measured from the rectangle's centre, so each axis runs from minus half
  // to plus half the size.
  if (!(local.x > -r.width / 2 && local.x < r.width / 2 && local.y > -r.height / 2 && local.y < r.height / 2)) return;
  // The rectangle's units onto the texture's pixels (bottom row first).
  float cx = (local.x / r.width + 0.5f) * static_cast<float>(mWidth);
  // With a rectangle 200 high and a texture 400 high, local.y 50 gives (0.25 + 0.5) * 400 = 300.
  float cy = (local.y / r.height + 0.5f) * static_cast<float>(mHeight);
  int x0 = static_cast<int>(cx) - brushSize, y0 = static_cast<int>(cy) - brushSize;
  // The loops cover the disc's bounding square, cut to the texture so that GetPixel and SetPixel
  // stay in range near the edges.
  for (int y = std::max(0, y0); y < std::min(mHeight, y0 + 2 * brushSize); ++y) {
    for (int x = std::max(0, x0); x < std::min(mWidth, x0 + 2 * brushSize); ++x) {
      float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      if (dx * dx + dy * dy > static_cast<float>(brushSize * brushSize)) continue;
      engine::Color c = MyTex->GetPixel(x, y);
      // Overlapping discs meet cleared pixels again; skipping them keeps colorA a count of
      // distinct pixels.
      if (c.a == 0) continue;
      c.a = 0;
      MyTex->SetPixel(x, y, c);
      ++colorA;
    }
  }
  MyTex->Apply();
  if (isStartEraser) return;
  isStartEraser = true;
  // The timer holds a Ref, so a callback after the component is gone finds it empty and does
  // nothing.
  engine::Ref<ScratchTest> self = this;
  check_ = engine::Timer::Register(
      kCheckSeconds,
      [self] {
        if (self) self->Check();
      },
      {}, true, false, this);
  if (eraserStartEvent) eraserStartEvent();
}

void ScratchTest::Check() {
  if (isEndEraser || maxColorA == 0) return;
  // With 10000 pixels and rate 90, 8999 cleared gives 89.99 and goes on; 9000 gives 90 and
  // finishes.
  fate = TwoDecimals(static_cast<double>(colorA) / maxColorA * 100.0);
  if (fate < static_cast<float>(rate)) return;
  // Set before the event runs, so a handler that calls Erase or Check returns at once.
  isEndEraser = true;
  check_.Cancel();
  uiTex->gameObject()->SetActive(false);
  if (eraserEndEvent) eraserEndEvent();
}

void ScratchTest::OnPointerDown(engine::PointerEventData& e) {
  if (isEndEraser) return;
  startDraw = true;
  Erase(e.position);
  // The press point becomes the control point of the stroke's first curve.
  penultPos = e.position;
}

void ScratchTest::OnDrag(engine::PointerEventData& e) {
  if (isEndEraser) return;
  engine::Vector2 p = e.position;
  // The first drag event, or a move no longer than distance, only moves the curve's start point
  // and erases nothing.
  if (!twoPoints || (p - lastPos).magnitude() <= distance) {
    lastPos = p;
    twoPoints = true;
    return;
  }
  Erase(p);
  float dist = (p - lastPos).magnitude();
  // A 60-unit move with radius 12 gives n = 5 and so four inner points; a 200-unit move gives 16,
  // cut to 10.
  int n = std::clamp(static_cast<int>(dist / radius), 1, kMaxCurvePoints);
  Erase(lastPos);
  engine::Vector2 inner;
  for (int k = 1; k < n; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(n);
    // A quadratic Bezier curve from lastPos to p, bent toward penultPos; at t = 0.5 the weights
    // are 0.25, 0.5 and 0.25.
    inner = lastPos * ((1 - t) * (1 - t)) + penultPos * (2 * t * (1 - t)) + p * (t * t);
    Erase(inner);
  }
  // The last inner point steers the next curve, which keeps the stroke smooth across events; with
  // n = 1 there is none and the old control point stays.
  if (n > 1) penultPos = inner;
  lastPos = p;
}

void ScratchTest::OnPointerUp(engine::PointerEventData&) {
  startDraw = false;
  // The next stroke then starts from its own first point instead of being joined to this one.
  twoPoints = false;
}

MAW_COMPONENT(ScratchTest) {
  c.Field("Camera", &ScratchTest::Camera)
      .Field("uiTex", &ScratchTest::uiTex)
      .Field("brushSize", &ScratchTest::brushSize)
      .Field("rate", &ScratchTest::rate)
      .Field("radius", &ScratchTest::radius)
      .Field("distance", &ScratchTest::distance)
      .Field("colorA", &ScratchTest::colorA)
      .Field("maxColorA", &ScratchTest::maxColorA)
      .Field("fate", &ScratchTest::fate)
      .Field("isStartEraser", &ScratchTest::isStartEraser)
      .Field("isEndEraser", &ScratchTest::isEndEraser);
}

}  // namespace classic

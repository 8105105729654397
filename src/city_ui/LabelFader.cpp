/*
 * Finds out each frame whether a name label lies under something more important and eases the
 * alpha of its canvas group accordingly. Enabled labels keep themselves in one shared list.
 * LateUpdate measures its own label, compares the box with the other labels in the list and with a
 * per-frame list of screen graphics, then moves the alpha one step. Other labels' boxes are read
 * as they stand, so a label that updates earlier in the frame sees last frame's box of one that
 * updates later.
 */
#include "city_ui/LabelFader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "city/hole/City_PlayerCtrl.h"
#include "city/hole/PlayerBase.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace City {

namespace {
// Holds plain pointers that it does not own, so each label has to take itself out in OnDisable
// before it goes away.
std::vector<LabelFader*>& Live() {
  static std::vector<LabelFader*> live;
  return live;
}
int& NextOrder() {
  static int next = 0;
  return next;
}
}  // namespace

// Counts as fully visible until Start has set the group.
float LabelFader::alpha() const { return group_ ? group_->alpha() : 1.0f; }

void LabelFader::Start() {
  text_ = GetComponent<engine::Text>();
  hole_ = GetComponentInParent<PlayerBase>();
  // The cast of a null hole_ gives null, so a label without a hole is treated as not the player's.
  isPlayer_ = dynamic_cast<const City_PlayerCtrl*>(hole_) != nullptr;
  engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  // Without a canvas above it the label's own object carries the group. A group already there is
  // reused rather than doubled.
  engine::GameObject* holder = canvas ? canvas->gameObject() : gameObject();
  group_ = holder->GetComponent<engine::CanvasGroup>();
  if (!group_) group_ = holder->AddComponent<engine::CanvasGroup>();
}

void LabelFader::OnEnable() {
  // A fresh number is drawn at every enable, so a label switched off and on again counts as the
  // newest and loses ties.
  order_ = NextOrder()++;
  Live().push_back(this);
}

void LabelFader::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The laid-out text (not its whole box) through the main camera.
void LabelFader::Measure() {
  // Cleared first so that each early return below leaves the label out of the overlap tests, which
  // look at inFront_.
  inFront_ = false;
  engine::Camera* cam = engine::Camera::main();
  auto* rt = text_ ? text_->rectTransform() : nullptr;
  if (!cam || !rt || text_->text().empty()) return;
  const engine::TextLayoutResult& layout = text_->layout();
  engine::Rect r = rt->rect();
  // Text narrower than its rectangle uses its own size, and overflowing text is cut to the
  // rectangle: in a box 200 wide, text of 80 measures 80 and text of 260 measures 200. The result
  // is centred on the rectangle whatever the text's alignment.
  float w = std::min(layout.width, r.width), h = std::min(layout.height, r.height);
  engine::Vector2 c = r.center();
  const auto& m = transform()->localToWorldMatrix();
  engine::Vector3 corners[4], screen[4];
  int i = 0;
  // The offsets are full sizes halved in the next step: w = 80 and h = 20 around (0, 0) give
  // corners from (-40, -10) to (40, 10).
  for (engine::Vector2 d : {engine::Vector2(-w, -h), engine::Vector2(w, -h), engine::Vector2(w, h), engine::Vector2(-w, h)})
    corners[i++] = m.MultiplyPoint3x4({c.x + d.x * 0.5f, c.y + d.y * 0.5f, 0});
  cam->WorldToScreenPoints(corners, screen, 4);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const engine::Vector3& s : screen) {
    // A corner level with or behind the camera has no usable screen position, so a single one
    // rules out the whole label for this frame.
    if (s.z <= 0) return;
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  box_ = {x0, y0, x1 - x0, y1 - y0};
  inFront_ = true;
}

// Ranks two labels by player first, then body size, then age. Of two different labels exactly one
// outranks the other, because order_ values differ, so an overlapping pair never has both sides
// giving way to each other. Sizes 3 and 5 make the label of size 3 yield; a missing hole counts as
// size 0.
bool LabelFader::Matters(const LabelFader& other) const {
  if (other.isPlayer_ != isPlayer_) return other.isPlayer_;
  int mine = hole_ ? hole_->BodySize() : 0, theirs = other.hole_ ? other.hole_->BodySize() : 0;
  if (mine != theirs) return theirs > mine;
  return other.order_ < order_;
}

namespace {
// The graphics under a root canvas, active or not, found again only when UI components or rectangles are made,
// destroyed or re-parented (the versions the UI's own caches follow).
const std::vector<engine::Graphic*>& GraphicsUnder(engine::Canvas* canvas) {
  struct Found {
    uint64_t structure = 0, reparent = 0;
    std::unordered_map<engine::Canvas*, std::vector<engine::Graphic*>> byCanvas;
  };
  static Found found;
  // A static initialiser runs once, so the reset callback is registered on the first call only.
  static const bool resettable = (engine::OnProcessReset([] { found = Found{}; }), true);
  (void)resettable;
  // Everything is dropped when either version moves, since the stored graphics and canvas keys are
  // plain pointers that may no longer be valid.
  if (found.structure != engine::UIBehaviour::structureVersion() ||
      found.reparent != engine::RectTransform::reparentVersion()) {
    found.byCanvas.clear();
    found.structure = engine::UIBehaviour::structureVersion();
    found.reparent = engine::RectTransform::reparentVersion();
  }
  auto [it, added] = found.byCanvas.try_emplace(canvas);
  // Inactive graphics are included so that showing or hiding one needs no new search; ScreenBoxes
  // checks the active state itself each frame.
  if (added) it->second = canvas->gameObject()->GetComponentsInChildren<engine::Graphic>(true);
  return it->second;
}

// The boxes of what the screens show this frame (pictures and words, not the large panels and touch areas that
// cover the field), worked out once a frame for every label.
const std::vector<engine::Rect>& ScreenBoxes() {
  struct Boxes {
    std::vector<engine::Rect> boxes;
    int frame = -1;
  };
  static Boxes kept;
  static const bool resettable = (engine::OnProcessReset([] { kept = Boxes{}; }), true);
  (void)resettable;
  std::vector<engine::Rect>& boxes = kept.boxes;
  // The first label to ask in a frame builds the list and the rest reuse it. Starting at -1 makes
  // frame 0 build it too.
  if (kept.frame == engine::Time::frameCount()) return boxes;
  kept.frame = engine::Time::frameCount();
  boxes.clear();
  auto* ui = engine::UiSystem::Find();
  if (!ui) return boxes;
  float screenArea = static_cast<float>(engine::Screen::width()) * static_cast<float>(engine::Screen::height());
  for (engine::Canvas* canvas : ui->canvases()) {
    // Leaving out world-space canvases also means that a label drawn on one is never covered by
    // its own text.
    if (!canvas->isRootCanvas() || !canvas->isActiveAndEnabled() ||
        canvas->effectiveRenderMode() == engine::RenderMode::WorldSpace)
      continue;
    const engine::Camera* cam = canvas->eventCamera();
    for (engine::Graphic* g : GraphicsUnder(canvas)) {
      auto* rt = g->rectTransform();
      // Nearly transparent graphics do not count. Only the graphic's own colour is looked at, not
      // the alpha of a canvas group above it.
      if (!rt || !g->isActiveAndEnabled() || g->color().a < 0.3f) continue;
      engine::Vector3 corners[4], screen[4];
      rt->GetWorldCorners(corners);
      if (cam)
        cam->WorldToScreenPoints(corners, screen, 4);
      else
        std::copy(corners, corners + 4, screen);  // an overlay canvas is in pixels already
      float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
      for (const auto& p : screen)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      // A graphic counts only below a quarter of the screen's area. At 1080 x 1920 the limit is
      // 518400 pixels, so a 600 x 800 picture is kept and a 1080 x 600 panel is dropped.
      if ((x1 - x0) * (y1 - y0) < 0.25f * screenArea) boxes.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  return boxes;
}
}  // namespace

// Over a label that matters more, or over something a screen shows.
bool LabelFader::Covered() const {
  for (const LabelFader* other : Live()) {
    // A label already faded below half covers nothing. If A covers B and B covers C, then C can
    // come back once B has faded.
    if (other == this || !other->inFront_ || !other->text_ || other->alpha() < 0.5f) continue;
    if (Matters(*other) && box_.Overlaps(other->box_)) return true;
  }
  for (const engine::Rect& b : ScreenBoxes())
    if (box_.Overlaps(b)) return true;
  return false;
}

void LabelFader::LateUpdate() {
  if (!group_) return;
  Measure();
  float target = inFront_ && Covered() ? fadedAlpha : 1.0f;
  // Unscaled time keeps the fade running while the game's time scale is zero. At speed 4 a frame
  // of 0.02 s moves alpha by 0.08, so going from 1 to 0.2 takes about 0.2 s; min and max stop the
  // last step at the target.
  float step = fadeSpeed * engine::Time::unscaledDeltaTime();
  float a = group_->alpha();
  group_->SetAlpha(a < target ? std::min(target, a + step) : std::max(target, a - step));
}

MAW_COMPONENT_NAMED(LabelFader, "City.LabelFader") {
  c.Field("fadedAlpha", &LabelFader::fadedAlpha).Field("fadeSpeed", &LabelFader::fadeSpeed);
}

}  // namespace City

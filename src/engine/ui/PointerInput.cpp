/*
 * Polls each pointer once per Process call, ray casts at its position and turns the outcome into
 * handler calls. The state that links a press to later drags, the release and the click lives in
 * one PointerEventData per pointer. Within a frame the order is press, enter and exit, drag,
 * release, and later steps rely on fields the earlier ones set. Handlers run in between and can
 * change that state, so several steps read it again after a call.
 */
#include "engine/ui/PointerInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
constexpr float kDoubleClickTime = 0.3f;

bool ShouldStartDrag(Vector2 pressPos, Vector2 pos, float threshold, bool useThreshold) {
  if (!useThreshold) return true;
  // Compares squares, which needs no root: with threshold 10, a move of (6, 8) gives 100 >= 100
  // and starts the drag.
  return (pressPos - pos).sqrMagnitude() >= threshold * threshold;
}

// The object itself comes first and the root last, the order in which enters and exits are sent.
// Null gives an empty chain.
std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (GameObject* g = go; g; g = g->parentObject()) out.push_back(g);
  return out;
}

bool Contains(const std::vector<GameObject*>& v, const GameObject* g) { return std::find(v.begin(), v.end(), g) != v.end(); }
}  // namespace

// Unlike IsPointerOverGameObject, a negative id is not taken as the primary pointer here and gives
// null.
PointerEventData* PointerInput::data(int id) {
  return id >= 0 && id < kPointers ? &data_[static_cast<size_t>(id)] : nullptr;
}

bool PointerInput::IsPointerOverGameObject(int id) const {
  if (id < 0) id = 0;
  if (id >= kPointers) return false;
  return data_[static_cast<size_t>(id)].pointerEnter.get() != nullptr;
}

// The id survives the wipe, and primarySeen_ stays set, so the primary pointer goes on hovering
// without having to move again. Click counting starts over, since lastPress is cleared too.
void PointerInput::Reset() {
  for (PointerEventData& d : data_) {
    int id = d.pointerId;
    d = PointerEventData{};
    d.pointerId = id;
  }
  tracked_.fill(false);
}

void PointerInput::Process() {
  InputManager& in = Engine::current().input();
  // With multi-touch off only the primary pointer exists, for the UI as for Input.
  int count = in.multiTouch ? kPointers : 1;
  for (int id = 0; id < count; ++id) {
    bool down = in.down(id), held = in.held(id), up = in.up(id);
    auto i = static_cast<size_t>(id);
    if (id == 0) {
      // The primary pointer hovers once it has been seen at all.
      primarySeen_ = primarySeen_ || down || held || up || in.delta(0).sqrMagnitude() > 0.0f;
      if (!primarySeen_) continue;
    } else if (!down && !held && !up && !tracked_[i]) {
      continue;
    }
    ProcessPointer(id, down, held, up);
  }
}

void PointerInput::ProcessPointer(int id, bool down, bool held, bool up) {
  InputManager& in = Engine::current().input();
  PointerEventData& d = data_[static_cast<size_t>(id)];
  d.pointerId = id;
  d.Reset();
  d.position = in.position(id);
  d.delta = in.delta(id);
  ui_.RaycastAll(d.position, hits_);
  // Without a hit the old result must go, or the pointer would still seem to be over last frame's
  // element.
  if (hits_.empty())
    d.pointerCurrentRaycast.Clear();
  else
    d.pointerCurrentRaycast = hits_.front();
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  bool hovers = id == 0;
  if (down) {
    tracked_[static_cast<size_t>(id)] = true;
    ProcessPress(d, over);
  }
  if (hovers || held) HandleEnterExit(d, over);  // touches follow enter and exit while down
  if ((held || up) && d.IsPointerMoving()) ProcessDrag(d);
  if (up) {
    ProcessRelease(d, over);
    tracked_[static_cast<size_t>(id)] = false;
    if (!hovers) HandleEnterExit(d, nullptr);
  } else if (!held && !hovers) {
    tracked_[static_cast<size_t>(id)] = false;
  }
}

void PointerInput::DeselectIfSelectionChanged(GameObject* over, BaseEventData& d) {
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  // This only ever clears the selection. A press whose select handler is already the selected
  // object leaves it alone.
  if (selectable != ui_.selectedGameObject()) ui_.SetSelectedGameObject(nullptr, &d);
}

void PointerInput::ProcessPress(PointerEventData& d, GameObject* over) {
  d.eligibleForClick = true;
  // With no movement left, the IsPointerMoving test in ProcessPointer keeps a drag from starting
  // in the frame of the press.
  d.delta = Vector2::zero();
  d.dragging = false;
  d.useDragThreshold = true;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over, d);
  // The element gets its enter before its down, also for a touch that was over nothing until now.
  if (d.pointerEnter.get() != over) HandleEnterExit(d, over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  float now = Time::unscaledTime();
  // The time runs from press to press. Presses on one element at 1.0 and 1.2 count 1 and 2; a
  // third at 1.6 comes 0.4 later and counts 1 again.
  if (pressed && pressed == d.lastPress.get() && now - d.clickTime < kDoubleClickTime)
    ++d.clickCount;
  else
    d.clickCount = 1;
  d.clickTime = now;
  d.pointerPress = pressed;
  d.rawPointerPress = over;
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  // Runs after useDragThreshold was set to true, so a handler can turn it off and have the drag
  // begin with the first movement.
  if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d);
}

void PointerInput::ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging &&
      ShouldStartDrag(d.pressPosition, d.position, static_cast<float>(ui_.dragThreshold()), d.useDragThreshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(drag, d);
    d.dragging = true;
  }
  if (!d.dragging) return;
  // A drag takes the press away from a different element: it gets its up and no click.
  if (d.pointerPress.get() != drag) {
    if (GameObject* press = d.pointerPress.get()) ExecuteEvents::Execute<IPointerUpHandler>(press, d);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Read again, because the begin and up handlers above may have changed pointerDrag.
  if (GameObject* g = d.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(g, d);
}

void PointerInput::ProcessRelease(PointerEventData& d, GameObject* over) {
  GameObject* press = d.pointerPress.get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, d);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // A click needs the release over the element that took the press, and that element still in
  // pointerPress after its up handler ran. A drag whose target is the pressed element itself keeps
  // its click; a drop is sent only when no click is.
  if (press && d.pointerPress.get() == press && press == clickHandler && d.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, d);
  } else if (d.pointerDrag.get() && d.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d);
  }
  d.eligibleForClick = false;
  // Null when a drag took the press away, so the next press counts as a first click.
  d.lastPress = d.pointerPress;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // The end comes after the drop, and pointerDrag and dragging are cleared only afterwards, so
  // both handlers still see the drag.
  if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) ExecuteEvents::Execute<IEndDragHandler>(drag, d);
  d.dragging = false;
  d.pointerDrag = nullptr;
}

void PointerInput::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
  GameObject* old = d.pointerEnter.get();
  // With both null but entries left in hovered, the work goes on so that those objects get their
  // exit.
  if (old == newEnter && (newEnter || d.hovered.empty())) return;
  std::vector<GameObject*> now = Chain(newEnter);
  // Exit from what was hovered and is not any more, innermost first; then enter the new ones, innermost first.
  std::vector<Ref<GameObject>> before = d.hovered;
  // Set before any handler runs, so exit handlers already see the new element. Moving between two
  // children of one panel sends an exit to the first and an enter to the second; the panel is in
  // both chains and gets neither.
  d.pointerEnter = newEnter;
  for (const Ref<GameObject>& h : before) {
    GameObject* g = h.get();
    if (g && !Contains(now, g)) ExecuteEvents::Execute<IPointerExitHandler>(g, d);
  }
  std::vector<GameObject*> was;
  for (const Ref<GameObject>& h : before)
    if (h.get()) was.push_back(h.get());
  d.hovered.clear();
  for (GameObject* g : now) {
    if (!Contains(was, g)) ExecuteEvents::Execute<IPointerEnterHandler>(g, d);
    d.hovered.emplace_back(g);
  }
}

}  // namespace engine

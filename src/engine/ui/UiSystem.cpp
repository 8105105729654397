/*
 * Keeps the canvases and event systems of one engine and drives them in each frame. OnInputSampled
 * brings the canvases up to date, sends pointer events against those positions and then updates
 * the selected element; OnLateFrame brings the canvases up to date again. RaycastAll and
 * BuildDrawList don't do so themselves and read the tree as the last UpdateCanvases left it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine {

UiSystem::UiSystem() : pointers_(std::make_unique<PointerInput>(*this)) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() { return Engine::current().GetSystem<UiSystem>(); }

UiSystem* UiSystem::Find() {
  Engine* e = Engine::currentOrNull();
  return e ? e->FindSystem<UiSystem>() : nullptr;
}

void UiSystem::AddCanvas(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end()); }

void UiSystem::AddEventSystem(EventSystem* e) {
  if (std::find(eventSystems_.begin(), eventSystems_.end(), e) == eventSystems_.end()) eventSystems_.push_back(e);
}

void UiSystem::RemoveEventSystem(EventSystem* e) {
  eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), e), eventSystems_.end());
}

// The first one registered is current; when it is removed, the next takes over.
EventSystem* UiSystem::currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

int UiSystem::dragThreshold() const {
  EventSystem* e = currentEventSystem();
  return e ? e->pixelDragThreshold() : EventSystem::kDefaultDragThreshold;
}

void UiSystem::UpdateCanvases() {
  std::vector<Canvas*> list(canvases_);
  // Every enabled canvas on an active object is listed, so a listed canvas below another listed one is nested:
  // looking the objects up here spares asking every ancestor for its components twice a frame.
  std::vector<const GameObject*> hosts;
  for (Canvas* c : list)
    if (c->enabled() && c->gameObject()) hosts.push_back(c->gameObject());
  auto nested = [&hosts](const Canvas* c) {
    for (const GameObject* g = c->gameObject()->parentObject(); g; g = g->parentObject())
      if (std::find(hosts.begin(), hosts.end(), g) != hosts.end()) return true;
    return false;
  };
  for (Canvas* c : list) {
    if (!c->alive() || !c->isActiveAndEnabled() || nested(c)) continue;
    // Layout goes last, because it works within the size and positions that the two steps before
    // it bring up to date.
    c->UpdateScreenPlacement();
    if (RectTransform* rt = c->rectTransform()) {
      rt->ForceUpdateRectTransforms();
      LayoutRebuilder::RebuildTree(rt);
    }
  }
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screenPosition) {
  std::vector<RaycastResult> out;
  std::vector<Canvas*> batches = SortedBatchCanvases(canvases_);
  UiBatchContent content;
  // Topmost batches first; each batch answers topmost first.
  for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
    CollectBatch(*it, nodes_, content);
    RaycastBatch(content, screenPosition, out);
  }
  return out;
}

std::vector<UiDrawBatch> UiSystem::BuildDrawList() {
  std::vector<UiDrawBatch> out;
  // One content object serves all batches, as CollectBatch empties it first.
  UiBatchContent content;
  for (Canvas* c : SortedBatchCanvases(canvases_)) {
    CollectBatch(c, nodes_, content);
    out.push_back(MakeDrawBatch(content));
  }
  return out;
}

void UiSystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
  if (selecting_) return;  // a select or deselect handler asked for another selection
  if (go == selected_.get()) return;
  selecting_ = true;
  BaseEventData fallback;
  BaseEventData& d = data ? *data : fallback;
  // The old object hears of the change while it is still the selected one, the new object only
  // after selected_ has changed. Selecting null sends just the deselect event.
  if (GameObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, d);
  selected_ = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, d);
  selecting_ = false;
}

void UiSystem::PushTextInput(const std::string& utf8) {
  typed_ += utf8;
  // Stays set once text has arrived, so hasTextInput() tells that a back end delivers text, not
  // that some was typed this frame.
  textInputSeen_ = true;
}

std::string UiSystem::TakeTextInput() {
  std::string s;
  // Empties typed_, so the first to ask gets the text and later ones get nothing until more is
  // pushed.
  s.swap(typed_);
  return s;
}

void UiSystem::SendUpdateSelected() {
  if (GameObject* go = selected_.get()) {
    BaseEventData d;
    ExecuteEvents::Execute<IUpdateSelectedHandler>(go, d);
  }
}

void UiSystem::OnInputSampled() {
  UpdateCanvases();
  pointers_->Process();
  SendUpdateSelected();
  // Text nobody took is dropped here and doesn't carry over to the next frame.
  typed_.clear();
}

void UiSystem::OnLateFrame() { UpdateCanvases(); }

void UiSystem::OnSceneUnloading() {
  pointers_->Reset();
  // Resets the reference directly, so no deselect event is sent while the scene unloads.
  selected_.reset();
}

}  // namespace engine

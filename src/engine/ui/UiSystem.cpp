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

// Buffers kept from frame to frame so the per-frame passes allocate nothing once warm.
struct UiSystem::Scratch {
  std::vector<Canvas*> canvases;
  BatchOrder order;
  UiBatchContent content;
};

UiSystem::UiSystem() : pointers_(std::make_unique<PointerInput>(*this)), scratch_(std::make_unique<Scratch>()) {}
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

EventSystem* UiSystem::currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

int UiSystem::dragThreshold() const {
  EventSystem* e = currentEventSystem();
  return e ? e->pixelDragThreshold() : EventSystem::kDefaultDragThreshold;
}

namespace {
// A buffer of the UI system lent to one call and given back after it: a call made from inside (a callback that
// asks for a ray cast, say) finds it empty and makes its own, so nobody writes over what another is reading.
template <class T>
class Borrowed {
 public:
  explicit Borrowed(T& slot) : slot_(slot), value_(std::move(slot)) {}
  ~Borrowed() { slot_ = std::move(value_); }
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  T& operator*() { return value_; }
  T* operator->() { return &value_; }

 private:
  T& slot_;
  T value_;
};
}  // namespace

void UiSystem::UpdateCanvases() {
  // A copy of the list: placing and layout may enable or disable canvases.
  Borrowed<std::vector<Canvas*>> list(scratch_->canvases);
  list->assign(canvases_.begin(), canvases_.end());
  for (Canvas* c : *list) {
    if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    c->UpdateScreenPlacement();
    if (RectTransform* rt = c->rectTransform()) {
      // Setters place what they change at once: the whole tree is placed again only after new elements or a
      // re-parenting since this canvas's last pass.
      if (c->NeedsTreePlacement()) rt->ForceUpdateRectTransforms();
      LayoutRebuilder::RebuildTree(rt, nodes_);
    }
  }
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screenPosition) {
  std::vector<RaycastResult> out;
  RaycastAll(screenPosition, out);
  return out;
}

void UiSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out) {
  out.clear();
  Borrowed<BatchOrder> order(scratch_->order);
  Borrowed<UiBatchContent> content(scratch_->content);
  const std::vector<Canvas*>& batches = order->Sort(canvases_);
  CameraRay ray;
  // Topmost batches first; each batch answers topmost first.
  for (auto it = batches.rbegin(); it != batches.rend(); ++it) {
    CollectBatch(*it, nodes_, *content);
    RaycastBatch(*content, screenPosition, out, ray);
  }
}

std::vector<UiDrawBatch> UiSystem::BuildDrawList() {
  std::vector<UiDrawBatch> out;
  Borrowed<BatchOrder> order(scratch_->order);
  Borrowed<UiBatchContent> content(scratch_->content);
  for (Canvas* c : order->Sort(canvases_)) {
    CollectBatch(c, nodes_, *content);
    out.push_back(MakeDrawBatch(*content));
  }
  return out;
}

void UiSystem::SetSelectedGameObject(GameObject* go, BaseEventData* data) {
  if (selecting_) return;  // a select or deselect handler asked for another selection
  if (go == selected_.get()) return;
  selecting_ = true;
  BaseEventData fallback;
  BaseEventData& d = data ? *data : fallback;
  if (GameObject* old = selected_.get()) ExecuteEvents::Execute<IDeselectHandler>(old, d);
  selected_ = go;
  if (go) ExecuteEvents::Execute<ISelectHandler>(go, d);
  selecting_ = false;
}

void UiSystem::PushTextInput(const std::string& utf8) {
  typed_ += utf8;
  textInputSeen_ = true;
}

std::string UiSystem::TakeTextInput() {
  std::string s;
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
  typed_.clear();
}

void UiSystem::OnLateFrame() { UpdateCanvases(); }

void UiSystem::OnSceneUnloading() {
  pointers_->Reset();
  selected_.reset();
}

}  // namespace engine

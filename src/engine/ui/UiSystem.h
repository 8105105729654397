#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Canvas;
class EventSystem;
class PointerInput;

// The UI of one engine. Each frame, right after input is sampled: root canvases are fitted to the screen,
// positions are re-derived after re-parenting, layout groups are applied, then pointer events are sent (so
// the Updates of that frame see their effects) and the selected element gets its keyboard update. After the
// LateUpdates the canvases and layouts are brought up to date again for drawing.
class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  // The current engine's UI (made on first use); Find does not make it.
  static UiSystem& Get();
  static UiSystem* Find();

  int order() const override { return -50; }
  void OnInputSampled() override;
  void OnLateFrame() override;
  void OnSceneUnloading() override;

  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void AddEventSystem(EventSystem* e);
  void RemoveEventSystem(EventSystem* e);
  EventSystem* currentEventSystem() const;

  // Screen placement of root canvases, positions after re-parenting, layout groups.
  void UpdateCanvases();
  // Every ray-cast target under the point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
  // The same into a list of the caller's (emptied first), which keeps its room from one call to the next.
  void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& out);
  // What the canvases draw, in drawing order (see UiDrawList.h).
  std::vector<UiDrawBatch> BuildDrawList();

  PointerInput& pointers() { return *pointers_; }
  UiNodeCache& nodeCache() { return nodes_; }
  int dragThreshold() const;

  // The element keyboard input goes to (deselect and select events are sent on change).
  GameObject* selectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go, BaseEventData* data = nullptr);
  bool alreadySelecting() const { return selecting_; }

  // Text typed this frame, from a back end with real text input (SDL); without one, input fields read keys.
  void PushTextInput(const std::string& utf8);
  std::string TakeTextInput();
  bool hasTextInput() const { return textInputSeen_; }

 private:
  void SendUpdateSelected();

  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  std::unique_ptr<PointerInput> pointers_;
  UiNodeCache nodes_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::string typed_;
  bool textInputSeen_ = false;
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine

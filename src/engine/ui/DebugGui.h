#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Component;
class DebugGuiBackend;
class HeadlessDebugGui;

// Immediate-mode GUI for debug tools. A tool registers a client; once per frame (after the LateUpdates) every
// client whose owner is active and enabled runs and makes calls, which go to the engine's backend:
//   DebugGui::AddClient(this, [this] {
//     DebugGui::Space(40);
//     if (DebugGui::Button("ShowError")) Switch();
//     rect_ = DebugGui::Window(1, rect_, [this](int) { for (auto& l : lines_) DebugGui::Label(l, 800); }, "Errors");
//   });
// Outside a client's call the GUI calls do nothing (buttons return false).
class DebugGui {
 public:
  // Returns an id for RemoveClient; clients of destroyed owners are dropped.
  static int AddClient(Component* owner, std::function<void()> onGui);
  static void RemoveClient(int id);

  // The current engine's backend (a HeadlessDebugGui until one is set).
  static void SetBackend(std::unique_ptr<DebugGuiBackend> backend);
  static DebugGuiBackend& backend();
  // The backend when it is the headless recorder, else null.
  static HeadlessDebugGui* headless();

  static void Space(float pixels);
  static void Label(const std::string& text, float width = -1.0f);
  static bool Button(const std::string& label);
  static bool Toggle(bool value, const std::string& label);
  // name identifies the field for backends and tests; unnamed fields are "field0", "field1"... in frame order.
  static std::string TextField(const std::string& text, const std::string& name = "");
  // A window moved by dragging its title: body draws its content; returns the rectangle after this frame.
  static Rect Window(int id, Rect rect, const std::function<void(int)>& body, const std::string& title);
  // Returns the scroll position after this frame; pair with EndScrollView.
  static Vector2 BeginScrollView(Vector2 scrollPosition, float width, float height);
  static void EndScrollView();
};

}  // namespace engine

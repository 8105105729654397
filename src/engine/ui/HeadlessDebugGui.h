#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/ui/DebugGuiBackend.h"

namespace engine {

struct DebugGuiCall {
  enum class Kind { Space, Label, Button, Toggle, TextField, BeginWindow, EndWindow, BeginScrollView, EndScrollView };
  Kind kind = Kind::Label;
  std::string text;  // label, button or toggle label, field text, window title
  std::string id;    // text field id
  int windowId = 0;
  float amount = 0.0f;  // space pixels, label width
  bool value = false;   // toggle state after the call
  Rect rect;            // window rectangle after the call
  Vector2 vec;          // scroll position after the call / scroll view size
};

// The headless GUI: records each frame's calls (tests read lastFrame()) and plays back user actions queued
// before a frame: in that frame a queued click makes the first Button with that label return true. Actions
// no call of the frame took are dropped.
class HeadlessDebugGui : public DebugGuiBackend {
 public:
  void BeginFrame() override;
  void EndFrame() override;
  void Space(float pixels) override;
  void Label(const std::string& text, float width) override;
  bool Button(const std::string& label) override;
  bool Toggle(const std::string& label, bool value) override;
  std::string TextField(const std::string& id, const std::string& text) override;
  void BeginWindow(int id, Rect& rect, const std::string& title) override;
  void EndWindow() override;
  void BeginScrollView(Vector2& scroll, Vector2 size) override;
  void EndScrollView() override;

  // The calls of the last completed frame.
  const std::vector<DebugGuiCall>& lastFrame() const { return last_; }
  bool HasButton(const std::string& label) const;
  bool HasLabel(const std::string& text) const;
  std::vector<std::string> Labels() const;

  // User actions, taken by the next matching call.
  void ClickButton(const std::string& label) { queued_.clicks.push_back(label); }
  void ClickToggle(const std::string& label) { queued_.toggles.push_back(label); }
  // Replaces the text of the field with this id (TextField's name, or "field<N>" for the N-th unnamed one).
  void TypeText(const std::string& fieldId, const std::string& text) { queued_.typed[fieldId] = text; }
  void DragWindow(int id, Vector2 delta) { queued_.drags[id] = delta; }
  // Scrolls the first scroll view of the frame.
  void ScrollBy(Vector2 delta) { queued_.scrolls.push_back(delta); }

 private:
  struct Actions {
    std::vector<std::string> clicks, toggles;
    std::map<std::string, std::string> typed;
    std::map<int, Vector2> drags;
    std::vector<Vector2> scrolls;
  };
  static bool Take(std::vector<std::string>& queue, const std::string& label);

  std::vector<DebugGuiCall> current_, last_;
  Actions queued_, armed_;
};

}  // namespace engine

#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ui/DebugGuiBackend.h"

namespace render {

class DebugGuiLayer;

// The engine's debug GUI on Dear ImGui: loose widgets stack in a borderless root window at the top-left,
// windows are ImGui windows kept where the tool's rectangle says (dragging moves the rectangle).
class ImGuiDebugBackend final : public engine::DebugGuiBackend {
 public:
  explicit ImGuiDebugBackend(std::shared_ptr<DebugGuiLayer> gui) : gui_(std::move(gui)) {}

  void BeginFrame() override;
  void EndFrame() override;
  void Space(float pixels) override;
  void Label(const std::string& text, float width) override;
  bool Button(const std::string& label) override;
  bool Toggle(const std::string& label, bool value) override;
  std::string TextField(const std::string& id, const std::string& text) override;
  void BeginWindow(int id, engine::Rect& rect, const std::string& title) override;
  void EndWindow() override;
  void BeginScrollView(engine::Vector2& scroll, engine::Vector2 size) override;
  void EndScrollView() override;

 private:
  bool Ready();  // the window is open and this frame's GUI is started

  std::shared_ptr<DebugGuiLayer> gui_;
  int scrollIndex_ = 0;
  std::map<int, engine::Vector2> lastScroll_;
  int windowDepth_ = 0;
};

}  // namespace render

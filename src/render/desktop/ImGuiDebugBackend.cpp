/*
 * Turns the engine's debug GUI calls into Dear ImGui calls, one for one and in call order. Widgets
 * pass through Ready() first, which starts the ImGui frame on demand, and EndFrame finishes it.
 * While the layer is closed, widgets draw nothing and hand back the values they were given.
 * BeginFrame resets the per-frame counters, so it has to run before the frame's first widget.
 */
#include "render/desktop/ImGuiDebugBackend.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "render/desktop/DebugGuiLayer.h"

namespace render {

bool ImGuiDebugBackend::Ready() {
  if (!gui_ || !gui_->open()) return false;
  gui_->EnsureFrame();
  return true;
}

void ImGuiDebugBackend::BeginFrame() {
  scrollIndex_ = 0;
  windowDepth_ = 0;
}

void ImGuiDebugBackend::EndFrame() {
  if (gui_ && gui_->open()) {
    // Windows a tool left open are closed so ImGui's stack stays balanced.
    for (; windowDepth_ > 0; --windowDepth_) ImGui::End();
    gui_->EndFrame();
  }
}

void ImGuiDebugBackend::Space(float pixels) {
  if (Ready()) ImGui::Dummy(ImVec2(1.0f, pixels));
}

void ImGuiDebugBackend::Label(const std::string& text, float width) {
  if (!Ready()) return;
  // The wrap position is an x inside the window, not a width, hence the cursor is added. A width
  // of 0 or less leaves the text on unwrapped lines.
  if (width > 0) ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  if (width > 0) ImGui::PopTextWrapPos();
}

bool ImGuiDebugBackend::Button(const std::string& label) { return Ready() && ImGui::Button(label.c_str()); }

bool ImGuiDebugBackend::Toggle(const std::string& label, bool value) {
  if (!Ready()) return value;
  bool v = value;
  ImGui::Checkbox(label.c_str(), &v);
  return v;
}

std::string ImGuiDebugBackend::TextField(const std::string& id, const std::string& text) {
  if (!Ready()) return text;
  std::string value = text;
  // The "##" hides the id from view while ImGui still uses it to tell fields apart.
  ImGui::InputText(("##" + id).c_str(), &value);
  return value;
}

void ImGuiDebugBackend::BeginWindow(int id, engine::Rect& rect, const std::string& title) {
  if (!Ready()) return;
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
  if (rect.width > 0 && rect.height > 0) ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
  // ImGui derives the window's identity from the whole string, title included, so a changed title
  // is a new window to it.
  std::string name = title + "##maw-window-" + std::to_string(id);
  ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
  ++windowDepth_;
  ImVec2 p = ImGui::GetWindowPos();
  rect.x = p.x;
  rect.y = p.y;
}

void ImGuiDebugBackend::EndWindow() {
  if (!Ready() || windowDepth_ <= 0) return;
  ImGui::End();
  --windowDepth_;
}

void ImGuiDebugBackend::BeginScrollView(engine::Vector2& scroll, engine::Vector2 size) {
  if (!Ready()) return;
  // Scroll views are told apart by their order within the frame.
  int index = scrollIndex_++;
  ImGui::BeginChild(ImGui::GetID(("maw-scroll-" + std::to_string(index)).c_str()), ImVec2(size.x, size.y), true,
                    ImGuiWindowFlags_HorizontalScrollbar);
  // The tool moved the scroll position itself: follow it; otherwise report the user's scrolling.
  auto it = lastScroll_.find(index);
  // For example, the tool passes y 0 and the user scrolls to 40: next frame 0 still matches the
  // stored value, so the tool is given 40. If it then passes 100, that differs from 40 and the
  // view jumps to 100.
  if (it == lastScroll_.end() || it->second.x != scroll.x || it->second.y != scroll.y) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  } else {
    scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  }
  lastScroll_[index] = scroll;
}

void ImGuiDebugBackend::EndScrollView() {
  if (Ready()) ImGui::EndChild();
}

}  // namespace render

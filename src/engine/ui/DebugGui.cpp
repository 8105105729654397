/*
 * Static entry points that forward to the current engine's DebugGuiSystem and its backend. Drawing
 * calls first ask Live for the backend, which is null outside the client pass; they then do
 * nothing and hand back the caller's value, or false for a button. Client and backend management
 * does not depend on the pass.
 */
#include "engine/ui/DebugGui.h"

#include "engine/core/Engine.h"
#include "engine/ui/DebugGuiSystem.h"
#include "engine/ui/HeadlessDebugGui.h"

namespace engine {

namespace {
DebugGuiSystem& Sys() { return Engine::current().GetSystem<DebugGuiSystem>(); }
// The backend while clients run, else null (calls outside the pass do nothing).
DebugGuiBackend* Live() {
  Engine* e = Engine::currentOrNull();
  DebugGuiSystem* s = e ? e->FindSystem<DebugGuiSystem>() : nullptr;
  return s && s->inPass() ? &s->backend() : nullptr;
}
}  // namespace

int DebugGui::AddClient(Component* owner, std::function<void()> onGui) { return Sys().AddClient(owner, std::move(onGui)); }
void DebugGui::RemoveClient(int id) {
  Engine* e = Engine::currentOrNull();
  // Looks the system up without requiring an engine, so a removal with no current engine does
  // nothing.
  if (DebugGuiSystem* s = e ? e->FindSystem<DebugGuiSystem>() : nullptr) s->RemoveClient(id);
}

void DebugGui::SetBackend(std::unique_ptr<DebugGuiBackend> backend) { Sys().SetBackend(std::move(backend)); }
DebugGuiBackend& DebugGui::backend() { return Sys().backend(); }
HeadlessDebugGui* DebugGui::headless() { return dynamic_cast<HeadlessDebugGui*>(&Sys().backend()); }

void DebugGui::Space(float pixels) {
  if (auto* b = Live()) b->Space(pixels);
}

void DebugGui::Label(const std::string& text, float width) {
  if (auto* b = Live()) b->Label(text, width);
}

bool DebugGui::Button(const std::string& label) {
  auto* b = Live();
  return b && b->Button(label);
}

bool DebugGui::Toggle(bool value, const std::string& label) {
  auto* b = Live();
  return b ? b->Toggle(label, value) : value;
}

std::string DebugGui::TextField(const std::string& text, const std::string& name) {
  auto* b = Live();
  if (!b) return text;
  // Only unnamed fields use up a number, so their ids depend on call order: if the first of two is
  // not drawn, the second changes from field1 to field0. Name fields that come and go.
  std::string id = name.empty() ? "field" + std::to_string(Sys().NextFieldIndex()) : name;
  return b->TextField(id, text);
}

Rect DebugGui::Window(int id, Rect rect, const std::function<void(int)>& body, const std::string& title) {
  auto* b = Live();
  if (!b) return rect;
  // rect is this call's own copy, which the backend may move; the caller must keep the returned
  // value and pass it in next frame for a drag to last.
  b->BeginWindow(id, rect, title);
  try {
    if (body) body(id);
  } catch (...) {
    b->EndWindow();  // keep the backend's window stack balanced
    throw;
  }
  b->EndWindow();
  return rect;
}

Vector2 DebugGui::BeginScrollView(Vector2 scrollPosition, float width, float height) {
  if (auto* b = Live()) b->BeginScrollView(scrollPosition, {width, height});
  return scrollPosition;
}

void DebugGui::EndScrollView() {
  if (auto* b = Live()) b->EndScrollView();
}

}  // namespace engine

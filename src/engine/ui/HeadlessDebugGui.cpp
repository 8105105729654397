/*
 * Replaces a drawn GUI by a recording one: widget calls append an entry to current_ and take
 * simulated user input from armed_. BeginFrame arms what was queued since the previous one, and
 * EndFrame publishes the recording as last_ and discards input nobody took. Widget calls therefore
 * belong between the two, and the query methods see the last completed frame, not the one in
 * progress.
 */
#include "engine/ui/HeadlessDebugGui.h"

#include <algorithm>

namespace engine {

// Removes one matching entry per call, so two queued clicks on the same label serve two Button
// calls, even within one frame.
bool HeadlessDebugGui::Take(std::vector<std::string>& queue, const std::string& label) {
  auto it = std::find(queue.begin(), queue.end(), label);
  if (it == queue.end()) return false;
  queue.erase(it);
  return true;
}

void HeadlessDebugGui::BeginFrame() {
  current_.clear();
  armed_ = std::move(queued_);
  // A moved-from container has unspecified contents, so the queue is reset explicitly. Actions
  // queued from here on wait for the next frame.
  queued_ = Actions{};
}

void HeadlessDebugGui::EndFrame() {
  // The swap hands the old recording's storage to current_ for reuse; its stale entries stay there
  // until BeginFrame clears them.
  last_.swap(current_);
  armed_ = Actions{};
}

void HeadlessDebugGui::Space(float pixels) {
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::Space;
  c.amount = pixels;
  current_.push_back(c);
}

void HeadlessDebugGui::Label(const std::string& text, float width) {
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::Label;
  c.text = text;
  c.amount = width;
  current_.push_back(c);
}

bool HeadlessDebugGui::Button(const std::string& label) {
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::Button;
  c.text = label;
  c.value = Take(armed_.clicks, label);
  current_.push_back(c);
  return c.value;
}

bool HeadlessDebugGui::Toggle(const std::string& label, bool value) {
  // A queued click inverts the value the caller passed in, and the record holds the result, as a
  // real toggle would show it.
  if (Take(armed_.toggles, label)) value = !value;
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::Toggle;
  c.text = label;
  c.value = value;
  current_.push_back(c);
  return value;
}

std::string HeadlessDebugGui::TextField(const std::string& id, const std::string& text) {
  std::string out = text;
  if (auto it = armed_.typed.find(id); it != armed_.typed.end()) {
    out = it->second;
    // Erased once used, so a second field with the same id in this frame keeps its own text.
    armed_.typed.erase(it);
  }
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::TextField;
  c.id = id;
  c.text = out;
  current_.push_back(c);
  return out;
}

void HeadlessDebugGui::BeginWindow(int id, Rect& rect, const std::string& title) {
  if (auto it = armed_.drags.find(id); it != armed_.drags.end()) {
    // The drag moves the caller's rectangle, so the new position lasts only if the caller keeps
    // that variable between frames.
    rect.x += it->second.x;
    rect.y += it->second.y;
    armed_.drags.erase(it);
  }
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::BeginWindow;
  c.windowId = id;
  c.text = title;
  c.rect = rect;
  current_.push_back(c);
}

void HeadlessDebugGui::EndWindow() {
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::EndWindow;
  current_.push_back(c);
}

void HeadlessDebugGui::BeginScrollView(Vector2& scroll, Vector2 size) {
  if (!armed_.scrolls.empty()) {
    scroll += armed_.scrolls.front();
    // Scrolling stops at the start: y = 10 with a delta of -30 gives 0. There is no upper limit,
    // as the content's size is not passed in.
    scroll = {std::max(0.0f, scroll.x), std::max(0.0f, scroll.y)};
    armed_.scrolls.erase(armed_.scrolls.begin());
  }
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::BeginScrollView;
  c.vec = scroll;
  c.rect = {0, 0, size.x, size.y};
  current_.push_back(c);
}

void HeadlessDebugGui::EndScrollView() {
  DebugGuiCall c;
  c.kind = DebugGuiCall::Kind::EndScrollView;
  current_.push_back(c);
}

bool HeadlessDebugGui::HasButton(const std::string& label) const {
  return std::any_of(last_.begin(), last_.end(),
                     [&](const DebugGuiCall& c) { return c.kind == DebugGuiCall::Kind::Button && c.text == label; });
}

bool HeadlessDebugGui::HasLabel(const std::string& text) const {
  return std::any_of(last_.begin(), last_.end(),
                     [&](const DebugGuiCall& c) { return c.kind == DebugGuiCall::Kind::Label && c.text == text; });
}

std::vector<std::string> HeadlessDebugGui::Labels() const {
  std::vector<std::string> out;
  for (const DebugGuiCall& c : last_)
    if (c.kind == DebugGuiCall::Kind::Label) out.push_back(c.text);
  return out;
}

}  // namespace engine

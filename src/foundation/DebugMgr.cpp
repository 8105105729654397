/*
 * Collects log lines in a capped static list and draws them in a debug window. Awake registers
 * OnGui with DebugGui and OnDestroy takes it out again; both the window's button and Switch flip
 * the shared DebugInfo flag.
 */
#include "foundation/DebugMgr.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/DebugGui.h"

namespace classic {

bool DebugMgr::DebugInfo = false;
int DebugMgr::DebugCount = 0;
std::vector<std::string> DebugMgr::errorInfoList;

void DebugMgr::Log(const std::string& str) {
  // Every classic log line of a phone comes here: keep the latest ones only.
  if (errorInfoList.size() >= kMaxLines) errorInfoList.erase(errorInfoList.begin());
  errorInfoList.push_back(str);
}

void DebugMgr::Switch() {
  DebugInfo = !DebugInfo;
  if (!DebugInfo) return;
  // The second showing, for example, starts with the single line "2"; hiding returns earlier and
  // keeps the list.
  DebugCount += 1;
  errorInfoList.clear();
  errorInfoList.push_back(std::to_string(DebugCount));
}

void DebugMgr::Awake() {
  SingletonMono<DebugMgr>::Awake();
  // A duplicate registers no client, so its guiClient_ stays 0 and OnDestroy has nothing to
  // remove.
  if (isDuplicate()) return;
  guiClient_ = engine::DebugGui::AddClient(this, [this] { OnGui(); });
}

void DebugMgr::OnDestroy() {
  if (guiClient_) engine::DebugGui::RemoveClient(guiClient_);
  guiClient_ = 0;
}

void DebugMgr::OnGui() {
  engine::DebugGui::Space(40);
  if (engine::DebugGui::Button("ShowError")) {
    // Unlike Switch, the button keeps the collected lines and leaves DebugCount alone.
    DebugInfo = !DebugInfo;
  } else if (engine::DebugGui::Button("Clear")) {
    errorInfoList.clear();
  }
  if (!DebugInfo) return;
  // The returned rectangle is stored and passed in again on the next call.
  errorInfoWindowRect =
      engine::DebugGui::Window(1, errorInfoWindowRect, [this](int) { DrawWindow(); }, "Debug Error Window");
}

void DebugMgr::DrawWindow() {
  errorInfoPos = engine::DebugGui::BeginScrollView(errorInfoPos, 800, 600);
  engine::DebugGui::Space(30);
  for (const std::string& line : errorInfoList) engine::DebugGui::Label(line, 800);
  engine::DebugGui::EndScrollView();
}

MAW_COMPONENT(DebugMgr) { c.Field("errorInfoWindowRect", &DebugMgr::errorInfoWindowRect); }

}  // namespace classic

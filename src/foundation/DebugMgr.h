#pragma once
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "foundation/Singletons.h"

namespace classic {

// The on-screen error list of development builds: phones log into it (BlackDebugger) and a debug window shows
// it. The list and the switch are process-wide, shared by every DebugMgr.
class DebugMgr : public SingletonMono<DebugMgr> {
 public:
  // The list keeps the latest lines: on phones every classic log line goes into it.
  static constexpr size_t kMaxLines = 1000;

  static bool DebugInfo;
  static int DebugCount;
  static std::vector<std::string> errorInfoList;

  engine::Rect errorInfoWindowRect{80, 20, 800, 2000};
  engine::Vector2 errorInfoPos;

  DebugMgr() { DisableFrameHooks(); }

  static void Log(const std::string& str);
  // Shows or hides the window; each showing starts a fresh list headed by its count.
  static void Switch();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnGui();
  void DrawWindow();

  int guiClient_ = 0;
};

}  // namespace classic

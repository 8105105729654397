#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// Base of the components the canvas walk looks for (graphics, canvases, masks, groups, ray casters): each says
// what it is with a flag, so the walk needs no chain of casts. Creating or destroying one (or a RectTransform)
// bumps structureVersion(), which tells the UI system's per-object cache to start again.
class UIBehaviour : public Component {
 public:
  enum Kind : uint8_t {
    kOther = 0,
    kGraphic = 1,
    kCanvas = 2,
    kMask = 4,
    kRectMask = 8,
    kCanvasGroup = 16,
    kRaycaster = 32,
    kLayout = 64,  // layout groups and size fitters
    kLayoutElement = 128,
  };

  ~UIBehaviour() override { BumpStructureVersion(); }
  uint8_t uiKind() const { return uiKind_; }

  static uint64_t structureVersion();
  static void BumpStructureVersion();

 protected:
  explicit UIBehaviour(uint8_t kind) : uiKind_(kind) { BumpStructureVersion(); }

 private:
  uint8_t uiKind_;
};

}  // namespace engine

#pragma once
#include <string>

#include "city/ui/BaseUI.h"
#include "city/ui/UI_Layer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace City {

// A floating message: "TipImg" with "TipTxt" rises to `target` while both fade to 0.2 alpha in a second, then
// the panel hides. A second tip while one shows reuses the panel (new text, new rise); the first rise to end
// hides it.
class TipUI : public BaseUI {
 public:
  engine::Ref<engine::RectTransform> tipTrans;
  engine::Ref<engine::Text> tipTxt;
  engine::Ref<engine::Image> tipImg;
  engine::Vector3 target{0, 250, 0};

  void ShowTip(const std::string& txt);
  // Shows the panel on the layer and the message in it.
  static void Show(const std::string& txt, UI_Layer layer = UI_Layer::System);

 protected:
  void Awake() override;
};

}  // namespace City

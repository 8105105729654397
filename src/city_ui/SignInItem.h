#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace City {

// One of the six diamond days of the sign-in screen: its reward, its picture, and the claimed look (mask and
// mark) once the stored index has reached it. Only the day just claimed animates.
class SignInItem : public engine::Component {
 public:
  int itemIndex = 0;
  bool isUnLock = false;
  engine::Ref<engine::Text> signTxt;
  engine::Ref<engine::Image> signDayImg;
  engine::Ref<engine::GameObject> maskObj, selectObj;
  engine::Ref<engine::RectTransform> selectImgTrans;
  engine::Vector2 selectImgSize;

  SignInItem() { DisableFrameHooks(); }

  void Init(int index);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnUpdateUIInfo();
};

}  // namespace City

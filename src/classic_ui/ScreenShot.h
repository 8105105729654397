#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

namespace classic {

// Key P takes a picture of the screen at the end of that frame and shows it in img. Headless runs draw
// nothing: the key is logged and skipped.
class ScreenShot : public engine::Component {
 public:
  engine::Ref<engine::Image> img;
  std::shared_ptr<engine::Texture2D> texture;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Coroutine Capture();
};

}  // namespace classic

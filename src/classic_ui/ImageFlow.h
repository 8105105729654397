#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Material;
class Shader;
}  // namespace engine

namespace classic {

// A band of light sweeping across an image: the image gets a material of the flow-light shader, whose
// properties follow these settings every frame. It works on sprites packed in an atlas (the rates and offsets
// map the sprite's part of the texture back to 0..1).
class ImageFlow : public engine::Component {
 public:
  std::shared_ptr<engine::Shader> shader;
  engine::Color color{1.0f, 0.92f, 0.016f, 1.0f};
  float power = 0.55f;
  float speed = 1;
  float largeWidth = 0.003f;
  float littleWidth = 0.0003f;
  float length = 0.1f;     // kept within 0..0.5
  float skewRadio = 0.2f;  // kept within 0..1

  float moveTime = 0;
  float widthRate = 1, heightRate = 1, xOffsetRate = 0, yOffsetRate = 0;
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Material> imageMat;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetProperties();
  double startTime_ = 0;
};

}  // namespace classic

/*
 * Gives the Image on the same object a flow-light material and passes the settings to it every
 * frame. Awake creates the material and measures where the sprite lies in its texture, Start notes
 * the time, and Update sends the seconds passed since then. Without an image or a shader Awake
 * creates no material, and SetProperties does nothing while there is none.
 */
#include "classic_ui/ImageFlow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace classic {

void ImageFlow::Awake() {
  image = GetComponent<engine::Image>();
  if (!image) return;
  // A shader set on the component wins over the lookup by name.
  std::shared_ptr<engine::Shader> s = shader ? shader : engine::Shader::Find("UI/FlowLight");
  if (!s) return;
  // A new material for each component keeps its settings apart from other images with the same
  // shader.
  imageMat = std::make_shared<engine::Material>(s);
  if (const auto& sprite = image->sprite(); sprite && sprite->texture()) {
    float w = static_cast<float>(sprite->texture()->width()), h = static_cast<float>(sprite->texture()->height());
    const engine::Rect& r = sprite->rect();
    // A sprite of 128 by 64 at x 256 in a 512 by 512 texture gives widthRate 0.25, heightRate
    // 0.125 and xOffsetRate 0.5. Without a sprite or texture the fields keep their values, by
    // default 1 and 0, the whole texture.
    widthRate = r.width / w;
    heightRate = r.height / h;
    xOffsetRate = r.x / w;
    yOffsetRate = r.y / h;
  }
  image->SetMaterial(imageMat);
}

void ImageFlow::Start() {
  startTime_ = engine::Time::time();
  moveTime = 0;
  SetProperties();
}

void ImageFlow::Update() {
  // Subtracted as double and narrowed afterwards, so the difference stays precise late in a long
  // session.
  moveTime = static_cast<float>(engine::Time::time() - startTime_);
  SetProperties();
}

void ImageFlow::SetProperties() {
  if (!imageMat) return;
  // The clamps write back into the fields: a length set to 0.8 reads 0.5 afterwards.
  skewRadio = std::clamp(skewRadio, 0.0f, 1.0f);
  length = std::clamp(length, 0.0f, 0.5f);
  imageMat->SetColor("_FlowlightColor", color);
  imageMat->SetFloat("_Power", power);
  imageMat->SetFloat("_MoveSpeed", speed);
  imageMat->SetFloat("_LargeWidth", largeWidth);
  imageMat->SetFloat("_LittleWidth", littleWidth);
  imageMat->SetFloat("_SkewRadio", skewRadio);
  imageMat->SetFloat("_Lengthlitandlar", length);
  imageMat->SetFloat("_MoveTime", moveTime);
  imageMat->SetFloat("_WidthRate", widthRate);
  imageMat->SetFloat("_HeightRate", heightRate);
  imageMat->SetFloat("_XOffset", xOffsetRate);
  imageMat->SetFloat("_YOffset", yOffsetRate);
}

MAW_COMPONENT(ImageFlow) {
  c.Field("shader", &ImageFlow::shader)
      .Field("color", &ImageFlow::color)
      .Field("power", &ImageFlow::power)
      .Field("speed", &ImageFlow::speed)
      .Field("largeWidth", &ImageFlow::largeWidth)
      .Field("littleWidth", &ImageFlow::littleWidth)
      .Field("length", &ImageFlow::length)
      .Field("skewRadio", &ImageFlow::skewRadio)
      .Field("moveTime", &ImageFlow::moveTime)
      .Field("widthRate", &ImageFlow::widthRate)
      .Field("heightRate", &ImageFlow::heightRate)
      .Field("xOffsetRate", &ImageFlow::xOffsetRate)
      .Field("yOffsetRate", &ImageFlow::yOffsetRate);
}

}  // namespace classic

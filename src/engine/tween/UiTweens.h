#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Material;
class Text;

// Tweens of UI elements (images, texts and every other Graphic) and of materials. Element tweens die quietly
// with their component; material tweens keep the material alive while they run.

// The element's colour (RGBA) or only its alpha.
Tweener DOColor(Graphic* g, Color end, float duration);
Tweener DOFade(Graphic* g, float endAlpha, float duration);
Tweener DOFontSize(Text* t, int end, float duration);
Tweener DOFillAmount(Image* i, float end, float duration);
Tweener DOFade(CanvasGroup* g, float endAlpha, float duration);

// A colour property of a material (the main colour when no name is given), its alpha, or a float property.
Tweener DOColor(std::shared_ptr<Material> m, Color end, float duration);
Tweener DOColor(std::shared_ptr<Material> m, Color end, const std::string& property, float duration);
Tweener DOFade(std::shared_ptr<Material> m, float endAlpha, float duration);
Tweener DOFade(std::shared_ptr<Material> m, float endAlpha, const std::string& property, float duration);
Tweener DOFloat(std::shared_ptr<Material> m, float end, const std::string& property, float duration);

}  // namespace engine

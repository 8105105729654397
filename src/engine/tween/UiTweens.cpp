/*
 * Builds tweens for UI elements and materials by handing LaunchValue a getter and a setter lambda.
 * Each function first checks its target; an unusable one gives a warning and an empty handle, and
 * nothing is registered. Element lambdas capture a raw pointer, so the element is also passed as
 * the animated object, and the core checks that its targets are alive before calling them.
 * Material lambdas capture the shared_ptr instead and pass no object, so they hold the material
 * until the core releases them.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Log.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

using tweening::LaunchValue;

namespace {

// The null test must come first, because alive() is called through the pointer.
bool Check(const Object* o, const char* what) {
  if (o && o->alive()) return true;
  Debug::LogWarning(std::string(what) + ": the element is null or destroyed");
  return false;
}

// Holding a shared_ptr keeps the material in existence, so null is the only case to refuse.
bool Check(const std::shared_ptr<Material>& m, const char* what) {
  if (m) return true;
  Debug::LogWarning(std::string(what) + ": the material is null");
  return false;
}

}  // namespace

Tweener DOColor(Graphic* g, Color end, float duration) {
  if (!Check(g, "DOColor")) return {};
  return LaunchValue<Color>(
      g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

Tweener DOFade(Graphic* g, float endAlpha, float duration) {
  if (!Check(g, "DOFade")) return {};
  return LaunchValue<float>(
      g, [g] { return g->color().a; },
      [g](float a) {
        // The colour is read again on every step and only its alpha replaced, so red, green and
        // blue changed by other code meanwhile are kept.
        Color c = g->color();
        c.a = a;
        g->SetColor(c);
      },
      endAlpha, duration);
}

// Sizes stay whole numbers: from 10 to 13, an eased progress of 0.5 gives 11.5, which is set as
// 12.
Tweener DOFontSize(Text* t, int end, float duration) {
  if (!Check(t, "DOFontSize")) return {};
  return LaunchValue<int>(
      t, [t] { return t->fontSize(); }, [t](int s) { t->SetFontSize(s); }, end, duration);
}

Tweener DOFillAmount(Image* i, float end, float duration) {
  if (!Check(i, "DOFillAmount")) return {};
  return LaunchValue<float>(
      i, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration);
}

Tweener DOFade(CanvasGroup* g, float endAlpha, float duration) {
  if (!Check(g, "DOFade")) return {};
  return LaunchValue<float>(
      g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

Tweener DOColor(std::shared_ptr<Material> m, Color end, float duration) {
  if (!Check(m, "DOColor")) return {};
  // The id is fetched once, so the getter and the setter address the same property for the whole
  // tween.
  int id = m->mainColorId();
  return LaunchValue<Color>(
      nullptr, [m, id] { return m->GetColor(id); }, [m, id](Color c) { m->SetColor(id, c); }, end, duration);
}

Tweener DOColor(std::shared_ptr<Material> m, Color end, const std::string& property, float duration) {
  if (!Check(m, "DOColor")) return {};
  int id = Shader::PropertyToID(property);
  return LaunchValue<Color>(
      nullptr, [m, id] { return m->GetColor(id); }, [m, id](Color c) { m->SetColor(id, c); }, end, duration);
}

Tweener DOFade(std::shared_ptr<Material> m, float endAlpha, float duration) {
  if (!Check(m, "DOFade")) return {};
  // Passing no name lets the overload below choose the main colour.
  return DOFade(m, endAlpha, std::string(), duration);
}

Tweener DOFade(std::shared_ptr<Material> m, float endAlpha, const std::string& property, float duration) {
  if (!Check(m, "DOFade")) return {};
  int id = property.empty() ? m->mainColorId() : Shader::PropertyToID(property);
  return LaunchValue<float>(
      nullptr, [m, id] { return m->GetColor(id).a; },
      [m, id](float a) {
        Color c = m->GetColor(id);
        c.a = a;
        m->SetColor(id, c);
      },
      endAlpha, duration);
}

Tweener DOFloat(std::shared_ptr<Material> m, float end, const std::string& property, float duration) {
  if (!Check(m, "DOFloat")) return {};
  int id = Shader::PropertyToID(property);
  return LaunchValue<float>(
      nullptr, [m, id] { return m->GetFloat(id); }, [m, id](float v) { m->SetFloat(id, v); }, end, duration);
}

}  // namespace engine

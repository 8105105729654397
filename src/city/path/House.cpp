/*
 * Fades a house to a see-through colour and back by tweening its materials. The first fade
 * collects the materials with their colours; later fades reuse that list. The isFade flag makes
 * repeated calls in the same direction do nothing.
 */
#include "city/path/House.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/UiTweens.h"

namespace City {

void House::Awake() {
  VictimBase::Awake();
  isFade = false;
}

void House::CollectMaterials() {
  // Collects only once: a later pass could record a half-faded colour as the house's own.
  if (!painted_.empty()) return;
  gameObject()->ForEachInTree([this](engine::GameObject* g) {
    auto* r = g->GetComponent<engine::Renderer>();
    if (r && r->sharedMaterial()) {
      std::shared_ptr<engine::Material> m = r->material();
      painted_.push_back({m, m->color()});
    }
    return true;
  });
}

void House::FadeNow() {
  if (isFade) return;
  CollectMaterials();
  for (const Painted& p : painted_) {
    engine::DOColor(p.material, fadeColor, kFadeTime);
    // fadeColor has alpha 1, so the see-through alpha of about 0.11 comes from this separate
    // tween.
    engine::DOFade(p.material, kFadeAlpha, kFadeTime);
  }
  isFade = true;
}

void House::ResetFade() {
  if (!isFade) return;
  for (const Painted& p : painted_) {
    // Goes back to the colour recorded for each material, not to resetColor.
    engine::DOColor(p.material, p.own, kFadeTime);
    engine::DOFade(p.material, p.own.a, kFadeTime);
  }
  isFade = false;
}

MAW_COMPONENT_NAMED(House, "City.House") {
  c.Base<VictimBase>()
      .Field("id", &House::id)
      .Field("isFade", &House::isFade)
      .Field("fadeColor", &House::fadeColor)
      .Field("resetColor", &House::resetColor);
}

}  // namespace City

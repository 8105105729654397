/*
 * Works out the size an element wants along one axis by asking the enabled ILayoutElement
 * components on its object. Each query hands the getter for its axis to one shared template, which
 * picks the winning value; axis 0 is width and anything else is height.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class F>
float LayoutProperty(const RectTransform* rect, F property, float fallback) {
  if (!rect) return fallback;
  float value = fallback;
  int best = INT_MIN;
  for (Component* c : rect->gameObject()->components()) {
    auto* e = dynamic_cast<ILayoutElement*>(c);
    if (!e || !c->isActiveAndEnabled()) continue;
    int priority = e->layoutPriority();
    if (priority < best) continue;
    float v = property(*e);
    // Skipped before best is raised, so a lower priority can still answer: -1 at priority 2 and 40
    // at priority 1 give 40.
    if (v < 0.0f) continue;
    // A higher priority wins even with a smaller value: 80 at priority 0, then 30 at priority 1,
    // gives 30.
    if (priority > best) {
      value = v;
      best = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float mn = GetMinSize(rect, axis);
  float pref = axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                         : LayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
  return pref > mn ? pref : mn;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                   : LayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine

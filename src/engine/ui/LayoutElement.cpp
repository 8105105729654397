/*
 * Registers the settings of LayoutElement by name, each as a getter and setter pair, so that
 * access through the registry uses the same methods as code does.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

MAW_COMPONENT(LayoutElement) {
  // The size setters store what they are given, so a negative number written here is kept and
  // means no opinion.
  c.Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
      .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
      .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
      .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
      .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
      .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
      .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight)
      .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::SetLayoutPriority);
}

}  // namespace engine

/*
 * Runs layout for a subtree in four passes over one list of nodes, gathered in pre-order. Walking
 * the list backwards reaches children before their parents, so a parent's size calculation can use
 * theirs; walking it forwards sizes a parent before its children lay out inside it. Only active
 * objects whose cache entry has the layout flag are listed.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace engine {

namespace {
struct LayoutNode {
  std::vector<ILayoutElement*> elements;       // with calculation work (layout groups)
  std::vector<ILayoutController*> controllers;  // self controllers first
};

void Collect(GameObject* go, UiNodeCache& cache, std::vector<LayoutNode>& out) {
  if (!go->activeInHierarchy()) return;
  if (cache.Get(go).layout) {
    LayoutNode node;
    for (Component* c : go->components()) {
      auto* ctrl = dynamic_cast<ILayoutController*>(c);
      if (!ctrl || !c->isActiveAndEnabled()) continue;
      // Self controllers go in front, so an object settles its own size before a group on it uses
      // that size.
      if (dynamic_cast<ILayoutSelfController*>(ctrl))
        node.controllers.insert(node.controllers.begin(), ctrl);
      else
        node.controllers.push_back(ctrl);
      // Reached by controllers alone: a component that is just an ILayoutElement gets no
      // calculation call.
      if (auto* e = dynamic_cast<ILayoutElement*>(c)) node.elements.push_back(e);
    }
    if (!node.controllers.empty()) out.push_back(std::move(node));
  }
  // Recursion goes on below objects without layout, while an inactive object cuts off its whole
  // subtree.
  for (Transform* t : go->transform()->children()) Collect(t->gameObject(), cache, out);
}
}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform* root) {
  if (root) RebuildTree(root, UiSystem::Get().nodeCache());
}

void LayoutRebuilder::RebuildTree(RectTransform* root, UiNodeCache& cache) {
  if (!root) return;
  std::vector<LayoutNode> nodes;  // pre-order
  Collect(root->gameObject(), cache, nodes);
  if (nodes.empty()) return;
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    for (ILayoutElement* e : it->elements) e->CalculateLayoutInputHorizontal();
  for (LayoutNode& n : nodes)
    for (ILayoutController* c : n.controllers) c->SetLayoutHorizontal();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    for (ILayoutElement* e : it->elements) e->CalculateLayoutInputVertical();
  for (LayoutNode& n : nodes)
    for (ILayoutController* c : n.controllers) c->SetLayoutVertical();
}

}  // namespace engine

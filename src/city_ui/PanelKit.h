#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace City {
class PlayerBase;
}

namespace engine {
class Sprite;
class Template;
class Text;
}  // namespace engine

// Small pieces every City screen uses: number texts, child lookups by path, listeners bound to a screen's life,
// show/hide, the two kinds of page assets the screens load (item templates and pictures of the page "ui"), and
// the ends of a match and of a visit.
namespace City {

// The shortest decimal form without trailing zeros: 3 -> "3", 12.5 -> "12.5", 0.1f -> "0.1".
std::string NumText(float value);
std::string NumText(int value);

// The object at the path under root ("" is root itself), or null: with an error line naming the object and the
// path when it is required, since every path a screen asks for is part of its template.
engine::GameObject* ChildObject(const engine::Component& root, const std::string& path, bool required = true);
void MissingComponent(const engine::Component& root, const std::string& path);
// The component T of that object, or null (with an error line when required).
template <class T>
T* Child(const engine::Component& root, const std::string& path, bool required = true) {
  engine::GameObject* go = ChildObject(root, path, required);
  T* c = go ? go->GetComponent<T>() : nullptr;
  if (!c && go && required) MissingComponent(root, path);
  return c;
}

// A call of the member function that reaches the component only while it lives: listeners on controls and
// events may outlast the screen that wired them.
template <class T, class... Args>
std::function<void(Args...)> WhileAlive(T* self, void (T::*method)(Args...)) {
  engine::Ref<T> ref = self;
  return [ref, method](Args... args) {
    if (ref) (ref.get()->*method)(args...);
  };
}

// Null-safe SetActive.
inline void SetShown(engine::GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}
inline void SetShown(engine::Component* c, bool shown) {
  if (c) SetShown(c->gameObject(), shown);
}

// An item template of the page "ui" ("LevItem", "ClassicHoleItem", "SignInItem", "RankItem"): the page name
// and the asset-tree path "Item/<name>" under the City UI folder.
std::shared_ptr<engine::Template> UiItemTemplate(const std::string& name);
// A picture of the page "ui": the asset name and its asset-tree path under the City UI folder
// ("Lev0", "Img/WorldUI/Lev0").
std::shared_ptr<engine::Sprite> UiPicture(const std::string& name, const std::string& treePath);
// Every screen hidden, then the named one shown on the bottom layer (the way between the menu screens).
void ShowOnly(const char* uiName);
// The saved coins and diamonds in their counters (either may be null).
void ShowWallet(engine::Text* coinTxt, engine::Text* diamonTxt);
// The hole's name, as it shows in the player's language, in the colour of its label over the field (the text
// may be null).
void ShowHoleName(engine::Text* txt, const PlayerBase& hole);
// Every child of the transform destroyed (the rows a list template may carry).
void DestroyChildren(engine::Transform* t);
// A list filled anew: the rows already there destroyed, then `count` copies of the page item, each handed to
// init with its index. False when the list or the item is missing.
bool FillWithItems(engine::Transform* content, const std::string& item, int count,
                   const std::function<void(engine::GameObject*, int)>& init);
// The table row at the position, or null.
template <class Row>
const Row* RowAt(const std::vector<std::shared_ptr<const Row>>& rows, int index) {
  return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)].get() : nullptr;
}

// The match over: it stops running (Common.isGame), "GameOver" fires, every screen is hidden and the final
// ranking is shown.
void EndMatch();

// The end of a City visit: every tween stopped, every screen hidden, the music and sounds stopped, the match
// cleared ("ClearLevel") and the classic scene loaded.
void LeaveCity();

}  // namespace City

/*
 * Shared helpers that the City screens call for texts, lookups, lists and screen changes, working
 * over the UI, resource, event and save singletons. Lookups and asset requests log a miss and hand
 * back null, so callers test the result before using it. List filling builds on the item lookup
 * and on clearing the old rows. The functions that change screens hide everything first and show
 * the next screen after that, since the opposite order would hide the new one too.
 */
#include "city_ui/PanelKit.h"

#include <charconv>
#include <vector>

#include "city/hole/PlayerBase.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_ui/CityLabels.h"
#include "city_foundation/EventName.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/PathData.h"
#include "city_foundation/ResourceMgr.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/core/Log.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace City {

std::string NumText(float value) {
  char buf[64];
  // With no precision given, to_chars writes the shortest digits that read back as the same float.
  // The fixed format keeps large values out of exponent form, and the longest float written that
  // way still fits in 64 characters.
  auto r = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  std::string s(buf, r.ptr);
  // Negative zero is printed with its sign, so -0.0f would otherwise show as "-0".
  return s == "-0" ? "0" : s;
}

std::string NumText(int value) { return std::to_string(value); }

engine::GameObject* ChildObject(const engine::Component& root, const std::string& path, bool required) {
  engine::Transform* t = path.empty() ? root.transform() : root.transform()->Find(path);
  if (!t) {
    if (required) engine::Debug::LogError(root.gameObject()->name() + " has no element " + path);
    return nullptr;
  }
  return t->gameObject();
}

void MissingComponent(const engine::Component& root, const std::string& path) {
  engine::Debug::LogError(root.gameObject()->name() + ": " + path + " lacks the component it needs");
}

std::shared_ptr<engine::Template> UiItemTemplate(const std::string& name) {
  auto t = ResourceMgr::Inst().Request<engine::Template>("ui", name, AssetPathData::UIPath, "Item/" + name);
  if (!t) engine::Debug::LogError("The page \"ui\" has no item template " + name);
  return t;
}

std::shared_ptr<engine::Sprite> UiPicture(const std::string& name, const std::string& treePath) {
  auto s = ResourceMgr::Inst().Request<engine::Sprite>("ui", name, AssetPathData::UIPath, treePath);
  if (!s) engine::Debug::LogWarning("The page \"ui\" has no picture " + name);
  return s;
}

void ShowOnly(const char* uiName) {
  UIMgr::Inst().HideAllUI();
  UIMgr::Inst().ShowUI(uiName, UI_Layer::Bot);
}

void ShowWallet(engine::Text* coinTxt, engine::Text* diamonTxt) {
  const SaveData& save = GameDataMgr::Inst().SaveData;
  if (coinTxt) coinTxt->SetText(NumText(save.coin));
  if (diamonTxt) diamonTxt->SetText(NumText(save.diamond));
}

void ShowHoleName(engine::Text* txt, const PlayerBase& hole) {
  if (!txt) return;
  txt->SetText(CityLabels::Inst().DisplayName(hole.Name()));
  // A hole without a label leaves the text in the colour it already has.
  if (engine::Text* label = hole.NameTxt()) txt->SetColor(label->color());
}

void DestroyChildren(engine::Transform* t) {
  if (!t) return;
  // The loop runs over its own list, so it stays valid even if destroying a child alters the
  // transform's list.
  std::vector<engine::Transform*> kids = t->children();
  for (engine::Transform* k : kids) engine::Object::Destroy(k->gameObject());
}

bool FillWithItems(engine::Transform* content, const std::string& item, int count,
                   const std::function<void(engine::GameObject*, int)>& init) {
  // Old rows go before the template is checked: a missing template leaves an empty list and
  // returns false, while a count of 0 leaves an empty list and returns true.
  DestroyChildren(content);
  auto tmpl = UiItemTemplate(item);
  if (!tmpl || !content) return false;
  for (int i = 0; i < count; ++i) init(engine::Object::Instantiate(tmpl, content), i);
  return true;
}

void EndMatch() {
  // Cleared before the event fires, so a listener that reads isGame already sees the match as
  // stopped.
  Common::Inst().isGame = false;
  EventCenter::Inst().EventTrigger(EventName::GameOver);
  UIMgr::Inst().HideAllUI();
  UIMgr::Inst().ShowUI(UIName::LevelRankingUI, UI_Layer::Bot);
}

void LeaveCity() {
  // Tweens stop first, so none is still changing an object while the screens are hidden and the
  // level is cleared.
  engine::Tweens::KillAll();
  UIMgr::Inst().HideAllUI();
  MusicMgr::Inst().StopAllMusic();
  EventCenter::Inst().EventTrigger(EventName::ClearLevel);
  engine::SceneManager::LoadScene("sceneMain");
}

}  // namespace City

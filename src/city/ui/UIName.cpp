/*
 * Maps panel names to their usual layers and converts layers to text and back.
 */
#include "city/ui/UIName.h"

#include <map>

namespace City {

std::optional<UI_Layer> UIName::DefaultLayer(const std::string& name) {
  // Built once, on the first call. A new panel name needs an entry here as well, or it has no
  // default layer; NameTxt is absent because it is a label.
  static const std::map<std::string, UI_Layer> layers = {
      {MainUI, UI_Layer::Bot},      {TabUI, UI_Layer::Bot},         {WorldUI, UI_Layer::Bot},
      {GamingUI, UI_Layer::Mid},    {GuideUI, UI_Layer::Top},       {JoystickUI, UI_Layer::Bot},
      {GameLoseUI, UI_Layer::Bot},  {LevelRankingUI, UI_Layer::Bot}, {CoinUI, UI_Layer::Bot},
      {HoleUI, UI_Layer::Bot},      {SignInUI, UI_Layer::Bot},      {SetUI, UI_Layer::Mid},
      {TipUI, UI_Layer::System},    {GameLoadingUI, UI_Layer::Bot}, {LoadingUI, UI_Layer::Bot},
      {GameMainUI, UI_Layer::Bot},  {TestSizeUI, UI_Layer::Top},    {StickerUI, UI_Layer::Bot},
      {PowerUI, UI_Layer::Bot}};
  auto it = layers.find(name);
  if (it == layers.end()) return std::nullopt;
  return it->second;
}

std::optional<UI_Layer> UIName::ParseLayer(const std::string& text) {
  // Comparing with LayerName keeps both directions in step. The match is exact, so "mid" gives
  // none. A new layer must be added to this list too.
  for (UI_Layer l : {UI_Layer::Bot, UI_Layer::Mid, UI_Layer::Top, UI_Layer::System})
    if (text == LayerName(l)) return l;
  return std::nullopt;
}

const char* UIName::LayerName(UI_Layer layer) {
  switch (layer) {
    case UI_Layer::Mid:
      return "Mid";
    case UI_Layer::Top:
      return "Top";
    case UI_Layer::System:
      return "System";
    case UI_Layer::Bot:
      break;
  }
  // Values outside the enumeration also read "Bot", the same fallback UIMgr uses when it picks a
  // parent.
  return "Bot";
}

}  // namespace City

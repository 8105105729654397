#pragma once
#include <optional>
#include <string>

#include "city/ui/UI_Layer.h"

namespace City {

// The City panel names: each equals the name of its template "Gulpvale/UI/<name>".
struct UIName {
  static constexpr const char* MainUI = "MainUI";
  static constexpr const char* TabUI = "TabUI";
  static constexpr const char* WorldUI = "WorldUI";
  static constexpr const char* GamingUI = "GamingUI";
  static constexpr const char* GuideUI = "GuideUI";
  static constexpr const char* JoystickUI = "JoystickUI";
  static constexpr const char* GameLoseUI = "GameLoseUI";
  static constexpr const char* LevelRankingUI = "LevelRankingUI";
  static constexpr const char* CoinUI = "CoinUI";
  static constexpr const char* HoleUI = "HoleUI";
  static constexpr const char* SignInUI = "SignInUI";
  static constexpr const char* SetUI = "SetUI";
  static constexpr const char* TipUI = "TipUI";
  static constexpr const char* GameLoadingUI = "GameLoadingUI";
  static constexpr const char* LoadingUI = "LoadingUI";
  static constexpr const char* GameMainUI = "GameMainUI";
  static constexpr const char* TestSizeUI = "TestSizeUI";
  static constexpr const char* StickerUI = "StickerUI";
  static constexpr const char* PowerUI = "PowerUI";
  // A label name, not a panel.
  static constexpr const char* NameTxt = "NameTxt";

  // The layer the game shows a panel on (for panels opened from outside, such as maw --open-panel); none for
  // a name that is not a panel.
  static std::optional<UI_Layer> DefaultLayer(const std::string& name);
  // "Bot", "Mid", "Top", "System" (none for other texts) and back.
  static std::optional<UI_Layer> ParseLayer(const std::string& text);
  static const char* LayerName(UI_Layer layer);
};

}  // namespace City

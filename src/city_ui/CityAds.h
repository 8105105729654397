#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Component;
}

// What the City screens ask of the ads layer, through the ads port only.
namespace City::CityAds {

// Banner and interstitial placements of the screens.
constexpr int kMain = 7;
constexpr int kSignIn = 8;
constexpr int kStore = 9;
constexpr int kLevels = 10;
constexpr int kGaming = 11;
constexpr int kRanking = 12;

// A screen shown: the banner at the placement, and the interstitial there when the configuration key is true
// (no key: no interstitial).
void ShowScreenAds(int placement, const char* interstitialKey = nullptr);
// Native template ads by location (each as a parameter of that location without time refresh).
void ShowTemplateAds(std::initializer_list<int> locations);
void HideTemplateAds(std::initializer_list<int> locations);

// A rewarded video whose answers reach the screen only while it lives: a late answer, after the screen is gone,
// touches nothing.
void RequestVideo(const engine::Ref<engine::Component>& owner, std::function<void()> onSuccess,
                  std::function<void(const std::string&)> onFail);

}  // namespace City::CityAds

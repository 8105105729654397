#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/NimbAdManager.h"
#include "ads/NimbTool.h"
#include "ads/NimbToolWechat.h"
#include "ads/NimbUtils.h"
#include "ads/PlatUtils.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Template.h"
#include "platform/HostCalls.h"
#include "platform/HostScript.h"
#include "platform/Hosts.h"
#include "platform/PlayerPrefs.h"
#include "platform/SimAndroidBridge.h"
#include "platform/SimWechatHost.h"
#include "platform/UtcClock.h"
#include "platform/WebRequest.h"
#include "support/TestWorld.h"

namespace maw::test {

enum class Variant { Debug, Wechat, Android };

// A world for the ads layer: a fresh layer, a known UTC start, preferences in the world's folder, the simulated
// hosts (scriptable), host calls and the layer's log lines captured.
class AdsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    world_.reset();
    Clean();
  }

  // A world on the given variant, frames of frameTime seconds.
  void MakeWorld(Variant v, double frameTime = 0.1, int width = 1080, int height = 1920) {
    world_.reset();
    Clean();
    TestWorld::Options o;
    o.frameTime = frameTime;
    o.config.platform = v == Variant::Android ? engine::RuntimePlatform::Android
                        : v == Variant::Wechat ? engine::RuntimePlatform::WeChatMiniGame
                                               : engine::RuntimePlatform::Desktop;
    o.config.screenWidth = width;
    o.config.screenHeight = height;
    world_ = std::make_unique<TestWorld>(o);
    nimb::PlatUtils::isWechat = v == Variant::Wechat;
    platform::PlayerPrefs::Open(world_->dataDir());
    platform::SetUtcClockStart(1700000000000);
    platform::HostCalls::SetSink([this](const nlohmann::json& line) { hostCalls.push_back(line); });
    InstallHosts();
  }

  void InstallHosts() {
    platform::Hosts::InstallWechat(std::make_shared<platform::SimWechatHost>(script.wechat));
    platform::Hosts::InstallAndroid(std::make_shared<platform::SimAndroidBridge>(script.android, androidConfig.dump()));
  }

  // The entry object from its template (all five view templates set); its Awake starts the layer.
  engine::GameObject* StartLayer() {
    auto t = engine::Resources::Load<engine::Template>("Nimb/Prefabs/NimbUtils");
    return engine::Object::Instantiate(t);
  }

  // The Android variant with the layer's log kept on: the host's configuration is the base one with `config`'s
  // keys over it.
  void StartAndroid(const nlohmann::json& config, double frameTime = 0.1) {
    androidConfig = {{"app_id", "a1"}, {"version", "1.0"}, {"channel", "c1"}, {"show_log_to_console", true}};
    for (auto& [k, v] : config.items()) androidConfig[k] = v;
    hostCalls.clear();
    MakeWorld(Variant::Android, frameTime);
    StartLayer();
  }

  // Replaces the tool's configuration and reloads the placement table (as a new server answer would).
  void UseConfig(const nlohmann::json& config) {
    nimb::NimbUtils::nimbTool->config = config;
    nimb::NimbUtils::adManager->initAdConfig();
  }

  // A "Canvas" root of the reference size.
  engine::GameObject* MakeCanvas(float w = 1080, float h = 1920) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", true);
    engine::RectTransform::Of(canvas->transform())->SetSizeDelta({w, h});
    return canvas;
  }

  // The layer's lines (without the prefix) in order.
  std::vector<std::string> LayerLines() const {
    std::vector<std::string> out;
    for (const auto& l : world_->logs().lines())
      if (l.text.rfind("[NimbCommon]:", 0) == 0) out.push_back(l.text.substr(13));
    return out;
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : LayerLines())
      if (l == line) return true;
    return false;
  }
  int CountLogged(const std::string& line) const {
    int n = 0;
    for (const auto& l : LayerLines()) n += l == line;
    return n;
  }
  // Host calls by method name, with their arguments.
  std::vector<nlohmann::json> Calls(const std::string& method) const {
    std::vector<nlohmann::json> out;
    for (const auto& c : hostCalls)
      if (c["method"] == method) out.push_back(c["args"]);
    return out;
  }

  // The mini-game variant's server: nothing listens there (port 1 refuses at once).
  static void NoServer() {
    nimb::NimbToolWechat::serverBase = "http://127.0.0.1:1/";
    platform::Web::SetTimeouts({0.5, 0.5});
  }

  TestWorld& world() { return *world_; }

  platform::HostScript script;
  nlohmann::json androidConfig = nlohmann::json{{"app_id", "a1"}, {"version", "1.0"}, {"channel", "c1"}};
  std::vector<nlohmann::json> hostCalls;

 private:
  static void Clean() {
    nimb::NimbUtils::ResetLayer();
    nimb::PlatUtils::isWechat = false;
    platform::HostCalls::SetSink(nullptr);
    platform::PlayerPrefs::Close();
    platform::ResetUtcClock();
    platform::Web::Install(nullptr);
    platform::Web::SetTimeouts({});
    nimb::NimbToolWechat::serverBase = nimb::NimbToolWechat::DefaultServerBase();
    platform::Hosts::InstallWechat(nullptr);
    platform::Hosts::InstallAndroid(nullptr);
  }
  std::unique_ptr<TestWorld> world_;
};

}  // namespace maw::test

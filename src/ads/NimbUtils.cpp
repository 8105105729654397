/*
 * Starts the ad layer, picks its platform tool and serves configuration, log lines, widgets and
 * requests through statics. The init method loads the local JSON section, creates the ad manager
 * and the tool, queues the ad configuration step and then starts the tool; emitServerInit marks
 * the layer ready and runs what was queued. The typed getters go through the tool, so they give
 * their defaults until init has created it. Widgets sit in slots that hold one object at a time,
 * and ResetLayer clears the shared state when a new run starts in the same process.
 */
#include "ads/NimbUtils.h"

#include "ads/ConfigValue.h"
#include "ads/NimbAdAgentNativeAndroid.h"
#include "ads/NimbAdManager.h"
#include "ads/NimbGameAnalytics.h"
#include "ads/NimbTimer.h"
#include "ads/NimbTool.h"
#include "ads/NimbToolDebug.h"
#include "ads/NimbToolNativeAndroid.h"
#include "ads/NimbToolWechat.h"
#include "ads/PlatUtils.h"
#include "ads/TextForm.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Font.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AndroidBridge.h"
#include "platform/Hosts.h"
#include "platform/UtcClock.h"

namespace nimb {

using nlohmann::json;

engine::Ref<NimbUtils> NimbUtils::instance;
std::unique_ptr<NimbAdManager> NimbUtils::adManager;
std::unique_ptr<NimbTool> NimbUtils::nimbTool;
bool NimbUtils::show_log_to_console = false;
std::shared_ptr<platform::AndroidJavaClass> NimbUtils::androidJavaClass;
int64_t NimbUtils::luanch_time = 0;
bool NimbUtils::commonIsInit = false;
engine::Ref<engine::GameObject> NimbUtils::_moreGamesWidget, NimbUtils::_privacyWidget;
std::vector<std::function<void()>> NimbUtils::serverInitEvents;

namespace {
bool g_started = false;  // an entry has started the layer in this process
}

// Puts the layer's statics back to their starting values, so that init builds the manager and the
// tool anew. PlatUtils::isWechat keeps its value, because createTool reads it later in the same
// init.
void NimbUtils::ResetLayer() {
  NimbTimer::Reset();
  adManager.reset();
  nimbTool.reset();
  instance.reset();
  show_log_to_console = false;
  androidJavaClass.reset();
  luanch_time = 0;
  commonIsInit = false;
  _moreGamesWidget.reset();
  _privacyWidget.reset();
  serverInitEvents.clear();
  PlatUtils::native_channel.clear();
  NimbGameAnalytics::Reset();
  ResetAndroidAgentBridge();
  g_started = false;
}

const char* NimbUtils::variant() { return PlatUtils::variantName(); }

int64_t NimbUtils::ConvertDateTimeToLong() { return platform::UtcNowMillis(); }

void NimbUtils::Awake() { init(); }

void NimbUtils::init() {
  const int64_t now = ConvertDateTimeToLong();
  // The entry of an earlier run went with its engine: this run starts the layer afresh.
  if (!instance && g_started) ResetLayer();
  luanch_time = now;
  if (instance) return;
  showLog("Nimb广告组件， 版本：" + version + " init");
  instance = this;
  g_started = true;
  // createTool logs this configuration on the mini-game host and the tool's init takes it, so it
  // is loaded before both.
  configJsonData = loadConfig();
  adManager = std::make_unique<NimbAdManager>();
  createTool();
  // Registered ahead of the tool's init, so an emitServerInit during that call finds the action
  // queued. Inside it the log switch is read before the ad configuration starts, as commonIsInit
  // is true by then and showLog outside the debug variant depends on the switch.
  registerServerInitEvent([] {
    showLog("组件配置初始化完成，执行广告配置初始化！");
    show_log_to_console = getConfigBooleanValue("show_log_to_console", false);
    if (adManager) adManager->initAdConfig();
  });
  nimbTool->init(configJsonData);
  engine::Object::DontDestroyOnLoad(gameObject());
}

void NimbUtils::createTool() {
  if (PlatUtils::isAndroid()) {
    showLog("当前平台为：Android");
    nimbTool = std::make_unique<NimbToolNativeAndroid>();
    androidJavaClass = FindBridgeClass();
    // The host answers videos by a message to this object's rewardVideoAdCallBack.
    platform::Hosts::android().SetMessageReceiver(
        [](const std::string&, const std::string& method, const std::string& text) {
          // The entry is looked up when the message arrives, so a message that comes after it has
          // gone is dropped.
          if (method == "rewardVideoAdCallBack" && instance) instance->rewardVideoAdCallBack(text);
        });
  } else if (PlatUtils::isWechat) {
    showLog("当前平台为：微信小游戏");
    nimbTool = std::make_unique<NimbToolWechat>();
    showLog("本地配置文件：" + configJsonData.dump());
  } else {
    showLog("当前平台为：编辑器");
    nimbTool = std::make_unique<NimbToolDebug>();
  }
}

std::shared_ptr<platform::AndroidJavaClass> NimbUtils::FindBridgeClass() {
  try {
    // An exception from the lookup becomes null here, so createTool goes on and androidJavaClass
    // can be null even on Android.
    return platform::AndroidJavaClass::Find(NimbConstant::JniClassName);
  } catch (const std::exception& e) {
    showLog(std::string("erro JNI类没有找到！ #msg=") + e.what());
    return nullptr;
  }
}

json NimbUtils::loadConfig() {
  auto text = engine::Resources::Load<engine::TextAsset>("NimbConfig/configs");
  // The false makes the parser return a discarded value instead of throwing on bad JSON; that
  // value, like the null of a missing asset, fails the is_object test below.
  json all = text ? json::parse(text->text(), nullptr, false) : json();
  if (!all.is_object()) {
    showLog("erro 本地配置文件NimbConfig/configs读取失败！");
    return json::object();
  }
  // Android reads the "test" section too. A missing section gives an empty object with no log
  // line.
  const char* section = PlatUtils::isWechat ? "wechat" : "test";
  return all.contains(section) && all[section].is_object() ? all[section] : json::object();
}

namespace {
// The configured value of a key, or none after the layer's log line.
std::optional<json> Lookup(const std::string& key) {
  if (!NimbUtils::nimbTool) {
    NimbUtils::showLog("组件未初始化！");
    return std::nullopt;
  }
  std::optional<json> v = NimbUtils::nimbTool->getConfig(key);
  if (!v) NimbUtils::showLog("配置中没有" + key + "参数！");
  return v;
}

template <class T, class Parse>
T Typed(const std::string& key, T defaultValue, Parse parse) {
  // The value is turned into text before parsing, so a JSON number 5 and a JSON string "5" both
  // reach the parser as 5. A missing key, or a text the parser refuses, gives the default.
  std::optional<json> v = Lookup(key);
  if (!v) return defaultValue;
  std::string text = ValueText(*v);
  if (auto converted = parse(text)) return *converted;
  NimbUtils::showLog("erro 配置参数" + key + "的值无法转换：" + text + "，使用默认值！");
  return defaultValue;
}
}  // namespace

std::string NimbUtils::getConfigStrValue(const std::string& key, const std::string& defaultValue) {
  std::optional<json> v = Lookup(key);
  // A key that is present wins over the default even when its value is null, which gives an empty
  // text.
  return v ? ValueText(*v) : defaultValue;
}
int NimbUtils::getConfigIntValue(const std::string& key, int defaultValue) {
  return Typed(key, defaultValue, ParseConfigInt);
}
float NimbUtils::getConfigFloatValue(const std::string& key, float defaultValue) {
  return Typed(key, defaultValue, ParseConfigFloat);
}
bool NimbUtils::getConfigBooleanValue(const std::string& key, bool defaultValue) {
  return Typed(key, defaultValue, ParseConfigBool);
}
// A missing key gives a JSON null, not an empty array, and the value's type is not checked.
json NimbUtils::getConfigJsonArryValue(const std::string& key) { return Lookup(key).value_or(json()); }

void NimbUtils::registerServerInitEvent(std::function<void()> action) {
  if (commonIsInit) {
    action();
  } else {
    serverInitEvents.push_back(std::move(action));
  }
}

void NimbUtils::emitServerInit() {
  showLog("组件初始化成功！");
  // Set before the queue runs, so an action that registers another has it run at once.
  commonIsInit = true;
  std::vector<std::function<void()>> queue;
  // Taking the queue out first keeps the loop on a vector that no action can change, and a second
  // emit does not run these actions again.
  queue.swap(serverInitEvents);
  for (auto& action : queue) action();
}

bool NimbUtils::checkCommonIsInit() {
  if (!commonIsInit) showLog("组件未初始化成功！");
  return commonIsInit;
}

std::string NimbUtils::shownAnswer(const std::string& text) {
  if (text.size() <= kShownAnswerBytes) return text;
  // The text is longer than the limit, so index 300 exists. If a three-byte character fills bytes
  // 299 to 301, the cut moves from 300 back to 299 and the character is left out whole.
  size_t cut = kShownAnswerBytes;
  // Back to the start of a UTF-8 character (continuation bytes are 10xxxxxx).
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

void NimbUtils::showLog(const std::string& message) {
  // Until commonIsInit is set everything is logged, so start-up problems show in each variant;
  // afterwards only the debug variant or show_log_to_console lets lines through.
  if (PlatUtils::isDebug() || !commonIsInit || show_log_to_console) engine::Debug::Log("[NimbCommon]:" + message);
}

void NimbUtils::showMsg(const std::string& msg) {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) {
    showLog("erro 场景中没有Canvas节点，无法显示提示：" + msg);
    return;
  }
  const float w = static_cast<float>(engine::Screen::width());
  const bool landscape = engine::Screen::width() > engine::Screen::height();
  engine::GameObject* panel = engine::GameObject::Create("NimbMsg", true);
  panel->transform()->SetParent(canvas->transform(), false);
  auto* rect = engine::RectTransform::Of(panel->transform());
  rect->SetSizeDelta({landscape ? w * 0.7f : w, 80});
  rect->SetLocalPosition({0, 0, 0});
  panel->AddComponent<engine::Image>()->SetColor(engine::Color::black());
  engine::GameObject* label = engine::GameObject::Create("Text", true);
  label->transform()->SetParent(panel->transform(), false);
  engine::RectTransform::Of(label->transform())->SetSizeDelta({w, 60});
  auto* text = label->AddComponent<engine::Text>();
  if (auto font = engine::Resources::Load<engine::Font>("Fonts/SIMHEI")) text->SetFont(font);
  text->SetFontSize(45);
  text->SetColor(engine::Color::white());
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetText(msg);
  engine::Ref<engine::GameObject> shown = panel;
  // Gone already (its scene went) means nothing to remove.
  NimbTimer::SetTimeout(3, [shown] {
    if (shown) engine::Object::Destroy(shown.get());
  });
}

engine::Transform* NimbUtils::ResolveParent(NimbAdParame& adParame) {
  if (!adParame.parent) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    // The parent found is written back to the parameter, so a setNodeTransform that follows finds
    // it there and does not search again.
    adParame.parent = canvas ? canvas->transform() : nullptr;
  }
  if (!adParame.parent) showLog("erro , 场景中没有Canvas节点！");
  return adParame.parent.get();
}

// Turns edge distances into an offset from the parent's centre. A negative distance means unset,
// top wins over bottom and left over right, and an axis with neither stays at 0. For a 200 by 100
// node at scale 0.5 in a 1080 by 1920 parent, top 20 gives y = 960 - 25 - 20 = 915 and left 10
// gives x = 10 + 50 - 540 = -480.
bool NimbUtils::setNodeTransform(engine::GameObject* node, NimbAdParame& adParame) {
  engine::Transform* parent = ResolveParent(adParame);
  if (!parent || !node) return false;
  node->transform()->SetParent(parent, false);
  auto* rect = engine::RectTransform::Of(node->transform());
  auto* parentRect = engine::RectTransform::Of(parent);
  const float W = rect ? rect->rect().width : 0, H = rect ? rect->rect().height : 0;
  const float PW = parentRect ? parentRect->rect().width : 0, PH = parentRect ? parentRect->rect().height : 0;
  const float s = adParame.scale;
  float y = 0, x = 0;
  if (adParame.top >= 0) {
    y = PH / 2 - H * s / 2 - adParame.top;
  } else if (adParame.bottom >= 0) {
    y = -(PH / 2 - H * s / 2 - adParame.bottom);
  }
  if (adParame.left >= 0) {
    x = adParame.left + W * s / 2 - PW / 2;
  } else if (adParame.right >= 0) {
    x = PW / 2 - W * s / 2 - adParame.right;
  }
  node->transform()->SetLocalScale({s, s, s});
  node->transform()->SetLocalPosition({x, y, 0});
  return true;
}

void NimbUtils::ShowWidget(const std::string& logLine, const NimbAdParame* adParame, bool (*allowed)(),
                           const std::shared_ptr<engine::Template>& prefab, const char* missingLog,
                           engine::Ref<engine::GameObject>& slot) {
  showLog(logLine + (adParame ? adParame->ToString() : "null"));
  if (!adParame) {
    showLog("erro , 传入节点的参数异常");
    return;
  }
  // Permission, template and parent are all settled before the slot is touched, so a refused call
  // leaves a widget already shown in place.
  if (!allowed()) return;
  if (!prefab) {
    showLog(missingLog);
    return;
  }
  // A copy, because ResolveParent writes the parent into it and the caller's parameter is const.
  NimbAdParame layout = *adParame;
  engine::Transform* parent = ResolveParent(layout);
  if (!parent) return;
  setNodeTransform(ReplaceInSlot(slot, prefab, parent), layout);
}

engine::GameObject* NimbUtils::ReplaceInSlot(engine::Ref<engine::GameObject>& slot,
                                             const std::shared_ptr<engine::Template>& prefab, engine::Transform* parent) {
  if (slot) engine::Object::Destroy(slot.get());
  engine::GameObject* made = engine::Object::Instantiate(prefab, parent);
  slot = made;
  return made;
}

void NimbUtils::ClearSlot(engine::Ref<engine::GameObject>& slot) {
  if (slot) engine::Object::Destroy(slot.get());
  slot.reset();
}

bool NimbUtils::isShowPrivacyWidget() {
  if (!checkCommonIsInit()) return false;
  bool on = getConfigBooleanValue("is_privacy", false);
  if (!on) showLog("warn:用户协议挂件组件不显示！");
  return on;
}

bool NimbUtils::isShowMoreGamesWidget() {
  if (!checkCommonIsInit()) return false;
  bool on = getConfigBooleanValue("is_more_game", false);
  if (!on) showLog("warn:更多游戏挂件组件不显示！");
  return on;
}

void NimbUtils::showPrivacyWidget(const NimbAdParame* adParame) {
  ShowWidget("ShowPrivacyWidget #adParame=", adParame, &isShowPrivacyWidget,
             instance ? instance->privacyWidgetPrefabs : nullptr, "erro , 隐私协议挂件预制体不存在！", _privacyWidget);
}

void NimbUtils::showMoreGamesWidget(const NimbAdParame* adParame) {
  ShowWidget("showMoreGamesWidget #adParame=", adParame, &isShowMoreGamesWidget,
             instance ? instance->moreGamesWidgetPrefabs : nullptr, "erro , 更多游戏挂件预制体不存在！",
             _moreGamesWidget);
}

void NimbUtils::hideMoreGamesWidget() {
  showLog("warn:隐藏更多游戏挂件！");
  ClearSlot(_moreGamesWidget);
}

void NimbUtils::hidePrivacyWidget() {
  showLog("warn:隐藏隐私协议挂件！");
  ClearSlot(_privacyWidget);
}

void NimbUtils::rewardVideoAdCallBack(const std::string& result) {
  showLog("rewardVideoAdCallBack result：" + shownAnswer(result));
  // The manager gets the whole result; only the log line is shortened. After ResetLayer there is
  // no manager and the result is dropped.
  if (adManager) adManager->rewardVideoAdCallBack(result);
}

void NimbUtils::vibrate(VibrateType vibrateType) {
  if (nimbTool) nimbTool->vibrate(vibrateType);
}

void NimbUtils::exitGame() {
  if (nimbTool) nimbTool->exitGame();
}

void NimbUtils::sendGetRequest(const std::string& url, HttpRequestCallBack callBack, const std::string& shownUrl) {
  if (!instance) {
    showLog("组件未初始化！");
    // The failure is told before this call returns, so the caller's onFail must be ready to run at
    // that point.
    if (callBack.onFail) callBack.onFail("the layer has no entry component");
    return;
  }
  instance->StartCoroutine(NimbHttpRequest::GetRequest(url, std::move(callBack), shownUrl));
}

namespace {
nlohmann::json VariantField(const NimbUtils&) { return NimbUtils::variant(); }
bool InitField(const NimbUtils&) { return NimbUtils::commonIsInit; }
// The setter for commonIsInit and variant below: a write is accepted and dropped, so both are
// read-only through the registration.
template <class V>
void Ignore(NimbUtils&, const V&) {}
}  // namespace

MAW_COMPONENT(NimbUtils) {
  c.Field("version", &NimbUtils::version)
      .Field("moreGamesWidgetPrefabs", &NimbUtils::moreGamesWidgetPrefabs)
      .Field("privacyWidgetPrefabs", &NimbUtils::privacyWidgetPrefabs)
      .Field("nativeBannerAdPrefabs", &NimbUtils::nativeBannerAdPrefabs)
      .Field("nativeIntersitialAdPrefabs", &NimbUtils::nativeIntersitialAdPrefabs)
      .Field("nativeIconAdPrefabs", &NimbUtils::nativeIconAdPrefabs)
      .Property("commonIsInit", &InitField, &Ignore<bool>)
      .Property("variant", &VariantField, &Ignore<nlohmann::json>);
}

}  // namespace nimb

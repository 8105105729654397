/*
 * Answers queries about platform, language, paths and screen size from the current engine's
 * configuration, and translates platforms and languages between text and enum values. Frame rate,
 * focus and the quit request are read from the engine object itself; Quit only raises a flag
 * there. Apart from the installed frame reader no state is kept here, so most calls need a current
 * engine.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"

namespace engine {

namespace {
Engine& E() { return Engine::current(); }

std::string Lower(std::string s) {
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF. With the underscore replaced, "zh_CN" and "zh-cn" compare equal.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  std::replace(s.begin(), s.end(), '_', '-');
  return s;
}
}  // namespace

RuntimePlatform Application::platform() { return E().config().platform; }
// Desktop alone counts as the editor, and isMobilePlatform is its exact opposite, so the WeChat
// mini game is reported as mobile.
bool Application::isEditor() { return E().config().platform == RuntimePlatform::Desktop; }
bool Application::isMobilePlatform() { return E().config().platform != RuntimePlatform::Desktop; }
SystemLanguage Application::systemLanguage() { return E().config().language; }
const std::string& Application::persistentDataPath() { return E().config().dataDir; }
const std::string& Application::streamingAssetsPath() { return E().config().streamingAssetsDir; }
const std::string& Application::dataPath() { return E().config().assetsDir; }
int Application::targetFrameRate() { return E().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { E().targetFrameRate = fps; }
bool Application::isFocused() { return E().focused; }
void Application::Quit() { E().quitRequested = true; }
bool Application::quitRequested() { return E().quitRequested; }

bool Application::ParsePlatform(const std::string& text, RuntimePlatform& out) {
  std::string t = Lower(text);
  if (t == "debug" || t == "desktop") {
    out = RuntimePlatform::Desktop;
  } else if (t == "wechat" || t == "minigame") {
    out = RuntimePlatform::WeChatMiniGame;
  } else if (t == "android") {
    out = RuntimePlatform::Android;
  } else {
    // An unknown name leaves out unchanged, so a caller can preset a default.
    return false;
  }
  return true;
}

const char* Application::PlatformName(RuntimePlatform p) {
  switch (p) {
    // The names returned here are ones ParsePlatform accepts, so a platform survives the round
    // trip through text.
    case RuntimePlatform::Desktop: return "debug";
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::WeChatMiniGame: return "wechat";
  }
  return "?";
}

SystemLanguage Application::ParseLanguage(const std::string& code) {
  std::string c = Lower(code);
  size_t dot = c.find('.');  // "zh_CN.UTF-8"
  // Cuts off the encoding: "zh_CN.UTF-8" is "zh-cn.utf-8" after Lower and "zh-cn" here, which
  // gives ChineseSimplified.
  if (dot != std::string::npos) c = c.substr(0, dot);
  // The prefix test also accepts longer tags such as "zh-hant-tw". Chinese is settled before the
  // general language split, because its region or script decides the result; a "zh" tag with any
  // other suffix ends as Unknown.
  if (c == "zh-tw" || c == "zh-hk" || c == "zh-mo" || c == "zh-hant" || c.rfind("zh-hant", 0) == 0)
    return SystemLanguage::ChineseTraditional;
  if (c == "zh-cn" || c == "zh-sg" || c == "zh-hans" || c.rfind("zh-hans", 0) == 0)
    return SystemLanguage::ChineseSimplified;
  if (c == "zh") return SystemLanguage::Chinese;
  // Without a hyphen find returns npos and substr keeps the whole string, so "en" and "en-us" both
  // give "en".
  std::string lang = c.substr(0, c.find('-'));
  // "C" and "POSIX" are the names of the default locale and count as English.
  if (lang == "en" || c == "c" || c == "posix") return SystemLanguage::English;
  if (lang == "ja") return SystemLanguage::Japanese;
  if (lang == "ko") return SystemLanguage::Korean;
  if (lang == "fr") return SystemLanguage::French;
  if (lang == "de") return SystemLanguage::German;
  if (lang == "es") return SystemLanguage::Spanish;
  if (lang == "ru") return SystemLanguage::Russian;
  return SystemLanguage::Unknown;
}

const char* Application::LanguageName(SystemLanguage l) {
  switch (l) {
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Unknown: return "Unknown";
  }
  return "Unknown";
}

namespace {
Screen::FrameReader& Reader() {
  // A local static is built on first use, so a reader can be installed at any point, even during
  // static initialization.
  static Screen::FrameReader reader;
  return reader;
}
}  // namespace

bool Screen::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
  // Without an installed reader the result is false and the output arguments stay untouched.
  return Reader() && Reader()(width, height, rgba);
}
void Screen::SetFrameReader(FrameReader reader) { Reader() = std::move(reader); }

int Screen::width() { return E().config().screenWidth; }
int Screen::height() { return E().config().screenHeight; }
float Screen::dpi() { return 160.0f; }
void Screen::SetResolution(int width, int height) {
  // One bad dimension rejects the whole call, so width and height change together or not at all.
  if (width <= 0 || height <= 0) return;
  E().mutableConfig().screenWidth = width;
  E().mutableConfig().screenHeight = height;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Where the game runs: the desktop (the development build, "debug"), an Android phone, or the WeChat mini-game
// host. Hosts other than the desktop are simulated here.
enum class RuntimePlatform { Desktop, Android, WeChatMiniGame };

enum class SystemLanguage { ChineseSimplified, ChineseTraditional, Chinese, English, Japanese, Korean, French,
                            German, Spanish, Russian, Unknown };

class Application {
 public:
  static RuntimePlatform platform();
  static bool isEditor();  // the desktop development build
  static bool isMobilePlatform();
  static SystemLanguage systemLanguage();
  static const std::string& persistentDataPath();
  static const std::string& streamingAssetsPath();
  static const std::string& dataPath();  // the assets folder
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool isFocused();
  static void Quit();
  static bool quitRequested();

  // "debug", "wechat", "android" <-> platform; false when unknown.
  static bool ParsePlatform(const std::string& text, RuntimePlatform& out);
  static const char* PlatformName(RuntimePlatform p);
  // Language codes as systems give them: "zh", "zh-CN", "zh_TW", "zh-Hant", "en", "ja"...; Unknown when unknown.
  static SystemLanguage ParseLanguage(const std::string& code);
  static const char* LanguageName(SystemLanguage l);
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetResolution(int width, int height);

  // The frame drawn last, as RGBA rows from the top down; false when nothing draws (headless runs). The
  // desktop back end installs the reader while it is attached.
  using FrameReader = std::function<bool(int& width, int& height, std::vector<uint8_t>& rgba)>;
  static bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba);
  static void SetFrameReader(FrameReader reader);
};

}  // namespace engine

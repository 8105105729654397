#pragma once

namespace nimb {

struct NimbConstant {
  // The Android host's bridge class: every native call of the layer is a static method of it.
  static constexpr const char* JniClassName = "aa.b.c.a";
  // Preferences key of the server's user id (mini-game variant).
  static constexpr const char* ST_KEY_UID = "st_key_uid";
};

// Level status values sent with level reports.
struct LevelStatus {
  static constexpr const char* GameStart = "start";
  static constexpr const char* GameWin = "complete";
  static constexpr const char* GameFail = "fail";
  static constexpr const char* GameSkip = "skip";
};

enum class VibrateType { Short = 1, Long = 2 };

}  // namespace nimb

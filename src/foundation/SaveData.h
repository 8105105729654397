#pragma once
#include <optional>
#include <string>

namespace classic {

// Everything the classic mode keeps across restarts, stored as one JSON text (keys in declaration order).
// A new record holds the zero value of every field (what a field missing from a stored text reads as);
// SetDefult() gives a new player's values.
struct SaveData {
  int DateVersions = 0;
  bool IsNewPlayer = false;
  int Coin = 0;
  int Diamond = 0;
  int TimerLevel = 0;
  int SizeLevel = 0;
  int PowerLevel = 0;
  float GameOverScore = 0.0f;
  int BigBoxValue = 0;
  int OutLevel = 0;
  int CurLevel = 0;
  int holeIndex = 0;
  std::optional<std::string> holeLockArr;
  bool isMusic = false;
  bool isSound = false;
  bool isShake = false;
  std::optional<std::string> TurntableDay;
  int NoVideoNum = 0;
  int OutTurntableNum = 0;
  int CurBoss = 0;
  int CurLevelModel = 0;
  int PreLevelModel = 0;
  int cityTipIndex = 0;
  int gameOverCount = 0;
  std::optional<std::string> preFinishTipDay;
  bool isClickTip = false;

  void SetDefult();
  // Values no play can reach, which would stop or break the game, replaced by playable ones with a warning:
  // counts out of [0, kMaxSavedCount], a level model that is neither Track (0) nor Boss (1). True when any was.
  bool Correct();
  bool operator==(const SaveData&) const = default;

  // {"DateVersions":1,"IsNewPlayer":true,...}: integers as integers, the float in general format with up to
  // 7 significant digits, absent texts as null.
  static std::string GetJson(const SaveData& data);
  // Unknown keys are skipped; missing keys, nulls and values of another type leave the zero value (the last
  // with a warning). Throws nlohmann::json::parse_error for text that is not JSON and std::invalid_argument
  // for JSON that is not an object or holds a number too large for any type.
  static SaveData BeJson(const std::string& text);
};

// The largest count a saved record may hold (coins, diamonds, levels, upgrade levels, counters): far beyond any
// play, and far enough from INT_MAX that the game's additions cannot overflow.
inline constexpr int kMaxSavedCount = 1'000'000'000;

// Brings a value read from a stored record into [lo, hi] with a warning naming owner and field ("GameLocalMgr",
// "Coin"); true when it had to.
bool ClampSaved(int& value, int lo, int hi, const char* owner, const char* field);

// A float in invariant general format with 7 significant digits: 0, 12.5, 1234568, 1.234568E+07, 1E-05.
// Values that are not finite are written 0 (JSON has no form for them).
std::string FormatFloatGeneral(float value);

}  // namespace classic

#pragma once
#include <array>
#include <string>

namespace classic {

// The five bosses; each is a child of the boss object named like its value.
enum class BossEnum { BOSS_1 = 0, BOSS_2 = 1, BOSS_3 = 2, BOSS_4 = 3, BOSS_5 = 4 };

struct BossUtils {
  static constexpr std::array<BossEnum, 5> bossEnums{BossEnum::BOSS_1, BossEnum::BOSS_2, BossEnum::BOSS_3,
                                                     BossEnum::BOSS_4, BossEnum::BOSS_5};
  // "BOSS_1" ... "BOSS_5".
  static std::string Name(BossEnum boss) { return "BOSS_" + std::to_string(static_cast<int>(boss) + 1); }
};

}  // namespace classic

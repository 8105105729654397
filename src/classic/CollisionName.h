#pragma once

namespace classic {

// Physics tags of the obstacle kinds, in kind order (index 0-11); each constant is named like its value.
struct CollisionName {
  static constexpr const char* ZiDan = "ZiDan";
  static constexpr const char* SanDan = "SanDan";
  static constexpr const char* XueHua = "XueHua";
  static constexpr const char* ShouLei = "ShouLei";
  static constexpr const char* ShanGuang = "ShanGuang";
  static constexpr const char* C4 = "C4";
  static constexpr const char* ZhaDan = "ZhaDan";
  static constexpr const char* XieZiDao = "XieZiDao";
  static constexpr const char* JunShiDao = "JunShiDao";
  static constexpr const char* ShouQiang = "ShouQiang";
  static constexpr const char* ChongFengQiang = "ChongFengQiang";
  static constexpr const char* AK = "AK";
};

}  // namespace classic

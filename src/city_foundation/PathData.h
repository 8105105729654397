#pragma once

namespace City {

// Folders of the City's built-in resources.
struct PathData {
  static constexpr const char* UIPath = "Gulpvale/UI/";
  static constexpr const char* LevelPath = "Gulpvale/Levels/";
  static constexpr const char* PrefabsPath = "Gulpvale/Prefabs/";
};

// Folders of the City's assets in the project's asset tree (the second name of a page request).
struct AssetPathData {
  static constexpr const char* UIPath = "Assets/PackageBundleAssest/Gulpvale/UI/";
  static constexpr const char* PrefabsPath = "Assets/PackageBundleAssest/Gulpvale/Prefabs/";
  static constexpr const char* LevelPath = "Assets/PackageBundleAssest/Gulpvale/Levels/";
  static constexpr const char* AudioPath = "Assets/PackageBundleAssest/Gulpvale/Audio/";
};

}  // namespace City

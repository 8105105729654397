#pragma once
#include <optional>
#include <vector>

namespace classic {

// How a level run ends: in the over stage (Track) or in the boss stage (Boss).
enum class LevelModel { Track = 0, Boss = 1 };

// The saved CurLevelModel / PreLevelModel are indexes into levelModels (index and value coincide).
struct LevelUtils {
  static const std::vector<LevelModel> levelModels;

  // The model at a saved index; none for an index outside the list (such a run has no finishing stage).
  static std::optional<LevelModel> GetLevelModel(int index);
  // The index to save for a model.
  static int IndexOf(LevelModel model);
};

}  // namespace classic

/*
 * Converts between saved indexes and level models by position in one list.
 */
#include <algorithm>

#include "classic/LevelModel.h"

namespace classic {

// Saves hold positions in this list, so reordering it would change what they mean.
const std::vector<LevelModel> LevelUtils::levelModels = {LevelModel::Track, LevelModel::Boss};

std::optional<LevelModel> LevelUtils::GetLevelModel(int index) {
  if (index < 0 || index >= static_cast<int>(levelModels.size())) return std::nullopt;
  return levelModels[static_cast<size_t>(index)];
}

int LevelUtils::IndexOf(LevelModel model) {
  auto it = std::find(levelModels.begin(), levelModels.end(), model);
  // A model missing from the list gives -1, which GetLevelModel reads as none.
  return it == levelModels.end() ? -1 : static_cast<int>(it - levelModels.begin());
}

}  // namespace classic

#pragma once

namespace City {

// The four layers of the City canvas; later layers (and later siblings) draw on top.
enum class UI_Layer { Bot = 0, Mid = 1, Top = 2, System = 3 };

}  // namespace City

#pragma once
#include <string_view>

#include "engine/input/KeyCode.h"

namespace render {

// A browser key event's `code` (the physical key, "KeyA", "Digit1", "ArrowLeft") and `key` (what it types, "a",
// "Enter") to the engine key the desktop maps for the same key (None for keys the desktop does not map). Letters
// follow `key`, so a keyboard layout moves them as it does on the desktop.
engine::KeyCode MapDomKey(std::string_view code, std::string_view key);

}  // namespace render

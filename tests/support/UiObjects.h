#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace maw::test {

// An overlay canvas scaled to 1080 x 1920; with a raycaster unless asked otherwise (only then is it hit).
engine::GameObject* MakeCanvas(const char* name = "Canvas", bool raycaster = true);

// An image of the given size centred at a point of its parent's rectangle.
engine::Image* MakeImage(const char* name, engine::GameObject* parent, engine::Vector2 centre, engine::Vector2 size);

}  // namespace maw::test

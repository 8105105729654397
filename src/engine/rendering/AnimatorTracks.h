#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
struct AnimatorTrack;

// Evaluation of one state's tracks at a time in the state, and writing the values to the objects they drive.
namespace animator_tracks {

struct Sample {
  nlohmann::json value;
  int key = 0;            // the key at or before the time
  bool blended = false;   // interpolated between two keys (changes every frame)
};

Sample Evaluate(const AnimatorTrack& track, float seconds);
// Writes the value to the track's target under root; false (nothing written) when the target is missing.
bool Apply(const AnimatorTrack& track, GameObject& root, const nlohmann::json& value);

}  // namespace animator_tracks
}  // namespace engine

/*
 * Forwards the listener volume to the current engine's audio system, so all listeners share one
 * master value.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

float AudioListener::volume() { return AudioSystem::Get().masterVolume(); }
void AudioListener::SetVolume(float v) { AudioSystem::Get().SetMasterVolume(v); }

MAW_COMPONENT(AudioListener) {}

}  // namespace engine

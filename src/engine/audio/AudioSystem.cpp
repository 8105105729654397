/*
 * Holds the output, the master volume and the list of sounding sources, and drives their clocks
 * from OnAnimate. A source that leaves only has its slot nulled, so walks over the list must skip
 * null; OnAnimate compacts it after its own walk.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem& AudioSystem::Get() { return Engine::current().GetSystem<AudioSystem>(); }

AudioSystem* AudioSystem::Find() {
  Engine* e = Engine::currentOrNull();
  return e ? e->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetOutput(std::shared_ptr<AudioOutput> output) {
  output_ = std::move(output);
  // Walks a copy, so the loop does not rely on active_ staying unchanged while sources restart
  // their voices.
  for (AudioSource* s : std::vector<AudioSource*>(active_))
    if (s) s->Resync();
}

void AudioSystem::SetMasterVolume(float v) {
  masterVolume_ = std::clamp(v, 0.0f, 1.0f);
  for (AudioSource* s : active_)
    if (s) s->RefreshSettings();
}

void AudioSystem::Activate(AudioSource* s) {
  if (std::find(active_.begin(), active_.end(), s) == active_.end()) active_.push_back(s);
}

// Cleared in place (a source may leave while the list is being walked) and compacted after the walk.
void AudioSystem::Deactivate(AudioSource* s) { std::replace(active_.begin(), active_.end(), s, static_cast<AudioSource*>(nullptr)); }

std::size_t AudioSystem::activeCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](AudioSource* s) { return s != nullptr; }));
}

void AudioSystem::OnAnimate(float /*deltaTime*/, float unscaledDeltaTime) {
  // Uses an index and rereads the size, because an Activate during the walk may reallocate the
  // vector and invalidate iterators.
  for (size_t i = 0; i < active_.size(); ++i)
    if (AudioSource* s = active_[i]) s->Advance(unscaledDeltaTime);
  active_.erase(std::remove(active_.begin(), active_.end(), nullptr), active_.end());
}

}  // namespace engine

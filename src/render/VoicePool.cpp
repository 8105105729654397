/*
 * Keeps the record of which voice id sits on which sound channel; it plays and stops nothing
 * itself. A caller gets a slot from PickChannel, deals with the voice reported as evicted, then
 * records the new one with AddEffect, or with AddMusic for the stream. A voice whose channel was
 * taken over stays in the map until Remove, and Holds tells the two cases apart by comparing ids.
 */
#include "render/VoicePool.h"

#include <algorithm>

#include "engine/resources/AudioClip.h"

namespace render {

VoicePool::VoicePool(int effectChannels)
    : owner_(static_cast<size_t>(effectChannels), 0), started_(static_cast<size_t>(effectChannels), 0) {}

bool VoicePool::WantsStream(const engine::AudioClip& clip, bool loop) {
  return loop && clip.length() >= kStreamSeconds && !clip.bytes().empty();
}

int VoicePool::PickChannel(const std::function<bool(int)>& busy, int& evicted) const {
  const int n = effectChannels();
  for (int c = 0; c < n; ++c)
    if (!busy(c)) {
      // A silent channel can still name an owner whose sound has run out, so evicted may be
      // nonzero here too.
      evicted = owner_[static_cast<size_t>(c)];
      return c;
    }
  int oldest = 0;
  // With all channels busy and start counts 5, 3 and 9, channel 1 is picked.
  for (int c = 1; c < n; ++c)
    if (started_[static_cast<size_t>(c)] < started_[static_cast<size_t>(oldest)]) oldest = c;
  evicted = n > 0 ? owner_[static_cast<size_t>(oldest)] : 0;
  // Without effect channels the result is -1, which must not reach AddEffect: it indexes the
  // tables unchecked.
  return n > 0 ? oldest : -1;
}

int VoicePool::AddEffect(int channel, std::shared_ptr<engine::AudioClip> clip, int id) {
  if (id == 0) id = ReserveId();
  voices_[id] = Voice{std::move(clip), channel};
  owner_[static_cast<size_t>(channel)] = id;
  started_[static_cast<size_t>(channel)] = ++startCounter_;
  return id;
}

int VoicePool::AddMusic(std::shared_ptr<engine::AudioClip> clip, int id) {
  if (id == 0) id = ReserveId();
  voices_[id] = Voice{std::move(clip), kMusic};
  musicOwner_ = id;
  return id;
}

bool VoicePool::Remove(int voice, int& channel, bool& held) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  channel = it->second.channel;
  // Asked before the erase, since Holds looks the voice up. A voice already displaced leaves the
  // new owner's entry alone.
  held = Holds(voice);
  if (held && channel == kMusic) musicOwner_ = 0;
  if (held && channel >= 0) owner_[static_cast<size_t>(channel)] = 0;
  voices_.erase(it);
  return true;
}

void VoicePool::Clear() {
  voices_.clear();
  std::fill(owner_.begin(), owner_.end(), 0);
  musicOwner_ = 0;
}

const VoicePool::Voice* VoicePool::Find(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

bool VoicePool::Holds(int voice) const {
  const Voice* v = Find(voice);
  if (!v) return false;
  return v->channel == kMusic ? musicOwner_ == voice : owner_[static_cast<size_t>(v->channel)] == voice;
}

int VoicePool::ownerOf(int channel) const {
  if (channel == kMusic) return musicOwner_;
  return channel >= 0 && channel < effectChannels() ? owner_[static_cast<size_t>(channel)] : 0;
}

bool VoicePool::ClipInUse(const engine::AudioClip* clip) const {
  for (const auto& [id, v] : voices_)
    if (v.clip.get() == clip) return true;
  return false;
}

}  // namespace render

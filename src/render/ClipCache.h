#pragma once
#include <functional>
#include <map>
#include <memory>

#include "render/VoicePool.h"

namespace engine {
class AudioClip;
}

namespace render {

// What a sound output decoded for each clip (an SDL_mixer chunk, an OpenAL buffer), kept while the clip lives
// or a voice still plays it. A clip at the address of one that is gone is a new clip: the old sound goes.
template <class Handle>
class ClipCache {
 public:
  using Free = std::function<void(Handle)>;
  explicit ClipCache(Free free) : free_(std::move(free)) {}
  ~ClipCache() { Clear(); }
  ClipCache(const ClipCache&) = delete;
  ClipCache& operator=(const ClipCache&) = delete;

  // The cached sound of the clip; Handle{} when there is none yet.
  Handle Find(const std::shared_ptr<engine::AudioClip>& clip) {
    auto it = entries_.find(clip.get());
    if (it == entries_.end()) return Handle{};
    if (it->second.clip.lock() == clip) return it->second.handle;
    free_(it->second.handle);
    entries_.erase(it);
    return Handle{};
  }
  // Keeps a newly decoded sound, first dropping those of clips that are gone and that no voice of `pool` plays.
  void Put(const std::shared_ptr<engine::AudioClip>& clip, Handle handle, const VoicePool& pool) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.clip.expired() && !pool.ClipInUse(it->first)) {
        free_(it->second.handle);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
    entries_[clip.get()] = Entry{clip, handle};
  }
  void Clear() {
    for (auto& [clip, e] : entries_) free_(e.handle);
    entries_.clear();
  }

 private:
  struct Entry {
    std::weak_ptr<engine::AudioClip> clip;
    Handle handle;
  };
  Free free_;
  std::map<const engine::AudioClip*, Entry> entries_;
};

}  // namespace render

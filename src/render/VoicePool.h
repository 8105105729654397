#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace render {

// Which voice holds which channel of a sound output (SDL_mixer on the desktop, OpenAL in the browser): one
// music stream for long looping clips and a fixed number of effect channels. When every effect channel is busy
// the voice that started first gives way. Voice ids are never reused; 0 is no voice.
class VoicePool {
 public:
  static constexpr int kMusic = -1;  // the channel of the music stream
  // Looping clips at least this long go to the music stream.
  static constexpr float kStreamSeconds = 8.0f;

  struct Voice {
    std::shared_ptr<engine::AudioClip> clip;
    int channel = kMusic;
  };

  explicit VoicePool(int effectChannels);

  // True when a looping clip of this length belongs on the music stream.
  static bool WantsStream(const engine::AudioClip& clip, bool loop);
  // True when the stream is free for a new music voice (nobody holds it, or its sound has ended).
  bool StreamFree(bool streamSounding) const { return musicOwner_ == 0 || !streamSounding; }

  // The channel for a new effect: the first one `busy` says is silent, else the one whose voice started first.
  // `evicted` is the voice that held it (0: none): the caller stops its sound and removes it.
  int PickChannel(const std::function<bool(int channel)>& busy, int& evicted) const;
  // The new voice's id; `id` (from ReserveId) keeps one handed out before the voice could sound.
  int AddEffect(int channel, std::shared_ptr<engine::AudioClip> clip, int id = 0);
  int AddMusic(std::shared_ptr<engine::AudioClip> clip, int id = 0);
  // An id for a voice that starts later.
  int ReserveId() { return nextVoice_++; }
  // Forgets a voice. Its channel is returned in `channel` and `held` tells whether the voice still held it
  // (then the caller halts that channel's sound). False for an unknown voice.
  bool Remove(int voice, int& channel, bool& held);
  // Forgets every voice (the output has halted all sound); ids still are not reused.
  void Clear();

  const Voice* Find(int voice) const;
  // The voice still holds its channel or the stream.
  bool Holds(int voice) const;
  int ownerOf(int channel) const;
  int musicOwner() const { return musicOwner_; }
  bool ClipInUse(const engine::AudioClip* clip) const;
  const std::map<int, Voice>& voices() const { return voices_; }
  int effectChannels() const { return static_cast<int>(owner_.size()); }

 private:
  int nextVoice_ = 1;
  std::map<int, Voice> voices_;
  std::vector<int> owner_;
  std::vector<uint64_t> started_;
  uint64_t startCounter_ = 0;
  int musicOwner_ = 0;
};

}  // namespace render

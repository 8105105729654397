#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "render/ClipCache.h"
#include "render/VoicePool.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace render {

// Sound through SDL2_mixer: one music stream (long looping clips, streamed from the clip bytes) and a pool of
// effect channels (decoded clips, cached per clip). When every channel is busy the oldest voice gives way. No
// audio device (CI, servers) is not an error: the output stays silent and says so once.
class SdlAudioOutput final : public engine::AudioOutput {
 public:
  static constexpr int kEffectChannels = 32;
  static constexpr float kStreamSeconds = VoicePool::kStreamSeconds;

  SdlAudioOutput();
  ~SdlAudioOutput() override;

  // False (and silent) when there is no device; the reason is in error.
  bool Open(std::string& error);
  void Close();
  bool silent() const { return !open_; }

  int Start(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s, float startSeconds) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void Update(int voice, const engine::VoiceSettings& s) override;

  // Voices that are sounding now (for tests and overlays).
  int soundingVoices() const;
  bool IsSounding(int voice) const;
  bool IsOnMusicStream(int voice) const;

 private:
  Mix_Chunk* ChunkFor(const std::shared_ptr<engine::AudioClip>& clip);
  int StartMusic(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s, float start);
  int StartEffect(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s, float start);
  void Release(int voice);

  bool open_ = false;
  VoicePool pool_{kEffectChannels};
  std::map<int, Mix_Chunk*> partials_;  // chunks starting mid-clip, owned, by voice
  Mix_Music* music_ = nullptr;
  std::shared_ptr<engine::AudioClip> musicClip_;  // the stream reads its bytes while playing
  ClipCache<Mix_Chunk*> chunks_;
  int frequency_ = 44100;
  int channels_ = 2;
  uint16_t format_ = 0;
};

}  // namespace render

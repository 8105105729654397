#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "render/ClipCache.h"
#include "render/VoicePool.h"

namespace render {

// Sound in the browser through OpenAL (emscripten's, on Web Audio): one music source for long looping clips and
// a pool of effect sources, as the desktop's mixer; clips are decoded once (WAVE, Ogg Vorbis) and kept per clip.
// A page may start sound only in a user gesture, so nothing opens until Unlock(), which the input calls from the
// first tap or key: loops started before then (the menu music) start at that moment from their beginning,
// one-shots before it are dropped. With sound switched off (not enabled) it never opens and nothing plays.
class OpenAlAudioOutput final : public engine::AudioOutput {
 public:
  static constexpr int kEffectVoices = 32;

  explicit OpenAlAudioOutput(bool enabled);
  ~OpenAlAudioOutput() override;
  OpenAlAudioOutput(const OpenAlAudioOutput&) = delete;
  OpenAlAudioOutput& operator=(const OpenAlAudioOutput&) = delete;

  // Opens the device and starts the waiting loops; true when sound is on (already, or now). Call it from inside
  // a user gesture's event.
  bool Unlock(std::string& error);
  void Close();
  bool open() const { return device_ != nullptr; }
  bool enabled() const { return enabled_; }

  int Start(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s, float startSeconds) override;
  void Stop(int voice) override;
  void SetPaused(int voice, bool paused) override;
  void Update(int voice, const engine::VoiceSettings& s) override;

  bool IsSounding(int voice) const;
  int soundingVoices() const;
  // Loops waiting for the unlock.
  int waitingVoices() const { return static_cast<int>(waiting_.size()); }

 private:
  struct Waiting {
    std::shared_ptr<engine::AudioClip> clip;
    engine::VoiceSettings settings;
    bool paused = false;
  };
  int StartNow(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s, float start, int id);
  unsigned BufferFor(const std::shared_ptr<engine::AudioClip>& clip);
  unsigned SourceOf(int channel) const;
  bool Busy(int channel) const;
  void Release(int voice);

  bool enabled_;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::vector<unsigned> sources_;  // the effect voices, then the music source
  VoicePool pool_{kEffectVoices};
  std::map<int, Waiting> waiting_;
  ClipCache<unsigned> buffers_;  // the clips' OpenAL buffers
};

}  // namespace render

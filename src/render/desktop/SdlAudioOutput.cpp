/*
 * Plays clips through SDL_mixer and hands out voice ids for stopping, pausing and adjusting them.
 * Start sends a clip to the single music stream or to an effect channel, and an id of 0 means
 * nothing was started. The voice pool records which id holds which channel; later calls ask it
 * first, so an old id does not disturb a newer voice on the same channel. Until Open succeeds,
 * Start returns 0 and the other controls do nothing.
 */
#include "render/desktop/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"

namespace render {

namespace {
int MixVolume(const engine::VoiceSettings& s) {
  if (s.mute) return 0;
  // A volume of 0.5 gives 64 of the mixer's 128 steps; 1.5 is clamped and gives 128.
  return static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioOutput::SdlAudioOutput() : chunks_([](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }) {}

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(std::string& error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int channels = 0;
  // The device may settle on another rate or channel count than requested. Chunks are decoded to
  // the actual format, and StartEffect computes byte offsets from these values.
  Mix_QuerySpec(&frequency_, &format_, &channels);
  channels_ = channels;
  Mix_AllocateChannels(kEffectChannels);
  open_ = true;
  return true;
}

void SdlAudioOutput::Close() {
  if (!open_) return;
  // Playback halts before anything is freed, because the mixer reads chunks and music from its own
  // thread. The partial chunks go before the cached ones whose samples they point into, and the
  // music goes before the clip whose bytes it reads.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, chunk] : partials_) Mix_FreeChunk(chunk);
  partials_.clear();
  pool_.Clear();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicClip_.reset();
  chunks_.Clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<engine::AudioClip>& clip) {
  if (Mix_Chunk* cached = chunks_.Find(clip)) return cached;
  const std::string& bytes = clip->bytes();
  if (bytes.empty()) return nullptr;  // a silent clip made in code
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes the mixer close rw itself, also when decoding fails.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    engine::Debug::LogWarning("Audio: cannot decode clip '" + clip->name() + "': " + Mix_GetError());
    return nullptr;
  }
  chunks_.Put(clip, chunk, pool_);
  return chunk;
}

int SdlAudioOutput::Start(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s,
                          float startSeconds) {
  if (!open_ || !clip) return 0;
  // A clip that qualifies for the stream still plays as an effect while the stream is taken.
  if (VoicePool::WantsStream(*clip, s.loop) && pool_.StreamFree(Mix_PlayingMusic() != 0))
    return StartMusic(clip, s, startSeconds);
  return StartEffect(clip, s, startSeconds);
}

int SdlAudioOutput::StartMusic(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s,
                               float start) {
  // The old stream is stopped and freed before musicClip_ changes, since that pointer may be all
  // that keeps its bytes alive.
  if (pool_.musicOwner()) Release(pool_.musicOwner());
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicClip_ = clip;
  const std::string& bytes = clip->bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  // Music counts plays, so 1 is once; effect channels count extra repeats, so there 0 is once. In
  // both, -1 loops without end.
  if (!music_ || Mix_PlayMusic(music_, s.loop ? -1 : 1) != 0) {
    engine::Debug::LogWarning("Audio: cannot stream clip '" + clip->name() + "': " + Mix_GetError());
    // A clip the mixer cannot stream gets a second chance, decoded whole.
    return StartEffect(clip, s, start);
  }
  if (start > 0) Mix_SetMusicPosition(start);
  Mix_VolumeMusic(MixVolume(s));
  return pool_.AddMusic(clip);
}

int SdlAudioOutput::StartEffect(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s,
                                float start) {
  Mix_Chunk* full = ChunkFor(clip);
  if (!full) return 0;
  Mix_Chunk* play = full;
  Mix_Chunk* partial = nullptr;
  if (start > 0) {
    // A chunk over the rest of the decoded samples (no copy; the cached chunk outlives it).
    int bytesPerFrame = channels_ * (SDL_AUDIO_BITSIZE(format_) / 8);
    // The time is cut to whole frames before the multiplication, so the offset never lands inside
    // a sample or on the wrong channel. At 44100 Hz, 16-bit stereo, 0.5 s is 22050 frames of 4
    // bytes, or 88200 bytes.
    Uint32 offset = static_cast<Uint32>(start * static_cast<float>(frequency_)) * static_cast<Uint32>(bytesPerFrame);
    // A start at or past the end yields no voice, even for a looping clip.
    if (offset >= full->alen) return 0;
    partial = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - offset);
    if (!partial) return 0;
    play = partial;
  }
  int evicted = 0;
  int channel = pool_.PickChannel([](int c) { return Mix_Playing(c) || Mix_Paused(c); }, evicted);
  if (evicted) Release(evicted);
  Mix_HaltChannel(channel);
  // A partial chunk is not looped, as that would repeat only the tail: a looping voice started
  // mid-clip plays to the end once.
  if (Mix_PlayChannel(channel, play, s.loop && !partial ? -1 : 0) < 0) {
    if (partial) Mix_FreeChunk(partial);
    return 0;
  }
  Mix_Volume(channel, MixVolume(s));
  int id = pool_.AddEffect(channel, clip);
  if (partial) partials_[id] = partial;
  return id;
}

// Forgets a voice, halting its channel or the stream while it still holds it.
void SdlAudioOutput::Release(int voice) {
  int channel = 0;
  bool held = false;
  // held says whether the channel is still this voice's; if a newer voice has it, the sound goes
  // on and only this voice's own data is dropped.
  if (!pool_.Remove(voice, channel, held)) return;
  if (held && channel >= 0) Mix_HaltChannel(channel);
  if (held && channel == VoicePool::kMusic) Mix_HaltMusic();
  auto partial = partials_.find(voice);
  if (partial != partials_.end()) {
    // Comes after the halt, so the mixer is no longer reading the chunk.
    Mix_FreeChunk(partial->second);
    partials_.erase(partial);
  }
}

void SdlAudioOutput::Stop(int voice) {
  if (open_) Release(voice);
}

void SdlAudioOutput::SetPaused(int voice, bool paused) {
  if (!open_ || !pool_.Holds(voice)) return;
  // Find can return null for an unknown id, so the Holds check has to come first.
  int channel = pool_.Find(voice)->channel;
  if (channel >= 0)
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
  else
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void SdlAudioOutput::Update(int voice, const engine::VoiceSettings& s) {
  if (!open_ || !pool_.Holds(voice)) return;
  int channel = pool_.Find(voice)->channel;
  if (channel >= 0)
    Mix_Volume(channel, MixVolume(s));
  else
    Mix_VolumeMusic(MixVolume(s));
}

bool SdlAudioOutput::IsSounding(int voice) const {
  if (!open_ || !pool_.Holds(voice)) return false;
  int channel = pool_.Find(voice)->channel;
  // The mixer counts a paused channel or stream as playing, so a paused voice is still reported
  // here.
  return channel >= 0 ? Mix_Playing(channel) != 0 : Mix_PlayingMusic() != 0;
}

bool SdlAudioOutput::IsOnMusicStream(int voice) const {
  const VoicePool::Voice* v = pool_.Find(voice);
  return v && v->channel == VoicePool::kMusic;
}

int SdlAudioOutput::soundingVoices() const {
  int n = 0;
  for (const auto& [id, v] : pool_.voices())
    if (IsSounding(id)) ++n;
  return n;
}

}  // namespace render

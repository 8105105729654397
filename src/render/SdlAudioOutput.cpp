/*
 * Plays clips through SDL_mixer and hands out voice ids by which a sound is later stopped, paused
 * or updated. Start sends a long looping clip to the single music stream if that is free, and
 * other clips to an effect channel, for which ChunkFor decodes a clip and caches the result.
 * voices_ leads from an id to its channel, channelOwner_ and musicOwner_ lead back, and Release
 * clears both sides together. Open must have succeeded before Start can return a voice; an id of 0
 * means nothing was started.
 */
#include "render/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"

namespace render {

namespace {
// Clamps the volume to 0..1 and scales it to the mixer's range: 0.5 gives 0.5 * 128 = 64.
int MixVolume(const engine::VoiceSettings& s) {
  if (s.mute) return 0;
  return static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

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
    // Undoes the steps already taken, so that a later Open starts from the beginning.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int channels = 0;
  // The device may run at other values than those asked for, and StartEffect needs the real ones
  // to turn seconds into a byte offset.
  Mix_QuerySpec(&frequency_, &format_, &channels);
  channels_ = channels;
  Mix_AllocateChannels(kEffectChannels);
  open_ = true;
  return true;
}

void SdlAudioOutput::Close() {
  if (!open_) return;
  // Playback stops before chunks and music are freed, because whatever is playing still points
  // into their samples.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, v] : voices_)
    if (v.partial) Mix_FreeChunk(v.partial);
  voices_.clear();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicClip_.reset();
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const std::shared_ptr<engine::AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  // The key is a raw address, which a new clip may be given once the old one is gone. A hit
  // therefore counts only if the weak pointer still leads to this very clip; otherwise the stale
  // chunk is freed and the clip decoded again.
  if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk;
  if (it != chunks_.end()) {
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  const std::string& bytes = clip->bytes();
  if (bytes.empty()) return nullptr;  // a silent clip made in code
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands rw over to the loader, which closes it whether or not the decoding succeeds.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    engine::Debug::LogWarning("Audio: cannot decode clip '" + clip->name() + "': " + Mix_GetError());
    return nullptr;
  }
  DropExpiredChunks();
  chunks_[clip.get()] = CachedChunk{clip, chunk};
  return chunk;
}

// Runs from ChunkFor just before a new entry is added, so the cache is trimmed at the moment it
// would grow.
void SdlAudioOutput::DropExpiredChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = false;
    for (auto& [id, v] : voices_)
      if (v.clip.get() == it->first) inUse = true;
    if (it->second.clip.expired() && !inUse) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

int SdlAudioOutput::Start(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s,
                          float startSeconds) {
  if (!open_ || !clip) return 0;
  // Only a looping clip of 8 seconds or more that has encoded bytes may stream. While another
  // voice's music is playing, a second such clip is decoded to an effect channel instead.
  bool stream = s.loop && clip->length() >= kStreamSeconds && !clip->bytes().empty();
  if (stream && (musicOwner_ == 0 || !Mix_PlayingMusic())) return StartMusic(clip, s, startSeconds);
  return StartEffect(clip, s, startSeconds);
}

int SdlAudioOutput::StartMusic(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s,
                               float start) {
  // The old owner is released and the old music freed before musicClip_ changes, since that
  // pointer keeps alive the bytes the stream reads from.
  if (musicOwner_) Release(musicOwner_);
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicClip_ = clip;
  const std::string& bytes = clip->bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!music_ || Mix_PlayMusic(music_, s.loop ? -1 : 1) != 0) {
    engine::Debug::LogWarning("Audio: cannot stream clip '" + clip->name() + "': " + Mix_GetError());
    return StartEffect(clip, s, start);
  }
  if (start > 0) Mix_SetMusicPosition(start);
  Mix_VolumeMusic(MixVolume(s));
  int id = nextVoice_++;
  voices_[id] = Voice{clip, -1, nullptr};
  musicOwner_ = id;
  return id;
}

int SdlAudioOutput::FreeChannel() {
  for (int c = 0; c < kEffectChannels; ++c)
    if (!Mix_Playing(c) && !Mix_Paused(c)) {
      // A sound that ended by itself still has its voice on record, so that voice is released
      // before the channel gets a new owner.
      if (channelOwner_[static_cast<size_t>(c)]) Release(channelOwner_[static_cast<size_t>(c)]);
      return c;
    }
  // Every channel is busy: the voice that started first gives way.
  int oldest = 0;
  for (int c = 1; c < kEffectChannels; ++c)
    if (channelStarted_[static_cast<size_t>(c)] < channelStarted_[static_cast<size_t>(oldest)]) oldest = c;
  if (channelOwner_[static_cast<size_t>(oldest)]) Release(channelOwner_[static_cast<size_t>(oldest)]);
  Mix_HaltChannel(oldest);
  return oldest;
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
    // The frame count is cut to a whole number before the multiplication, so the offset falls on a
    // frame boundary: 1.5 s at 44100 Hz in 16-bit stereo is 66150 * 4 = 264600 bytes.
    Uint32 offset = static_cast<Uint32>(start * static_cast<float>(frequency_)) * static_cast<Uint32>(bytesPerFrame);
    if (offset >= full->alen) return 0;
    partial = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - offset);
    if (!partial) return 0;
    play = partial;
  }
  int channel = FreeChannel();
  // A chunk that starts mid-clip is played once, as looping it would repeat only the tail and not
  // the whole clip.
  if (Mix_PlayChannel(channel, play, s.loop && !partial ? -1 : 0) < 0) {
    if (partial) Mix_FreeChunk(partial);
    return 0;
  }
  Mix_Volume(channel, MixVolume(s));
  int id = nextVoice_++;
  voices_[id] = Voice{clip, channel, partial};
  channelOwner_[static_cast<size_t>(channel)] = id;
  // A rising count in place of a clock, so no two starts tie and FreeChannel finds the oldest by
  // the lowest value.
  channelStarted_[static_cast<size_t>(channel)] = ++startCounter_;
  return id;
}

// Forgets a voice (the caller halts its channel if needed).
void SdlAudioOutput::Release(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  if (v.channel >= 0) {
    // The halt depends on ownership, so that releasing a voice cannot cut off another one that has
    // since taken the channel.
    if (channelOwner_[static_cast<size_t>(v.channel)] == voice) {
      Mix_HaltChannel(v.channel);
      channelOwner_[static_cast<size_t>(v.channel)] = 0;
    }
  } else if (musicOwner_ == voice) {
    Mix_HaltMusic();
    musicOwner_ = 0;
  }
  // Comes after the halt, as the channel plays from this chunk. Its samples belong to the cached
  // chunk and stay in place.
  if (v.partial) Mix_FreeChunk(v.partial);
  voices_.erase(it);
}

void SdlAudioOutput::Stop(int voice) {
  if (open_) Release(voice);
}

void SdlAudioOutput::SetPaused(int voice, bool paused) {
  auto it = voices_.find(voice);
  if (!open_ || it == voices_.end()) return;
  if (it->second.channel >= 0) {
    paused ? Mix_Pause(it->second.channel) : Mix_Resume(it->second.channel);
  } else if (musicOwner_ == voice) {
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  }
}

void SdlAudioOutput::Update(int voice, const engine::VoiceSettings& s) {
  auto it = voices_.find(voice);
  if (!open_ || it == voices_.end()) return;
  if (it->second.channel >= 0)
    Mix_Volume(it->second.channel, MixVolume(s));
  else if (musicOwner_ == voice)
    Mix_VolumeMusic(MixVolume(s));
}

// A paused voice still counts as sounding, because the mixer's playing queries ignore the paused
// state.
bool SdlAudioOutput::IsSounding(int voice) const {
  auto it = voices_.find(voice);
  if (!open_ || it == voices_.end()) return false;
  if (it->second.channel >= 0)
    return channelOwner_[static_cast<size_t>(it->second.channel)] == voice && Mix_Playing(it->second.channel) != 0;
  return musicOwner_ == voice && Mix_PlayingMusic() != 0;
}

bool SdlAudioOutput::IsOnMusicStream(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.channel < 0;
}

int SdlAudioOutput::soundingVoices() const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    if (IsSounding(id)) ++n;
  return n;
}

}  // namespace render

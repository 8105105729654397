/*
 * Plays engine voices on OpenAL sources, with one decoded buffer kept per clip. Until the device
 * is open, a looping request is parked under a reserved id and a one-shot gets no voice; Unlock()
 * opens the device and plays what was parked. From then on StartNow() finds the clip's buffer,
 * takes a channel from the voice pool and plays on that channel's source. The pool records which
 * voice owns a channel, while OpenAL tells whether its source still plays, so both are asked
 * before a voice is paused or counted.
 */
#include "render/web/OpenAlAudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/AudioClip.h"
#include "render/ClipDecoder.h"

namespace render {

namespace {
// Mute wins over volume, and the volume is clamped: 1.7 plays at 1.0, -0.2 at 0.
float Gain(const engine::VoiceSettings& s) { return s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f); }
}  // namespace

OpenAlAudioOutput::OpenAlAudioOutput(bool enabled)
    : enabled_(enabled), buffers_([](unsigned buffer) { alDeleteBuffers(1, &buffer); }) {}

OpenAlAudioOutput::~OpenAlAudioOutput() { Close(); }

bool OpenAlAudioOutput::Unlock(std::string& error) {
  if (!enabled_) return false;
  // Gestures may call this repeatedly; a second device must not be opened.
  if (device_) return true;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no audio device";
    return false;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // A failure leaves both members null, so a later gesture can try again.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "no audio context";
    return false;
  }
  device_ = device;
  context_ = context;
  // With 32 effect voices this makes 33 sources: indexes 0 to 31 for effects, 32 for music.
  sources_.assign(kEffectVoices + 1, 0);
  alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  // The loops asked for while the page was silent start now, in the order they were asked for.
  std::map<int, Waiting> waiting;
  // Emptied first, so that SetPaused() below finds no parked entry and acts on the source.
  waiting.swap(waiting_);
  for (auto& [id, w] : waiting) {
    // The reserved id is passed on, so the caller's handle still works. A loop paused while parked
    // is started and then paused, because resuming needs a source in the paused state.
    if (StartNow(w.clip, w.settings, 0.0f, id) && w.paused) SetPaused(id, true);
  }
  return true;
}

void OpenAlAudioOutput::Close() {
  waiting_.clear();
  if (!device_) return;
  // OpenAL refuses to delete a buffer that a source still uses, so sources are stopped and emptied
  // before the cache is cleared. The context goes after them because these calls need it current.
  for (unsigned s : sources_) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  sources_.clear();
  buffers_.Clear();
  pool_.Clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
  context_ = device_ = nullptr;
}

unsigned OpenAlAudioOutput::SourceOf(int channel) const {
  return channel == VoicePool::kMusic ? sources_.back() : sources_[static_cast<size_t>(channel)];
}

// A paused source counts as busy, so a new sound does not take it for a free one.
bool OpenAlAudioOutput::Busy(int channel) const {
  ALint state = AL_STOPPED;
  alGetSourcei(SourceOf(channel), AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

unsigned OpenAlAudioOutput::BufferFor(const std::shared_ptr<engine::AudioClip>& clip) {
  // OpenAL gives no real buffer the name 0, so 0 can stand for "none" here and in StartNow().
  if (unsigned cached = buffers_.Find(clip)) return cached;
  if (clip->bytes().empty()) return 0;  // a silent clip made in code
  DecodedClip pcm;
  std::string why;
  if (!DecodeClip(clip->bytes(), pcm, why) || pcm.samples.empty()) {
    engine::Debug::LogWarning("Audio: cannot decode clip '" + clip->name() + "': " + (why.empty() ? "no samples" : why));
    return 0;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes: 1000 samples of 16 bits make 2000. OpenAL copies the data, so pcm may go
  // afterwards.
  alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
               static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.frequency);
  buffers_.Put(clip, buffer, pool_);
  return buffer;
}

int OpenAlAudioOutput::Start(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s,
                             float startSeconds) {
  if (!clip || !enabled_) return 0;
  if (!device_) {
    if (!s.loop) return 0;
    // Reserved now, so the caller can stop, pause or update the loop before it has a source.
    int id = pool_.ReserveId();
    waiting_[id] = Waiting{clip, s, false};
    return id;
  }
  return StartNow(clip, s, startSeconds, 0);
}

int OpenAlAudioOutput::StartNow(const std::shared_ptr<engine::AudioClip>& clip, const engine::VoiceSettings& s,
                                float start, int id) {
  // Starting at or past the end gives no voice: a 2 s clip is refused at 2.0 but plays from 1.9.
  if (start > 0 && start >= clip->length()) return 0;
  ALuint buffer = BufferFor(clip);
  if (!buffer) return 0;
  int channel = VoicePool::kMusic;
  // A clip that wants the music source while it is taken falls back to an effect channel.
  if (VoicePool::WantsStream(*clip, s.loop) && pool_.StreamFree(Busy(VoicePool::kMusic))) {
    if (pool_.musicOwner()) Release(pool_.musicOwner());
  } else {
    int evicted = 0;
    channel = pool_.PickChannel([this](int c) { return Busy(c); }, evicted);
    // Done before the source is set up, since Release() stops and empties the source the old voice
    // holds.
    if (evicted) Release(evicted);
  }
  ALuint source = SourceOf(channel);
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  alSourcef(source, AL_GAIN, Gain(s));
  alSourcef(source, AL_SEC_OFFSET, start > 0 ? start : 0.0f);
  alSourcePlay(source);
  return channel == VoicePool::kMusic ? pool_.AddMusic(clip, id) : pool_.AddEffect(channel, clip, id);
}

// Forgets a voice, stopping its source while it still holds it.
void OpenAlAudioOutput::Release(int voice) {
  int channel = 0;
  bool held = false;
  if (!pool_.Remove(voice, channel, held) || !held) return;
  alSourceStop(SourceOf(channel));
  alSourcei(SourceOf(channel), AL_BUFFER, 0);
}

void OpenAlAudioOutput::Stop(int voice) {
  waiting_.erase(voice);
  if (device_) Release(voice);
}

void OpenAlAudioOutput::SetPaused(int voice, bool paused) {
  auto w = waiting_.find(voice);
  if (w != waiting_.end()) w->second.paused = paused;
  if (!device_ || !pool_.Holds(voice)) return;
  ALuint source = SourceOf(pool_.Find(voice)->channel);
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(source);
  // Playing a source that is not paused would restart it from its beginning, hence the state
  // check.
  if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlAudioOutput::Update(int voice, const engine::VoiceSettings& s) {
  auto w = waiting_.find(voice);
  if (w != waiting_.end()) w->second.settings = s;
  if (device_ && pool_.Holds(voice)) alSourcef(SourceOf(pool_.Find(voice)->channel), AL_GAIN, Gain(s));
}

bool OpenAlAudioOutput::IsSounding(int voice) const {
  if (!device_ || !pool_.Holds(voice)) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(SourceOf(pool_.Find(voice)->channel), AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

int OpenAlAudioOutput::soundingVoices() const {
  int n = 0;
  for (const auto& [id, v] : pool_.voices())
    if (IsSounding(id)) ++n;
  return n;
}

}  // namespace render

/*
 * Turns the JSON description of sounds into WAV files, one per clip. Voices and track steps are
 * reduced to the same kind of entry, merged with their instrument, and rendered into one shared
 * float buffer per clip. Echo, tail handling and scaling then run over the finished mix, in that
 * order. The where text grows on the way down, so a fault names the clip, the voice or track, and
 * the step.
 */
#include "SoundSource.h"

#include <cmath>
#include <sstream>

#include "Params.h"
#include "Synth.h"
#include "Wav.h"

namespace mediagen {

using nlohmann::json;

namespace {
Voice::Wave WaveOf(const std::string& s, const std::string& where) {
  if (s == "sine") return Voice::Wave::Sine;
  if (s == "triangle") return Voice::Wave::Triangle;
  if (s == "square") return Voice::Wave::Square;
  if (s == "saw") return Voice::Wave::Saw;
  if (s == "noise") return Voice::Wave::Noise;
  throw MediagenError(where + ": unknown wave '" + s + "'");
}

double Frequency(const json& j, const std::string& where) {
  try {
    return NoteFrequency(j.get<std::string>());
  } catch (const MediagenError& e) {
    // The note parser's message is passed on with the entry in front, as the parser is given
    // nothing but the note text.
    throw MediagenError(where + ": " + e.what());
  }
}

// The voice fields of j laid over an instrument (when j names one).
json Resolve(const json& j, const json& instruments, const std::string& where) {
  if (!j.is_object()) throw MediagenError(where + ": a voice must be an object");
  if (!j.contains("instrument")) return j;
  std::string name = Text(j, "instrument", "", where);
  if (!instruments.contains(name)) throw MediagenError(where + ": unknown instrument '" + name + "'");
  // The entry's own fields overwrite the instrument's key by key, so an "env" replaces the whole
  // array and not single numbers of it.
  json merged = instruments[name];
  for (auto& [k, v] : j.items())
    if (k != "instrument") merged[k] = v;
  return merged;
}

Voice ParseVoice(const json& j, const std::string& where) {
  Voice v;
  v.wave = WaveOf(Text(j, "wave", "sine", where), where);
  if (j.contains("note")) v.freq = Frequency(j["note"], where);
  // Reading "freq" with the note's pitch as fallback makes "freq" win when both are given.
  // RenderTrack depends on this order. "glide" and "glideNote" work the same way.
  v.freq = Number(j, "freq", v.freq, where);
  if (j.contains("glideNote")) v.glideTo = Frequency(j["glideNote"], where);
  v.glideTo = Number(j, "glide", v.glideTo, where);
  v.glideTime = Number(j, "glideTime", 0, where);
  v.start = Number(j, "start", 0, where);
  v.hold = Number(j, "dur", v.hold, where);
  if (j.contains("env")) {
    const json& e = j["env"];
    if (!e.is_array() || e.size() != 4) throw MediagenError(where + ": \"env\" is [attack, decay, sustain, release]");
    v.attack = e[0].get<double>();
    v.decay = e[1].get<double>();
    v.sustain = e[2].get<double>();
    v.release = e[3].get<double>();
  }
  v.gain = Number(j, "gain", v.gain, where);
  v.duty = Number(j, "duty", v.duty, where);
  if (j.contains("vibrato")) {
    v.vibratoRate = j["vibrato"].at(0).get<double>();
    v.vibratoDepth = j["vibrato"].at(1).get<double>();
  }
  v.lowpass = Number(j, "lowpass", 0, where);
  v.highpass = Number(j, "highpass", 0, where);
  v.lowpassTo = Number(j, "lowpassTo", 0, where);
  v.seed = static_cast<uint32_t>(Number(j, "seed", 1, where));
  if (v.freq <= 0 || v.hold < 0 || v.gain < 0)
    throw MediagenError(where + ": a voice needs a positive pitch and length");
  return v;
}

// A voice entry may stand for several: a chord, and repeats of it (echoes, arpeggios).
void RenderEntry(const json& raw, const json& instruments, int rate, std::vector<float>& buf,
                 const std::string& where) {
  json j = Resolve(raw, instruments, where);
  std::vector<json> notes;
  if (j.contains("chord")) {
    // Chord notes become separate voices that share all other fields, and each of them goes
    // through the full set of repeats.
    for (const json& n : j["chord"]) {
      json one = j;
      one.erase("chord");
      one["note"] = n;
      notes.push_back(one);
    }
  } else {
    notes.push_back(j);
  }
  // Without "repeat" the empty object yields a count of 1, and that single pass leaves start, gain
  // and pitch unchanged.
  const json rep = j.value("repeat", json::object());
  int count = static_cast<int>(Number(rep, "count", 1, where));
  double every = Number(rep, "every", 0.1, where), gainStep = Number(rep, "gain", 1, where);
  double semis = Number(rep, "semitones", 0, where);
  for (const json& n : notes) {
    Voice base = ParseVoice(n, where);
    for (int r = 0; r < count; ++r) {
      // Each repeat starts from base, not from the repeat before. With "every" 0.1 and "gain" 0.5,
      // the third one (r = 2) starts 0.2 s later at a quarter of the gain.
      Voice v = base;
      v.start += r * every;
      v.gain *= std::pow(gainStep, r);
      // Twelve semitones double the pitch per repeat: 440, 880, 1760 Hz. The glide target below
      // moves by the same factor, so the interval stays the same.
      double k = std::pow(2.0, semis * r / 12.0);
      v.freq *= k;
      if (v.glideTo > 0) v.glideTo *= k;
      RenderVoice(v, rate, buf);
    }
  }
}

// Splits at white space, so "C4 - | E4 ." gives four tokens. A bar line needs spaces around it to
// be dropped.
std::vector<std::string> Tokens(const std::string& notes) {
  std::vector<std::string> out;
  std::istringstream in(notes);
  std::string t;
  while (in >> t)
    if (t != "|") out.push_back(t);
  return out;
}

void RenderTrack(const json& raw, const json& instruments, double beat, double clipLength, int rate,
                 std::vector<float>& buf, const std::string& where) {
  json track = Resolve(raw, instruments, where);
  // Converts beats to seconds: at 120 bpm a beat lasts 0.5 s, so a step of 0.5 beats lasts 0.25 s.
  double step = Number(track, "step", 0.5, where) * beat;
  double gate = Number(track, "gate", 0.85, where);
  double transpose = Number(track, "transpose", 0, where);
  std::vector<std::string> tokens = Tokens(Text(track, "notes", "", where));
  if (tokens.empty() || step <= 0) throw MediagenError(where + ": a track needs \"notes\" and a positive \"step\"");
  json voice = track;
  for (const char* k : {"notes", "step", "gate", "transpose"}) voice.erase(k);
  // Rounded rather than cut, so a quotient that falls just short of a whole number does not lose
  // the last step.
  size_t steps = static_cast<size_t>(std::lround(clipLength / step));
  for (size_t i = 0; i < steps; ++i) {
    const std::string& tok = tokens[i % tokens.size()];
    // A "-" was already counted in the length of the note before it, so it starts nothing itself.
    // With no note before it, it is silent like a rest.
    if (tok == "." || tok == "-") continue;
    // Counts this step and the "-" steps after it. The index wraps, so a pattern that begins with
    // "-" prolongs the last note of the previous pass, but not beyond the clip's end.
    size_t len = 1;
    while (i + len < steps && tokens[(i + len) % tokens.size()] == "-") ++len;
    json hit = voice;
    hit["start"] = Number(voice, "start", 0, where) + i * step;
    // The gate shortens the last step only: 3 steps of 0.25 s with gate 0.85 are held for 2.85 *
    // 0.25 = 0.7125 s.
    hit["dur"] = (static_cast<double>(len) - 1 + gate) * step;
    std::string stepWhere = where + " step " + std::to_string(i);
    // An "x" keeps the pitch of the voice itself, so "transpose" has no effect on it.
    if (tok == "x") {
      RenderEntry(hit, instruments, rate, buf, stepWhere);
      continue;
    }
    std::stringstream chord(tok);
    std::string note;
    while (std::getline(chord, note, '+')) {
      json one = hit;
      one.erase("freq");
      // The pitch goes into "freq" because that outranks a "note" the instrument may carry. A
      // transpose of 12 turns 440 Hz into 880 Hz.
      one["freq"] = Frequency(json(note), stepWhere) * std::pow(2.0, transpose / 12.0);
      RenderEntry(one, instruments, rate, buf, stepWhere);
    }
  }
}

OutputFile Synthesise(const json& clip, const json& instruments, int defaultRate, const std::string& sourceName) {
  std::string out = Text(clip, "out", "", sourceName);
  std::string where = sourceName + ": clip '" + out + "'";
  if (out.size() < 5 || out.substr(out.size() - 4) != ".wav")
    throw MediagenError(where + ": \"out\" must name a .wav file");
  if (out.find("..") != std::string::npos || out[0] == '/')
    throw MediagenError(where + ": \"out\" must stay inside the output folder");
  int rate = static_cast<int>(Number(clip, "rate", defaultRate, where));
  std::vector<float> buf;
  const json voices = clip.value("voices", json::array());
  for (size_t i = 0; i < voices.size(); ++i)
    RenderEntry(voices[i], instruments, rate, buf, where + " voice " + std::to_string(i));
  double length = Number(clip, "length", 0, where);
  if (clip.contains("tracks")) {
    double beat = 60.0 / RequiredNumber(clip, "bpm", where);
    double bars = RequiredNumber(clip, "bars", where);
    // With tracks the bars decide the length and replace any "length" given: 4 bars of 4 beats at
    // 120 bpm are 8 s.
    length = bars * Number(clip, "beatsPerBar", 4, where) * beat;
    const json tracks = clip["tracks"];
    for (size_t i = 0; i < tracks.size(); ++i)
      RenderTrack(tracks[i], instruments, beat, length, rate, buf, where + " track " + std::to_string(i));
  }
  // Without a length the clip is as long as the buffer the voices left behind.
  size_t samples = length > 0 ? static_cast<size_t>(std::lround(length * rate)) : buf.size();
  bool loop = clip.value("loop", false);
  // Room for the echo to ring out: a loop folds it back onto its start, a one-shot keeps what fits its length.
  if (loop && clip.contains("echo")) buf.resize(buf.size() + static_cast<size_t>(rate) * 2, 0.0f);
  // Only lengthens. Sound beyond the clip's end has to survive until the echo has run and a loop
  // has folded its tail.
  if (buf.size() < samples) buf.resize(samples, 0.0f);
  if (clip.contains("echo")) {
    const json& e = clip["echo"];
    ApplyEcho(buf, rate, RequiredNumber(e, "delay", where), Number(e, "feedback", 0.3, where),
              Number(e, "mix", 0.5, where));
  }
  if (loop) {
    WrapTail(buf, samples);
  } else {
    buf.resize(samples);
    // A 250th of the rate is 4 ms, or 88 samples at 22050 Hz.
    FadeOut(buf, static_cast<size_t>(rate / 250));  // a tail cut at the clip's end would click
  }
  if (buf.empty()) throw MediagenError(where + ": the clip is empty");
  // Scaling comes last so that echoes and folded tails count towards the peak.
  Normalize(buf, Number(clip, "peak", 0.85, where));
  return {out, EncodeWav(buf, rate)};
}
}  // namespace

OutputList SynthesiseSoundSource(const json& source, const std::string& sourceName) {
  if (!source.is_object()) throw MediagenError(sourceName + ": a sound source must be a JSON object");
  int rate = static_cast<int>(Number(source, "rate", 22050, sourceName));
  json instruments = source.value("instruments", json::object());
  OutputList files;
  // The source's rate is handed down as a default, which a clip may override with its own.
  for (const json& clip : source.value("clips", json::array()))
    files.push_back(Synthesise(clip, instruments, rate, sourceName));
  return files;
}

}  // namespace mediagen

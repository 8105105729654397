/*
 * Turns voices into mono float samples and shapes the finished buffer. RenderVoice walks one voice
 * sample by sample: pitch first, then oscillator or noise, low-pass, high-pass, envelope and gain.
 * It adds the result to what the buffer already holds, so several voices can share one buffer. The
 * echo, wrap, fade and level functions then work in place on that mix and keep no state between
 * calls.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Params.h"

namespace mediagen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Level while the note is held. With attack 0.005, decay 0.1 and sustain 0.7, t = 0.055 is halfway
// through the decay and gives 1 - 0.3 * 0.5 = 0.85.
double AttackDecay(const Voice& v, double t) {
  if (t < v.attack) return v.attack > 0 ? t / v.attack : 1;
  if (t < v.attack + v.decay) return 1 - (1 - v.sustain) * (v.decay > 0 ? (t - v.attack) / v.decay : 1);
  return v.sustain;
}

double Envelope(const Voice& v, double t) {
  if (t < v.hold) return AttackDecay(v, t);
  // The release starts from wherever the envelope was at note off.
  double r = v.release > 0 ? (t - v.hold) / v.release : 1;
  return AttackDecay(v, v.hold) * std::max(0.0, 1 - r);
}

double Oscillator(Voice::Wave w, double phase, double duty) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Voice::Wave::Sine:
      return std::sin(2 * kPi * p);
    case Voice::Wave::Triangle:
      return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Voice::Wave::Square:
      return p < duty ? 1 : -1;
    case Voice::Wave::Saw:
      return 2 * p - 1;
    case Voice::Wave::Noise:
      return 0;
  }
  return 0;
}
}  // namespace

double NoteFrequency(const std::string& name) {
  // Semitones from the A of the same octave; octave numbers change at C, so C to G lie below A. C5
  // is -9 + 12 = 3 semitones above A4, about 523.25 Hz.
  static const std::map<char, int> base = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (name.size() < 2 || !base.count(name[0])) throw MediagenError("bad note '" + name + "'");
  int semis = base.at(name[0]);
  size_t i = 1;
  if (name[i] == '#') {
    ++semis;
    ++i;
  } else if (name[i] == 'b') {
    --semis;
    ++i;
  }
  if (i >= name.size()) throw MediagenError("bad note '" + name + "'");
  int octave = 0;
  try {
    size_t used = 0;
    octave = std::stoi(name.substr(i), &used);
    // stoi stops at the first character it cannot use, so leftovers such as the x in "A4x" are
    // rejected here.
    if (used != name.size() - i) throw MediagenError("bad note '" + name + "'");
  } catch (const std::invalid_argument&) {
    throw MediagenError("bad note '" + name + "'");
  }
  return 440.0 * std::pow(2.0, (semis + (octave - 4) * 12) / 12.0);
}

void RenderVoice(const Voice& v, int rate, std::vector<float>& out) {
  size_t first = static_cast<size_t>(std::lround(v.start * rate));
  size_t count = static_cast<size_t>(std::ceil(v.length() * rate));
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  double phase = 0, lp = 0, hpIn = 0, hpOut = 0;
  double glideSpan = v.glideTime > 0 ? v.glideTime : std::max(v.hold, 1e-6);
  auto lowpassCoef = [rate](double hz) { return hz > 0 ? 1 - std::exp(-2 * kPi * hz / rate) : 1.0; };
  double lpA = lowpassCoef(v.lowpass);
  double hpA = v.highpass > 0 ? 1 / (1 + 2 * kPi * v.highpass / rate) : 0;
  uint32_t noise = v.seed ? v.seed : 1;
  for (size_t n = 0; n < count; ++n) {
    double t = static_cast<double>(n) / rate;
    double f = v.freq;
    // Equal times give equal frequency ratios: a glide from 440 to 880 Hz passes about 622 Hz
    // halfway, then stays at 880.
    if (v.glideTo > 0) f = v.freq * std::pow(v.glideTo / v.freq, std::min(t / glideSpan, 1.0));
    if (v.vibratoDepth > 0) f *= std::pow(2.0, v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t) / 12.0);
    double s;
    if (v.wave == Voice::Wave::Noise) {
      noise = noise * 1664525u + 1013904223u;  // fixed LCG: the same noise on every run
      s = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    } else {
      s = Oscillator(v.wave, phase, v.duty);
      // Phase is accumulated rather than computed from t, so a changing frequency bends the wave
      // without a break in phase.
      phase += f / rate;
    }
    if (v.lowpass > 0 && v.lowpassTo > 0)
      lpA = lowpassCoef(v.lowpass * std::pow(v.lowpassTo / v.lowpass, std::min(t / std::max(v.hold, 1e-6), 1.0)));
    lp += lpA * (s - lp);
    s = lp;
    if (v.highpass > 0) {
      hpOut = hpA * (hpOut + s - hpIn);
      hpIn = s;
      s = hpOut;
    }
    out[first + n] += static_cast<float>(s * Envelope(v, t) * v.gain);
  }
}

void ApplyEcho(std::vector<float>& buf, int rate, double delay, double feedback, double mix) {
  size_t d = static_cast<size_t>(std::lround(delay * rate));
  if (d == 0) return;
  std::vector<float> wet(buf.size(), 0.0f);
  // wet feeds on itself d samples back: feedback 0.5 gives echoes of 0.5, 0.25 and 0.125 before
  // mix. buf must stay dry until this loop ends. Echoes past the end of the buffer are dropped.
  for (size_t i = d; i < buf.size(); ++i) wet[i] = static_cast<float>((buf[i - d] + wet[i - d]) * feedback);
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += static_cast<float>(wet[i] * mix);
}

void WrapTail(std::vector<float>& buf, size_t length) {
  if (length == 0) return;
  for (size_t i = length; i < buf.size(); ++i) buf[i % length] += buf[i];
  // Also pads a shorter buffer with silence, so the result is exactly length samples.
  buf.resize(length);
}

void FadeOut(std::vector<float>& buf, size_t count) {
  count = std::min(count, buf.size());
  for (size_t i = 0; i < count; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

void Normalize(std::vector<float>& buf, double peak) {
  float m = 0;
  for (float s : buf) m = std::max(m, std::fabs(s));
  if (m <= 1e-9f) return;
  float k = static_cast<float>(peak / m);
  for (float& s : buf) s *= k;
}

}  // namespace mediagen

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

// One synthesised note: an oscillator (or noise) with a pitch glide, vibrato, an ADSR envelope and one-pole
// filters, mixed into a sample buffer at its start time.
struct Voice {
  enum class Wave { Sine, Triangle, Square, Saw, Noise };
  Wave wave = Wave::Sine;
  double freq = 440;     // Hz at the start
  double glideTo = 0;    // > 0: Hz reached at the end of glideTime (exponential sweep)
  double glideTime = 0;  // 0: over the note's held time
  double start = 0;      // seconds
  double hold = 0.2;     // seconds from note on to release
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;  // ADSR (seconds, level, seconds)
  double gain = 0.5;
  double duty = 0.5;                         // square wave pulse width
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double lowpass = 0, highpass = 0;          // cutoff Hz, 0 = off
  double lowpassTo = 0;                      // > 0: the low-pass cutoff sweeps there over the held time
  uint32_t seed = 1;                         // noise

  double length() const { return hold + release; }
};

// Frequency of a note name: "A4" = 440, "C#5", "Bb3"; throws MediagenError for anything else.
double NoteFrequency(const std::string& name);

// Adds the voice into out (sample rate rate); the buffer grows when the voice runs past its end.
void RenderVoice(const Voice& v, int rate, std::vector<float>& out);

// A feedback delay over the whole buffer.
void ApplyEcho(std::vector<float>& buf, int rate, double delay, double feedback, double mix);

// Folds everything past `length` samples back onto the start, so a loop's tails ring into its next pass.
void WrapTail(std::vector<float>& buf, size_t length);

// Ramps the last `count` samples down to silence.
void FadeOut(std::vector<float>& buf, size_t count);

// Scales the buffer so its loudest sample has the given magnitude (silence stays silence).
void Normalize(std::vector<float>& buf, double peak);

}  // namespace mediagen

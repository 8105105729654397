#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "Output.h"

namespace mediagen {

// Synthesises every clip of one sound source (a "*.sounds.json" file):
//   {"rate": 22050,
//    "instruments": {"pluck": {"wave": "triangle", "env": [0.005, 0.2, 0.3, 0.2], "gain": 0.4}},
//    "clips": [{"out": "Resources/AudioClip/Coin.wav", "length": 0.5, "peak": 0.8, "rate": 16000,
//               "echo": {"delay": 0.12, "feedback": 0.3, "mix": 0.4},
//               "voices": [...], "bpm": 112, "bars": 4, "beatsPerBar": 4, "loop": true, "tracks": [...]}]}
// A voice: "instrument" (fields to start from), "wave" (sine, triangle, square, saw, noise), "note" ("E6") or
// "freq" (Hz), "glide" (Hz) or "glideNote" with "glideTime", "start", "dur" (held seconds), "env" ([attack,
// decay, sustain, release]), "gain", "duty", "vibrato" ([Hz, semitones]), "lowpass" / "lowpassTo" / "highpass"
// (Hz), "seed" (noise), "chord" (notes played together) and "repeat" ({"count", "every", "gain", "semitones"}).
// A track is a voice plus "step" (beats), "gate" (held part of a step), "transpose" and "notes", one token per
// step: a note, notes joined by "+", "x" (the voice's own pitch), "-" (the note before goes on) or "." (rest);
// "|" is only for the eye. A track's pattern repeats until the clip ends. A looping clip is exactly its bars
// long and its tails ring on at its start; a one-shot is "length" long (or as long as its voices) and fades out
// over its last 4 ms. Every clip is scaled so its loudest sample reaches "peak" (default 0.85).
OutputList SynthesiseSoundSource(const nlohmann::json& source, const std::string& sourceName);

}  // namespace mediagen

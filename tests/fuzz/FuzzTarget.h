#pragma once
// One fuzz target per file under targets/: MAW_FUZZ_TARGET(name) { ... data, size ... }.
//
// Built with clang and libFuzzer (MAW_LIBFUZZER) each file is a fuzzer of its own; in the normal build every
// target joins one GoogleTest program that feeds it each file of its seed corpus, so a reader fault found once
// stays found. A target lets through only the errors its reader promises for bad input: anything else escaping,
// a crash, a hang or a runaway allocation is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace maw::fuzz {

using Target = void (*)(const uint8_t* data, size_t size);

// Registers a target for the corpus runs; returns true.
bool Register(const char* name, Target target);

// A property a target checks: reports and aborts (a finding in both builds).
[[noreturn]] void Fail(std::string_view what);
inline void Check(bool ok, std::string_view what) {
  if (!ok) Fail(what);
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace maw::fuzz

#ifdef MAW_LIBFUZZER
#define MAW_FUZZ_TARGET(name)                                                        \
  static void MawFuzz_##name(const uint8_t* data, size_t size);                      \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {          \
    MawFuzz_##name(data, size);                                                      \
    return 0;                                                                        \
  }                                                                                  \
  static void MawFuzz_##name(const uint8_t* data, size_t size)
#else
#define MAW_FUZZ_TARGET(name)                                                                     \
  static void MawFuzz_##name(const uint8_t* data, size_t size);                                   \
  [[maybe_unused]] static const bool mawFuzzRegistered_##name = ::maw::fuzz::Register(#name, MawFuzz_##name); \
  static void MawFuzz_##name(const uint8_t* data, size_t size)
#endif

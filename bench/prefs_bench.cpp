// Cost of the preferences store in the game's pattern: whole save records (tens of KB of JSON) set and saved
// one at a time, the store opened at start, and small reads from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/PreferencesStore.h"

namespace {

std::string TempFolder() {
  char pattern[] = "/tmp/maw-prefs-bench-XXXXXX";
  return mkdtemp(pattern) ? pattern : "/tmp";
}

std::string Key(int i) {
  std::string key = "key";  // appended in steps: GCC 12 warns falsely on "literal" + std::to_string at -O2
  key += std::to_string(i);
  return key;
}

std::string Record(size_t bytes) {
  std::string s = "{\"data\":\"";
  while (s.size() + 2 < bytes) s += "0123456789abcdef";
  return s + "\"}";
}

void BM_PrefsSetAndSaveRecord(benchmark::State& state) {
  std::string dir = TempFolder();
  platform::PreferencesStore store;
  store.Open(dir);
  std::string record = Record(static_cast<size_t>(state.range(0)));
  int n = 0;
  for (auto _ : state) {
    record[10] = static_cast<char>('a' + (n++ % 26));
    store.SetString("GameLocalData", record);
    benchmark::DoNotOptimize(store.Save());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  store.Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetAndSaveRecord)->Arg(1 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

void BM_PrefsOpen(benchmark::State& state) {
  std::string dir = TempFolder();
  {
    platform::PreferencesStore store;
    store.Open(dir);
    for (int i = 0; i < state.range(0); ++i) store.SetInt(Key(i), i);
    store.SetString("GameLocalData", Record(64 << 10));
  }
  for (auto _ : state) {
    platform::PreferencesStore store;
    benchmark::DoNotOptimize(store.Open(dir));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsOpen)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  std::string dir = TempFolder();
  platform::PreferencesStore store;
  store.Open(dir);
  for (int i = 0; i < 200; ++i) store.SetInt(Key(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key150"));
  store.Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace

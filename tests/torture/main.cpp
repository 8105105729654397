// maw-torture: proves that a save survives the process being killed at any instant. See KillLoop.h.
//   maw-torture [--kills N] [--cuts N] [--drop-syncs] [--seed N] [--dir FOLDER]
//       prints kills=N lost=L torn=T, then power-cuts=N lost=L torn=T; exit 0 when every count of loss is 0.
//       Without --kills and --cuts: 200 kills. --drop-syncs: a disk that ignores syncs (saves must be lost).
//   maw-torture --writer FOLDER                         the child the loop starts and kills
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KillLoop.h"
#include "PowerCutLoop.h"
#include "Writer.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: maw-torture [--kills N] [--cuts N] [--drop-syncs] [--seed N] [--dir FOLDER] | --writer FOLDER\n");
  return 2;
}

bool ParseCount(const char* text, long long min, long long& out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!end || *end || end == text || v < min) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  maw::torture::KillLoopOptions options;
  maw::torture::PowerCutOptions cuts;
  cuts.cuts = 0;
  bool killsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--drop-syncs") {
      cuts.honourSyncs = false;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    long long n = 0;
    if (a == "--writer") {
      return maw::torture::RunWriter(value);
    } else if (a == "--kills" && ParseCount(value, 0, n) && n <= 1000000) {
      options.kills = static_cast<int>(n);
      killsGiven = true;
    } else if (a == "--cuts" && ParseCount(value, 0, n) && n <= 1000000) {
      cuts.cuts = static_cast<int>(n);
    } else if (a == "--seed" && ParseCount(value, 0, n)) {
      options.seed = static_cast<uint64_t>(n);
    } else if (a == "--dir") {
      options.folder = value;
    } else {
      return Usage();
    }
  }
  if (!killsGiven && cuts.cuts == 0) killsGiven = true;
  bool bad = false;
  if (killsGiven && options.kills > 0) {
    maw::torture::KillLoopResult r = maw::torture::RunKillLoop(options);
    std::printf("kills=%d lost=%d torn=%d\n", r.kills, r.lost, r.torn);
    std::fflush(stdout);
    std::fprintf(stderr, "torture: %ld saves returned across the kills; %d kills came before the first one\n",
                 r.saves, r.early);
    bad = r.failed || r.lost || r.torn;
  }
  if (cuts.cuts > 0) {
    cuts.seed = options.seed;
    cuts.folder = options.folder;
    maw::torture::PowerCutResult r = maw::torture::RunPowerCuts(cuts);
    std::printf("power-cuts=%d lost=%d torn=%d\n", r.cuts, r.lost, r.torn);
    std::fprintf(stderr, "torture: %ld saves returned success across the power cuts\n", r.saves);
    bad = bad || r.cuts < cuts.cuts || r.failedSaves || r.lost || r.torn;
  }
  return bad ? 1 : 0;
}

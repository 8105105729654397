// maw-torture: proves that a save survives the process being killed at any instant. See KillLoop.h.
//   maw-torture [--kills N] [--seed N] [--dir FOLDER]   prints kills=N lost=L torn=T; exit 0 when both are 0
//   maw-torture --writer FOLDER                         the child the loop starts and kills
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KillLoop.h"
#include "Writer.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: maw-torture [--kills N] [--seed N] [--dir FOLDER] | --writer FOLDER\n");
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
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    long long n = 0;
    if (a == "--writer") {
      return maw::torture::RunWriter(value);
    } else if (a == "--kills" && ParseCount(value, 1, n) && n <= 1000000) {
      options.kills = static_cast<int>(n);
    } else if (a == "--seed" && ParseCount(value, 0, n)) {
      options.seed = static_cast<uint64_t>(n);
    } else if (a == "--dir") {
      options.folder = value;
    } else {
      return Usage();
    }
  }
  maw::torture::KillLoopResult r = maw::torture::RunKillLoop(options);
  std::printf("kills=%d lost=%d torn=%d\n", r.kills, r.lost, r.torn);
  std::fprintf(stderr, "torture: %ld saves returned across the kills; %d kills came before the first one\n", r.saves,
               r.early);
  return r.failed || r.lost || r.torn ? 1 : 0;
}

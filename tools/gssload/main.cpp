// maw-gssload: simulated players of the mini-game variant against one or more maw-gss processes.
//   maw-gssload --url URL[,URL...] --clients C --seconds S [--loops N] [--db URL]
// Player i starts on URL i mod n (as a load balancer would spread them) and runs login, configuration, a level's
// start and end report and three events in a loop, for S seconds or N loops. Prints
//   requests=N rps=R p50_ms=A p99_ms=B errors=E
// and, with --db, checks the database against what the servers acknowledged:
//   stored=N lost=L duplicated=D
// Exits 0 when nothing failed, 1 when something did, 2 on a bad command line.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

#include "DbUrl.h"
#include "Player.h"
#include "Verify.h"

namespace {

struct Options {
  std::vector<std::string> urls;
  long clients = 0, loops = 0;
  double seconds = 0;
  std::string db;
};

int Usage(const std::string& message) {
  std::cerr << "maw-gssload: " << message
            << "\nusage: maw-gssload --url URL[,URL...] --clients C --seconds S [--loops N] [--db URL]\n";
  return 2;
}

bool Whole(const char* text, long min, long max, long& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && ptr != text && out >= min && out <= max;
}

std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    out.push_back(text.substr(start, comma - start));
  out.push_back(text.substr(start));
  return out;
}

int Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage(a + " takes a value");
    const char* v = argv[++i];
    if (a == "--url") {
      o.urls = SplitCommas(v);
      for (const std::string& u : o.urls)
        if (u.rfind("http://", 0) != 0) return Usage("--url takes http:// URLs, comma-separated");
    } else if (a == "--clients") {
      if (!Whole(v, 1, 10000, o.clients)) return Usage("--clients takes 1 to 10000");
    } else if (a == "--loops") {
      if (!Whole(v, 0, 1000000000, o.loops)) return Usage("--loops takes a whole number, 0 or more");
    } else if (a == "--seconds") {
      char* end = nullptr;
      o.seconds = std::strtod(v, &end);
      if (*end != '\0' || !(o.seconds > 0) || o.seconds > 86400) return Usage("--seconds takes a number above 0");
    } else if (a == "--db") {
      o.db = v;
    } else {
      return Usage("unknown option '" + a + "'");
    }
  }
  if (o.urls.empty() || o.clients == 0 || o.seconds == 0) return Usage("--url, --clients and --seconds are required");
  return 0;
}

// The run's tag in every row it makes, so that a check counts this run's rows only.
std::string RunTag() {
  std::random_device rd;
  char text[40];
  std::snprintf(text, sizeof text, "gssload-%08x%08x", rd(), rd());
  return text;
}

float Percentile(std::vector<float>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t at = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

int Check(const Options& o, const std::string& tag, const std::vector<gssload::Player>& players) {
  gss::DbTarget target;
  std::string error;
  if (!gss::ParseDbUrl(o.db, target, error)) return Usage(error);
  std::vector<const gssload::Acked*> acked;
  for (const auto& p : players) acked.push_back(&p.acked);
  try {
    auto db = gss::Database::Open(target, 1);
    gssload::Check c = gssload::Verify(*db, tag, acked);
    std::printf("stored=%zu lost=%zu duplicated=%zu\n", c.stored, c.lost, c.duplicated);
    return c.lost == 0 && c.duplicated == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "maw-gssload: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int code = Parse(argc, argv, o)) return code;
  std::string tag = RunTag();
  gssload::ConfigWitness witness;
  auto start = std::chrono::steady_clock::now();
  auto deadline = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(o.seconds));
  std::vector<gssload::Player> players;
  for (long i = 0; i < o.clients; ++i) {
    gssload::PlayerPlan plan{static_cast<int>(i), {}, tag, deadline, o.loops};
    for (size_t k = 0; k < o.urls.size(); ++k) plan.urls.push_back(o.urls[(static_cast<size_t>(i) + k) % o.urls.size()]);
    players.emplace_back(std::move(plan), witness);
  }
  std::vector<std::thread> threads;
  for (auto& p : players) threads.emplace_back([&p] { p.Run(); });
  for (auto& t : threads) t.join();
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  uint64_t requests = 0, errors = 0;
  std::vector<float> latency;
  for (const auto& p : players) {
    requests += p.requests;
    errors += p.errors;
    latency.insert(latency.end(), p.latencyMs.begin(), p.latencyMs.end());
  }
  std::sort(latency.begin(), latency.end());
  std::printf("requests=%llu rps=%.0f p50_ms=%.1f p99_ms=%.1f errors=%llu\n", static_cast<unsigned long long>(requests),
              static_cast<double>(requests) / elapsed, Percentile(latency, 0.50), Percentile(latency, 0.99),
              static_cast<unsigned long long>(errors));
  std::fflush(stdout);
  int status = errors == 0 ? 0 : 1;
  if (!o.db.empty()) status = std::max(status, Check(o, tag, players));
  return status;
}

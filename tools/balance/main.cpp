// maw-balance: the bots over many seeds in parallel processes, and a report of how the tables play
// (DIR/report.html with inline SVG charts, DIR/report.json with the same numbers, DIR/runs/ the bots' lines).
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <CLI/CLI.hpp>

#include "Figures.h"
#include "HtmlReport.h"
#include "Runner.h"

namespace fs = std::filesystem;

namespace {

// The command line after Parse. Until then 0 in `jobs` and an empty `maw` mean "not given", and
// Parse fills them in. The other initial values are the defaults of options that may be left out.
struct Options {
  std::string mode;
  int seeds = 0;
  uint64_t firstSeed = 1;
  int jobs = 0;
  std::string out;
  std::vector<std::string> skills = {"normal"};
  int passes = 5;
  std::string date = "2026/01/05 10:00:00";
  std::string maw;
};

// The cores this process may run on (what taskset or a container leaves it), at least one.
int Cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The affinity mask can hold fewer cores than the machine has. If the call fails, the next line
  // falls back to the hardware count, which may be reported as 0 and is raised to 1.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The maw next to this program.
std::string DefaultMaw() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, a bare "maw" is left, which the access check in Parse looks up in
  // the working directory, not in PATH.
  return ec ? "maw" : (self.parent_path() / "maw").string();
}

// "[#####.....] 120/400 sessions  12.3 s" on a terminal; nothing otherwise.
class Progress {
 public:
  // The clock starts here, so the object is made just before the sessions run.
  explicit Progress(size_t total) : total_(total), tty_(isatty(STDERR_FILENO)), start_(Clock::now()) {}
  void Update(size_t done) {
    if (!tty_) return;
    auto now = Clock::now();
    // At most about ten redraws a second, but the last update passes regardless, so the line ends
    // on the full count and gets its newline.
    if (done != total_ && now - shown_ < std::chrono::milliseconds(100)) return;
    shown_ = now;
    constexpr int kWidth = 30;
    // For 120 of 400 sessions this is 30 * 120 / 400 = 9 marks. Multiplying before the integer
    // division keeps the fraction from dropping to 0.
    int filled = static_cast<int>(kWidth * done / std::max<size_t>(1, total_));
    // The carriage return goes back to the start of the line, so each redraw overwrites the last.
    std::fprintf(stderr, "\r[%s%s] %zu/%zu sessions %6.1f s", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, total_, Seconds());
    if (done == total_) std::fputc('\n', stderr);
    std::fflush(stderr);
  }
  // Works without a terminal too; main takes the report's wall time from it.
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  size_t total_;
  bool tty_;
  Clock::time_point start_, shown_;
};

// False means the program should end now with `code`: 0 after help, 2 after a bad argument or a
// maw that cannot be run. On true, `o` is complete and `code` is untouched.
bool Parse(int argc, char** argv, Options& o, int& code) {
  CLI::App cli{"maw-balance: the bots over many seeds, and a report of how the tables play"};
  cli.add_option("--mode", o.mode, "classic, city or both")->required()->check(CLI::IsMember({"classic", "city", "both"}));
  cli.add_option("--seeds", o.seeds, "Number of seeds")->required()->check(CLI::Range(1, 100000));
  cli.add_option("--first-seed", o.firstSeed, "The first seed (default 1)");
  cli.add_option("--jobs", o.jobs, "Sessions at a time (default: all cores)")->check(CLI::Range(1, 1024));
  cli.add_option("--out", o.out, "Folder for report.html, report.json and runs/")->required();
  cli.add_option("--skill", o.skills, "The bots' hands: weak, normal, strong (repeatable or comma-separated)")
      ->delimiter(',')
      ->check(CLI::IsMember({"weak", "normal", "strong"}));
  cli.add_option("--passes", o.passes, "The classic bot stops after N passes or 4N runs (default 5)")->check(CLI::Range(1, 1000));
  cli.add_option("--date", o.date, "The local clock every session starts at (\"yyyy/MM/dd HH:mm:ss\")");
  cli.add_option("--maw", o.maw, "The maw program (default: the one beside maw-balance)");
  try {
    // CallForHelp is itself a kind of ParseError, so its handler has to come first; otherwise
    // asking for help would end as an error with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    code = 0;
    return false;
  } catch (const CLI::ParseError& e) {
    std::cerr << "maw-balance: " << e.what() << "\n";
    code = 2;
    return false;
  }
  if (o.maw.empty()) o.maw = DefaultMaw();
  if (o.jobs == 0) o.jobs = Cores();
  // Tested before main makes a folder or starts a session, so a wrong path ends the run at once.
  if (access(o.maw.c_str(), X_OK) != 0) {
    std::cerr << "maw-balance: cannot run '" << o.maw << "' (give the maw program with --maw)\n";
    code = 2;
    return false;
  }
  return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  // The flush pushes buffered text out while its failure can still be returned. A file that did
  // not open fails here as well.
  return static_cast<bool>(f.flush());
}

// The order here is the order in which main fills the report, not the order in which sessions run.
std::vector<std::string> Modes(const std::string& mode) {
  if (mode == "both") return {"classic", "city"};
  return {mode};
}

}  // namespace

// Exit codes: 0 when all went well, 1 when the report was written but some sessions failed, 2 for
// bad arguments, 3 when the folder or the report could not be written.
int main(int argc, char** argv) {
  Options o;
  int code = 0;
  if (!Parse(argc, argv, o, code)) return code;
  std::error_code ec;
  fs::path runs = fs::path(o.out) / "runs";
  // Makes the output folder on the way, which the report files need later. A folder that already
  // exists is no error.
  fs::create_directories(runs, ec);
  if (ec) {
    std::cerr << "maw-balance: cannot make '" << runs.string() << "': " << ec.message() << "\n";
    return 3;
  }
  balance::SessionSetup setup{o.maw, o.date, o.passes, runs.string()};
  // One entry per mode, skill and seed. Mode "both" with two skills and 100 seeds gives 400
  // sessions: 200 city ones, then 200 classic ones. With first seed 1 each group plays seeds 1 to
  // 100.
  std::vector<balance::Session> sessions;
  // City sessions last longest: they go first, so that the last ones to end are short.
  for (const char* mode : {"city", "classic"})
    for (const std::string& m : Modes(o.mode))
      if (m == mode)
        for (const std::string& skill : o.skills)
          for (int i = 0; i < o.seeds; ++i) sessions.push_back({mode, skill, o.firstSeed + static_cast<uint64_t>(i)});

  Progress progress(sessions.size());
  // results[i] is read below as the outcome of sessions[i], so the two lists must keep the same
  // order.
  std::vector<balance::SessionResult> results =
      balance::RunSessions(setup, sessions, o.jobs, [&](size_t done) { progress.Update(done); });
  double wall = progress.Seconds();

  balance::Json report;
  report["generated"] = {{"mode", o.mode},   {"seeds", o.seeds},  {"firstSeed", o.firstSeed}, {"skills", o.skills},
                         {"passes", o.passes}, {"date", o.date},  {"jobs", o.jobs},           {"sessions", sessions.size()},
                         {"wallSeconds", std::round(wall * 10) / 10}, {"maw", o.maw}};
  size_t failed = 0;
  for (const std::string& mode : Modes(o.mode)) {
    for (const std::string& skill : o.skills) {
      std::vector<balance::Played> played;
      for (size_t i = 0; i < sessions.size(); ++i) {
        // Picks one mode and skill out of the mixed list; within a group the seeds stay in rising
        // order.
        if (sessions[i].mode != mode || sessions[i].skill != skill) continue;
        played.push_back({sessions[i], results[i], balance::ReplayCommand(setup, sessions[i])});
        // Adds 1 for a nonzero exit code. A failed session is still handed to the figures with the
        // rest.
        failed += results[i].exitCode != 0;
      }
      report[mode][skill] = mode == "classic" ? balance::ClassicFigures(played) : balance::CityFigures(played);
    }
  }
  fs::path json = fs::path(o.out) / "report.json", html = fs::path(o.out) / "report.html";
  // The page is built from the same JSON object, so both files show the same numbers. If the JSON
  // cannot be written, the page is not attempted.
  if (!WriteFile(json, report.dump(1) + "\n") || !WriteFile(html, balance::HtmlReport(report))) {
    std::cerr << "maw-balance: cannot write the report into '" << o.out << "'\n";
    return 3;
  }
  std::fprintf(stderr, "maw-balance: %zu sessions in %.1f s on %d processes: %s\n", sessions.size(), wall, o.jobs,
               html.string().c_str());
  // Checked after the report is written, so a partly failed run still leaves its report behind.
  if (failed) {
    std::fprintf(stderr, "maw-balance: %zu sessions failed (their errors are in %s/*.err)\n", failed, runs.string().c_str());
    return 1;
  }
  return 0;
}

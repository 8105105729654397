// maw --record and --replay as a tester uses them: a session recorded headless or in a window (real X events
// under Xvfb) plays back headless with the same output, event log and final tree, byte for byte.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/MawRun.h"
#include "support/TestWorld.h"

namespace {

using maw::test::ReadFile;
using maw::test::TempDir;

const std::string kMaw = std::string(MAW_BINARY_DIR) + "/maw";
const std::string kDate = "--date \"2026/12/01 10:00:00\" ";

// maw with `args`; its stdout goes to `name`.out, events and tree to `name`.events and `name`.tree.
int Maw(const TempDir& dir, const std::string& name, const std::string& args) {
  std::string cmd = kMaw + " " + args + " --events " + dir.File(name + ".events") + " --dump-tree " +
                    dir.File(name + ".tree") + " > " + dir.File(name + ".out") + " 2> " + dir.File(name + ".err");
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExpectSameRun(const TempDir& dir, const std::string& a, const std::string& b) {
  for (const char* ext : {".out", ".events", ".tree"})
    EXPECT_EQ(ReadFile(dir.File(a + ext)), ReadFile(dir.File(b + ext))) << a << " and " << b << ": " << ext;
}

// The event log lines of frames before `frame`.
std::string EventsBefore(const std::string& log, int64_t frame) {
  std::istringstream in(log);
  std::string line, out;
  while (std::getline(in, line))
    if (!line.empty() && nlohmann::json::parse(line)["frame"].get<int64_t>() < frame) out += line + "\n";
  return out;
}

// A player's session from a save of theirs: a bot and a script's taps, recorded; the replay, in a fresh folder,
// says and logs the same and ends in the same tree, and leaves the player's folder as it was.
TEST(RecordReplay, AHeadlessSessionFromASavePlaysBackExactly) {
  TempDir dir;
  std::string data = dir.File("data");
  ASSERT_EQ(Maw(dir, "earlier", "--headless --autoplay classic --seconds 40 --seed 2 " + kDate + "--data-dir " + data), 0);
  dir.Write("taps.script", "35.5 tap 540 960\n36 down 100 100 pointer 1\n36.2 up pointer 1\n");
  ASSERT_EQ(Maw(dir, "played", "--headless --autoplay classic --seconds 45 --seed 3 --lang en " + kDate +
                                   "--script " + dir.File("taps.script") + " --data-dir " + data + " --record " +
                                   dir.File("rec.txt")),
            0);
  std::string save = ReadFile(data + "/prefs.sqlite");
  ASSERT_EQ(Maw(dir, "replayed", "--headless --replay " + dir.File("rec.txt")), 0) << ReadFile(dir.File("replayed.err"));
  ExpectSameRun(dir, "played", "replayed");
  EXPECT_EQ(ReadFile(data + "/prefs.sqlite"), save) << "the replay wrote into the player's folder";

  std::string rec = ReadFile(dir.File("rec.txt"));
  for (const char* line : {"#! option seed 3\n", "#! option lang en\n", "#! option autoplay classic\n",
                           "#! option date 2026/12/01 10:00:00\n", "\"_SaveKey\"", " down 100 100 pointer 1 ",
                           "#! end 2700\n"})
    EXPECT_NE(rec.find(line), std::string::npos) << line;
  EXPECT_NE(ReadFile(dir.File("played.out")).find("menu: level 2 (boss) on Level1 with 80 things to swallow; coins 350"), std::string::npos) << "it started from the save";
}


// A save SQLite can only read is moved aside and its values carried on; the recording holds those values, so the
// replay starts where the player did.
TEST(RecordReplay, ASessionFromASaveThatCanOnlyBeReadPlaysBackExactly) {
  TempDir dir;
  std::string data = dir.File("data");
  ASSERT_EQ(Maw(dir, "earlier", "--headless --autoplay classic --seconds 40 --seed 2 " + kDate + "--data-dir " + data), 0);
  std::string bytes = ReadFile(data + "/prefs.sqlite");
  ASSERT_GT(bytes.size(), 18u);
  bytes[18] = 5;  // a write version SQLite does not know: it opens the file read-only
  std::ofstream(data + "/prefs.sqlite", std::ios::binary) << bytes;
  ASSERT_EQ(Maw(dir, "played", "--headless --autoplay classic --seconds 45 --seed 3 " + kDate + "--data-dir " + data +
                                   " --record " + dir.File("rec.txt")),
            0);
  ASSERT_EQ(Maw(dir, "replayed", "--headless --replay " + dir.File("rec.txt")), 0) << ReadFile(dir.File("replayed.err"));
  ExpectSameRun(dir, "played", "replayed");
  EXPECT_NE(ReadFile(dir.File("played.out")).find("coins 350"), std::string::npos) << "it started from the save";
}
// Killed in the middle, a recording still replays every frame it began.
TEST(RecordReplay, ARecordingCutShortByACrashStillReplays) {
  TempDir dir;
  std::string cmd = "exec " + kMaw + " --headless --autoplay city --seed 5 " + kDate + "--log-level off --data-dir " +
                    dir.File("data") + " --record " + dir.File("rec.txt") + " --events " + dir.File("played.events") +
                    " > /dev/null";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Killed once it is well into the visit, long before the end.
  for (int i = 0; i < 400 && ReadFile(dir.File("rec.txt")).find("#! frame 600 ") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  std::string rec = ReadFile(dir.File("rec.txt"));
  ASSERT_EQ(rec.find("#! end"), std::string::npos) << "the session ended before it was killed";
  std::regex frameLine(R"(#! frame (\d+) )");
  int64_t frames = 0;
  for (auto it = std::sregex_iterator(rec.begin(), rec.end(), frameLine); it != std::sregex_iterator(); ++it)
    frames = std::stoll((*it)[1]);
  ASSERT_GT(frames, 60);

  ASSERT_EQ(Maw(dir, "replayed", "--headless --replay " + dir.File("rec.txt")), 0) << ReadFile(dir.File("replayed.err"));
  EXPECT_NE(ReadFile(dir.File("replayed.err")).find("has no end"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.File("replayed.tree")))["frame"], frames);
  // The frame in progress at the kill may have logged part of its events only.
  EXPECT_EQ(EventsBefore(ReadFile(dir.File("replayed.events")), frames),
            EventsBefore(ReadFile(dir.File("played.events")), frames));
}

TEST(RecordReplay, WhatCannotBeUsedIsRefusedWithAMessage) {
  TempDir dir;
  ASSERT_EQ(Maw(dir, "rec", "--headless --frames 10 --data-dir " + dir.File("a") + " --record " + dir.File("rec.txt")), 0);
  ASSERT_EQ(Maw(dir, "save", "--headless --frames 10 --data-dir " + dir.File("b")), 0);
  dir.Write("notes.txt", "0.5 tap 1 2\n");
  dir.Write("bad.txt", "#! recording 1\n#! frame 1 0.016\n#! frame 3 0.016\n");
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  const std::string replay = "--headless --replay " + dir.File("rec.txt");
  const Case cases[] = {
      {replay + " --seed 4", 2, "--replay: --seed comes from the recording"},
      {replay + " --autoplay city", 2, "--replay: --autoplay comes from the recording"},
      {replay + " --record " + dir.File("again.txt"), 2, "not recorded again"},
      {replay + " --data-dir " + dir.File("b"), 2, "holds a save already"},
      {"--headless --replay " + dir.File("notes.txt"), 3, "is not a maw recording"},
      {"--headless --replay " + dir.File("bad.txt"), 3, "bad.txt:3: frame 3 where frame 2 was due"},
      {"--headless --replay " + dir.File("missing.txt"), 2, "missing.txt"},
      {"--headless --frames 5 --record " + dir.File("no/such/folder/rec.txt"), 3, "--record: cannot write"},
      {"--headless --frames 5 --skill superb", 2, "--skill"},
  };
  for (const Case& c : cases) {
    int code = Maw(dir, "case", c.args);
    std::string err = ReadFile(dir.File("case.err"));
    EXPECT_EQ(code, c.code) << c.args << "\n" << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << "\n" << err;
  }
}

// An X server of our own for a window session, stopped at the end.
class Xvfb {
 public:
  explicit Xvfb(const TempDir& dir) {
    std::string fdFile = dir.File("display");
    std::string cmd = "Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>" + fdFile + " 2>/dev/null & echo $!";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return;
    if (fscanf(p, "%d", &pid_) != 1) pid_ = -1;
    pclose(p);
    for (int i = 0; i < 100 && display_.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::string n = ReadFile(fdFile);
      if (!n.empty() && n.back() == '\n') display_ = ":" + n.substr(0, n.size() - 1);
    }
  }
  ~Xvfb() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// The test the recording is for: a window fed by real device events (xdotool presses, drags and keys on an X
// server), recorded on wall-clock frame times, then played back headless.
TEST(RecordReplay, AWindowSessionOfRealDeviceEventsReplaysHeadlessExactly) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/install-deps)";
  TempDir dir;
  Xvfb x(dir);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not come up";
  const std::string env = "DISPLAY=" + x.display();
  std::string played = env + " exec " + kMaw + " --seconds 9 --seed 4 " + kDate + "--log-level warning --data-dir " +
                       dir.File("data") + " --record " + dir.File("rec.txt") + " --events " + dir.File("played.events") +
                       " --dump-tree " + dir.File("played.tree") + " > " + dir.File("played.out") + " 2> " +
                       dir.File("played.err");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", played.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once the classic menu is up (about 3.5 s in): press the play field, steer with a drag, let go, tap, a key.
  std::string drag;
  for (int i = 1; i <= 30; ++i)
    drag += " mousemove --window $W " + std::to_string(270 + (i % 10) * 8) + " " + std::to_string(480 - i * 4) + " sleep 0.04";
  dir.Write("hands.sh", "export " + env + "\nW=$(xdotool search --sync --name '^Maw$' | head -1)\nsleep 4.5\n" +
                            "xdotool mousemove --window $W 270 480 mousedown 1" + drag + " mouseup 1 sleep 0.3" +
                            " mousemove --window $W 120 700 click 1 sleep 0.2 key --window $W space\n");
  EXPECT_EQ(std::system(("timeout 20 sh " + dir.File("hands.sh")).c_str()), 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(dir.File("played.err"));

  std::string rec = ReadFile(dir.File("rec.txt"));
  std::smatch press;
  ASSERT_TRUE(std::regex_search(rec, press, std::regex(R"(\n[0-9.e-]+ down [0-9.]+ [0-9.]+ +# frame (\d+),)")))
      << "no press was recorded";
  for (const char* line : {" move ", " up ", " keydown space ", " keyup space ", "#! screen 540 960\n"})
    EXPECT_NE(rec.find(line), std::string::npos) << line;
  int64_t lastEvent = 0;
  for (const nlohmann::json& e : maw::test::ReadJsonLines(dir.File("played.events"))) lastEvent = e["frame"];
  EXPECT_GE(lastEvent, std::stoll(press[1])) << "the game did nothing after the press";

  ASSERT_EQ(Maw(dir, "replayed", "--headless --replay " + dir.File("rec.txt")), 0) << ReadFile(dir.File("replayed.err"));
  ExpectSameRun(dir, "played", "replayed");
}

}  // namespace

/*
 * Turns argv into an Options in two stages. CLI11 first matches names, does the plain type, range,
 * list and file checks, and writes many values straight into the Options. The values that need a
 * format of their own are gathered as text and then go through the Parse helpers, which store a
 * value only once it has passed and otherwise leave a message naming the option. ParseOptions
 * stops at the first failure, so one run reports one mistake.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace app {

namespace {

// Beyond these a run is surely a slip of the keyboard, and the frame count must stay far inside int64.
constexpr int64_t kMaxFrames = 1'000'000'000;
constexpr int kMinWindow = 16;
constexpr int kMaxWindow = 8192;

// A whole number of frames, 1 to kMaxFrames.
bool ParseFrames(const std::string& text, Options& out, std::string& error) {
  int64_t n = 0;
  // from_chars takes no leading blank or plus sign and reports overflow through ec. Comparing end
  // with the end of the text refuses a tail, so "100x" fails although 100 was read.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxFrames) {
    error = "--frames: expected a whole number from 1 to " + std::to_string(kMaxFrames) + ", got '" + text + "'";
    return false;
  }
  out.frames = n;
  return true;
}

// A finite number of seconds that makes at least one frame and at most kMaxFrames at the run's frame rate.
bool ParseSeconds(const std::string& text, Options& out, std::string& error) {
  double s = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
  // Needs out.fps to be final already, because the limits are counted in frames. At 60 fps, 0.01 s
  // makes 0.6 frames and is accepted, while 0.008 s makes 0.48 and is refused.
  const double frames = s * out.fps;
  // from_chars also reads "inf" and "nan", hence isfinite. The negated comparison is true for a
  // NaN as well, where a plain frames < 0.5 would be false.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(s) || !(frames >= 0.5) ||
      frames > static_cast<double>(kMaxFrames)) {
    error = "--seconds: expected a number of seconds from one frame (1/" + std::to_string(out.fps) + ") to " +
            std::to_string(kMaxFrames / out.fps) + ", got '" + text + "'";
    return false;
  }
  out.seconds = s;
  return true;
}

bool ParseWindow(const std::string& text, Options& out, std::string& error) {
  std::smatch m;
  // Zeros stay in place when the pattern does not match, so the range check below refuses bad
  // syntax and bad sizes with the same message.
  int w = 0, h = 0;
  // Five digits at most keep std::stoi from overflowing: "99999x600" is converted and then refused
  // by the range.
  if (std::regex_match(text, m, std::regex(R"((\d{1,5})x(\d{1,5}))"))) {
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
  }
  if (w < kMinWindow || h < kMinWindow || w > kMaxWindow || h > kMaxWindow) {
    error = "--window: expected WxH such as 540x960, each from " + std::to_string(kMinWindow) + " to " +
            std::to_string(kMaxWindow) + ", got '" + text + "'";
    return false;
  }
  out.windowWidth = w;
  out.windowHeight = h;
  out.windowGiven = true;
  return true;
}

bool ParseDate(const std::string& text, Options& out, std::string& error) {
  std::smatch m;
  auto t = platform::ParseDateTime(text);
  // The pattern must match as well as the parse: it insists on every leading zero, so "2026/1/5
  // 09:30:00" is refused whatever ParseDateTime makes of it.
  if (!std::regex_match(text, m, std::regex(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})")) || !t) {
    error = "--date: expected \"yyyy/MM/dd HH:mm:ss\" such as \"2026/12/25 09:30:00\", got '" + text + "'";
    return false;
  }
  out.date = *t;
  return true;
}

bool ParsePanel(const std::string& text, Options& out, std::string& error) {
  std::smatch m;
  if (!std::regex_match(text, m, std::regex(R"(([A-Za-z_][A-Za-z0-9_]*)(@(Bot|Mid|Top|System))?)"))) {
    error = "--open-panel: expected NAME or NAME@Bot|Mid|Top|System, got '" + text + "'";
    return false;
  }
  // Group 3 is the layer without its '@', which group 2 would include. "Shop@Top" gives {"Shop",
  // "Top"}; for plain "Shop" the group is unmatched and converts to an empty string.
  out.openPanels.push_back({m[1], m[3]});
  return true;
}

}  // namespace

// Expects a fresh Options: given and openPanels are appended to, and options bound directly to out
// may already be written when a later check returns false.
bool ParseOptions(int argc, char** argv, Options& out, std::string& output, std::string& error) {
  CLI::App cli{"Maw: a black hole swallows the world. Without a display it runs headless."};
  cli.set_version_flag("--version", "maw 0.1");
  // The initial values are converted below even when the option is not given, so they act as the
  // defaults for platform and log level and must be names the converters know.
  std::string platform = "debug", window, logLevel = "info";
  std::string frames, seconds;
  cli.add_flag("--headless", out.headless, "Run without a window (tests, autoplay, benchmarks)");
  cli.add_option("--scene", out.scene, "Scene to start (default: the first of assets/Scenes/build.json)");
  cli.add_option("--platform", platform, "Platform variant: debug, wechat or android")
      ->check(CLI::IsMember({"debug", "wechat", "android"}));
  cli.add_option("--lang", out.lang, "System language code, e.g. zh-CN, zh-TW, en (default: from LANG)");
  cli.add_option("--data-dir", out.dataDir, "Folder for saved data (default: $XDG_DATA_HOME/maw)");
  cli.add_option("--assets", out.assetsDir, "Assets folder (default: the build's)");
  cli.add_option("--seed", out.seed, "Seed of the random source; same seed and script, same run");
  auto* fr = cli.add_option("--frames", frames, "Number of frames to run");
  auto* sc = cli.add_option("--seconds", seconds, "Virtual seconds to run");
  // The exclusion works in both directions, so giving both is a parse error and at most one of
  // out.frames and out.seconds is set here.
  fr->excludes(sc);
  // The lower bound also matters to ParseSeconds, which divides by the frame rate in its message.
  cli.add_option("--fps", out.fps, "Frame rate (headless: frames per virtual second)")->check(CLI::Range(1, 1000));
  cli.add_option("--autoplay", out.autoplay, "Let a bot play: classic or city");
  cli.add_option("--script", out.script, "Timed pointer and key commands")->check(CLI::ExistingFile);
  cli.add_option("--dump-tree", out.dumpTree, "Write the live scene tree as JSON at the end");
  cli.add_option("--events", out.events, "Write every event-bus emission as a JSON line");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame (needs the desktop back end)");
  cli.add_option("--window", window, "Window size WxH (default 540x960)");
  std::string date;
  std::vector<std::string> panels;
  cli.add_option("--host", out.host, "Simulated phone hosts: what they answer (JSON)")->check(CLI::ExistingFile);
  cli.add_option("--host-calls", out.hostCalls, "Write a JSON line per call into the simulated hosts");
  cli.add_option("--gss", out.gss, "Base URL of the configuration and report server (before \"gss?m=\")");
  cli.add_option("--date", date, "Start the local clock at \"yyyy/MM/dd HH:mm:ss\"; it advances with game time");
  cli.add_option("--open-panel", panels, "Show a City panel after the boot: NAME[@Bot|Mid|Top|System] (repeatable)");
  cli.add_option("--record", out.record, "Write the session's inputs, frame times and run options to FILE");
  cli.add_option("--replay", out.replay, "Play a recording back exactly (its options, inputs and frame times)")
      ->check(CLI::ExistingFile);
  cli.add_option("--skill", out.skill, "How well the bots steer: weak, normal (default) or strong")
      ->check(CLI::IsMember({"weak", "normal", "strong"}));
  cli.add_option("--autoplay-passes", out.autoplayPasses, "The classic bot stops after N passes or 4N runs (default 3)")
      ->check(CLI::Range(1, 1000));
  // The pointer is kept so that its count can tell an explicit "--log-level info" from the same
  // value by default.
  auto* level = cli.add_option("--log-level", logLevel, "info, warning, error or off (default: info headless, "
                                                        "warning in the desktop window)")
                   ->check(CLI::IsMember({"info", "warning", "error", "off"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // In CLI11 the help and version exceptions derive from ParseError, so they must be caught
    // before it, or --help would end up as an error message.
    output = cli.help();
    return false;
  } catch (const CLI::CallForVersion&) {
    // Repeats the text passed to set_version_flag; change the two together.
    output = "maw 0.1\n";
    return false;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return false;
  }
  // Lists only what was on the command line, whatever its value: "--seed 1" is listed although 1
  // is the default.
  for (const CLI::Option* o : cli.get_options())
    if (o->count()) out.given.push_back(o->get_name());
  // The IsMember checks have already limited both strings to the listed names, so the results are
  // not examined.
  engine::Application::ParsePlatform(platform, out.platform);
  engine::Debug::ParseLevel(logLevel, out.logLevel);
  out.logLevelGiven = level->count() > 0;
  // These two go by count(), so an empty string is still parsed and refused, whereas an empty
  // --window or --date counts as not given.
  if (fr->count() && !ParseFrames(frames, out, error)) return false;
  if (sc->count() && !ParseSeconds(seconds, out, error)) return false;
  if (!window.empty() && !ParseWindow(window, out, error)) return false;
  if (!date.empty() && !ParseDate(date, out, error)) return false;
  for (const std::string& p : panels) {
    if (!ParsePanel(p, out, error)) return false;
  }
  if (!out.gss.empty() && out.gss.rfind("http://", 0) != 0 && out.gss.rfind("https://", 0) != 0) {
    error = "--gss: expected an http:// or https:// URL, got '" + out.gss + "'";
    return false;
  }
  // An empty code is left alone here; Session then takes the language from SystemLanguageCode.
  if (!out.lang.empty() && engine::Application::ParseLanguage(out.lang) == engine::SystemLanguage::Unknown) {
    error = "--lang: unknown language code '" + out.lang + "' (try zh-CN, zh-TW, en, ja)";
    return false;
  }
  return true;
}

void ApplyDesktopDefaults(Options& options) {
  // Call it after ParseOptions, which sets logLevelGiven; before that, a level the user chose
  // would not be noticed.
  if (!options.logLevelGiven) options.logLevel = engine::LogLevel::Warning;
}

std::string SystemLanguageCode() {
  // The first variable with text wins, and one that is set but empty is passed over: with LC_ALL
  // empty and LANG "ja_JP.UTF-8" the result is "ja_JP.UTF-8", encoding suffix included.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "en";
}

}  // namespace app

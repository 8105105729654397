/*
 * Writes a session as lines of text and reads it back. Load sends each "#!" line to ReadMark,
 * which fills the header fields or opens a new frame, and puts other lines that parse as events
 * into the frame opened last. RecordingWriter gathers lines in out_ and hands them to the
 * OutputFile at each Flush. Its calls must come in the order of the format: Open, then Option and
 * Host, then Start, then BeginFrame and Sampled for each frame, then End. The writer's keys and
 * ReadMark's branches must change together.
 */
#include "app/Recording.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/input/ScriptedInput.h"

namespace app {

namespace {

constexpr const char* kMark = "#!";

// Each value is stored with its kind, since a JSON number alone would not say whether it was an
// int or a float. Widening a float to double is exact, so PrefsFrom narrows it back to the same
// float.
nlohmann::json PrefsJson(const platform::PrefMap& prefs) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : prefs) {
    if (const int* i = std::get_if<int>(&value))
      j[key] = nlohmann::json::array({"int", *i});
    else if (const float* f = std::get_if<float>(&value))
      j[key] = nlohmann::json::array({"float", static_cast<double>(*f)});
    else
      j[key] = nlohmann::json::array({"string", std::get<std::string>(value)});
  }
  return j;
}

platform::PrefMap PrefsFrom(const nlohmann::json& j) {
  platform::PrefMap prefs;
  for (const auto& [key, v] : j.items()) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_string()) throw std::runtime_error("bad value of '" + key + "'");
    const std::string kind = v[0];
    if (kind == "int")
      prefs[key] = v[1].get<int>();
    else if (kind == "float")
      prefs[key] = static_cast<float>(v[1].get<double>());
    else if (kind == "string")
      prefs[key] = v[1].get<std::string>();
    else
      throw std::runtime_error("unknown kind '" + kind + "' of '" + key + "'");
  }
  return prefs;
}

// Takes everything up to the end of the line, so a value with blanks such as "2026/12/25 09:30:00"
// stays whole. With nothing left it returns an empty string.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

// One "#!" line into the recording; `where` names the file and line for errors. A screen line between frames
// waits in `pending` for the frame it came before.
void ReadMark(const std::string& body, Recording& r, std::optional<Recording::ScreenSize>& pending,
              const std::string& where) {
  std::istringstream in(body);
  std::string key;
  in >> key;
  // Always throws, so the code after a call to it runs only with good values.
  auto bad = [&](const std::string& what) -> void { throw std::runtime_error(where + ": " + what); };
  if (key == "recording") {
    int version = 0;
    if (!(in >> version) || version != Recording::kVersion)
      bad("a recording of version " + std::to_string(version) + "; this maw reads version " +
          std::to_string(Recording::kVersion));
    r.version = version;
  } else if (key == "option") {
    std::string name;
    if (!(in >> name)) bad("expected an option name");
    r.options.emplace_back(name, Rest(in));
  } else if (key == "host") {
    // The text is stored as one JSON string, whose escapes keep the line breaks of the host file
    // from splitting the line.
    r.hostText = nlohmann::json::parse(Rest(in)).get<std::string>();
  } else if (key == "utc") {
    int64_t utc = 0;
    if (!(in >> utc)) bad("expected milliseconds after 'utc'");
    r.utcStart = utc;
  } else if (key == "prefs") {
    r.prefs = PrefsFrom(nlohmann::json::parse(Rest(in)));
  } else if (key == "screen" || key == "input-screen") {
    Recording::ScreenSize size;
    if (!(in >> size.width >> size.height) || size.width <= 0 || size.height <= 0) bad("expected a width and a height");
    if (key == "input-screen") {
      if (r.frames.empty()) bad("'input-screen' before the first frame");
      r.frames.back().screenAtSample = size;
    } else if (r.frames.empty()) {
      r.screen = size;
    } else {
      // Kept for the next 'frame' line; of several in a row, the last one counts.
      pending = size;
    }
  } else if (key == "frame") {
    int64_t n = 0;
    double step = 0;
    if (!(in >> n >> step) || step < 0) bad("expected a frame number and a time step");
    // Frames are numbered from 1 without gaps: after two frames only number 3 is accepted. This
    // keeps frames[n - 1] equal to frame n.
    if (n != static_cast<int64_t>(r.frames.size()) + 1)
      bad("frame " + std::to_string(n) + " where frame " + std::to_string(r.frames.size() + 1) + " was due");
    Recording::Frame f;
    f.step = step;
    f.screenBefore = pending;
    // Without the reset, every later frame would repeat the size change.
    pending.reset();
    r.frames.push_back(f);
  } else if (key == "end") {
    r.ended = true;
  } else {
    bad("unknown line '#! " + key + "'");
  }
}

}  // namespace

Recording Recording::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the recording '" + path + "'");
  Recording r;
  std::string line;
  int lineNo = 0;
  std::optional<ScreenSize> pending;
  while (std::getline(file, line)) {
    ++lineNo;
    const std::string where = path + ":" + std::to_string(lineNo);
    bool mark = line.rfind(kMark, 0) == 0;
    // Until the version is known, only blank lines, plain '#' comments and a mark with "recording"
    // may pass. The comment that RecordingWriter::Open puts first relies on this.
    if (r.version == 0 && (mark ? line.find("recording") == std::string::npos : !line.empty() && line[0] != '#'))
      throw std::runtime_error("'" + path + "' is not a maw recording (it does not begin with '#! recording')");
    if (mark) {
      try {
        ReadMark(line.substr(2), r, pending, where);
      } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
      }
      continue;
    }
    double time = 0;
    engine::InputEvent e;
    if (!engine::ScriptedInput::ParseEvent(line, path, lineNo, time, e)) continue;
    if (r.frames.empty()) throw std::runtime_error(where + ": an event before the first frame");
    r.frames.back().events.push_back({time, e});
  }
  // Reached with version 0 by an empty file or one with nothing but comments.
  if (r.version == 0) throw std::runtime_error("'" + path + "' is not a maw recording (it does not begin with '#! recording')");
  return r;
}

std::vector<std::string> Recording::Values(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& [n, v] : options)
    if (n == name) out.push_back(v);
  return out;
}

void RecordingWriter::Flush() {
  file_.Write(out_.str());
  // Empties the buffer; otherwise the next flush would write the same lines again.
  out_.str({});
}

bool RecordingWriter::Open(const std::string& path, std::string& error) {
  if (!file_.Open(path, "--record")) {
    error = file_.error();
    return false;
  }
  out_ << "# maw session recording: `maw --replay FILE --headless` plays it back exactly; `maw --script FILE`"
          " reads its inputs.\n"
       << kMark << " recording " << Recording::kVersion << '\n';
  // Written at once, so that a target which opens but cannot be written fails here, before the
  // session runs.
  Flush();
  error = file_.error();
  return !file_.failed();
}

// Stays in the buffer until Start flushes it. The value must hold no line break, because the
// reader works line by line.
void RecordingWriter::Option(const std::string& name, const std::string& value) {
  out_ << kMark << " option " << name << ' ' << value << '\n';
}

void RecordingWriter::Host(const std::string& text) { out_ << kMark << " host " << nlohmann::json(text).dump() << '\n'; }

void RecordingWriter::Start(Recording::ScreenSize screen, int64_t utcStart, const platform::PrefMap& prefs) {
  // Remembered as the last size noted, so the first BeginFrame writes a screen line only if the
  // size has changed since.
  screen_ = screen;
  out_ << kMark << " screen " << screen.width << ' ' << screen.height << '\n'
       << kMark << " utc " << utcStart << '\n'
       << kMark << " prefs " << PrefsJson(prefs).dump() << '\n';
  Flush();
}

// Both keys share screen_, so a change noted before the frame is not noted again while its input
// is sampled.
void RecordingWriter::Screen(Recording::ScreenSize screen, const char* key) {
  if (screen == screen_) return;
  screen_ = screen;
  out_ << kMark << ' ' << key << ' ' << screen.width << ' ' << screen.height << '\n';
}

void RecordingWriter::BeginFrame(int64_t frame, double step, Recording::ScreenSize screen) {
  Screen(screen, "screen");
  char buf[64];
  // Seventeen significant digits bring back the same double, which an exact replay needs. The
  // longest line takes 7 + 20 + 1 + 24 + 1 = 53 characters, so 64 are enough.
  std::snprintf(buf, sizeof buf, " frame %lld %.17g\n", static_cast<long long>(frame), step);
  out_ << kMark << buf;
}

void RecordingWriter::Sampled(int64_t frame, double now, double gameTime, Recording::ScreenSize screen,
                              std::span<const engine::InputEvent> events) {
  // Comes before the events, so the file shows the new size ahead of the input read with it.
  Screen(screen, "input-screen");
  for (const engine::InputEvent& e : events) {
    std::string line = engine::ScriptedInput::Format(now, e);
    if (line.empty()) continue;
    char note[64];
    std::snprintf(note, sizeof note, "   # frame %lld, game time %.3f\n", static_cast<long long>(frame), gameTime);
    out_ << line << note;
  }
  Flush();
}

void RecordingWriter::End(int64_t frames) {
  out_ << kMark << " end " << frames << '\n';
  Flush();
  file_.Close();
}

}  // namespace app

/*
 * Plays back a text script of timed input commands as an input backend. Parse turns each line into
 * a Command through ParseCommand and sorts them by time; Poll then walks the list with next_ and
 * emits what has come due. Commands that stand for several events are spread over Polls: deferred_
 * holds the releases of taps and keys, and drags_ the drags in progress. ParseEvent and Format
 * convert single events from and to the same line syntax.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
// Builds messages such as "demo.txt:3: expected x". Being noreturn, it lets the parsers go on
// after a failed check without a fallback value.
[[noreturn]] void Bad(const std::string& source, int line, const std::string& what) {
  throw std::runtime_error(source + ":" + std::to_string(line) + ": " + what);
}

float Number(std::istringstream& in, const std::string& source, int line, const char* what) {
  float v;
  if (!(in >> v) || !std::isfinite(v)) Bad(source, line, std::string("expected ") + what);
  return v;
}

KeyCode Key(std::istringstream& in, const std::string& source, int line) {
  std::string name;
  if (!(in >> name)) Bad(source, line, "expected a key name");
  KeyCode k = ParseKeyCode(name);
  if (k == KeyCode::None) Bad(source, line, "unknown key '" + name + "'");
  return k;
}

// "pointer <n>" after a pointer command's position; 0 when the line ends there.
int PointerIndex(std::istringstream& in, const std::string& source, int line) {
  std::string word;
  if (!(in >> word)) return 0;
  if (word != "pointer") Bad(source, line, "unexpected '" + word + "' at the end of the command");
  int p;
  if (!(in >> p) || p < 0 || p > 2) Bad(source, line, "expected a pointer 0, 1 or 2 after 'pointer'");
  return p;
}
}  // namespace

bool ScriptedInput::ParseCommand(const std::string& raw, const std::string& source, int lineNo, Command& c) {
  // Everything from '#' on is a comment. Without one, find gives npos and substr keeps the whole
  // line; a line left with no words returns false instead of failing.
  std::string line = raw.substr(0, raw.find('#'));
  std::istringstream in(line);
  std::string first;
  if (!(in >> first)) return false;
  try {
    size_t used = 0;
    c.time = std::stod(first, &used);
    // stod stops quietly at the first character it cannot use, so the length is compared: "1.5s"
    // uses 3 of 4 characters and is refused. The throw joins stod's own exceptions in the handler
    // below, giving one message for them all.
    if (used != first.size() || !std::isfinite(c.time) || c.time < 0) throw std::invalid_argument("time");
  } catch (const std::exception&) {
    Bad(source, lineNo, "expected a time in seconds, found '" + first + "'");
  }
  std::string cmd;
  if (!(in >> cmd)) Bad(source, lineNo, "expected a command after the time");
  using K = InputEvent::Kind;
  if (cmd == "down" || cmd == "move" || cmd == "tap") {
    float x = Number(in, source, lineNo, "x"), y = Number(in, source, lineNo, "y");
    c.event.position = {x, y};
    c.event.kind = cmd == "move" ? K::PointerMove : K::PointerDown;
    c.type = cmd == "tap" ? Type::Tap : Type::Event;
    // A tap takes no pointer suffix and stays on pointer 0; a word after its position is caught by
    // the check for extra text at the end.
    if (cmd != "tap") c.event.pointer = PointerIndex(in, source, lineNo);
  } else if (cmd == "up") {
    c.event.kind = K::PointerUp;
    // A negative x is a marker that Poll replaces with the pointer's last position, since that is
    // known only during playback.
    c.event.position = {-1.0f, -1.0f};  // where the pointer last was
    std::string word;
    // Reads one word ahead to tell "up 5 3" from "up pointer 1" and a bare "up". The position is
    // remembered so that the word can be read again, as a number here or by PointerIndex. The
    // clear() below drops the failure left by a line that has ended.
    std::streampos at = in.tellg();
    if (in >> word && word != "pointer") {
      in.seekg(at);
      float x = Number(in, source, lineNo, "x");
      c.event.position = {x, Number(in, source, lineNo, "y")};
    } else {
      in.clear();
      in.seekg(at);
    }
    c.event.pointer = PointerIndex(in, source, lineNo);
  } else if (cmd == "drag") {
    c.type = Type::Drag;
    // Braced lists evaluate their elements from left to right, so x is read before y. Plain
    // function arguments would not promise that order.
    c.from = {Number(in, source, lineNo, "x0"), Number(in, source, lineNo, "y0")};
    c.to = {Number(in, source, lineNo, "x1"), Number(in, source, lineNo, "y1")};
    c.duration = Number(in, source, lineNo, "a duration in seconds");
    if (c.duration < 0) Bad(source, lineNo, "a drag cannot last less than 0 seconds");
  } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
    c.event.key = Key(in, source, lineNo);
    c.event.kind = cmd == "keyup" ? K::KeyUp : K::KeyDown;
    c.type = cmd == "key" ? Type::Key : Type::Event;
  } else if (cmd == "focus") {
    std::string what;
    in >> what;
    if (what == "lost")
      c.event.kind = K::FocusLost;
    else if (what == "gained")
      c.event.kind = K::FocusGained;
    else
      Bad(source, lineNo, "expected 'focus lost' or 'focus gained'");
  } else if (cmd == "quit") {
    c.event.kind = K::Quit;
  } else {
    Bad(source, lineNo, "unknown command '" + cmd + "'");
  }
  std::string extra;
  if (in >> extra) Bad(source, lineNo, "unexpected '" + extra + "' at the end of the command");
  return true;
}

ScriptedInput ScriptedInput::Parse(const std::string& text, const std::string& source) {
  ScriptedInput s;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    Command c;
    // The number rises for blank and comment lines too, so error messages match the lines of the
    // text.
    if (ParseCommand(raw, source, ++lineNo, c)) s.commands_.push_back(c);
  }
  // The sort must be stable: a down and an up given the same time have to play in the order
  // written.
  std::stable_sort(s.commands_.begin(), s.commands_.end(),
                   [](const Command& a, const Command& b) { return a.time < b.time; });
  return s;
}

bool ScriptedInput::ParseEvent(const std::string& line, const std::string& source, int lineNo, double& time,
                               InputEvent& out) {
  Command c;
  if (!ParseCommand(line, source, lineNo, c)) return false;
  // Tap, key and drag each expand into more than one event, so they cannot be returned through a
  // single InputEvent.
  if (c.type != Type::Event) Bad(source, lineNo, "expected a single event (down, move, up, keydown, keyup, focus, quit)");
  time = c.time;
  out = c.event;
  return true;
}

std::string ScriptedInput::Format(double time, const InputEvent& e) {
  using K = InputEvent::Kind;
  char head[40];
  // 17 significant digits for a double, and the 9 used below for floats, are enough to read back
  // exactly the same value.
  std::snprintf(head, sizeof head, "%.17g ", time);
  auto pointer = [&](const char* cmd) {
    // An event that the syntax cannot express gives an empty string, here for a pointer outside 0
    // to 2 and below for a key outside the table.
    if (e.pointer < 0 || e.pointer > 2) return std::string();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %.9g %.9g", cmd, static_cast<double>(e.position.x),
                  static_cast<double>(e.position.y));
    return head + std::string(buf) + (e.pointer ? " pointer " + std::to_string(e.pointer) : "");
  };
  auto key = [&](const char* cmd) {
    size_t k = static_cast<size_t>(e.key);
    if (k == 0 || k >= static_cast<size_t>(KeyCode::Count)) return std::string();
    return head + std::string(cmd) + " " + KeyCodeName(e.key);
  };
  switch (e.kind) {
    case K::PointerDown: return pointer("down");
    case K::PointerMove: return pointer("move");
    case K::PointerUp: return pointer("up");
    case K::KeyDown: return key("keydown");
    case K::KeyUp: return key("keyup");
    case K::FocusLost: return head + std::string("focus lost");
    case K::FocusGained: return head + std::string("focus gained");
    case K::Quit: return head + std::string("quit");
  }
  return {};
}

ScriptedInput ScriptedInput::FromFile(const std::string& path) {
  // Binary mode leaves carriage returns in the text; they do no harm, because the word reads in
  // ParseCommand skip them as white space.
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read the input script '" + path + "'");
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), path);
}

void ScriptedInput::Poll(double now, std::vector<InputEvent>& out) {
  using K = InputEvent::Kind;
  auto emit = [&](InputEvent e) {
    bool pointer = e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp;
    size_t p = static_cast<size_t>(std::clamp(e.pointer, 0, 2));
    // The marker must be resolved before last_ is updated, or the negative position would be
    // remembered as the pointer's place.
    if (e.kind == K::PointerUp && e.position.x < 0) e.position = last_[p];
    if (pointer) last_[p] = e.position;
    out.push_back(e);
  };
  std::vector<InputEvent> deferred;
  // Releases left by the previous Poll go out first. Taps and keys begun further down refill
  // deferred_, so a press and its release land in different Polls and the input is seen as held in
  // between.
  deferred.swap(deferred_);
  for (const InputEvent& e : deferred) emit(e);

  for (auto it = drags_.begin(); it != drags_.end();) {
    // A zero duration counts as finished, which avoids dividing by zero. A drag from x 0 to 100
    // started at 1.0 for 0.5 seconds has t = 0.4 at 1.2 and moves to 40; at 1.6, t is 1.2, which
    // is capped to 1 for the last move, and the release follows.
    double t = it->duration > 0 ? (now - it->start) / it->duration : 1.0;
    InputEvent move;
    move.kind = K::PointerMove;
    move.position = Vector2::Lerp(it->from, it->to, static_cast<float>(std::min(1.0, t)));
    emit(move);
    if (t >= 1.0) {
      InputEvent up;
      up.kind = K::PointerUp;
      up.position = it->to;
      emit(up);
      it = drags_.erase(it);
    } else {
      ++it;
    }
  }

  // The small tolerance absorbs rounding in the clock: ten added steps of 0.1 make
  // 0.9999999999999999, and a command at 1 still runs then.
  while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
    const Command& c = commands_[next_++];
    switch (c.type) {
      case Type::Event: emit(c.event); break;
      case Type::Tap: {
        emit(c.event);
        InputEvent up = c.event;
        up.kind = K::PointerUp;
        deferred_.push_back(up);
        break;
      }
      case Type::Key: {
        emit(c.event);
        InputEvent up = c.event;
        up.kind = K::KeyUp;
        deferred_.push_back(up);
        break;
      }
      case Type::Drag: {
        InputEvent down;
        down.kind = K::PointerDown;
        down.position = c.from;
        emit(down);
        // The drag loop has already run, so the first move comes with the next Poll. Progress
        // counts from the scripted time, not from now, so a late Poll does not stretch the drag.
        drags_.push_back({c.time, c.duration, c.from, c.to});
        break;
      }
    }
  }
}

}  // namespace engine

#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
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
}  // namespace

ScriptedInput ScriptedInput::Parse(const std::string& text, const std::string& source) {
  ScriptedInput s;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string first;
    if (!(in >> first)) continue;
    Command c;
    try {
      size_t used = 0;
      c.time = std::stod(first, &used);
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
    } else if (cmd == "up") {
      c.event.kind = K::PointerUp;
      float x;
      if (in >> x) {
        c.event.position = {x, Number(in, source, lineNo, "y")};
      } else {
        c.event.position = {-1.0f, -1.0f};  // where the pointer last was
      }
    } else if (cmd == "drag") {
      c.type = Type::Drag;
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
    s.commands_.push_back(c);
  }
  std::stable_sort(s.commands_.begin(), s.commands_.end(),
                   [](const Command& a, const Command& b) { return a.time < b.time; });
  return s;
}

ScriptedInput ScriptedInput::FromFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read the input script '" + path + "'");
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), path);
}

void ScriptedInput::Poll(double now, std::vector<InputEvent>& out) {
  using K = InputEvent::Kind;
  auto emit = [&](InputEvent e) {
    if (e.kind == K::PointerUp && e.position.x < 0) e.position = last_;
    if (e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp) last_ = e.position;
    out.push_back(e);
  };
  std::vector<InputEvent> deferred;
  deferred.swap(deferred_);
  for (const InputEvent& e : deferred) emit(e);

  for (auto it = drags_.begin(); it != drags_.end();) {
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
        drags_.push_back({c.time, c.duration, c.from, c.to});
        break;
      }
    }
  }
}

}  // namespace engine

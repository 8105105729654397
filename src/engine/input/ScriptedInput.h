#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

// Input read from a script of timed commands, one per line ('#' starts a comment); times are seconds of
// unscaled time since start, positions are pixels with the origin at the bottom-left:
//   <t> down <x> <y> [pointer <n>]     a pointer pressed: 0 (the default) is the primary one, 1 and 2 more
//   <t> move <x> <y> [pointer <n>]     buttons or touches
//   <t> up [<x> <y>] [pointer <n>]     without a position: where the pointer last was
//   <t> tap <x> <y>               down, and up on the next frame
//   <t> drag <x0> <y0> <x1> <y1> <seconds>   down, a move every frame, up at the end
//   <t> key <name>                pressed, and released on the next frame
//   <t> keydown <name> | keyup <name>
//   <t> focus lost | focus gained
//   <t> quit
class ScriptedInput : public InputBackend {
 public:
  // Throws std::runtime_error naming the source and line of a malformed command.
  static ScriptedInput Parse(const std::string& text, const std::string& sourceName = "script");
  static ScriptedInput FromFile(const std::string& path);
  // One event as a line that Parse and ParseEvent read back exactly (times and positions to the last bit);
  // empty for an event a script cannot say (no key, a pointer past the third), which input ignores anyway.
  static std::string Format(double time, const InputEvent& e);
  // A line holding one single event (down, move, up, keydown, keyup, focus, quit): false for a blank or comment
  // line; throws as Parse does on anything else, taps, keys and drags included.
  static bool ParseEvent(const std::string& line, const std::string& sourceName, int lineNo, double& time,
                         InputEvent& out);

  void Poll(double now, std::vector<InputEvent>& out) override;
  bool finished() const { return next_ >= commands_.size() && drags_.empty() && deferred_.empty(); }
  size_t commandCount() const { return commands_.size(); }

 private:
  enum class Type { Event, Tap, Key, Drag };
  struct Command {
    double time = 0.0;
    Type type = Type::Event;
    InputEvent event;
    Vector2 from, to;
    double duration = 0.0;
  };
  struct Drag {
    double start, duration;
    Vector2 from, to;
  };
  // False for a blank or comment line.
  static bool ParseCommand(const std::string& line, const std::string& source, int lineNo, Command& out);

  std::vector<Command> commands_;
  std::vector<InputEvent> deferred_;
  std::vector<Drag> drags_;
  size_t next_ = 0;
  std::array<Vector2, 3> last_{};  // per pointer
};

}  // namespace engine

#pragma once
#include <stdexcept>

namespace engine::fsm {

// A misuse of a state machine (unknown state type, starting twice...). The message is a fixed English text.
class FsmError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace engine::fsm

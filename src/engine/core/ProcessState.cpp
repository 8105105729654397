#include "engine/core/ProcessState.h"

#include <vector>

namespace engine {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void OnProcessReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetProcessState() {
  // By index: a reset may use a kind of state for the first time and so register a new one (it runs next time).
  for (size_t i = Resets().size(); i-- > 0;) {
    auto reset = Resets()[i];
    reset();
  }
}

}  // namespace engine

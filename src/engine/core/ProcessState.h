#pragma once
#include <functional>

namespace engine {

// What a process keeps across engines and scenes (singletons, table caches, loaded pages, a clock) registers
// how to drop it; ResetProcessState drops all of it, the newest registration first, so that tests start from
// scratch with one call. Registration happens once per kind of state, on its first use.
void OnProcessReset(std::function<void()> reset);
void ResetProcessState();

}  // namespace engine

#pragma once
// The City match workload, shared by maw_bench's BM_CityMatch and the browser build's benchmark page (?bench=city),
// so that the two figures measure the same thing.
namespace engine {
class Engine;
}

namespace bench {

// Booted, started and counted down; every path spawns its walkers at once.
void StartFullMatch(engine::Engine& eng);
// A simulated second of the match: the player's hole turns a quarter every two seconds and comes back at once
// when swallowed. Kept out of line so that a profiler can collect it alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PlaySecond*').
void PlaySecond(engine::Engine& eng, int& frame);

}  // namespace bench

#pragma once
#include <string>

namespace app {

// The page's benchmark mode (?bench=city): the City match workload of maw_bench's BM_CityMatch (a full match, a
// minute of it, the player's hole turning every two seconds), timed on the page's clock; it prints
//   bench city: N simulated seconds per wall second
// and ends with "exit 0".
class WebBench {
 public:
  static bool Requested(const std::string& query);
  // Starts the benchmark (the pages are fetched first); the page's program stays alive until it ends.
  static int Run(const std::string& query);
};

}  // namespace app

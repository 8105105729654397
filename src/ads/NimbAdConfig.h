#pragma once
#include <string>

namespace nimb {

// One placement's switches; a placement without an entry behaves as the default one (both allowed).
struct NimbAdConfig {
  int location = -1;
  bool show_banner_ad = true;
  bool show_intersitial_ad = true;

  // "#location=7 #show_banner_ad=True #show_intersitial_ad=False"
  std::string ToString() const;
};

}  // namespace nimb

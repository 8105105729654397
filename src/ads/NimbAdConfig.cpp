/*
 * Renders a placement's switches as one line of text for display.
 */
#include "ads/NimbAdConfig.h"

#include "ads/TextForm.h"

namespace nimb {

std::string NimbAdConfig::ToString() const {
  return "#location=" + Num(location) + " #show_banner_ad=" + Bool(show_banner_ad) +
         " #show_intersitial_ad=" + Bool(show_intersitial_ad);
}

}  // namespace nimb

#pragma once
#include "city/ui/BaseUI.h"

namespace City {

// The tab bar's power-ups screen: it holds nothing yet (its template shows a placeholder).
class PowerUI : public BaseUI {};

}  // namespace City

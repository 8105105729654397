#pragma once
#include "city/ui/BaseUI.h"

namespace City {

// The tab bar's stickers screen: it holds nothing yet (its template shows a placeholder).
class StickerUI : public BaseUI {};

}  // namespace City

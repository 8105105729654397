#pragma once
#include "platform/LocalClock.h"

namespace classic {

// The classic side reads dates through the platform's local clock (settable with maw --date).
using platform::FormatDateTime;
using platform::LocalDateTime;
using platform::LocalNow;
using platform::ParseDateTime;

}  // namespace classic

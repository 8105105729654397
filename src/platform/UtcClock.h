#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since 1970-01-01 UTC: the real instant at the first reading, moved on by the engine's unscaled
// time from then. Gates and refreshes that compare two readings therefore follow game time, and runs repeat; a
// change of the device clock during a run is not seen.
int64_t UtcNowMillis();
// Pins the instant of the engine's unscaled time 0 (tests).
void SetUtcClockStart(int64_t millisAtEngineStart);
void ResetUtcClock();

}  // namespace platform

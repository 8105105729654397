#pragma once

namespace app {

// Sends what the ALSA library writes straight to stderr (eight "ALSA lib ..." lines on a machine with no sound
// card, whatever the log level) through the engine's log at info level instead. Harmless without ALSA; call
// before the desktop back end opens its audio.
void RouteAlsaMessagesToTheLog();

}  // namespace app

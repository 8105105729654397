#include "app/AlsaLog.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace app {

namespace {

// The shape of ALSA's snd_lib_error_handler_t.
using AlsaHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaHandler = int (*)(AlsaHandler handler);

__attribute__((format(printf, 5, 6))) void ToLog(const char* file, int line, const char* function, int err,
                                                 const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  std::string message = std::string("ALSA: ") + (function ? function : "?") + ": " + text;
  if (err != 0) message += " (error " + std::to_string(err) + ")";
  (void)file;
  (void)line;
  engine::Debug::Log(message);
}

}  // namespace

void RouteAlsaMessagesToTheLog() {
  // The library SDL loads for its ALSA output: the handler set here is the one it uses. Opened, never closed.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetAlsaHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ToLog);
}

}  // namespace app

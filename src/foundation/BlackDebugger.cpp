#include "foundation/BlackDebugger.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "foundation/DebugMgr.h"

namespace classic {

namespace {
// Android is the only phone host this build knows; without a running engine there is no platform to ask.
bool OnPhone() {
  return engine::Engine::currentOrNull() && engine::Application::platform() == engine::RuntimePlatform::Android;
}

void Write(engine::LogLevel level, std::string_view message) {
  if (OnPhone()) {
    DebugMgr::Log(std::string(message));
    return;
  }
  engine::Debug::Write(level, message);
}
}  // namespace

void BlackDebugger::Log(std::string_view message) { Write(engine::LogLevel::Info, message); }
void BlackDebugger::LogError(std::string_view message) { Write(engine::LogLevel::Error, message); }
void BlackDebugger::LogWarning(std::string_view message) { Write(engine::LogLevel::Warning, message); }

}  // namespace classic

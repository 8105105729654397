// The --host file: what the simulated phone hosts answer, from any text. A script or a message, never a crash.
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "platform/HostScript.h"

MAW_FUZZ_TARGET(host) {
  nlohmann::json j = nlohmann::json::parse(maw::fuzz::Text(data, size), nullptr, false);
  if (j.is_discarded()) return;
  platform::HostScript script;
  std::string error;
  if (!platform::HostScript::Parse(j, script, error)) maw::fuzz::Check(!error.empty(), "refused without a word");
}

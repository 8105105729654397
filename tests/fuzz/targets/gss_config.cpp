// maw-gss's --config from any text: a JSON object, or the clear error; an accepted one is answered to "gconfig"
// as JSON that reads back the same.
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "Config.h"
#include "Requests.h"

MAW_FUZZ_TARGET(gss_config) {
  nlohmann::json config;
  std::string error;
  if (!gss::ParseConfig(maw::fuzz::Text(data, size), "fuzz.json", config, error)) {
    maw::fuzz::Check(error == "--config: 'fuzz.json' is not a JSON object", "an unclear error");
    return;
  }
  maw::fuzz::Check(config.is_object(), "a configuration that is not an object");
  gss::Plan plan = gss::PlanRequest({{"m", "gconfig"}}, "m=gconfig", config, 0);
  gss::Reply r = gss::Finish(plan, gss::Outcome{gss::Stored::Yes, 0}, false);
  maw::fuzz::Check(r.status == 200 && nlohmann::json::parse(r.body) == config, "the answer is not the configuration");
}

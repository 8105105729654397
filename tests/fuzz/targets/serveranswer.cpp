// The configuration server's answers, any bytes: the first byte picks the login answer (its uid) or the
// configuration body (a JSON object whose every value the typed getters convert, or not).
#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "ads/ConfigValue.h"
#include "ads/NimbToolWechat.h"
#include "ads/TextForm.h"

MAW_FUZZ_TARGET(serveranswer) {
  if (size == 0) return;
  std::string body = maw::fuzz::Text(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    std::string reason;
    std::optional<int> uid = nimb::NimbToolWechat::ReadUid(body, reason);
    maw::fuzz::Check(uid ? *uid > 0 : !reason.empty(), "a uid that is no id, or a refusal without a reason");
    return;
  }
  nlohmann::json config = nlohmann::json::parse(body, nullptr, false);
  if (!config.is_object()) return;
  for (const auto& [key, value] : config.items()) {
    std::string text = nimb::ValueText(value);
    nimb::ParseConfigInt(text);
    nimb::ParseConfigFloat(text);
    nimb::ParseConfigBool(text);
  }
}

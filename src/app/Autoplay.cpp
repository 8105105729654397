/*
 * Keeps bot factories in a map by mode name: Register adds or replaces one, Create calls the one
 * found or gives null, and modes lists the names in sorted order.
 */
#include "app/Autoplay.h"

#include <map>

namespace app {

namespace {
std::map<std::string, AutoplayRegistry::Factory>& Factories() {
  // Built on first use, so bots can register during static initialisation.
  static std::map<std::string, AutoplayRegistry::Factory> f;
  return f;
}
}  // namespace

void AutoplayRegistry::Register(const std::string& mode, Factory factory) { Factories()[mode] = std::move(factory); }

std::unique_ptr<AutoplayBot> AutoplayRegistry::Create(const std::string& mode, const BotSettings& settings) {
  auto it = Factories().find(mode);
  return it == Factories().end() ? nullptr : it->second(settings);
}

std::vector<std::string> AutoplayRegistry::modes() {
  std::vector<std::string> out;
  for (auto& [m, f] : Factories()) out.push_back(m);
  return out;
}

}  // namespace app

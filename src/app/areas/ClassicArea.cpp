// The classic area's part of a maw session: the "classic" section of --dump-tree (the run values of Common).
#include "app/SessionHooks.h"
#include "classic/Common.h"
#include "classic/CommonDump.h"
#include "classic_boot/GameLanch.h"

namespace app {
namespace {

const bool kRegistered = [] {
  DumpSections::Register("classic", []() -> nlohmann::json {
    // Only once the classic boot ran: another mode's session has no classic run to show.
    if (!classic::GameLanch::HasInstance()) return nullptr;
    return classic::CommonDump(classic::Common::Instance());
  });
  return true;
}();

}  // namespace
}  // namespace app

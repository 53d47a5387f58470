// The battle command stream as the battle's controller takes it from the
// server's pushes, with no battle screen (one that went first): each line of
// the bytes is one pushed body (JSON; a line that is not JSON arrives as a
// string), run through the queue against the current duel. After each push
// the finish of the running command is announced and the clock moves on, so
// queued commands and the controller's timers run too. Nothing may crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FolderWorld.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/engine/GameClasses.h"
#include "game/ui/battle/command/BattleNetController.h"
#include "game/ui/battle/object/Duel.h"

using namespace zentrove;

namespace {

// The controller with its push entry open, as the server's push reaches it.
class OpenController : public BattleNetController {
public:
    using BattleNetController::_onNetworkBattleCommand;
};

struct World : fuzz::FolderWorld {
    World() : FolderWorld("battlecommands_fuzz") {
        game::addGameClasses();
        CEngine::sharedEngine();
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        CEngine::enterDataModule("CDataCardStatistics");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size > (1u << 18)) return 0;
    auto* module = CDataModuleDuel::registered();
    if (!module) std::abort();
    // Every input starts a fresh duel.
    module->setDuel(std::make_shared<Duel>());
    {
        OpenController controller;
        controller.initialize();
        const std::string text(reinterpret_cast<const char*>(data), size);
        size_t at = 0;
        int pushes = 0;
        while (at <= text.size() && pushes < 64) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            ++pushes;
            Json body = Json::parse(line, nullptr, false);
            if (body.is_discarded()) body = line;
            controller._onNetworkBattleCommand(body);
            CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleNetCommandComplete);
            world.runtime->advance(BattleNetController::ROUND_END_DELAY_MS + 100);
        }
        controller.dispose();
    }
    world.runtime->advance(1000);
    return 0;
}

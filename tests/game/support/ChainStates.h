#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CStateBase.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// Registers stand-ins for the start chain's states the engine lacks: each is a
// recorder that, like the real one, enters and exits its phase's module; the
// gaming state's exit exits the player's data, as the real one does.
inline void addChainStates() {
    auto& states = CEngine::sharedEngine().stateManager();
    auto add = [&states](const char* name, std::string module, std::vector<std::string> dataOnExit = {}) {
        if (states.hasState(name)) return;
        auto s = std::make_shared<RecordingState>(name);
        s->whenEntered = [module](const Params&) {
            if (!module.empty()) CEngine::enterModule(module);
        };
        s->whenExited = [module, dataOnExit](const Params&) {
            if (!module.empty()) CEngine::exitModule(module);
            for (const auto& d : dataOnExit) CEngine::exitDataModule(d);
        };
        states.Register(s);
    };
    add("CStateNotLogin", "");
    add("CStateInitRole", "CModuleRoleInit");
    add("CStateGameInit", "CModuleGameInit");
    add("CStateFirstGuide", "");
    add("CStateGaming", "",
        {"CDataCardStatistics", "CDataDeck", "CDataUserInfo", "CDataDigInfo", "CDataCards", "CDataStoryProgress",
         "CDataStory", "CDataUserVipInfo"});
}

inline const std::string& currentState() { return CEngine::sharedEngine().stateManager().currentStateName(); }
inline CModuleNetworkLoading* overlay() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
}

// The way back to login closed the connection; the next login opens it again.
// advance(ms) moves the test's clock.
template <class Advance>
void reconnect(Advance advance) {
    if (CRemoteCall::o().isConnected()) return;
    bool done = false;
    CRemoteCall::o().init("127.0.0.1", 1, "", [&] { done = true; });
    for (int i = 0; i < 10 && !done; ++i) advance(1);
    ASSERT_TRUE(done);
}

}  // namespace zentrove::test

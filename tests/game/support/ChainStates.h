#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CStateBase.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/loading/CModuleNetworkLoading.h"

namespace zentrove::test {

// Stand-ins for the start chain's states where the program has none built:
// each counts its entries and, like the real one, enters and exits its phase's
// module; the gaming state's exit exits the player's data, as the real one does.
class ChainState : public CStateBase {
public:
    ChainState(std::string name, std::string module, std::vector<std::string> dataOnExit = {})
        : CStateBase(std::move(name)), _module(std::move(module)), _dataOnExit(std::move(dataOnExit)) {}
    int entered = 0;
    int exited = 0;

protected:
    void onEnter(const Params& params) override {
        CStateBase::onEnter(params);
        ++entered;
        if (!_module.empty()) CEngine::enterModule(_module);
    }
    void onExit(const Params& params) override {
        ++exited;
        if (!_module.empty()) CEngine::exitModule(_module);
        for (const auto& d : _dataOnExit) CEngine::exitDataModule(d);
        CStateBase::onExit(params);
    }

private:
    std::string _module;
    std::vector<std::string> _dataOnExit;
};

// Registers the stand-ins for the named states the engine lacks.
inline void addChainStates() {
    auto& states = CEngine::sharedEngine().stateManager();
    const std::vector<std::pair<const char*, const char*>> chain = {{"CStateNotLogin", ""},
                                                                    {"CStateInitRole", "CModuleRoleInit"},
                                                                    {"CStateGameInit", "CModuleGameInit"},
                                                                    {"CStateFirstGuide", ""}};
    for (const auto& [name, module] : chain)
        if (!states.hasState(name)) states.Register(std::make_shared<ChainState>(name, module));
    if (!states.hasState("CStateGaming"))
        states.Register(std::make_shared<ChainState>(
            "CStateGaming", "",
            std::vector<std::string>{"CDataCardStatistics", "CDataDeck", "CDataUserInfo", "CDataDigInfo", "CDataCards",
                                     "CDataStoryProgress", "CDataStory", "CDataUserVipInfo"}));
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

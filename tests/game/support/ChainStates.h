#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CStateBase.h"

namespace zentrove::test {

// Stand-ins for the start chain's states where the program has none built:
// each counts its entries and, like the real one, enters and exits its phase's module.
class ChainState : public CStateBase {
public:
    ChainState(std::string name, std::string module) : CStateBase(std::move(name)), _module(std::move(module)) {}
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
        CStateBase::onExit(params);
    }

private:
    std::string _module;
};

// Registers the stand-ins for the named states the engine lacks.
inline void addChainStates() {
    auto& states = CEngine::sharedEngine().stateManager();
    const std::vector<std::pair<const char*, const char*>> chain = {
        {"CStateNotLogin", ""},
        {"CStateInitRole", "CModuleRoleInit"},
        {"CStateGameInit", "CModuleGameInit"},
        {"CStateFirstGuide", ""},
        {"CStateGaming", ""}};
    for (const auto& [name, module] : chain)
        if (!states.hasState(name)) states.Register(std::make_shared<ChainState>(name, module));
}

inline const std::string& currentState() { return CEngine::sharedEngine().stateManager().currentStateName(); }

}  // namespace zentrove::test

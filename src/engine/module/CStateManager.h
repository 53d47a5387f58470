#pragma once
#include "engine/module/CStateBase.h"
#include "engine/module/IRegister.h"
#include "engine/module/RegistryCore.h"

namespace zentrove {

// The state registry and the current state's name.
class CStateManager : public CModuleBase, public IRegister {
public:
    CStateManager();

    bool Register(const RegItem& reg) override;
    bool unregister(const RegItem& reg) override;
    // Initialises when needed, makes the state current, then enters it; the previous state is not exited.
    bool enterState(const std::string& name, const Params& params = nullptr);
    // Exits the named state and clears the current name, whichever state was current.
    bool exitState(const std::string& name, const Params& params = nullptr);
    // Exits the current state, then enters the named one without parameters.
    bool changeState(const std::string& name, const Params& params = nullptr);
    bool hasState(const std::string& name) const;
    CStateBase* getState(const std::string& name) const;
    const std::string& currentStateName() const { return _currentStateName; }
    CStateBase* currentState() const;

protected:
    void onInit(const Params& params) override;

private:
    CStateBase* find(const std::string& name) const;
    RegistryCore _stateDic;
    std::string _currentStateName;
};

}  // namespace zentrove

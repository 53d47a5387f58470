#pragma once
#include <string>

#include "engine/module/IGameModule.h"

namespace zentrove {

class IRegister;

// Initialise once, enter, exit, destroy. init does nothing when already
// initialised; enter and exit run their hooks on every call.
class CModuleBase : public IGameModule {
public:
    explicit CModuleBase(std::string name);

    const std::string& name() const override { return _name; }
    bool isInit() const { return _isInit; }
    bool isEnter() const { return _isEnter; }
    // How often it was entered: one who looks now and then still sees an
    // enter that came and went between two looks.
    int enterCount() const { return _enterCount; }
    // The module registry that holds the module; none for states and data modules.
    IRegister* owner() const { return _owner; }
    void setOwner(IRegister* owner) { _owner = owner; }

    void init(const Params& params = nullptr) override;
    void enter(const Params& params = nullptr) override;
    void exit(const Params& params = nullptr) override;
    void destroy(const Params& params = nullptr) override;

protected:
    // The base hooks write one debug line each; overrides call them.
    virtual void onInit(const Params& params);
    virtual void onEnter(const Params& params);
    virtual void onExit(const Params& params);
    virtual void onDestroy(const Params& params);

private:
    bool _isInit = false;
    bool _isEnter = false;
    int _enterCount = 0;
    std::string _name;
    IRegister* _owner = nullptr;
};

}  // namespace zentrove

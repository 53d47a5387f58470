#pragma once
// A stand-in registered under a module, state or data-module name: it records
// each enter and each exit with its parameters, and does on enter or exit what
// the test asks of it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/module/CDataModuleBase.h"
#include "engine/module/CModuleBase.h"
#include "engine/module/CStateBase.h"
#include "engine/module/IRegister.h"
#include "platform/Json.h"

namespace zentrove::test {

template <class Base>
class Recording : public Base {
public:
    explicit Recording(std::string name) : Base(std::move(name)) {}

    // The parameters of each enter and of each exit, in order.
    std::vector<Json> enters;
    std::vector<Json> exits;
    // Run once the enter or exit is recorded: what the stand-in does then.
    std::function<void(const Params&)> whenEntered;
    std::function<void(const Params&)> whenExited;
    // Sees each hook (onInit, onEnter, onExit, onDestroy) after it ran, for a journal kept across stand-ins.
    std::function<void(const Recording&, std::string_view hook, const Params&)> trace;

    // How often it was entered and left.
    int entered() const { return static_cast<int>(enters.size()); }
    int exited() const { return static_cast<int>(exits.size()); }
    // The last enter's parameters; null before the first.
    const Json& lastEnter() const {
        static const Json none;
        return enters.empty() ? none : enters.back();
    }

protected:
    void onInit(const Params& p) override {
        Base::onInit(p);
        if (trace) trace(*this, "onInit", p);
    }
    void onEnter(const Params& p) override {
        Base::onEnter(p);
        enters.push_back(p);
        if (trace) trace(*this, "onEnter", p);
        if (whenEntered) whenEntered(p);
    }
    void onExit(const Params& p) override {
        Base::onExit(p);
        exits.push_back(p);
        if (trace) trace(*this, "onExit", p);
        if (whenExited) whenExited(p);
    }
    void onDestroy(const Params& p) override {
        Base::onDestroy(p);
        if (trace) trace(*this, "onDestroy", p);
    }
};

using RecordingModule = Recording<CModuleBase>;
using RecordingState = Recording<CStateBase>;
using RecordingData = Recording<CDataModuleBase>;

// A class the engine makes by name: a recorder under that name, handed to
// made (when given) as it is made so the test can set it up and keep it.
template <class Base = CModuleBase>
ModuleClass recorderClass(
    const std::string& name,
    std::type_identity_t<std::function<void(const std::shared_ptr<Recording<Base>>&)>> made = {}) {
    return ModuleClass{name, [name, made] {
                           auto r = std::make_shared<Recording<Base>>(name);
                           if (made) made(r);
                           return std::static_pointer_cast<CModuleBase>(r);
                       }};
}

// A recorder registered under name; null when the registry refuses it (the name is taken).
template <class Base = CModuleBase>
std::shared_ptr<Recording<Base>> registerRecorder(IRegister& registry, const std::string& name) {
    auto r = std::make_shared<Recording<Base>>(name);
    return registry.Register(std::static_pointer_cast<CModuleBase>(r)) ? r : nullptr;
}

// A recorder in place of whatever the registry held under name.
template <class Base = CModuleBase>
std::shared_ptr<Recording<Base>> replaceWithRecorder(IRegister& registry, const std::string& name) {
    registry.unregister(name);
    return registerRecorder<Base>(registry, name);
}

}  // namespace zentrove::test

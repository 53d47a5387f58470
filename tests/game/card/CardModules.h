#pragma once
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "game/card/CardTables.h"

namespace zentrove::test {

// The demo tables and the engine, with a scripted server behind the call layer.
class CardModules : public CardTables {
protected:
    void SetUp() override {
        CardTables::SetUp();
        if (HasFatalFailure()) return;
        srv = &scripted();
        ASSERT_TRUE(srv->connected());
    }
    // Records each announcement of the bus event (its data).
    void hear(const std::string& event) {
        auto l = platform::listener([this](platform::Event& e) { heard.push_back(e.data()); });
        listeners.push_back(l);
        CEventBus::sharedBus().addEventListener(event, l);
    }

    ScriptedServer* srv = nullptr;
    std::vector<Json> heard;
    std::vector<platform::Listener> listeners;
};

}  // namespace zentrove::test

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CClassTable.h"
#include "engine/net/CRemoteCall.h"
#include "game/card/CardTables.h"
#include "game/engine/GameClasses.h"
#include "support/ScriptedServer.h"

namespace zentrove::test {

// The demo tables, the engine with the game's classes, and a scripted server
// behind the call layer, connected.
class CardModules : public CardTables {
protected:
    void SetUp() override {
        CardTables::SetUp();
        if (HasFatalFailure()) return;
        game::addGameClasses();
        CEngine::sharedEngine();
        CRemoteCall::setInstance(std::make_unique<CRemoteCall>(server));
        CRemoteCall::o().init("127.0.0.1", 3010);
        advance(1);
        ASSERT_TRUE(server.connected());
    }
    void TearDown() override {
        CRemoteCall::destroyInstance();
        CardTables::TearDown();
        CClassTable::o().clear();
    }
    // Records each announcement of the bus event (its data).
    void hear(const std::string& event) {
        auto l = platform::listener([this](platform::Event& e) { heard.push_back(e.data()); });
        listeners.push_back(l);
        CEventBus::sharedBus().addEventListener(event, l);
    }

    ScriptedServer server;
    std::vector<nlohmann::json> heard;
    std::vector<platform::Listener> listeners;
};

}  // namespace zentrove::test

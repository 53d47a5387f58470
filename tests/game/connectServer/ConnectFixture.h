#pragma once
// The connection module entered directly, with a scripted socket server, a
// scripted gate and recording stand-ins for the states it looks at and
// changes to; the wait overlay is the real one.
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/CStateBase.h"
#include "engine/module/CStateManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/CDataAuth.h"
#include "game/module/connectServer/CModuleConnectServer.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/MessageBox.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// The gate over HTTP as the module sees it: each query is recorded; it is
// answered on a 0 ms timer with the next queued reply, else with the
// connector's address; on hold, queries wait for answerGate.
struct ScriptedGate {
    struct Query {
        std::string url;
        Json params;
        CModuleConnectServer::HttpCallback callback;
    };
    std::vector<Query> queries;
    std::deque<Json> next;
    bool hold = false;
    Json standard = {{"code", 200}, {"host", "127.0.0.1"}, {"port", 3010}};
};

class ConnectFixture : public GameUiTest {
protected:
    static constexpr const char* KEY_RECONNECT = "LOGIN_CONNECT_FAIL_RECONNECT";
    static constexpr const char* KEY_FAIL = "LOGIN_CONNECT_FAIL";
    static constexpr const char* KEY_INVALID = "LOGIN_INVALIDATE";

    void SetUp() override;
    void TearDown() override {
        // What the module said, to follow a failed case.
        if (HasFailure())
            for (const auto& line : logLines())
                if (line.find("ConnectServer") != std::string::npos) std::cerr << line << "\n";
        GameUiTest::TearDown();
    }

    // Registers the stand-in in place of whatever bears the name.
    RecordingState& standIn(const std::string& stateName);

    CModuleConnectServer& module();
    // The wait overlay's depth: how many waits hold it up.
    int overlayDepth();
    ScriptedServer& server() { return scripted(); }

    // The player's stored login.
    void storeLogin(const Json& uid, const Json& token);
    // The current state, as the module reads it.
    void setState(const std::string& name);

    // Enters the module (as the login does) and lets the replies come.
    void enterModule();
    // At login: entered and through to role creation; the state then made the gaming one
    // and what was heard so far forgotten.
    void connectedInGame();

    void answerGate(size_t index, const Json& reply);
    // Turns the loop until the replies have come; connector entries are
    // answered with entryReply unless entryHold keeps them waiting.
    void settle();

    // The texts of the message boxes on the popup layer, bottom to top.
    std::vector<std::string> boxTexts() const;
    std::string lang(const std::string& key) const;
    void tapBox();
    void activate();

    int count(const std::string& busEvent) { return static_cast<int>(heard(busEvent).size()) - _heardBase[busEvent]; }
    size_t entriesSent();
    // The message of the last connector entry sent (null when none was).
    Json lastEntry();

    ScriptedGate gate;
    Json entryReply = {{"code", 200}, {"uid", "1001"}};
    bool entryHold = false;
    RecordingState* notLogin = nullptr;
    RecordingState* initRole = nullptr;
    RecordingState* gaming = nullptr;

private:
    std::map<std::string, int> _heardBase;
};

// ---

inline void ConnectFixture::SetUp() {
    GameUiTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    auto& modules = CEngine::sharedEngine().moduleManager();
    ASSERT_TRUE(modules.getModuleAs<CModuleNetworkLoading>(CModuleConnectServer::LOADING));
    notLogin = &standIn(CModuleConnectServer::STATE_NOT_LOGIN);
    initRole = &standIn(CModuleConnectServer::STATE_INIT_ROLE);
    gaming = &standIn("CStateGaming");
    // The call layer over the scripted server from the start.
    server();
    CEngine::enterDataModule(CDataAuth::NAME);
    storeLogin("1001", "tok-1001");
    ASSERT_TRUE(modules.getModuleAs<CModuleConnectServer>(CModuleConnectServer::NAME))
        << "the connection module is not registered";
    module().setHttpRequest(
        [this](const std::string& url, const Json& params, CModuleConnectServer::HttpCallback callback) {
            gate.queries.push_back({url, params, callback});
            if (gate.hold) return;
            Json reply = gate.standard;
            if (!gate.next.empty()) {
                reply = gate.next.front();
                gate.next.pop_front();
            }
            platform::Runtime::current()->timers().setTimeout(0, [callback, reply] { callback(reply); });
        });
    for (const char* e : {CEventConsts::KConnectedToServer, CEventConsts::KReconnectedToServer}) heard(e);
    setState(CModuleConnectServer::STATE_NOT_LOGIN);
}

inline RecordingState& ConnectFixture::standIn(const std::string& stateName) {
    auto s = replaceWithRecorder<CStateBase>(CEngine::sharedEngine().stateManager(), stateName);
    EXPECT_TRUE(s) << stateName;
    return *s;
}

inline CModuleConnectServer& ConnectFixture::module() {
    return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleConnectServer>(CModuleConnectServer::NAME);
}

inline int ConnectFixture::overlayDepth() {
    return CEngine::sharedEngine()
        .moduleManager()
        .getModuleAs<CModuleNetworkLoading>(CModuleConnectServer::LOADING)
        ->depth();
}

inline void ConnectFixture::storeLogin(const Json& uid, const Json& token) { AuthManager::setUidAndToken(uid, token); }

inline void ConnectFixture::setState(const std::string& name) {
    CEngine::enterState(name);
    ASSERT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), name);
}

inline void ConnectFixture::enterModule() {
    CEngine::enterModule(CModuleConnectServer::NAME);
    settle();
}

inline void ConnectFixture::connectedInGame() {
    enterModule();
    ASSERT_EQ(initRole->entered(), 1) << "the first login did not reach role creation";
    // Role creation and game initialisation took the overlay down; play goes on.
    CEngine::exitModule(CModuleConnectServer::LOADING, Json{{"all", true}});
    setState("CStateGaming");
    gate.queries.clear();
    for (const char* e : {CEventConsts::KConnectedToServer, CEventConsts::KReconnectedToServer})
        _heardBase[e] = static_cast<int>(heard(e).size());
}

inline void ConnectFixture::answerGate(size_t index, const Json& reply) {
    ASSERT_LT(index, gate.queries.size());
    gate.queries[index].callback(reply);
}

inline std::vector<std::string> ConnectFixture::boxTexts() const {
    std::vector<std::string> out;
    for (const auto& child : QCpuRootNode::o().aboveLayer().children()) {
        auto box = std::dynamic_pointer_cast<MessageBox>(child);
        if (!box) continue;
        auto art = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(box->content());
        auto msg = art ? std::dynamic_pointer_cast<platform::display::TextField>(art->getChildByName("msg")) : nullptr;
        out.push_back(msg ? msg->text() : "?");
    }
    return out;
}

inline std::string ConnectFixture::lang(const std::string& key) const {
    return CToolLanguage::o().getLanguageString(key);
}

inline void ConnectFixture::settle() {
    for (int i = 0; i < 5; ++i) {
        advance(10);
        if (entryHold) continue;
        while (server().reply(CModuleConnectServer::ROUTE_ENTER, entryReply)) {
        }
    }
}

inline void ConnectFixture::tapBox() {
    ui().tapAt(480, 320);
    settle();
}

inline void ConnectFixture::activate() {
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KActivate);
    settle();
}

inline Json ConnectFixture::lastEntry() {
    Json out;
    for (const auto& s : server().sent())
        if (s.route == CModuleConnectServer::ROUTE_ENTER) out = s.msg;
    return out;
}

inline size_t ConnectFixture::entriesSent() {
    size_t n = 0;
    for (const auto& s : server().sent()) n += s.route == CModuleConnectServer::ROUTE_ENTER;
    return n;
}

}  // namespace zentrove::test

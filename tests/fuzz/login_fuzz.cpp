// The login's replies as a hostile server could send them, taken the way the
// client takes them: the token exchange's body (read as the web call reads
// it), then the gate's body for the connection module, then the connector
// entry's reply (JSON; a line that is not JSON arrives as a text). The three
// are the input's first three lines. After the replies the module must have
// ended: connected and gone, or showing one box. Nothing may crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FolderWorld.h"
#include "engine/engine/CEngine.h"
#include "engine/module/CStateManager.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/CDataAuth.h"
#include "game/engine/GameClasses.h"
#include "game/module/connectServer/CModuleConnectServer.h"
#include "game/ui/login/LoginView.h"
#include "platform/Runtime.h"
#include "platform/net/HttpClient.h"
#include "support/RecordingModule.h"
#include "support/ScriptedServer.h"

using namespace zentrove;

namespace {

struct World : fuzz::FolderWorld {
    test::ScriptedServer server;
    World() : FolderWorld("login_fuzz") {
        game::addGameClasses();
        auto& states = CEngine::sharedEngine().stateManager();
        // The states the module looks at and leads to, as stand-ins: the chain after login is not under test.
        for (const char* name :
             {CModuleConnectServer::STATE_NOT_LOGIN, CModuleConnectServer::STATE_INIT_ROLE, "CStateGaming"})
            if (!test::replaceWithRecorder<CStateBase>(states, name)) std::abort();
        CRemoteCall::setInstance(std::make_unique<CRemoteCall>(server));
        CEngine::enterDataModule(CDataAuth::NAME);
    }
    // The call layer goes before the server it talks to.
    ~World() { CRemoteCall::destroyInstance(); }
};

// A body as it came over HTTP with status 200.
Json webReply(const std::string& body) {
    platform::HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body.assign(body.begin(), body.end());
    return CHttpRemoteCall::replyOf(r, "http://fuzz/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size > (1u << 18)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t at = 0;
    while (lines.size() < 3) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(at <= text.size() ? text.substr(at, end - at) : "");
        at = end + 1;
    }
    auto* module =
        CEngine::sharedEngine().moduleManager().getModuleAs<CModuleConnectServer>(CModuleConnectServer::NAME);
    if (!module) std::abort();

    CEngine::enterState(CModuleConnectServer::STATE_NOT_LOGIN);
    AuthManager::setUidAndToken("1001", "tok");
    (void)LoginView::takeTokenReply(webReply(lines[0]));

    const Json gate = webReply(lines[1]);
    module->setHttpRequest([&gate](const std::string&, const Json&, CModuleConnectServer::HttpCallback callback) {
        platform::Runtime::current()->timers().setTimeout(0, [callback, gate] { callback(gate); });
    });
    Json entry = Json::parse(lines[2], nullptr, false);
    if (entry.is_discarded()) entry = lines[2];
    world.server.onRequest(CModuleConnectServer::ROUTE_ENTER, entry);

    CEngine::enterModule(CModuleConnectServer::NAME);
    // The gate, the handshake, the entry and at most one silent retry each take a turn.
    for (int i = 0; i < 12; ++i) world.runtime->advance(10);
    // At the end there is no attempt in flight: it connected, or a box ended it.
    if (module->connecting()) std::abort();

    // A fresh start for the next input: no module, no wait, no box, the socket closed.
    CEngine::exitModule(CModuleConnectServer::NAME);
    CEngine::exitModule(CModuleConnectServer::LOADING, Json{{"all", true}});
    QCpuRootNode::o().aboveLayer().removeChildren();
    CRemoteCall::o().disconnect();
    world.runtime->advance(10);
    return 0;
}

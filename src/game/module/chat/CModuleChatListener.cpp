#include "game/module/chat/CModuleChatListener.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/module/chat/CModuleChat.h"

namespace zentrove {

namespace {

CModuleChat* chatModule() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleChat>(CModuleChat::NAME);
}

// The same line of the server's: "from" is ours and does not count.
bool sameLine(const Json& a, const Json& b) {
    if (!a.is_object() || !b.is_object()) return a == b;
    Json x = a, y = b;
    x.erase("from");
    y.erase("from");
    return x == y;
}

bool sameRun(const Json& log, size_t logFrom, const Json& history, size_t historyFrom, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!sameLine(log[logFrom + i], history[historyFrom + i])) return false;
    return true;
}

}  // namespace

CModuleChatListener::CModuleChatListener() : CModuleBase(NAME), _log(std::make_shared<Json>(Json::array())) {}

CModuleChatListener::~CModuleChatListener() {
    if (_push) CRemoteCall::o().removeEventListener(PUSH_MESSAGE, _push);
}

CModuleChatListener* CModuleChatListener::find() {
    auto* engine = CEngine::existing();
    return engine ? engine->moduleManager().getModuleAs<CModuleChatListener>(NAME) : nullptr;
}

bool CModuleChatListener::isOwn(const Json& record) {
    const Json* uid = LooseValue::find(record, "uid");
    if (!uid || uid->is_null()) return false;
    const Json user = CEngine::getData("CDataUserInfo");
    const Json& mine = LooseValue::field(user, "uid");
    return !mine.is_null() && TableValue::same(*uid, mine);
}

Json CModuleChatListener::withFrom(const Json& record) {
    if (!record.is_object()) return nullptr;
    Json r = record;
    r["from"] = isOwn(record) ? "me" : "other";
    return r;
}

std::string CModuleChatListener::seenMarker(const Json& record) {
    return LooseValue::text(LooseValue::field(record, "nickname")) +
           LooseValue::text(LooseValue::field(record, "msgTxt"));
}

void CModuleChatListener::writeLastChat(const Json& record) {
    CToolDataStore::instance().saveData(std::make_shared<Json>(seenMarker(record)), STORE_KEY);
}

void CModuleChatListener::onInit(const Params& params) {
    CModuleBase::onInit(params);
    *_log = Json::array();
    // Kept until the program ends: lines pushed while the module is left still join the log.
    _push = CRemoteCall::pushAction(_life.wrap([this](const Json& body) { _onPush(body); }));
    CRemoteCall::o().addEventListener(PUSH_MESSAGE, _push);
}

void CModuleChatListener::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    CRemoteCall::o().request(ROUTE_HISTORY, Json::object(),
                             _entry.wrap([this](const Json& reply) { _onHistory(reply); }));
}

void CModuleChatListener::_onHistory(const Json& reply) {
    if (!reply.is_object() || reply.contains("errcode")) return;
    if (auto* chat = chatModule()) chat->ClearOldChatInput();
    const Json& msg = LooseValue::field(reply, "msg");
    if (!msg.is_array()) {
        if (!msg.is_null()) CToolLog::o().warn("CModuleChatListener: the history's msg is no list: " + msg.dump());
        if (auto* chat = chatModule()) chat->RefreshChatView();
        return;
    }
    Json history = Json::array();
    for (const auto& record : msg) {
        Json r = withFrom(record);
        if (r.is_null()) {
            CToolLog::o().warn("CModuleChatListener: a history line is no object: " + record.dump());
            continue;
        }
        history.push_back(std::move(r));
    }
    _mergeHistory(history);
    if (auto* chat = chatModule()) chat->RefreshChatView();
    if (!history.empty()) CEventBus::sharedBus().dispatchEventWith(EVENT_NEW_MESSAGE, false, history.back());
}

// A new enter without an exit (a reconnection) brings the history again, most of
// it lines the log holds already: the log inside the history gives the history,
// a log ending with the history's first lines gets the rest of it, and only a
// history that shares nothing with the log's end follows it whole.
void CModuleChatListener::_mergeHistory(const Json& history) {
    Json& log = *_log;
    const size_t l = log.size(), h = history.size();
    if (l <= h) {
        for (size_t j = 0; j + l <= h; ++j) {
            if (sameRun(log, 0, history, j, l)) {
                log = history;
                return;
            }
        }
    }
    size_t shared = 0;
    for (size_t k = std::min(l, h); k > 0; --k) {
        if (sameRun(log, l - k, history, 0, k)) {
            shared = k;
            break;
        }
    }
    for (size_t i = shared; i < h; ++i) log.push_back(history[i]);
}

void CModuleChatListener::_onPush(const Json& body) {
    Json record = withFrom(body);
    if (record.is_null()) {
        CToolLog::o().warn("CModuleChatListener: a pushed line is no object: " + body.dump());
        return;
    }
    if (record["from"] == "me") {
        // The window announced it when the player sent it.
        writeLastChat(record);
    } else {
        CEventBus::sharedBus().dispatchEventWith(EVENT_NEW_MESSAGE, false, record);
        auto* chat = CEngine::sharedEngine().moduleManager().getModule(CModuleChat::NAME);
        if (chat && chat->isEnter()) writeLastChat(record);
    }
    Json& log = *_log;
    log.push_back(std::move(record));
    if (log.size() > MAX_CHAT_LOG_LENGTH) log.erase(log.begin(), log.end() - MAX_CHAT_LOG_LENGTH);
    if (auto* c = chatModule()) c->RefreshChatView();
}

void CModuleChatListener::onExit(const Params& params) {
    _entry.reset();
    // A new array: a window still holding the old one keeps what it shows.
    _log = std::make_shared<Json>(Json::array());
    CModuleBase::onExit(params);
}

void CModuleChatListener::onDestroy(const Params& params) {
    _entry.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

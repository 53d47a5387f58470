#include "game/module/cardLib/CModuleCardCountsCheck.h"

#include <optional>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/cardLib/CModuleCardLib.h"

namespace zentrove {

CModuleCardCountsCheck::CModuleCardCountsCheck() : CModuleBase(NAME) {}

// The push action is guarded by _push, so one left with the call layer finds nothing to call.
CModuleCardCountsCheck::~CModuleCardCountsCheck() = default;

void CModuleCardCountsCheck::onInit(const Params& params) {
    CModuleBase::onInit(params);
    unsubscribe();
    _onOverMax = CRemoteCall::pushAction(_push.wrap([this](const Json&) { onOverMax(); }));
    CRemoteCall::o().addEventListener(PUSH_OVER_MAX, _onOverMax);
}

void CModuleCardCountsCheck::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    check();
}

void CModuleCardCountsCheck::onDestroy(const Params& params) {
    CModuleBase::onDestroy(params);
    unsubscribe();
    // A check still on its way belongs to the play that ended: it opens nothing and lifts its overlay now.
    _guard.reset();
    _loading.clear();
}

void CModuleCardCountsCheck::unsubscribe() {
    if (!_onOverMax) return;
    CRemoteCall::o().removeEventListener(PUSH_OVER_MAX, _onOverMax);
    _onOverMax.reset();
    _push.reset();
}

void CModuleCardCountsCheck::check() {
    const uint64_t id = ++_lastCheck;
    _loading[id] = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(), _guard.wrap([this, id](const Json& reply) {
        _loading.erase(id);
        onReply(reply);
    }));
}

void CModuleCardCountsCheck::onReply(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        CToolLog::o().warn(std::string("[CModuleCardCountsCheck] the card list failed: ") + reply.dump());
        return;
    }
    if (!reply.is_object()) {
        CToolLog::o().warn(std::string("[CModuleCardCountsCheck] the card list reply is no object: ") + reply.dump());
        return;
    }
    // The reply's own cap decides the opening; without a usable one nothing opens.
    std::optional<double> cap;
    if (const Json* raw = LooseValue::find(reply, "cardcap")) {
        cap = LooseValue::number(*raw);
        if (!cap || *cap < 0) {
            CToolLog::o().warn(std::string("[CModuleCardCountsCheck] cardcap is no capacity: ") + raw->dump());
            cap.reset();
        }
    }
    if (cap && *cap != 0) cardCapacity = static_cast<unsigned>(LooseValue::wholeOf(*cap));
    const Json& all = LooseValue::field(reply, "allcards");
    if (all.is_array()) _cardNums = static_cast<unsigned>(all.size());
    if (cap && _cardNums > *cap) openLibrary();
}

void CModuleCardCountsCheck::setToBlock(bool block) {
    _toBlock = block;
    if (block || !_toShow) return;
    _toShow = false;
    openLibrary();
}

void CModuleCardCountsCheck::onOverMax() {
    if (_toBlock) {
        _toShow = true;
        return;
    }
    openLibrary();
}

void CModuleCardCountsCheck::openLibrary() {
    // A library already on the screen is where the player has to be; a second one would stack over it.
    if (auto* lib = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardLib>(LIBRARY);
        lib && lib->isOpen()) {
        CToolLog::o().debug("CModuleCardCountsCheck: the library is open already");
        return;
    }
    CEngine::enterModule(LIBRARY);
}

}  // namespace zentrove

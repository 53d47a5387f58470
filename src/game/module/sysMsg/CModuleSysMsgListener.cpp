/*
 * Listens for one server push while the module is entered and turns each body into an alert
 * banner. The handler made in onEnter is kept in _onMessage, because unsubscribing needs that same
 * handler. show needs no instance: it reads the fields loosely and drops a body without a usable
 * text.
 */
#include "game/module/sysMsg/CModuleSysMsgListener.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/utils/LooseValue.h"
#include "game/module/sysMsg/BroadcastText.h"
#include "game/ui/common/AlertBox.h"

namespace zentrove {

CModuleSysMsgListener::CModuleSysMsgListener() : CModuleBase(NAME) {}

void CModuleSysMsgListener::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // An enter without an exit in between would otherwise overwrite _onMessage, and the earlier
    // listener could no longer be removed.
    unsubscribe();
    _onMessage = CRemoteCall::pushAction(_entry.wrap([](const Json& body) { show(body); }));
    CRemoteCall::o().addEventListener(PUSH_SYSTEM_MESSAGE, _onMessage);
}

void CModuleSysMsgListener::show(const Json& body) {
    const auto msg = BroadcastText::bodyObject(body, PUSH_SYSTEM_MESSAGE);
    if (!msg) return;
    const std::string text = LooseValue::text(LooseValue::field(*msg, "msg"));
    if (text.empty()) return;
    // 0, a negative or no number: the banner's default time.
    const double timeout = LooseValue::numberOr(LooseValue::field(*msg, "timeout"), 0);
    const double maxTimeout = std::numeric_limits<unsigned>::max();
    // The cap comes before the cast because converting a double beyond unsigned's range is
    // undefined. 2500.6 gives 2501, while 0.4 rounds to 0 and so also means the default time.
    const unsigned ms = timeout > 0 ? static_cast<unsigned>(std::min(std::round(timeout), maxTimeout)) : 0;
    AlertBox::popWithData(BroadcastText::withRemainingTime(text, LooseValue::field(*msg, "dtime")), ms);
}

void CModuleSysMsgListener::unsubscribe() {
    if (_onMessage) CRemoteCall::o().removeEventListener(PUSH_SYSTEM_MESSAGE, _onMessage);
    _onMessage = nullptr;
}

void CModuleSysMsgListener::onExit(const Params& params) {
    unsubscribe();
    _entry.reset();
    CModuleBase::onExit(params);
}

void CModuleSysMsgListener::onDestroy(const Params& params) {
    unsubscribe();
    _entry.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

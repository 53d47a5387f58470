/*
 * Runs the push service between enter and exit, on Android and iOS only. The enter starts it with
 * ids from the runtime settings; when the service reports its client id, the listener sends that
 * id to the server, which thereby learns where this player's pushes go.
 */
#include "game/module/push/CModuleGetui.h"

#include "ane/getui/Getui.h"
#include "ane/getui/GetuiEvent.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ManufacturerUtils.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
// Without a running runtime each setting reads as an empty text.
std::string setting(const char* key) {
    auto* rt = platform::Runtime::current();
    return rt ? rt->settings().getString(key) : "";
}
}  // namespace

CModuleGetui::CModuleGetui() : CModuleBase(NAME) {
    // Made once and kept as a member, because removing a listener needs the same object that was
    // added.
    _onClientId = platform::listener([](platform::Event& e) {
        auto* ev = e.as<GetuiEvent>();
        if (!ev) return;
        // The reply is not read: a failed mapping is only missed pushes.
        CRemoteCall::o().request(ROUTE_MAP, {{"clientId", ev->clientId}}, nullptr);
    });
}

CModuleGetui::~CModuleGetui() {
    if (_getui) _getui->removeEventListener(GetuiEvent::OnClientIdReceived, _onClientId);
}

void CModuleGetui::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    const auto type = ManufacturerUtils::getManufacturerType();
    // On other platforms _getui stays null, and the exit then has nothing to drop.
    if (type != ManufacturerUtils::TYPE_ANDROID && type != ManufacturerUtils::TYPE_IOS) return;
    if (_getui) drop();  // entered twice without an exit: the old service stops first
    _getui = std::make_unique<Getui>();
    const auto appId = setting("getui.appId");
    if (appId.empty()) CToolLog::o().warn("push service: no getui.appId setting");
    _getui->Init(appId, setting("getui.appKey"), setting("getui.appSecret"),
                 CUpdateManager::getApplicationVersionNumber());
    _getui->addEventListener(GetuiEvent::OnClientIdReceived, _onClientId);
}

void CModuleGetui::onExit(const Params& params) {
    CModuleBase::onExit(params);
    drop();
}

void CModuleGetui::drop() {
    if (!_getui) return;
    // Unhooked before the service is disposed, so an event raised while it shuts down sends no
    // request.
    _getui->removeEventListener(GetuiEvent::OnClientIdReceived, _onClientId);
    _getui->Dispose();
    _getui.reset();
}

}  // namespace zentrove

#include "game/module/handbook/CModuleHandbook.h"

#include <string>

#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/handbook/HandBookMainView.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error("[CModuleHandbook] " + what); }

}  // namespace

CModuleHandbook::CModuleHandbook() : CModuleBase(NAME) {}

CModuleHandbook::~CModuleHandbook() {
    _entry.reset();
    _loading.exit();
}

HandBookData::Pages CModuleHandbook::getHandbook(int rarity, int race) const {
    return _data ? _data->getAllCard(rarity, race) : HandBookData::Pages{};
}

void CModuleHandbook::onEnter(const Params& params) {
    if (isEnter() && (_loading.held() || _view)) {
        // A second tap while the catalogue loads or is up would stack a second one.
        CToolLog::o().debug("CModuleHandbook: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    _data.reset();
    _view.reset();
    _scene.reset();
    _loading = LoadingHold::enter();
    CClass::loadBundle({BUNDLE}, nullptr, [fn = _entry.wrap([this] { _onArt(); })]() mutable { fn(); });
}

void CModuleHandbook::_onArt() {
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) {
        // Nothing opens; the module stays entered and the next enter starts over.
        logError(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; the catalogue is not shown");
        _loading.exit();
        return;
    }
    _view = std::make_shared<HandBookMainView>(clip);
    _scene = std::make_shared<QCpuLayerScene>("HandbookScene");
    _scene->normalLayer().addChild(_view);
    CRemoteCall::o().request(ROUTE_GET, Json::object(), _entry.wrap([this](const Json& reply) { _onReply(reply); }));
}

void CModuleHandbook::_onReply(const Json& reply) {
    _loading.exit();
    QELDirector::o().pushScene(_scene, _entry.wrap([this, reply] {
        if (NetWorkCheckUtil::checkObjectData(reply)) {
            // The screen stays up without pages; the close button still leaves.
            logError(std::string(ROUTE_GET) + " failed: " + reply.dump());
            MessageBox::popWithData(LooseValue::text(LooseValue::field(reply, "errmsg")));
            return;
        }
        _data = std::make_shared<HandBookData>(reply);
        if (_view) _view->show(_data->getAllCard(0, 0));
    }));
}

void CModuleHandbook::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleHandbook::_takeDown() {
    _entry.reset();
    _loading.exit();
    auto scene = std::move(_scene);
    _scene.reset();
    // Only this scene goes, also when card details opened from it lie above it; going, it disposes the screen.
    if (!QELDirector::o().dropScene(scene) && _view) _view->removeFromParent(true);
    _view.reset();
}

void CModuleHandbook::onDestroy(const Params& params) {
    _takeDown();
    _data.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

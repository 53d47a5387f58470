/*
 * Opening a dig runs two jobs side by side, the record request and the art load, and whichever
 * ends last lets _tryShow build the screen. The record travels through CEngine's data under
 * CDataDigInfo::NAME, where _onReply puts it and _tryShow reads it back. Replies that cannot be
 * used end in _leave, which exits the module. Both callbacks are wrapped by _entry, so _takeDown,
 * run on enter, exit and destroy, cuts off whatever an earlier entry still awaits.
 */
#include "game/module/dig/CModuleDig.h"

#include <cmath>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/dig/CDataDigInfo.h"
#include "game/module/dig/DigManager.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/dig/DigView.h"
#include "game/ui/guide/GuideService.h"

namespace zentrove {

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[CModuleDig] " + what); }

// A number or a text; missing, zero or unreadable: chapter 1.
int chapterOf(const Json& params) {
    // The finite check comes before the conversion to a whole number. A chapter of 3 stays 3,
    // while 0.5 and -2 fail c >= 1 and give 1.
    const double c = LooseValue::numberOr(LooseValue::field(params, "chapter"), 0);
    return std::isfinite(c) && c >= 1 ? LooseValue::wholeOf(c) : 1;
}

}  // namespace

CModuleDig::CModuleDig() : CModuleBase(NAME) {}

CModuleDig::~CModuleDig() {
    // The pending callbacks hold this, so they are cut off before the members go.
    _entry.reset();
    _loading.exit();
}

void CModuleDig::onEnter(const Params& params) {
    if (isEnter() && (_opening || _view)) {
        // A second tap while the dig loads or is up would stack a second screen.
        CToolLog::o().debug("CModuleDig: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    // Must come before the lines below: it resets _entry and clears _opening, so run later it
    // would undo this entry's own setup.
    _takeDown();
    _params = params.is_object() ? params : Json::object();
    _chapter = chapterOf(_params);
    // Written back so that the view's initData gets the checked number: empty params become
    // {"chapter": 1}.
    _params["chapter"] = _chapter;
    _artLoaded = _recordLoaded = false;
    _opening = true;
    _loading = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_GET, Json::object(), _entry.wrap([this](const Json& reply) { _onReply(reply); }));
    CClass::loadBundle({DigView::BUNDLE}, nullptr, [fn = _entry.wrap([this] {
                           _artLoaded = true;
                           _tryShow();
                       })]() mutable { fn(); });
}

void CModuleDig::_onReply(const Json& reply) {
    if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
        warn(std::string(ROUTE_GET) + " refused: " + LooseValue::text(reply));
        MessageBox::popWithData(LooseValue::text(LooseValue::field(reply, "errmsg")));
        _leave();
        return;
    }
    const Json& dig = LooseValue::field(reply, "digInfo");
    if (!dig.is_object()) {
        warn(std::string(ROUTE_GET) + " answered without a digInfo: " + reply.dump());
        _leave();
        return;
    }
    // One dig at a time: a dig of another chapter sends the player back.
    const Json row = DigManager::getDigConfigInfo(CToolString::toText(LooseValue::field(dig, "digid")));
    // A digid without a table row skips the comparison and the dig opens. Entered for chapter 2
    // with a row of chapter 3, the box names 3 and the module leaves.
    if (row.is_object()) {
        const int chapter = LooseValue::whole(TableValue::cell(row, "chapter"));
        if (chapter != _chapter) {
            MessageBox::popWithData("不要贪心哦，您已经在第" + std::to_string(chapter) + "章进行挖掘啦~");
            _leave();
            return;
        }
    }
    // Stored before _tryShow, which may build the screen at once and read the record back.
    CEngine::setData(CDataDigInfo::NAME, dig);
    _recordLoaded = true;
    _tryShow();
}

void CModuleDig::_tryShow() {
    // Called once by each job; the first call returns here, the second goes on.
    if (!_artLoaded || !_recordLoaded) return;
    _loading.exit();
    _opening = false;
    _view = std::make_shared<DigView>();
    _scene = std::make_shared<QCpuLayerScene>(SCENE);
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
    _view->initData(_params);
    auto& guide = GuideService::inst();
    if (!guide.isGuide(GUIDE, 1)) {
        guide.nextGuide(GUIDE);
        UmengameManager::Event("EVENT_DIGGUIDE_ENTER");
        _view->isGuide = true;
        _view->showSpeak();
    } else {
        _view->refreshWithData(CEngine::getData(CDataDigInfo::NAME));
    }
}

// A failed opening: the overlay goes and so does the module; nothing was pushed.
void CModuleDig::_leave() {
    _loading.exit();
    _opening = false;
    CEngine::exitModule(NAME);
}

void CModuleDig::onExit(const Params& params) {
    // An exit without an enter, or a repeated one, does nothing.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleDig::_takeDown() {
    _entry.reset();
    _loading.exit();
    _opening = false;
    // Moved out first, so _scene is already empty while the director drops the scene.
    auto scene = std::move(_scene);
    _scene.reset();
    // Only this scene goes, wherever it stands; going, it disposes the screen.
    if (!QELDirector::o().dropScene(scene) && _view) _view->removeFromParent(true);
    _view.reset();
}

void CModuleDig::onDestroy(const Params& params) {
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

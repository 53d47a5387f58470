/*
 * Opens the campaign map in four steps, each started by the callback of the one before: load the
 * art, request the progress, push the scene, fill the view. The loading overlay covers the first
 * two steps, and _busy stays set until the push has finished. All the callbacks are wrapped by
 * _entry, so takeDown stops the chain wherever it stands. Exit and destroy both go through
 * takeDown, which treats a pushed scene differently from one that never reached the director.
 */
#include "game/module/story/CModuleWorldMap.h"

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/story/WorldMapView.h"

namespace zentrove {

CModuleWorldMap::CModuleWorldMap() : CModuleBase(NAME) {}

void CModuleWorldMap::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // One map at a time: a second enter while loading or shown would stack a second map.
    if (_busy || _scene) {
        CToolLog::o().debug(std::string("CModuleWorldMap: already shown"));
        return;
    }
    // _busy covers the time before onArt creates _scene; from then on either of the two blocks a
    // second enter.
    _busy = true;
    // Kept because "cb" is only called in onShown, after two loads and the push.
    _params = params;
    _hold = LoadingHold::enter();
    auto onClass = _entry.wrap([this](const CClass::ClassRef& cls) { onArt(cls ? cls->create() : nullptr); });
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, [onClass](CClass::ClassRef cls) mutable { onClass(cls); });
}

void CModuleWorldMap::onArt(const platform::display::DisplayObjectPtr& mc) {
    if (!mc) {
        CToolLog::o().error(std::string("CModuleWorldMap: no ") + CLASS_NAME + " in " + BUNDLE);
        _hold.exit();
        CEngine::exitModule(NAME);
        return;
    }
    // View and scene are built before the request, so onProgress can rely on both; the scene is
    // not pushed until the reply is good.
    _view = std::make_shared<WorldMapView>(mc);
    _scene = std::make_shared<QCpuLayerScene>("WorldMapScene");
    _scene->normalLayer().addChild(_view);
    auto onReply = _entry.wrap([this](const Json& reply) { onProgress(reply); });
    CRemoteCall::o().request(ROUTE_PROGRESS, Json::object(), [onReply](const Json& reply) mutable { onReply(reply); });
}

void CModuleWorldMap::onProgress(const Json& reply) {
    // Lifted before the reply is judged, so neither the message box nor the pushed map ends up
    // under the overlay.
    _hold.exit();
    _view->setVisible(GuideService::inst().isGuide("guide3", 1));
    if (!reply.is_object() || reply.contains("errcode")) {
        // Nothing was pushed: leaving takes the unseen scene away and the screen below stays.
        const Json& errmsg = TableValue::cell(reply, "errmsg");
        // The module leaves before the message pops up, so the message belongs to the screen that
        // stays. An error without text leaves silently.
        CEngine::exitModule(NAME);
        if (errmsg.is_string() && !errmsg.get<std::string>().empty())
            MessageBox::popWithData(errmsg.get<std::string>());
        return;
    }
    Json progress = TableValue::cell(reply, "progress");
    // The progress is captured by value because the push may finish after the reply is gone.
    auto shown = _entry.wrap([this, progress] { onShown(progress); });
    QELDirector::o().pushScene(_scene, [shown]() mutable { shown(); });
}

void CModuleWorldMap::onShown(const Json& progress) {
    _busy = false;
    // The progress is stored before refreshUI runs and before the caller's "cb" is told that the
    // map is ready.
    CEngine::setData("CDataStoryProgress", progress);
    isEntering = false;
    if (!_view) return;
    _view->watchStage();
    _view->refreshUI();
    if (_params.is_object() && _params.contains("cb")) ParamRef::call(_params["cb"]);
}

void CModuleWorldMap::takeDown() {
    // The guard goes first, so no pending step can run against members that are being emptied.
    _entry.reset();
    _hold.exit();
    _busy = false;
    // Both are moved into locals, so the module already counts as closed while the director or the
    // view cleans up.
    auto scene = std::move(_scene);
    auto view = std::move(_view);
    const auto& stack = QELDirector::o().sceneStack();
    // _scene exists from onArt on, so holding one does not mean it was pushed; only the director's
    // stack tells.
    if (scene && std::find(stack.begin(), stack.end(), scene) != stack.end()) {
        // The director takes the scene out and disposes it with the view.
        QELDirector::o().dropScene(scene);
    } else if (view) {
        // Never pushed: only the view has anything to let go.
        view->dispose();
    }
    _params = nullptr;
}

void CModuleWorldMap::onExit(const Params& params) {
    takeDown();
    CModuleBase::onExit(params);
}

void CModuleWorldMap::onDestroy(const Params& params) {
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

#include "game/module/scrollSelector/CModuleScrollSelector.h"

#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"

namespace zentrove {

CModuleScrollSelector::CModuleScrollSelector() : CModuleBase(NAME) {}

void CModuleScrollSelector::onDestroy(const Params& params) {
    CModuleBase::onDestroy(params);
    close();
    _mc.reset();
    _view.reset();
}

void CModuleScrollSelector::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A second opening while one is loading or shown would stack a second picker.
    if (_opening) {
        // Loading, or shown: one picker at a time.
        if (!_view || _view->stage()) {
            CToolLog::o().debug(std::string("CModuleScrollSelector: already open"));
            return;
        }
        // The overlay went with its scene without a close: this opening starts afresh.
        close();
        _view.reset();
        _mc.reset();
    }
    if (params.is_object()) {
        if (params.contains("data")) {
            const auto& data = params["data"];
            if (auto shared = ParamRef::get<Json>(data)) {
                _dataArr = shared;
            } else if (data.is_array()) {
                _dataArr = std::make_shared<Json>(data);
            } else {
                _dataArr = std::make_shared<Json>(Json::array());
            }
        }
        if (params.contains("callback")) _cb = params["callback"];
    }
    if (!_dataArr) _dataArr = std::make_shared<Json>(Json::array());
    _opening = true;
    _loadUI();
}

void CModuleScrollSelector::_loadUI() {
    // Closed (or made again) before the art came: nothing to show.
    CClass::getClassAsync(
        "card.scroll.selectView", BUNDLE, nullptr, _openingGuard.wrap([this](const CClass::ClassRef& cls) {
            auto mc = cls ? cls->create() : nullptr;
            if (!mc) {
                CToolLog::o().warn(
                    std::string("CModuleScrollSelector: no card.scroll.selectView in card_selector.bundle"));
                // Nothing is shown: a later opening asks for the art again.
                close();
                return;
            }
            _loadUIComplete(mc);
        }));
}

void CModuleScrollSelector::close() {
    _opening = false;
    _openingGuard.reset();
}

void CModuleScrollSelector::_loadUIComplete(const platform::display::DisplayObjectPtr& mc) {
    _mc = mc;
    _view = std::make_shared<ScrollSelectView>(_mc, _dataArr, _cb);
    const auto& running = QELDirector::o().runningScene();
    if (auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(running)) {
        pair->cpuScene->aboveLayer().addChild(_view);
    } else if (auto scene = std::dynamic_pointer_cast<QCpuLayerScene>(running)) {
        scene->aboveLayer().addChild(_view);
    } else {
        CToolLog::o().debug(std::string("CModuleScrollSelector: the running scene has no classic above layer"));
    }
}

void CModuleScrollSelector::onExit(const Params& params) {
    CModuleBase::onExit(params);
    close();
    if (!_view) return;
    _view->removeFromParent(true);
    _view.reset();
}

}  // namespace zentrove

#include "game/module/cardShow/CModuleCardShow.h"

#include <string>
#include <utility>

#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/cardShow/CardShowView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleCardShow] ") + what); }

// The classic above layer of the running scene; none when the scene has no classic half.
QCpuLayer* aboveLayerOfRunningScene() {
    const auto& running = QELDirector::o().runningScene();
    if (auto scene = std::dynamic_pointer_cast<QCpuLayerScene>(running)) return &scene->aboveLayer();
    if (auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(running); pair && pair->cpuScene)
        return &pair->cpuScene->aboveLayer();
    return nullptr;
}

}  // namespace

CModuleCardShow::CModuleCardShow() : CModuleBase(NAME) {}

CModuleCardShow::~CModuleCardShow() = default;

void CModuleCardShow::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (params.is_object() && params.contains("card")) {
        const auto& card = params["card"];
        if (card.is_object()) _cardInfo = Card::fromJson(card);
        else logError("the parameter's card is no card record: " + card.dump());
        _params = params;
    } else if (params.is_object()) {
        // The card itself; its callback is the module's to keep, not the card's.
        Json card = params;
        _callback = card.contains("callback") ? card["callback"] : Json();
        card.erase("callback");
        _cardInfo = Card::fromJson(card);
        _params = nullptr;
    } else if (!params.is_null()) {
        logError("entered with neither a card nor a parameter object: " + params.dump());
    }
    if (!_cardInfo) {
        logError("no card to show");
        return;
    }
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, _entry.wrap([this](const CClass::ClassRef& cls) {
        if (!cls) {
            logError(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; the details are not shown");
            return;
        }
        show(*cls);
    }));
}

void CModuleCardShow::show(const platform::classic::ClassicClass& cls) {
    auto* layer = aboveLayerOfRunningScene();
    if (!layer) {
        // Still entered: the exit then only calls the callback.
        CToolLog::o().warn("CModuleCardShow: the running scene has no classic layer; the details are not shown");
        return;
    }
    if (!_view) {
        auto clip = cls.create();
        if (!clip) {
            logError(std::string("the class ") + CLASS_NAME + " made nothing; the details are not shown");
            return;
        }
        _view = std::make_shared<CardShowView>(clip);
    }
    layer->addChild(_view);
    _view->refreshParams(_params);
    if (_cardInfo) _view->refreshWithData(*_cardInfo);
}

void CModuleCardShow::onExit(const Params& params) {
    CModuleBase::onExit(params);
    _entry.reset();
    _params = nullptr;
    if (_view) {
        // Dropped before the announcement, so a listener may enter again and get a new panel.
        auto view = std::move(_view);
        _view.reset();
        view->removeFromParent(false);
        _cardInfo.reset();
        CEventBus::sharedBus().dispatchEventWith(EXIT_MODULE);
    }
    // Run once: a later exit of another entry does not call it again.
    const Json callback = std::exchange(_callback, Json());
    if (!callback.is_null()) ParamRef::call(callback);
}

void CModuleCardShow::onDestroy(const Params& params) {
    // The panel calls this from its own dispose: it is going, so only the reference is let go.
    _entry.reset();
    _view.reset();
    _params = nullptr;
    _cardInfo.reset();
    _callback = nullptr;
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

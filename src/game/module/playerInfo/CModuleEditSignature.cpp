/*
 * Opens the signature editor in two steps: the enter keeps the text and asks for the art, and the
 * callback builds the view on it. Exit and destroy both reset _entry before anything else, so art
 * arriving later shows nothing.
 */
#include "game/module/playerInfo/CModuleEditSignature.h"

#include <utility>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/playerInfo/SigEidtView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

CModuleEditSignature::CModuleEditSignature() : CModuleBase(NAME) {}

CModuleEditSignature::~CModuleEditSignature() = default;

void CModuleEditSignature::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (_view) {
        CToolLog::o().debug(std::string("CModuleEditSignature: already open"));
        return;
    }
    _text = params.is_null() ? std::string() : LooseValue::text(params);
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, _entry.wrap([this](const CClass::ClassRef& cls) {
        auto clip = cls ? cls->create() : nullptr;
        // Looked up when the art arrives rather than at the enter, because another scene may be
        // running by then.
        auto scene = QELDirector::o().currentCpuScene();
        if (!clip || !scene) {
            CToolLog::o().warn(std::string("[CModuleEditSignature] ") +
                               (clip ? "no classic scene runs" : std::string("no ") + CLASS_NAME + " in " + BUNDLE) +
                               "; no editor is shown");
            return;
        }
        _view = std::make_shared<SigEidtView>(clip, _text);
        scene->aboveLayer().addChild(_view);
    }));
}

void CModuleEditSignature::onExit(const Params& params) {
    if (!isEnter()) return;
    _entry.reset();
    // Must run before the view is removed: that removal destroys the module, so nothing of it may
    // be touched afterwards. The view is moved into a local for the same reason.
    CModuleBase::onExit(params);
    // Disposing the view destroys the module, so the next enter starts anew.
    if (auto view = std::exchange(_view, nullptr)) view->removeFromParent(true);
}

void CModuleEditSignature::onDestroy(const Params& params) {
    _entry.reset();
    _view.reset();
    _text.clear();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

/*
 * Opens the deck editor in two steps: entering starts a CardScreenLoad, and its onReady calls
 * show(), which builds the view and pushes its scene. Exit and destruction share takeDown(), which
 * ends the load before it removes the scene. A set _scene marks the editor as shown, so entering
 * again during a load restarts that load.
 */
#include "game/module/cardEdit/CModuleCardEdit.h"

#include <utility>

#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/cardEdit/CardEditView.h"

namespace zentrove {

CModuleCardEdit::CModuleCardEdit() : CModuleBase(NAME) {}

CModuleCardEdit::~CModuleCardEdit() = default;

void CModuleCardEdit::onEnter(const Params& params) {
    if (isEnter() && _scene) {
        // The editor is up: a second one would stack on it.
        CToolLog::o().debug("CModuleCardEdit: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _deckId = LooseValue::whole(LooseValue::field(params, "deckId"));
    _view.reset();
    _load.onReady = [this](platform::display::DisplayObjectPtr art, CardScreenLoad::Cards owned) {
        show(std::move(art), std::move(owned));
    };
    _load.start({.owner = NAME, .className = CLASS_NAME, .bundle = BUNDLE});
}

void CModuleCardEdit::show(platform::display::DisplayObjectPtr art, UserCardUtil::List owned) {
    if (_view) return;
    _view = std::make_shared<CardEditView>(std::move(art), std::move(owned), _deckId);
    _scene = std::make_shared<QCpuLayerScene>("CardEditScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleCardEdit::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    takeDown();
}

void CModuleCardEdit::takeDown() {
    _load.reset();
    // The members are emptied before the scene is dropped, so a call that comes back into
    // takeDown() during the drop finds no scene and drops nothing twice.
    auto scene = std::move(_scene);
    _scene.reset();
    auto view = std::move(_view);
    _view.reset();
    // Only this scene goes, also when a screen opened from it lies above it.
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleCardEdit::onDestroy(const Params& params) {
    // Runs whether or not the module is entered; after an exit there is nothing left to drop.
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

/*
 * Runs the card library from loading to removal. Entering starts a load whose data callback stores
 * the cards and whose ready callback builds the view, pushes its scene and checks the capacity.
 * Exit and destroy share one teardown that ends the load and drops the scene.
 */
#include "game/module/cardLib/CModuleCardLib.h"

#include <algorithm>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/ui/cardLib/CardLibraryView.h"

namespace zentrove {

CModuleCardLib::CModuleCardLib() : CModuleBase(NAME) {}

CModuleCardLib::~CModuleCardLib() = default;

bool CModuleCardLib::isOpen() const {
    // Holding the scene isn't enough, as it may have left the director's stack while this pointer
    // still keeps it alive.
    if (!_scene) return false;
    const auto& stack = QELDirector::o().sceneStack();
    return std::find(stack.begin(), stack.end(), _scene) != stack.end();
}

void CModuleCardLib::onEnter(const Params& params) {
    // During a load there is no scene yet, so a second enter passes this test and starts the load
    // over.
    if (isEnter() && isOpen()) {
        // The capacity check or a second tap would stack a second library on this one.
        CToolLog::o().debug("CModuleCardLib: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    _view.reset();
    _scene.reset();
    _cards.clear();
    _load.onData = [](CardScreenLoad::Cards& cards) {
        if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards"))
            stored->setCards(cards, false);
        else CToolLog::o().error("CModuleCardLib: CDataCards is not there; the loaded cards are not stored");
    };
    _load.onReady = [this](platform::display::DisplayObjectPtr art, CardScreenLoad::Cards cards) {
        show(std::move(art), std::move(cards));
    };
    _load.start({.owner = NAME, .className = CLASS_NAME, .bundle = BUNDLE, .wantTypeForms = true});
}

void CModuleCardLib::show(platform::display::DisplayObjectPtr art, UserCardUtil::List cards) {
    if (_view) return;
    _cards = std::move(cards);
    _view = std::make_shared<CardLibraryView>(std::move(art), _cards);
    _scene = std::make_shared<QCpuLayerScene>("CardLibraryScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
    toCardCountsLimitCheck();
}

void CModuleCardLib::toCardCountsLimitCheck() const {
    // Strictly more: with a capacity of 200, 200 cards bring no message and 201 do.
    if (_cards.size() > CModuleCardCountsCheck::cardCapacity) CardLibraryView::showOverCapacity();
}

void CModuleCardLib::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    takeDown();
}

void CModuleCardLib::takeDown() {
    // The load ends first, so its ready callback can't push a new scene once this one is gone.
    _load.reset();
    // Both members are emptied before the drop, so code reached from it already finds the library
    // closed. The local view keeps its object alive until the scene has been dropped.
    auto scene = std::move(_scene);
    _scene.reset();
    auto view = std::move(_view);
    _view.reset();
    // Only this scene goes, also when a screen opened from it lies above it.
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleCardLib::onDestroy(const Params& params) {
    // Runs even when the module isn't entered; after an exit the scene is already null, so nothing
    // is dropped twice.
    takeDown();
    _cards.clear();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

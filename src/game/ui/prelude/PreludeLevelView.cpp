/*
 * Turns one clip of the course screen into a tappable level button. The constructor puts the node
 * where the clip stood, and onInitialize adds the head picture and the click listener.
 * PreludeMainView decides from the won levels whether the button is clickable and how its flag
 * looks. A tap enters the drama module, and the drama's callback then asks the prelude module for
 * the fight panel with this level's record.
 */
#include "game/ui/prelude/PreludeLevelView.h"

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/module/prelude/CModulePrelude.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;

namespace {

CModulePrelude* course() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModulePrelude>(CModulePrelude::NAME);
}

}  // namespace

// The base is built before the members, so the id goes into the node's name before the record is
// moved from. A clip at (120, 80) leaves the node at (120, 80) and the clip at (0, 0) inside it.
PreludeLevelView::PreludeLevelView(DisplayObjectPtr mc, PreludeLevel record)
    : QCpuNode("PreludeLevel" + std::to_string(record.levelid)), _mc(std::move(mc)), _record(std::move(record)) {
    if (!_mc) return;
    // The wrapper takes the clip's place, so the clip sits at its origin.
    setX(_mc->x());
    setY(_mc->y());
    _mc->setX(0);
    _mc->setY(0);
    addChild(_mc);
}

DisplayObject* PreludeLevelView::completeFlag() const {
    if (!_mc || !_mc->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*_mc).getChildByName("completeFlag").get();
}

void PreludeLevelView::onInitialize() {
    auto* clip = _mc && _mc->isContainer() ? static_cast<DisplayObjectContainer*>(_mc.get()) : nullptr;
    if (clip) {
        auto holder = clip->getChildByName("headMC");
        _head = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE);
        if (holder) {
            // The loader takes the place-holder in while the picture comes.
            _head->setX(holder->x());
            _head->setY(holder->y());
            holder->setX(0);
            holder->setY(0);
        }
        // Under the clip's art: the frame is drawn over the head.
        clip->addChildAt(_head, 0);
        _head->setImageSource(_record.head, holder);
    } else {
        CToolLog::o().error("PreludeLevelView: level " + std::to_string(_record.levelid) + " has no clip");
    }
    if (auto* flag = completeFlag()) flag->setVisible(false);
    _onClick = platform::listener([this] { onTap(); });
    addEventListener(MouseEvent::CLICK, _onClick);
}

// The guard goes first, so a drama that ends after this point no longer opens the panel.
void PreludeLevelView::onDispose() {
    _guard.reset();
    _dramaDone.reset();
    if (_onClick) removeEventListener(MouseEvent::CLICK, _onClick);
    _onClick = nullptr;
    QCpuNode::onDispose();
}

void PreludeLevelView::enableClick() {
    _clickable = true;
    setFilters({});
    setMouseEnabled(true);
    setMouseChildren(true);
}

// The mouse switches stop pointer input, while the cleared _clickable makes onTap return even if a
// click event still arrives.
void PreludeLevelView::disableClick() {
    _clickable = false;
    setFilters(CImageUtils::GetGreyFilter());
    setMouseEnabled(false);
    setMouseChildren(false);
}

// Clears the grey that setUncomplete may have left on the last level's flag.
void PreludeLevelView::setComplete() {
    if (auto* flag = completeFlag()) {
        flag->setVisible(true);
        flag->setFilters({});
    }
}

void PreludeLevelView::setUncomplete() {
    auto* flag = completeFlag();
    if (!flag) return;
    // The last level shows what the course ends with: its flag stays, greyed until it is won.
    if (_record.levelid == LAST_LEVEL) {
        flag->setVisible(true);
        flag->setFilters(CImageUtils::GetGreyFilter());
        return;
    }
    flag->setVisible(false);
}

void PreludeLevelView::onTap() {
    if (!_clickable) return;
    GuideManager::inst().hideAutoPoint();
    if (auto* m = course()) m->hideBottomTxt();
    // The callback works on its own copy of the record and looks the module up again, because the
    // drama may end long after this call.
    const PreludeLevel record = _record;
    _dramaDone = ParamRef::callback(_guard.wrap([record](const Json&) {
        if (auto* m = course()) m->showFightView(record);
    }));
    CEngine::enterModule("CModuleDRAMA", {{"dramaID", _record.dramaid}, {"callback", ParamRef::ref(_dramaDone)}});
}

}  // namespace zentrove

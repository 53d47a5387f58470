/*
 * Draws one deck item through a DeckSlotFace and turns presses and releases into bus events. The
 * item and the stage may come in either order: refreshData() does nothing until onInitialize() has
 * made the slot, which then draws an item already waiting. One announcement object serves all
 * events of a cell, so a listener that needs its values later has to copy them.
 */
#include "game/ui/cardEdit/CardEditDeckUnit.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "game/ui/cardGroup/DeckSlotFace.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

namespace display = platform::display;

CardEditDeckUnit::CardEditDeckUnit() { setName("CardEditDeckUnit"); }

CardEditDeckUnit::~CardEditDeckUnit() = default;

void CardEditDeckUnit::onInitialize() {
    _slot = std::make_unique<DeckSlotFace>(*this);
    _announce = std::make_shared<CardItemSelectData>();
    _onDown = platform::listener([this] { announce(true); });
    _onUp = platform::listener([this] { announce(false); });
    addEventListener(display::MouseEvent::MOUSE_DOWN, _onDown);
    addEventListener(display::MouseEvent::MOUSE_UP, _onUp);
    // The grid may hand the item over before the cell reaches the stage.
    if (CReuseScrollGrid::isPresent(_data)) refreshData();
}

void CardEditDeckUnit::destroy() {
    // The listeners exist only once the cell was initialized, so before that there is nothing to
    // remove.
    if (!_onDown) return;
    removeEventListener(display::MouseEvent::MOUSE_DOWN, _onDown);
    removeEventListener(display::MouseEvent::MOUSE_UP, _onUp);
}

std::shared_ptr<SmallCardView> CardEditDeckUnit::GetCardDisplayObject() const {
    return _slot ? _slot->face() : nullptr;
}

void CardEditDeckUnit::refreshData() {
    if (!_slot) return;
    // An empty slot leaves the announcement naming the card shown before.
    if (auto record = _slot->draw(_data)) _announce->userCard = record;
}

void CardEditDeckUnit::announce(bool down) {
    // Leaving here for an empty slot also keeps the card remembered from an earlier draw from
    // being announced.
    if (!CReuseScrollGrid::isPresent(_data) || DeckScreenRules::isEmptySlot(_data)) return;
    _announce->itemDown = down;
    _announce->itemUp = !down;
    // This local reference keeps the announcement alive until the dispatch returns, even if a
    // listener causes the cell to be released.
    const auto keep = _announce;
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KUserDeckItemSelect, false, ParamRef::ref(keep));
}

}  // namespace zentrove

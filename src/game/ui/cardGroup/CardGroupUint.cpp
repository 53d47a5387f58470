/*
 * Draws one grid cell and opens the card details on a tap. The slot face is created in
 * onInitialize, refreshData redraws it for each new item, and the result of the last draw decides
 * whether a tap does anything.
 */
#include "game/ui/cardGroup/CardGroupUint.h"

#include "engine/engine/CEngine.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardGroup/DeckSlotFace.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

CardGroupUint::CardGroupUint() { setName("CardGroupUint"); }

CardGroupUint::~CardGroupUint() = default;

void CardGroupUint::onInitialize() {
    _slot = std::make_unique<DeckSlotFace>(*this);
    _click = platform::listener([this] { onTap(); });
    addEventListener(platform::display::MouseEvent::CLICK, _click);
    // The grid may hand the item over before the cell reaches the stage.
    draw();
}

void CardGroupUint::refreshData() {
    // An item that arrives earlier is not lost: onInitialize draws it once the slot exists.
    if (isInitialized()) draw();
}

void CardGroupUint::draw() {
    if (!_slot) return;
    // Set anew on each draw, since a reused cell may go from a card to an empty slot.
    _showsCard = _slot->draw(_data) != nullptr;
}

platform::display::DisplayObjectPtr CardGroupUint::GetCardDisplayObject() const {
    return _slot ? _slot->face() : nullptr;
}

void CardGroupUint::onTap() {
    if (!_slot || !_showsCard) return;
    CEngine::enterModule(CARD_SHOW, {{"card", _slot->card().toJson()}, {"showUpgrade", true}, {"showGuide", true}});
}

void CardGroupUint::destroy() {
    if (_click) removeEventListener(platform::display::MouseEvent::CLICK, _click);
    _click = nullptr;
}

void CardGroupUint::onDispose() { destroy(); }

}  // namespace zentrove

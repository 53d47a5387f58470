#include "game/ui/cardEdit/CardEditSelectUnit.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/ui/card/SmallCardView.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

namespace display = platform::display;

CardEditSelectUnit::CardEditSelectUnit()
    : _face(std::make_shared<SmallCardView>()), _announce(std::make_shared<CardItemSelectData>()) {
    setName("CardEditSelectUnit");
    _face->setScaleX(FACE_SCALE);
    _face->setScaleY(FACE_SCALE);
    _onDown = platform::listener([this] { announce(true); });
    _onUp = platform::listener([this] { announce(false); });
    addEventListener(display::MouseEvent::MOUSE_DOWN, _onDown);
    addEventListener(display::MouseEvent::MOUSE_UP, _onUp);
}

CardEditSelectUnit::~CardEditSelectUnit() = default;

void CardEditSelectUnit::destroy() {
    removeEventListener(display::MouseEvent::MOUSE_DOWN, _onDown);
    removeEventListener(display::MouseEvent::MOUSE_UP, _onUp);
}

void CardEditSelectUnit::onInitialize() {
    // Added here, on the stage, so the face builds before its first refresh.
    addChild(_face);
    // The grid may hand the item over before the cell reaches the stage.
    if (CReuseScrollGrid::isPresent(_data)) draw();
}

void CardEditSelectUnit::refreshData() { draw(); }

void CardEditSelectUnit::draw() {
    auto record = UserCardUtil::recordOf(_data);
    if (!record) return;
    _announce->userCard = record;
    if (!isInitialized()) return;
    _card = Card();
    _card.initWithData(record->generateCardData());
    _face->refreshWithData(_card);
}

void CardEditSelectUnit::announce(bool down) {
    if (!CReuseScrollGrid::isPresent(_data)) return;
    _announce->itemDown = down;
    _announce->itemUp = !down;
    // Held: a listener may reload the grid and hand this cell another item.
    const auto keep = _announce;
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KUserCardItemSelect, false, ParamRef::ref(keep));
}

}  // namespace zentrove

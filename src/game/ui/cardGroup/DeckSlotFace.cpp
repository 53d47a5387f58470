/*
 * Draws one deck slot by switching between two children that are added to the cell once: a card
 * face and an empty-slot clip. The constructor hides both, and draw then shows at most one of
 * them, so a cell can be redrawn with another item without being rebuilt.
 */
#include "game/ui/cardGroup/DeckSlotFace.h"

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

DeckSlotFace::DeckSlotFace(platform::display::DisplayObjectContainer& cell) : _face(std::make_shared<SmallCardView>()) {
    _face->setScaleX(FACE_SCALE);
    _face->setScaleY(FACE_SCALE);
    _face->setVisible(false);
    cell.addChild(_face);
    if (auto cls = CClass::getClassDirect("smallcard.empty", "card.bundle"))
        _empty = std::dynamic_pointer_cast<platform::display::MovieClip>(cls->create());
    if (!_empty) {
        CToolLog::o().error("deck slot art \"smallcard.empty\" is not loaded; empty slots show nothing");
        // Without the art a blank clip keeps _empty non-null, so draw needs no check.
        _empty = std::make_shared<platform::display::MovieClip>();
    }
    _empty->setName("smallcard.empty");
    _empty->gotoAndStop(1);
    _empty->setVisible(false);
    cell.addChild(_empty);
}

std::shared_ptr<UserCardData> DeckSlotFace::draw(const Json& item) {
    if (DeckScreenRules::isEmptySlot(item)) {
        _empty->gotoAndStop(1);
        _empty->setVisible(true);
        _face->setVisible(false);
        return nullptr;
    }
    auto record = UserCardUtil::recordOf(item);
    _empty->setVisible(false);
    _face->setVisible(record != nullptr);
    // An item without a record leaves both children hidden, and _card keeps the card drawn before.
    if (!record) return nullptr;
    _card = Card();
    _card.initWithData(record->generateCardData());
    _face->refreshWithData(_card);
    return record;
}

}  // namespace zentrove

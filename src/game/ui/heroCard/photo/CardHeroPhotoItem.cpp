/*
 * Draws one portrait cell: a scaled card face with a lock bar below it. Data may arrive before or
 * after the cell is initialised, so both refreshData and onInitialize lead to draw, and whichever
 * comes second does the drawing. draw sets the lock look both ways, since a cell may be handed
 * another portrait.
 */
#include "game/ui/heroCard/photo/CardHeroPhotoItem.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "game/ui/heroCard/photo/CardHeroPhotoEditView.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

// The face (291 x 437 at full size) and the lock bar below it, centred in the 279 x 418 cell.
constexpr double kFaceX = (279 - 291 * CardHeroPhotoItem::FACE_SCALE) / 2;
constexpr double kFaceY = 12;
// With a scale of 0.71 the face is 310.27 high, so the bar starts at 12 + 310.27 + 20 = 342.27.
constexpr double kLockY = kFaceY + 437 * CardHeroPhotoItem::FACE_SCALE + 20;

}  // namespace

CardHeroPhotoItem::CardHeroPhotoItem() { setName("photoItem"); }

void CardHeroPhotoItem::onInitialize() {
    _face = std::make_shared<CardView>();
    _face->setName("face");
    _face->setScaleX(FACE_SCALE);
    _face->setScaleY(FACE_SCALE);
    _face->setX(kFaceX);
    _face->setY(kFaceY);
    addChild(_face);
    auto cls = CClass::getClassDirect(LOCK_CLASS, CardHeroPhotoEditView::BUNDLE);
    // The bar may be missing; the cell then works with the grey face alone, and draw tests for it.
    _lockBar = cls ? cls->create() : nullptr;
    if (_lockBar) {
        _lockBar->setName("lockBar");
        _lockBar->setX((279 - _lockBar->width()) / 2);
        _lockBar->setY(kLockY);
        // Hidden until draw has seen a locked portrait.
        _lockBar->setVisible(false);
        addChild(_lockBar);
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(_lockBar, "unlockLabel")))
            CFontUtils::setEmbeddedFonts(*tf);
    } else {
        CToolLog::o().error(std::string("hero portraits: no ") + LOCK_CLASS + " in " + CardHeroPhotoEditView::BUNDLE +
                            "; locked portraits show grey only");
    }
    // The grid may hand the item over before the cell reaches the stage.
    if (CReuseScrollGrid::isPresent(_data)) draw();
}

void CardHeroPhotoItem::refreshData() {
    // Before initialisation there is no face to fill; the data waits in _data and onInitialize
    // draws it.
    if (isInitialized()) draw();
}

void CardHeroPhotoItem::draw() {
    if (!_face || !_data.is_object()) return;
    const Card card = Card::fromJson(_data);
    _face->refreshWithData(card);
    const bool locked = LooseValue::flag(card.get("islocked"));
    // The empty list matters as much as the grey one: it clears the grey left by a locked portrait
    // shown earlier in the same cell.
    _face->setFilters(locked ? CImageUtils::GetGreyFilter() : std::vector<display::BitmapFilter>{});
    if (!_lockBar) return;
    _lockBar->setVisible(locked);
    if (!locked) return;
    // The level text is written only for locked portraits; on an open one the bar is hidden and
    // the old text does not show.
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(_lockBar, "unlockleveltext")))
        CFontUtils::setEmbeddedFonts(*tf, std::to_string(card.intValue("unlockLevel")));
}

}  // namespace zentrove

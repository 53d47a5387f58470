#include "game/ui/handbook/HandbookCard.h"

#include <string>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;

namespace {

// Parts laid over the picture must not take its taps.
void passTaps(const display::DisplayObjectPtr& part) {
    if (!part) return;
    part->setMouseEnabled(false);
    if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(part.get())) c->setMouseChildren(false);
}

}  // namespace

HandbookCard::HandbookCard(display::DisplayObjectPtr clip) : _clip(std::move(clip)) {
    auto* slot = dynamic_cast<display::DisplayObjectContainer*>(_clip.get());
    if (!slot) {
        CToolLog::o().error("[HandbookCard] the slot's art is no container; the slot stays empty");
        return;
    }
    _picture = std::make_shared<QCpuImageLoader>("headPicture");
    _picture->setScaleX(HEAD_SCALE);
    _picture->setScaleY(HEAD_SCALE);
    if (auto place = display::findDescendant(_clip, "headContainer")) {
        _picture->setX(place->x());
        _picture->setY(place->y());
    } else {
        CToolLog::o().warn("[HandbookCard] the slot's art has no headContainer");
    }
    slot->addChild(_picture);
    _rarity = display::findDescendant(_clip, "rarityMC");
    if (_rarity && _rarity->parent() == slot) slot->setChildIndex(_rarity, slot->numChildren() - 1);
    passTaps(_rarity);
    passTaps(display::findDescendant(_clip, "cardName"));
    // The frame over the picture takes no taps of its own, so a press on it counts as the slot's:
    // the slot answers every tap that meets the picture.
    _onTap = platform::listener([this] { onTap(); });
    _clip->addEventListener(display::MouseEvent::CLICK, _onTap);
}

HandbookCard::~HandbookCard() {
    if (_clip && _onTap) _clip->removeEventListener(display::MouseEvent::CLICK, _onTap);
}

void HandbookCard::refresh(const Json& entry) {
    _card = Card();
    const int cardid = LooseValue::whole(LooseValue::field(entry, "cardid"));
    if (!_card.initWithCardid(cardid))
        CToolLog::o().warn("[HandbookCard] no card-table row for " + std::to_string(cardid));
    _isOwn = LooseValue::flag(LooseValue::field(entry, "isOwn"));
    if (auto* frames = dynamic_cast<display::TimelineClip*>(_rarity.get())) {
        frames->gotoAndStop(LooseValue::whole(LooseValue::field(entry, "rarity"), 1));
        _rarity->setVisible(true);
    }
    if (auto name = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(_clip, "cardName")))
        // A type the language table does not name shows without a name.
        CFontUtils::setEmbeddedFonts(*name, CToolLanguage::o().getLanguageStringOrEmpty(
                                                "CARD_NAME_" + LooseValue::text(LooseValue::field(entry, "cardtype"))));
    if (!_picture) return;
    _picture->setImageSource(_isOwn ? LooseValue::text(LooseValue::field(entry, "headpic")) : BLANK_HEAD);
    _picture->setMouseEnabled(true);
}

void HandbookCard::onTap() {
    Card shown = _card;
    // Card details show a card the player never had with the locked picture.
    if (!_isOwn) shown.set("locked", true);
    CEngine::enterModule(DETAILS_MODULE, {{"card", shown.toJson()}});
}

}  // namespace zentrove

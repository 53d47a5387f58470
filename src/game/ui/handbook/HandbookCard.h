#pragma once
#include <memory>

#include "engine/engine/CModules.h"
#include "game/ui/battle/object/Card.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class QCpuImageLoader;

// One slot of the catalogue over its art clip (headContainer, rarityMC,
// cardName): the head picture, the rarity frame and the name of one entry. A
// tap on the slot's picture opens card details, locked for a type not owned.
class HandbookCard {
public:
    // Head pictures are 118 px; the slot's place for them is 93 px.
    static constexpr double HEAD_SCALE = 93.0 / 118.0;
    static constexpr const char* BLANK_HEAD = "card_head_0000.png";
    static constexpr const char* DETAILS_MODULE = CModules::CARD_SHOW;

    explicit HandbookCard(platform::display::DisplayObjectPtr clip);
    ~HandbookCard();
    HandbookCard(const HandbookCard&) = delete;
    HandbookCard& operator=(const HandbookCard&) = delete;

    // Fills the slot with a catalogue entry (a card-table row with "isOwn").
    void refresh(const Json& entry);

    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    const std::shared_ptr<QCpuImageLoader>& picture() const { return _picture; }
    const Card& card() const { return _card; }
    bool isOwn() const { return _isOwn; }

private:
    void onTap();

    platform::display::DisplayObjectPtr _clip;
    platform::display::DisplayObjectPtr _rarity;
    std::shared_ptr<QCpuImageLoader> _picture;
    Card _card;
    bool _isOwn = false;
    platform::Listener _onTap;
};

}  // namespace zentrove

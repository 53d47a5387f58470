#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "game/ui/cardEdit/CardItemSelectData.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class DeckSlotFace;
class SmallCardView;

// One cell of the deck editor's deck grid: a card's small face at 0.96 or the
// empty-slot clip. A press or release on a card is announced on the bus
// ("KUserDeckItemSelect"); an empty slot announces nothing.
class CardEditDeckUnit : public CListItemRender {
public:
    CardEditDeckUnit();
    ~CardEditDeckUnit() override;
    std::string className() const override { return "CardEditDeckUnit"; }

    void refreshData() override;
    void destroy() override;
    // The small face; none before the cell reached the stage.
    std::shared_ptr<SmallCardView> GetCardDisplayObject() const;
    const std::shared_ptr<CardItemSelectData>& announcement() const { return _announce; }
    const std::unique_ptr<DeckSlotFace>& slot() const { return _slot; }

protected:
    void onInitialize() override;

private:
    void announce(bool down);

    std::unique_ptr<DeckSlotFace> _slot;
    std::shared_ptr<CardItemSelectData> _announce;
    platform::Listener _onDown, _onUp;
};

}  // namespace zentrove

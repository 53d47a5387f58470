#pragma once
#include <memory>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class DeckSlotFace;

// One cell of a deck overview grid: an owned card's small face or an empty
// slot. A tap on a card opens its details; a tap on an empty slot does nothing.
class CardGroupUint : public CListItemRender {
public:
    static constexpr const char* CARD_SHOW = "CModuleCardShow";

    CardGroupUint();
    ~CardGroupUint() override;
    std::string className() const override { return "CardGroupUint"; }

    void refreshData() override;
    void destroy() override;
    // The small face: what tutorial locks point at.
    platform::display::DisplayObjectPtr GetCardDisplayObject() const;
    const DeckSlotFace* slot() const { return _slot.get(); }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void draw();
    void onTap();

    std::unique_ptr<DeckSlotFace> _slot;
    bool _showsCard = false;
    platform::Listener _click;
};

}  // namespace zentrove

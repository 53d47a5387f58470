#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardEdit/CardItemSelectData.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class SmallCardView;

// One cell of the deck editor's select list: an owned card as a small face at
// 0.65. It announces every press and release on the bus
// ("KUserCardItemSelect") and decides nothing itself.
class CardEditSelectUnit : public CListItemRender {
public:
    static constexpr double FACE_SCALE = 0.65;

    CardEditSelectUnit();
    ~CardEditSelectUnit() override;
    std::string className() const override { return "CardEditSelectUnit"; }

    void refreshData() override;
    void destroy() override;
    // The small face (the guided first edit locks on the first one).
    const std::shared_ptr<SmallCardView>& GetCardDisplayObject() const { return _face; }
    const std::shared_ptr<CardItemSelectData>& announcement() const { return _announce; }

protected:
    void onInitialize() override;

private:
    void draw();
    void announce(bool down);

    Card _card;
    std::shared_ptr<SmallCardView> _face;
    std::shared_ptr<CardItemSelectData> _announce;
    platform::Listener _onDown, _onUp;
};

}  // namespace zentrove

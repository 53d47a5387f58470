#pragma once

#include <memory>

#include "game/ui/battle/object/Card.h"
#include "platform/Json.h"

namespace zentrove {

class SmallCardView;
class UserCardData;
namespace platform::display {
class DisplayObjectContainer;
class MovieClip;
}  // namespace platform::display

// One slot of a deck grid: a small card face at 0.96 and the empty-slot clip
// ("smallcard.empty" of card.bundle), both hidden at first. The overview's and
// the editor's deck cells draw through it, so a slot looks the same on both.
class DeckSlotFace {
public:
    static constexpr double FACE_SCALE = 0.96;

    // Adds the face and the clip to the cell (which is on the stage).
    explicit DeckSlotFace(platform::display::DisplayObjectContainer& cell);

    // An empty slot shows the clip at frame 1; an item that refers to an
    // owned-card record shows its face. The record drawn, or none.
    std::shared_ptr<UserCardData> draw(const Json& item);

    const std::shared_ptr<SmallCardView>& face() const { return _face; }
    const std::shared_ptr<platform::display::MovieClip>& emptyClip() const { return _empty; }
    // The card the face drew last.
    const Card& card() const { return _card; }

private:
    std::shared_ptr<SmallCardView> _face;
    std::shared_ptr<platform::display::MovieClip> _empty;
    Card _card;
};

}  // namespace zentrove

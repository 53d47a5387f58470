#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/object/Card.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CardShowView;
namespace platform::display {
class BitmapData;
class DisplayObjectContainer;
}  // namespace platform::display

// A rare card's share: its details drawn with the watermark as the picture,
// and the share module's parameters. One object per screen that offers it;
// what it has started ends with it.
class CardSharePicture {
public:
    using Shot = std::shared_ptr<platform::display::BitmapData>;
    static constexpr const char* SHARE_MODULE = "CModuleShareWeibo";
    static constexpr const char* CARD_SHOW_CLASS = "qelt.cardShow";
    static constexpr const char* CARD_SHOW_BUNDLE = "cardshow.bundle";
    static constexpr int SHARE_RARITY_ABOVE = 3;

    ~CardSharePicture();

    static bool offeredFor(const Card& card) { return card.intValue("rarity") > SHARE_RARITY_ABOVE; }
    // The share's text: the card's rarity and name and the product's name.
    static std::string shareText(const Card& card);
    // The share module's parameters for the card and its picture (held by reference).
    static Json shareParams(const Card& card, const Shot& shot);

    // Loads the details art on demand, builds the details of the card in parent
    // (which must be on the displayed tree, so the view builds) and draws them;
    // done gets the picture, or none when the art is missing. A new take drops
    // the one before.
    void take(platform::display::DisplayObjectContainer& parent, const Card& card, std::function<void(Shot)> done);
    // Drops the details view and what the take still waits for.
    void cancel();
    const std::shared_ptr<CardShowView>& view() const { return _view; }

private:
    platform::Guard _guard;
    std::shared_ptr<CardShowView> _view;
};

}  // namespace zentrove

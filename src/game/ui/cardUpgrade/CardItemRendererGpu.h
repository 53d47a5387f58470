#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/gpu/QELListItem.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

namespace platform::gpu {
class BundleSprite;
}
namespace platform::ui {
class Button;
}
class QELImageLoader;

// A row of the card-growth lists: one owned card with its head, name, race, element, rarity, stats, stars and
// exp bar; a tap on the row toggles its mark, a tap on the head opens the card details.
class CardItemRendererGpu : public QELListItem {
public:
    using Select = std::function<void(bool selected, const Json& row)>;
    static constexpr const char* BUNDLE = "card_upgrade_item";
    static constexpr const char* SPRITE = "spr_item";
    static constexpr int MAX_LEVEL_STARS = 5;
    static constexpr double GREY_STAR_DIST = 30;
    static constexpr double ROW_WIDTH = 690;
    static constexpr double ROW_HEIGHT = 130;
    static constexpr double HEAD_WIDTH = 140;
    static constexpr double SELECT_WIDTH = 550;
    // Where the list stands on the screen: the guide's tap area is laid there.
    static constexpr double LIST_X = 272;
    static constexpr double LIST_Y = 88;

    explicit CardItemRendererGpu(Select onSelect = nullptr);
    ~CardItemRendererGpu() override;
    std::string className() const override { return "CardItemRendererGpu"; }

    void refreshData() override;
    // A see-through classic rectangle over this row's select area as the list stands unscrolled.
    std::shared_ptr<platform::display::DisplayObject> GetClickLayer() const;
    void dispose() override;

    // What tests read.
    const std::shared_ptr<platform::gpu::BundleSprite>& content() const { return _content; }
    std::shared_ptr<platform::display::DisplayObject> part(const std::string& name) const;
    const std::shared_ptr<platform::ui::Button>& selectArea() const { return _selectArea; }
    const std::shared_ptr<platform::ui::Button>& headArea() const { return _headArea; }
    bool marked() const { return _marked; }
    const std::string& shownElementIcon() const { return _elementIcon; }
    const std::string& shownRarityIcon() const { return _rarityIcon; }

private:
    void onSelectTap();
    void onHeadTap();
    void setIcon(const char* holder, const std::string& name, std::string& shown);
    void drawStars(int level, int cap);

    Select _onSelect;
    std::shared_ptr<platform::gpu::BundleSprite> _content;
    std::shared_ptr<QELImageLoader> _head;
    std::shared_ptr<platform::ui::Button> _selectArea, _headArea;
    double _barWidth = 0;
    bool _marked = false;
    std::string _elementIcon, _rarityIcon;
    platform::Subscriptions _taps;
    platform::Guard _guard;
};

}  // namespace zentrove

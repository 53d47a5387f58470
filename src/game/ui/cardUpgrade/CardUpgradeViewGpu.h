#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

namespace platform::gpu {
class BundleSprite;
class Image;
}  // namespace platform::gpu
namespace platform::ui {
class Button;
}
class QELList;
class CardViewGpu;
class CardItemRendererGpu;

// The GPU half of the card-growth list screens: the background, the list of owned-card rows and the panel with
// the previewed card, its exp bars and its stats. The classic half drives it; disposing it gives back the use
// of "card_upgrade_item" that its module counted.
class CardUpgradeViewGpu : public QELSprite {
public:
    static constexpr const char* NAME = "CardUpgradeViewGpu";
    static constexpr const char* BUNDLE = "card_upgrade_item";
    static constexpr const char* PART2 = "spr_upgrade_part2";
    static constexpr double LIST_X = 272, LIST_Y = 88, LIST_WIDTH = 807, LIST_HEIGHT = 458, LIST_GAP = 3;
    static constexpr double ROW_STEP = 133;
    static constexpr double SCROLL_SECONDS = 0.3;
    static constexpr double FACE_SCALE = 0.62;
    using Select = std::function<void(bool selected, const Json& row)>;

    CardUpgradeViewGpu();
    ~CardUpgradeViewGpu() override;
    std::string className() const override { return NAME; }

    // What the rows call on a tap; the classic half sets it.
    void setOnSelect(Select fn) { _onSelect = std::move(fn); }

    void RefreshListViewWithData(const Json& rows, bool refreshAll = true, bool withResort = true);
    void ScrollToDisplayIndex(int index);
    void ScrollToNextItem();
    void SetListScrollable(bool flag);
    CardItemRendererGpu* GetItemRendererAtIndex(int index) const;
    void RefreshCardViewWithCardInfo(const Card& card);
    void RefreshExpBar(double progress, bool trueUpdate = false, unsigned overUpgrade = 0);
    void RefreshExpBarText(unsigned exp, unsigned expMax);
    void RefreshOldLeadership(const std::string& text, bool tween = false);
    void RefreshOldPower(const std::string& text, bool tween = false);
    void RefreshNewLeadership(const std::string& text);
    void RefreshNewPower(const std::string& text);
    void SetPart2Visible(bool flag);

    void dispose() override;

    // What tests and the screens read.
    const std::shared_ptr<QELList>& list() const { return _list; }
    const std::shared_ptr<platform::gpu::BundleSprite>& part2() const { return _part2; }
    std::shared_ptr<platform::display::DisplayObject> part(const std::string& name) const;
    std::string text(const std::string& name) const;
    const std::shared_ptr<CardViewGpu>& cardView() const { return _cardView; }
    const std::shared_ptr<platform::ui::Button>& cardTapArea() const { return _cardTap; }
    const std::optional<Card>& shownCard() const { return _card; }
    // The share of the bar's full width shown (0 .. 1).
    double barShare(const std::string& name) const;

private:
    void setText(const std::string& name, const std::string& value);
    void onCardTap();

    std::shared_ptr<QELList> _list;
    std::shared_ptr<platform::gpu::BundleSprite> _part2;
    std::shared_ptr<CardViewGpu> _cardView;
    std::shared_ptr<platform::ui::Button> _cardTap;
    std::optional<Card> _card;
    double _barWidth = 0, _bar2Width = 0;
    Select _onSelect;
    bool _disposed = false;
    platform::Subscriptions _taps;
    platform::Guard _guard;
};

}  // namespace zentrove

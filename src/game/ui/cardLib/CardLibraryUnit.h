#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/CListItemRender.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/ui/battle/object/Card.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class QCpuImageLoader;
namespace platform::display {
class Sprite;
}

// One row of the card library: an owned card with its head picture, element,
// rarity, name, faction, leadership, power, level stars and experience bar,
// and the doors to upgrading, awakening and the card details. In selling mode
// a tap on the row's middle marks the card for sale ("KSellCardSelect"), or
// does nothing for a card that cannot be sold.
class CardLibraryUnit : public CListItemRender {
public:
    static constexpr const char* BUNDLE = "card_lib.bundle";
    static constexpr const char* ITEM_CLASS = "card.lib.item";
    static constexpr const char* LIGHT_STAR = "card.lib.item.lightstar";
    static constexpr const char* DARK_STAR = "card.lib.item.blackstar";
    static constexpr const char* TOP_LEVEL = "此卡牌已升级到顶级，\n请更换卡牌升级";
    static constexpr const char* HERO_TIP = "英雄卡";
    // The sell-mode tap area lies over the row's middle, the head picture left of it.
    static constexpr double TAP_X = 133;
    static constexpr double TAP_WIDTH = 635;
    static constexpr double TAP_HEIGHT = 137;
    static constexpr double STAR_STEP = 24;

    CardLibraryUnit();
    ~CardLibraryUnit() override;
    std::string className() const override { return "CardLibraryUnit"; }

    void refreshData() override;
    void destroy() override;
    // Neither redraws: the library reloads the list after switching every row.
    void changeToSellMode();
    void changeToDefaultMode();
    bool sellMode() const { return _selling; }

    std::shared_ptr<UserCardData> record() const;
    const Card& card() const { return _card; }
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    const std::shared_ptr<platform::display::Sprite>& tapArea() const { return _tapArea; }
    // The stars of the last drawing, true for a lit one.
    const std::vector<bool>& stars() const { return _starLit; }
    double fullExpWidth() const { return _maskFull; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void build();
    void draw();
    void drawStars(int level, int maxLevel);
    void drawExp(int level, int maxLevel);
    void drawButtons(int level, int maxLevel);
    void drawTipAndMark(const UserCardData& record);
    void show(const std::string& name, bool on) const;
    void setText(const std::string& name, const std::string& text) const;
    void wire(const std::string& name, void (CardLibraryUnit::*action)());

    void onSellTap();
    void onHead();
    void onUpgrade();
    void onAwaken();

    platform::display::DisplayObjectPtr _clip;
    CClass::ClassRef _lightStar, _darkStar;
    std::shared_ptr<QCpuImageLoader> _head, _element, _rarity;
    std::shared_ptr<platform::display::Sprite> _tapArea;
    std::vector<platform::display::DisplayObjectPtr> _starViews;
    std::vector<bool> _starLit;
    double _maskFull = 0;
    bool _selling = false;
    Card _card;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onTap;
};

}  // namespace zentrove

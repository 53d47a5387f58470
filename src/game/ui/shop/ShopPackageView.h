#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuNode.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardShow/CardSharePicture.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class CModuleShopBase;
class CReuseScrollGrid;
class ShopPackageItem;

// The package tiles of one shop in a row that scrolls sideways, and the
// opening of what a tile bought: card by card in the card details, with a
// skip, one share offer for a rare card, and at the end the screen's list.
class ShopPackageView : public QCpuNode {
public:
    static constexpr const char* OPEN_EVENT = "qlet.game.ui.shop.ShopPackageView.open";
    static constexpr const char* SKIP_EVENT = "skip_show";
    static constexpr const char* CARD_SHOW = "CModuleCardShow";
    static constexpr const char* FACTION_SHOP = "CModuleShopB";
    static constexpr int TILES = 8;
    static constexpr int GRID_WIDTH = 940, GRID_HEIGHT = 400, TILE_WIDTH = 220, TILE_HEIGHT = 390, TILE_GAP = 12;
    static constexpr double SKIP_SHARE_DELAY_MS = 1000;

    ShopPackageView(platform::display::DisplayObjectPtr clip, std::string moduleName);
    ~ShopPackageView() override;
    std::string className() const override { return "ShopPackageView"; }

    std::string openEvent() const { return OPEN_EVENT + _moduleName; }
    void setSellData(const Json& records);
    const Json& getSellData() const { return *_records; }
    void reload();
    void show();
    void hide();
    // The guide hand on the first tile whose package costs coins.
    void addGuideGusture();
    // Buys the last package again with the last count.
    void againOpen();

    // The opening's full list, in draw order.
    const std::vector<Card>& openedCards() const { return _all; }
    size_t cardsLeft() const { return _queue.size(); }
    const std::optional<Card>& currentCard() const { return _current; }
    bool hasOpened() const { return _hasOpened; }
    const Json& lastRecord() const { return _lastRecord; }
    int lastCount() const { return _lastCount; }
    CReuseScrollGrid* grid() const { return _grid.get(); }
    // The tile drawing the record at that index now, or none.
    ShopPackageItem* tileFor(int index) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void onOpen(const Json& data);
    void buy(const Json& record, int count);
    void onOpened(const Json& reply);
    void showCurrent();
    void onCardShowExit();
    void onSkip();
    void offerShare(const Card& card);
    CModuleShopBase* module() const;

    // The screen's "cards" clip, which holds this view: weak, so the two do not keep each other.
    std::weak_ptr<platform::display::DisplayObject> _clip;
    std::string _moduleName;
    std::shared_ptr<Json> _records = std::make_shared<Json>(Json::array());
    std::shared_ptr<CReuseScrollGrid> _grid;
    Json _lastRecord;
    int _lastCount = 1;
    std::deque<Card> _queue;
    std::vector<Card> _all;
    std::optional<Card> _current;
    bool _awaitingCards = false;  // an opening asked for, its cards not handed over yet
    bool _hasOpened = false;
    bool _shared = false;
    bool _skipping = false;
    double _shareDelay = 0;
    CardSharePicture _share;
    std::shared_ptr<platform::display::BitmapData> _shot;
    platform::Subscriptions _bus;
    platform::Subscription _skip;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

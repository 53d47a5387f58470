#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class CardUpgradeViewGpu;

// The level-up screen's classic half: the buttons, the selection count and the coin texts, and all the
// logic of choosing materials, previewing the result, asking the server and showing the outcome. The GPU
// half shows the rows and the preview.
class CardUpgradeViewAlt : public QCpuLayer {
public:
    static constexpr const char* NAME = "CardUpgradeViewAlt";
    static constexpr const char* BUNDLE = "card_lib.bundle";
    static constexpr const char* PART1 = "card.lib.levelup.part1";
    static constexpr const char* FILTER_BAR = "card.lib.filter.bar";
    static constexpr const char* MODULE = "CModuleCardUpgraderGpu";
    static constexpr const char* ROUTE_UPGRADE = "main.cardHandler.tryUpgradeCard";
    static constexpr const char* ROUTE_ALL_CARDS = "main.cardHandler.getAllCards";

    // The result animation's part: played over the GPU half with what the upgrade gave; it calls `done` when
    // the player ends it. The overlay by default; none set: the result shows at once.
    struct Result {
        Card before, preview;
        double expOld = 0, expNew = 0, expMax = 0;
        unsigned cardIdNew = 0;
        std::vector<CardUpgradeRules::Step> overUpgrade;
        unsigned expAdd = 0;
    };
    using ResultPlayer = std::function<void(CardUpgradeViewGpu& gpu, const Result& result, std::function<void()> done)>;
    static ResultPlayer& resultPlayer();
    // The default player: the result overlay on the running paired scene's GPU half, taken down at its end.
    static void playResultOverlay(CardUpgradeViewGpu& gpu, const Result& result, std::function<void()> done);
    // How both growth screens leave: the owned cards are read again (stored with announcement when the reply
    // is good) and the module exits whatever the reply. The wait and the reply are bound to the caller's.
    static void rereadCardsAndExit(platform::Guard& guard, LoadingHold& loading);

    CardUpgradeViewAlt(std::shared_ptr<UserCardData> card, const CardUpgradeRules::List& materials,
                       std::shared_ptr<CardUpgradeViewGpu> gpu);
    ~CardUpgradeViewAlt() override;
    std::string className() const override { return NAME; }

    void _onSelect(bool selected, const Json& row);
    void _onAllButtonClicked();
    void _onLazyButtonClick();
    void _onSortListChanged(const Json& entry);
    void _onFilterListChanged(const Json& entry);
    void _onUpgradeButtonClicked();
    void _onCloseButtonClicked();
    void _clearAllSelectedCards();
    void _filterDataProviderAndRefreshView(int kind, int value);

    // What tests read.
    const Json& dataProvider() const { return _dataProvider; }
    uint32_t selectCount() const { return _selectCount; }
    uint32_t expAdd() const { return _expAdd; }
    uint32_t coinCost() const { return _coinCost; }
    const CardUpgradeRules::Preview& preview() const { return _preview; }
    const std::map<int64_t, int>& selectedItems() const { return _selectedItems; }
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    std::string text(const std::string& name) const;
    const std::shared_ptr<Json>& sortEntries() const { return _sortList; }
    const std::shared_ptr<Json>& filterEntries(int kind) const { return _filterLists.at(static_cast<size_t>(kind)); }
    const platform::display::DisplayObjectPtr& filterBar() const { return _filterBar; }
    int cardLevel() const { return _level; }
    // The tutorial's step now: 0 outside it, 1 to 5 as it runs.
    int guideStep() const { return _guideStep; }
    const platform::display::DisplayObjectPtr& guideClip() const { return _guideClip; }
    const platform::display::DisplayObjectPtr& guideRowLayer() const { return _guideRowLayer; }
    int cardId() const { return _cardId; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _initView();
    void _wire();
    void _refreshExpText(bool trueUpdate = false);
    void _refreshCoin();
    void _refreshSelectCardText();
    void _refreshUserCoin(const Json& account);
    bool _isExpFull() const;
    void _redrawList();
    void _sortRows(Json& rows) const;
    void _doUpgrade();
    void _onUpgradeReply(const Json& reply);
    void _onResultEnd(const Json& reply, int previousLevel);
    void _openPicker(const std::shared_ptr<Json>& list, bool sort);
    uint32_t _rowExp(int64_t oid) const;
    void _startGuide();
    void _guideSelectRow();
    void _guideAfterUpgrade();
    void _endGuide(bool passed);
    void _dimTools(bool dim);
    Card _cardOf(int cardid, uint32_t exp) const;

    std::shared_ptr<UserCardData> _record;
    std::map<int64_t, std::shared_ptr<UserCardData>> _otherCardsData;
    std::vector<int64_t> _materialOrder;  // the order materials came in, for stable rebuilds
    std::weak_ptr<CardUpgradeViewGpu> _gpu;
    // The card being grown.
    int _cardId = 0;
    int64_t _cardOrderId = 0;
    uint32_t _exp = 0;
    int _level = 0;
    int _maxLevel = 0;
    Card _orginCardInfo;
    Card _previewCardInfo;
    CardUpgradeRules::Preview _preview;
    Json _dataProvider = Json::array();
    std::map<int64_t, int> _selectedItems;
    uint32_t _selectCount = 0;
    uint32_t _expAdd = 0;
    uint32_t _coinCost = 0;
    double _coinCoeff = 0;
    std::string _sortKey = "rarity";
    bool _sortDescending = false;
    std::array<int, 4> _prevFilterStatus{0, 0, 0, 0};
    std::shared_ptr<Json> _sortList;
    std::array<std::shared_ptr<Json>, 4> _filterLists;
    std::shared_ptr<ParamRef::Callback> _sortHandle, _filterHandle;
    platform::display::DisplayObjectPtr _part1, _filterBar, _backdrop;
    bool _built = false;
    int _guideStep = 0;
    platform::display::DisplayObjectPtr _guideClip, _guideRowLayer;
    LoadingHold _loading;
    platform::Subscriptions _listening;
    platform::Guard _guard;
};

}  // namespace zentrove

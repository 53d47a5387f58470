/*
 * Declares the decompose view: the cards still owned, the rows drawn from them, at most one picked
 * row and the running fragment count. Filter choices narrow the rows without touching the cards,
 * while a successful reply removes one card and raises the count. The GPU half is reached through
 * a weak pointer, and callbacks that outlive a call go through the guard.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class CardUpgradeViewGpu;
class CardView;

// The decompose screen's classic half: the fragment count, the pick with its yield and preview, the filters,
// the question before the request and what the reply changes. The GPU half shows the rows.
class CardDecomposeViewAlt : public QCpuLayer {
public:
    static constexpr const char* NAME = "CardDecomposeViewAlt";
    static constexpr const char* BUNDLE = "card_lib.bundle";
    static constexpr const char* PART2 = "card.lib.decompose.part2";
    static constexpr const char* FILTER_BAR = "card.lib.filterbar.lite";
    static constexpr const char* MODULE = "CModuleDecomposeGpu";
    static constexpr const char* SHOP_MODULE = "CModuleShop";
    static constexpr const char* ROUTE_DECOMPOSE = "main.cardHandler.decompose";
    static constexpr double FACE_SCALE = 0.62;

    CardDecomposeViewAlt(std::shared_ptr<platform::display::DisplayObject> part1,
                         std::shared_ptr<CardUpgradeViewGpu> gpu, unsigned fragments,
                         const CardUpgradeRules::List& cards);
    ~CardDecomposeViewAlt() override;
    std::string className() const override { return NAME; }

    // The flag is not used; whether a tap picks, drops or moves the pick is worked out from the
    // row's order id.
    void _onSelect(bool selected, const Json& row);
    void _onFilterListChanged(const Json& entry);
    void _onDecomposeButtonClicked();
    void _onCloseButtonClicked();
    // Kind must be 0 to 3. The value applies to this rebuild alone; _onFilterListChanged is what
    // stores it for later ones.
    void _filterDataProviderAndRefreshView(int kind, int value);

    // What tests read.
    const Json& dataProvider() const { return _dataProvider; }
    unsigned fragments() const { return _fragments; }
    // The pick's order id; 0 with none.
    int64_t pickedOrderId() const { return _picked.is_object() ? CardUpgradeRules::num(_picked, "cardorderid") : 0; }
    size_t eligibleCount() const { return _cards.size(); }
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    std::string text(const std::string& name) const;
    // Throws std::out_of_range for a kind outside 0 to 3, and gives a null pointer for the kinds
    // this screen doesn't offer.
    const std::shared_ptr<Json>& filterEntries(int kind) const { return _filterLists.at(static_cast<size_t>(kind)); }
    const platform::display::DisplayObjectPtr& filterBar() const { return _filterBar; }
    const platform::display::DisplayObjectPtr& catcher() const { return _catcher; }
    const platform::display::DisplayObjectPtr& part2() const { return _part2; }
    const std::shared_ptr<CardView>& cardView() const { return _cardView; }

    // Orders the rows low to high by rarity, level, exp and card type, each as a number.
    static void sortRows(Json& rows);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _initView();
    void _wire();
    Json _entryOf(const UserCardData& card) const;
    void _clearPick();
    void _showPick(const Json& row);
    void _refreshFragments();
    void _refreshNoCard();
    void _doDecompose(Json pick);
    void _onDecomposeReply(const Json& reply, const Json& pick);

    // Part one is handed in by the caller, the others are made or found in _initView. Any but the
    // catcher may stay null when the art lacks it.
    platform::display::DisplayObjectPtr _part1, _part2, _catcher, _filterBar, _rules;
    std::weak_ptr<CardUpgradeViewGpu> _gpu;
    std::shared_ptr<CardView> _cardView;
    // The source that each filter rebuild starts from; it has no null entries after the
    // constructor.
    CardUpgradeRules::List _cards;
    unsigned _fragments = 0;
    Json _dataProvider = Json::array();
    Json _picked;  // the picked entry, null with none
    // The value chosen for each filter kind, 0 for no limit. The slot being changed is cleared
    // during a rebuild and set afterwards.
    std::array<int, 4> _prevFilterStatus{0, 0, 0, 0};
    std::array<std::shared_ptr<Json>, 4> _filterLists;
    // Kept as a member because the picker gets a reference to it and answers through it later,
    // after the click handler has returned.
    std::shared_ptr<ParamRef::Callback> _filterHandle;
    bool _built = false;
    LoadingHold _loading;
    platform::Subscriptions _listening;
    platform::Guard _guard;
};

}  // namespace zentrove

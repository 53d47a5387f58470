#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class CardUpgradeViewGpu;
class CardView;

// The event card pick screen's classic half: the buttons, the filter bar, the preview of the picked card and
// the advantage hint. Every owned card of the reply is a row of the GPU half's list; one row at most is
// picked, and start hands the pick back to the module.
class CardEventSelectView : public QCpuLayer {
public:
    static constexpr const char* NAME = "CardEventSelectView";
    static constexpr const char* BUNDLE = "card_lib.bundle";
    static constexpr const char* PART1 = "card.lib.event.part1";
    static constexpr const char* PART2 = "card.lib.event.part2";
    static constexpr const char* FILTER_BAR = "card.lib.filter.bar";
    static constexpr const char* MODULE = "CModuleEventCardSelect";
    static constexpr double FACE_SCALE = 0.62;
    static constexpr int HERO_CARD_ID = 1011;

    CardEventSelectView(Json allcards, std::shared_ptr<CardUpgradeViewGpu> gpu);
    ~CardEventSelectView() override;
    std::string className() const override { return NAME; }

    // A non-empty text shows under its heading; an empty one hides the hint.
    void setADVText(const std::string& text);

    void _onSelect(bool selected, const Json& row);
    void _onSortListChanged(const Json& entry);
    void _onFilterListChanged(const Json& entry);
    void _filterDataProviderAndRefreshView(int kind, int value);
    void _onStartButtonClicked();
    void _onCloseButtonClicked();

    // What tests read.
    const Json& dataProvider() const { return _dataProvider; }
    // The picked row; none while nothing is picked.
    const std::optional<Json>& pick() const { return _pick; }
    const std::array<int, 4>& filterStatus() const { return _filterStatus; }
    const std::shared_ptr<Json>& sortEntries() const { return _sortList; }
    const std::shared_ptr<Json>& filterEntries(int kind) const { return _filterLists.at(static_cast<size_t>(kind)); }
    const std::shared_ptr<CardView>& cardView() const { return _cardView; }
    const platform::display::DisplayObjectPtr& filterBar() const { return _filterBar; }
    const platform::display::DisplayObjectPtr& catcher() const { return _catcher; }
    const platform::display::DisplayObjectPtr& ruleCover() const { return _ruleCover; }
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    std::string text(const std::string& name) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _initView();
    void _wire();
    void _openPicker(const std::shared_ptr<Json>& list, bool sort);
    void _hideFilterBar();
    void _clearPick();
    void _showPick();
    void _showList();
    void _onRuleButtonClicked();
    Json _entryOf(const Json& record) const;

    Json _records = Json::array();
    std::weak_ptr<CardUpgradeViewGpu> _gpu;
    Json _dataProvider = Json::array();
    std::optional<Json> _pick;
    std::array<int, 4> _filterStatus{0, 0, 0, 0};
    std::shared_ptr<Json> _sortList;
    std::array<std::shared_ptr<Json>, 4> _filterLists;
    std::shared_ptr<ParamRef::Callback> _sortHandle, _filterHandle;
    std::shared_ptr<CardView> _cardView;
    platform::display::DisplayObjectPtr _part1, _part2, _catcher, _filterBar, _ruleCover;
    std::string _adv;
    bool _built = false;
    platform::Subscriptions _listening;
    platform::Guard _guard;
};

}  // namespace zentrove

#pragma once
#include <memory>
#include <optional>

#include "engine/ui/cpu/CListBase.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "game/module/cardGroup/UserCardUtil.h"

namespace zentrove {

// The order and filters of one card list bound to one list view. The source
// list is the screen's own (the order-id order reorders it in place); the
// working list is the last sorted and filtered result, the one shown. Under
// a value order the working list holds copies, under the order-id order the
// source's own records. Only the sort and filter operations draw.
class SelectSortUtil {
public:
    using List = UserCardUtil::List;

    // A null source counts as an empty list. Draws nothing.
    SelectSortUtil(std::shared_ptr<List> source, std::weak_ptr<CListBase> listView,
                   int sortType = CSelectListItemTypeConsts::SSLIST_SORT_ORDERID_HL);

    // The source and the working list become the given list; order and filters stay. Draws nothing.
    void configData(std::shared_ptr<List> list);
    // Re-sorts the source by the current order and applies the filters; draws nothing.
    List update();

    int curSortType() const { return _curSortType; }
    void setCurSortType(int v) { _curSortType = v; }
    double filterLevelValue() const { return _filterLevelValue; }
    void setFilterLevelValue(double v) { _filterLevelValue = v; }
    double filterRaceValue() const { return _filterRaceValue; }
    void setFilterRaceValue(double v) { _filterRaceValue = v; }
    double filterAttrValue() const { return _filterAttrValue; }
    void setFilterAttrValue(double v) { _filterAttrValue = v; }
    double filterRarityValue() const { return _filterRarityValue; }
    void setFilterRarityValue(double v) { _filterRarityValue = v; }

    // The nine orders: the filtered source, ordered, shown when show is set.
    // The list argument is not read; the current sort type is not changed.
    void orderidHLSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void levelHLSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void levelLHSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void rarityHLSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void rarityLHSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void leaderShipHLSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void leaderShipLHSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void powerHLSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    void powerLHSort(const std::optional<List>& ignored = std::nullopt, bool show = true);
    // The order of that sort id; false (and nothing done) for an id without one.
    bool sortByType(int sortType, bool show = true);

    // Set one filter, re-sort by the current order, filter and show.
    void selectRaceByGroupId(double groupid);
    void selectAttrByElementalId(double elementalid);
    void selectLevelByValue(double level);
    void selectRarityByValue(double rarity);

    // The re-sort step: order id reorders the given list itself (the source)
    // and makes it the working list; a value order makes the working list its
    // copies in that order. The show flag is not used.
    void _sortSelListItemByType(int sortType, const std::shared_ptr<List>& list, bool show = false);

    const std::shared_ptr<List>& source() const { return _source; }
    const List& workingList() const { return _working; }

private:
    List filtered(const List& list) const;
    // Value sorts: the filtered source in the order of the sort id.
    void valueSort(int sortType, bool show);
    void afterFilter();
    void show();

    std::shared_ptr<List> _source;
    List _working;
    std::weak_ptr<CListBase> _listView;
    double _filterLevelValue = 0;
    double _filterRaceValue = 0;
    double _filterAttrValue = 0;
    double _filterRarityValue = 0;
    int _curSortType;
};

}  // namespace zentrove

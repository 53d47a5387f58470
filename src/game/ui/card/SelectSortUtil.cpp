/*
 * Turns a source list of cards into the ordered, filtered working list that the grid shows. Two
 * paths lead there: the named sorts filter the source first and order what is left, while update()
 * and the filter picks order the whole source by the stored sort type and filter afterwards. The
 * plain setters in the header only store a value, which takes effect at the next sort, pick or
 * update().
 */
#include "game/ui/card/SelectSortUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/utils/CToolLog.h"

namespace zentrove {

namespace {

using List = SelectSortUtil::List;
using C = CSelectListItemTypeConsts;
using ValueOrder = UserCardUtil::MaybeList (*)(const UserCardUtil::MaybeList&);

// Null means the id has no value order. The order-id sort also ends up here as null, so callers
// that accept it must handle it before asking.
ValueOrder valueOrderOf(int sortType) {
    switch (sortType) {
        case C::SSLIST_SORT_LEVEL_HL: return &UserCardUtil::_sortLevelHL;
        case C::SSLIST_SORT_LEVEL_LH: return &UserCardUtil::_sortLevelLH;
        case C::SSLIST_SORT_RARITY_HL: return &UserCardUtil::_sortRarityHL;
        case C::SSLIST_SORT_RARITY_LH: return &UserCardUtil::_sortRarityLH;
        case C::SSLIST_SORT_LEADERSHIP_HL: return &UserCardUtil::_sortLeaderShipHL;
        case C::SSLIST_SORT_LEADERSHIP_LH: return &UserCardUtil::_sortLeaderShipLH;
        case C::SSLIST_SORT_POWER_HL: return &UserCardUtil::_sortPowerHL;
        case C::SSLIST_SORT_POWER_LH: return &UserCardUtil::_sortPowerLH;
        default: return nullptr;
    }
}

// Highest order id first, as numbers; an unset id last.
void orderByIdHighFirst(List& list) {
    // A NaN id compares false with everything, which would break the ordering std::stable_sort
    // relies on. Ranking it, and a null record, as minus infinity keeps the comparison valid: ids
    // 7, NaN, 12 come out as 12, 7, NaN.
    const auto rank = [](const std::shared_ptr<UserCardData>& c) {
        return !c || std::isnan(c->cardOrderId) ? -std::numeric_limits<double>::infinity() : c->cardOrderId;
    };
    // Stable, so cards with equal ids, and those without one, keep their relative order.
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return rank(a) > rank(b); });
}

}  // namespace

// _source is declared before _working, so it is already set and non-null when _working copies from
// it. The view is held weakly and may go away before this object does.
SelectSortUtil::SelectSortUtil(std::shared_ptr<List> source, std::weak_ptr<CListBase> listView, int sortType)
    : _source(source ? std::move(source) : std::make_shared<List>()),
      _working(*_source),
      _listView(std::move(listView)),
      _curSortType(sortType) {}

void SelectSortUtil::configData(std::shared_ptr<List> list) {
    _source = list ? std::move(list) : std::make_shared<List>();
    _working = *_source;
}

// The returned list is a copy, but under the order-id order the shared source has been reordered
// as well.
List SelectSortUtil::update() {
    _sortSelListItemByType(_curSortType, _source);
    _working = filtered(_working);
    return _working;
}

// All four filters are doubles, so a swapped pair would still compile. The call expects level,
// rarity, attribute, race, which is not the order the fields are declared in.
List SelectSortUtil::filtered(const List& list) const {
    return *UserCardUtil::_selectByAllValue(list, _filterLevelValue, _filterRarityValue, _filterAttrValue,
                                            _filterRaceValue);
}

// Sorts the filtered copy, so the source keeps its own order here, unlike in
// _sortSelListItemByType().
void SelectSortUtil::orderidHLSort(const std::optional<List>&, bool show) {
    _working = filtered(*_source);
    orderByIdHighFirst(_working);
    if (show) this->show();
}

// The sort type must have a value order, because the looked-up function is called without a test.
// sortByType() checks this first, and the named sorts pass ids the switch knows.
void SelectSortUtil::valueSort(int sortType, bool show) {
    _working = *valueOrderOf(sortType)(filtered(*_source));
    if (show) this->show();
}

void SelectSortUtil::levelHLSort(const std::optional<List>&, bool show) { valueSort(C::SSLIST_SORT_LEVEL_HL, show); }
void SelectSortUtil::levelLHSort(const std::optional<List>&, bool show) { valueSort(C::SSLIST_SORT_LEVEL_LH, show); }
void SelectSortUtil::rarityHLSort(const std::optional<List>&, bool show) { valueSort(C::SSLIST_SORT_RARITY_HL, show); }
void SelectSortUtil::rarityLHSort(const std::optional<List>&, bool show) { valueSort(C::SSLIST_SORT_RARITY_LH, show); }
void SelectSortUtil::leaderShipHLSort(const std::optional<List>&, bool show) {
    valueSort(C::SSLIST_SORT_LEADERSHIP_HL, show);
}
void SelectSortUtil::leaderShipLHSort(const std::optional<List>&, bool show) {
    valueSort(C::SSLIST_SORT_LEADERSHIP_LH, show);
}
void SelectSortUtil::powerHLSort(const std::optional<List>&, bool show) { valueSort(C::SSLIST_SORT_POWER_HL, show); }
void SelectSortUtil::powerLHSort(const std::optional<List>&, bool show) { valueSort(C::SSLIST_SORT_POWER_LH, show); }

// As the sort type is not stored, a later filter pick goes back to _curSortType unless the caller
// has also called setCurSortType().
bool SelectSortUtil::sortByType(int sortType, bool show) {
    if (sortType == C::SSLIST_SORT_ORDERID_HL) {
        orderidHLSort(std::nullopt, show);
        return true;
    }
    if (!valueOrderOf(sortType)) {
        CToolLog::o().warn("SelectSortUtil: sort type " + std::to_string(sortType) + " has no order");
        return false;
    }
    valueSort(sortType, show);
    return true;
}

// Works on the unfiltered list, so callers apply filtered() to the working list afterwards. A null
// list stands for the source.
void SelectSortUtil::_sortSelListItemByType(int sortType, const std::shared_ptr<List>& list, bool) {
    const auto& of = list ? list : _source;
    if (sortType == C::SSLIST_SORT_ORDERID_HL) {
        orderByIdHighFirst(*of);
        _working = *of;
        return;
    }
    if (auto order = valueOrderOf(sortType)) {
        _working = *order(*of);
        return;
    }
    // No order for that id: the list is shown as it stands.
    CToolLog::o().warn("SelectSortUtil: sort type " + std::to_string(sortType) + " has no order");
    _working = *of;
}

// The same steps as update(), followed by a redraw.
void SelectSortUtil::afterFilter() {
    _sortSelListItemByType(_curSortType, _source);
    _working = filtered(_working);
    show();
}

// Replaces one filter and leaves the other three in force: a race picked earlier still counts when
// a level is picked next.
void SelectSortUtil::selectRaceByGroupId(double groupid) {
    _filterRaceValue = groupid;
    afterFilter();
}
void SelectSortUtil::selectAttrByElementalId(double elementalid) {
    _filterAttrValue = elementalid;
    afterFilter();
}
void SelectSortUtil::selectLevelByValue(double level) {
    _filterLevelValue = level;
    afterFilter();
}
void SelectSortUtil::selectRarityByValue(double rarity) {
    _filterRarityValue = rarity;
    afterFilter();
}

void SelectSortUtil::show() {
    auto view = _listView.lock();
    // The working list is already up to date at this point, so without a view only the drawing is
    // skipped.
    if (!view || !view->scrollBox()) {
        CToolLog::o().debug(std::string("SelectSortUtil: no list view with a grid to show the cards in"));
        return;
    }
    auto& box = *view->scrollBox();
    box.dataProvider = UserCardUtil::toDataProvider(_working);
    box.reload();
    // Each redraw returns to the first card, since the old scroll position means nothing in a list
    // with another order or length.
    box.scrollToIndex(0);
}

}  // namespace zentrove

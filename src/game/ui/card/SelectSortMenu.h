#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/module/ParamRef.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

namespace platform::display {
class TextField;
}

class SelectSortUtil;

// The option lists of a sorted card list (sort, level, race, element, rarity)
// and their pick handler, shared by the screens that show the player's cards.
// Opens "CModuleScrollSelector" with one list; a pick of a sort id sets the
// order and sorts, a pick of a filter writes its text on that filter's caption
// and filters. The lists live as long as the menu, so the picker's marks stay.
// The sorter must outlive the menu.
class SelectSortMenu {
public:
    explicit SelectSortMenu(SelectSortUtil& sorter);

    // A list of six values: 0 (no filter, marked) under the key's text, then 1 to 5
    // under the texts of key_1 to key_5; for any picker that filters by stars or rarity.
    static Json starItems(int type, const std::string& key);
    // A sort list of the given sort ids in that order, each with its text and its id as "value"; `selected` marked.
    static std::shared_ptr<Json> sortEntries(std::span<const int> sorts, int selected);
    // A filter list: 0 (no filter, marked) under the key's text, then the given entries.
    static std::shared_ptr<Json> filterEntries(int type, const std::string& key, const Json& rest);
    // The four filter lists of the upgrade screens, indexed by their SSLIST_FILTER_* ids: race and element
    // from the tables, level and rarity by stars.
    static std::array<std::shared_ptr<Json>, 4> cardFilterLists();

    const std::shared_ptr<Json>& sortList() const { return _sortList; }
    const std::shared_ptr<Json>& levelList() const { return _levelList; }
    const std::shared_ptr<Json>& raceList() const { return _raceList; }
    const std::shared_ptr<Json>& attrList() const { return _attrList; }
    const std::shared_ptr<Json>& rarityList() const { return _rarityList; }

    void openSortList();
    // type: SSLIST_LEVEL, SSLIST_RACE, SSLIST_ATTR or SSLIST_RARITY. The race
    // and element lists take the table rows on their first opening.
    void openFilterList(int type);

    // The caption of a filter's button, on which a pick of that filter writes its text.
    void setFilterCaption(int type, std::weak_ptr<platform::display::TextField> caption);
    // Runs after every pick has been applied.
    std::function<void(const Json& item)> onPicked;

    // The picker's callback: applies the picked item by its type.
    void onPick(const Json& item);

private:
    void open(const std::shared_ptr<Json>& list);
    std::shared_ptr<Json> listOf(int type) const;
    void fillFromTable(Json& list, const Json& rows, const char* idKey, const std::string& textPrefix, int type);

    SelectSortUtil& _sorter;
    std::shared_ptr<Json> _sortList, _levelList, _raceList, _attrList, _rarityList;
    bool _raceFilled = false;
    bool _attrFilled = false;
    std::map<int, std::weak_ptr<platform::display::TextField>> _captions;
    std::shared_ptr<ParamRef::Callback> _pickHandle;
    platform::Guard _guard;
};

}  // namespace zentrove

/*
 * Builds the option lists for sorting and filtering cards, opens them in the scroll selector and
 * applies what is picked. Each option row carries its own type, and that type is what onPick uses
 * to tell a filter from a sort order and to choose the sorter call. The menu's lists are built in
 * the constructor, except that the race and attribute lists get their table rows on first opening.
 * The static-style list builders touch no menu state and return new lists to their callers.
 */
#include "game/ui/card/SelectSortMenu.h"

#include <string>

#include "engine/engine/CEngine.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/card/CardValue.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/card/SelectSortUtil.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace {

using C = CSelectListItemTypeConsts;

// Gives an empty string for a missing text, which fillFromTable relies on to leave out rows
// without a name.
std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageStringOrEmpty(key); }

struct SortName {
    int type;
    const char* key;
};
constexpr SortName SORT_NAMES[] = {{C::SSLIST_SORT_ORDERID_HL, "SSLIST_SORT_ORDERID_HL"},
                                   {C::SSLIST_SORT_LEVEL_HL, "SSLIST_SORT_LEVEL_HL"},
                                   {C::SSLIST_SORT_LEVEL_LH, "SSLIST_SORT_LEVEL_LH"},
                                   {C::SSLIST_SORT_RARITY_HL, "SSLIST_SORT_RARITY_HL"},
                                   {C::SSLIST_SORT_RARITY_LH, "SSLIST_SORT_RARITY_LH"},
                                   {C::SSLIST_SORT_LEADERSHIP_HL, "SSLIST_SORT_LEADERSHIP_HL"},
                                   {C::SSLIST_SORT_LEADERSHIP_LH, "SSLIST_SORT_LEADERSHIP_LH"},
                                   {C::SSLIST_SORT_POWER_HL, "SSLIST_SORT_POWER_HL"},
                                   {C::SSLIST_SORT_POWER_LH, "SSLIST_SORT_POWER_LH"}};

// A type outside the table gives an empty text.
std::string sortText(int type) {
    for (const auto& s : SORT_NAMES)
        if (s.type == type) return lang(s.key);
    return {};
}

Json sortItems() {
    Json out = Json::array();
    for (const auto& s : SORT_NAMES)
        out.push_back({{"type", s.type}, {"text", lang(s.key)}, {"isSelected", s.type == C::SSLIST_SORT_ORDERID_HL}});
    return out;
}

// Starts a list with its "all" row alone, id 0 and selected; fillFromTable appends the real rows
// behind it.
Json firstItem(int type, const char* key, const char* idKey) {
    return Json::array({{{"type", type}, {"text", lang(key)}, {"isSelected", true}, {idKey, 0}}});
}

}  // namespace

// Makes six rows: value 0 for "all", selected, then values 1 to 5. With key SSLIST_LEVEL, value 3
// takes its text from SSLIST_LEVEL_3.
Json SelectSortMenu::starItems(int type, const std::string& key) {
    Json out = Json::array();
    out.push_back({{"type", type}, {"text", lang(key)}, {"isSelected", true}, {"value", 0}});
    for (int v = 1; v <= 5; ++v)
        out.push_back(
            {{"type", type}, {"text", lang(key + "_" + std::to_string(v))}, {"isSelected", false}, {"value", v}});
    return out;
}

// The sort type is written both as type and as value. If selected is not among the sorts, no row
// is marked.
std::shared_ptr<Json> SelectSortMenu::sortEntries(std::span<const int> sorts, int selected) {
    auto out = std::make_shared<Json>(Json::array());
    for (int type : sorts)
        out->push_back({{"type", type}, {"text", sortText(type)}, {"isSelected", type == selected}, {"value", type}});
    return out;
}

// Puts a selected "all" row in front of the given rows, which are copied as they are. Anything but
// an array adds nothing, leaving just that first row.
std::shared_ptr<Json> SelectSortMenu::filterEntries(int type, const std::string& key, const Json& rest) {
    Json out = Json::array({{{"type", type}, {"text", lang(key)}, {"value", 0}, {"isSelected", true}}});
    if (rest.is_array())
        for (const auto& e : rest) out.push_back(e);
    return std::make_shared<Json>(std::move(out));
}

// The filter constants serve as indexes here, so they must be four different values from 0 to 3;
// otherwise a list would be overwritten or written outside the array.
std::array<std::shared_ptr<Json>, 4> SelectSortMenu::cardFilterLists() {
    std::array<std::shared_ptr<Json>, 4> lists;
    lists[C::SSLIST_FILTER_RACE] =
        filterEntries(C::SSLIST_FILTER_RACE, "SSLIST_RACE", CardDataManager::InitGroupListContent());
    lists[C::SSLIST_FILTER_ELEMENT] =
        filterEntries(C::SSLIST_FILTER_ELEMENT, "SSLIST_ATTR", CardDataManager::InitElementListContent());
    lists[C::SSLIST_FILTER_LEVEL] = std::make_shared<Json>(starItems(C::SSLIST_FILTER_LEVEL, "SSLIST_LEVEL"));
    lists[C::SSLIST_FILTER_RARITY] = std::make_shared<Json>(starItems(C::SSLIST_FILTER_RARITY, "SSLIST_RARITY"));
    return lists;
}

SelectSortMenu::SelectSortMenu(SelectSortUtil& sorter)
    : _sorter(sorter),
      _sortList(std::make_shared<Json>(sortItems())),
      _levelList(std::make_shared<Json>(starItems(C::SSLIST_LEVEL, "SSLIST_LEVEL"))),
      _raceList(std::make_shared<Json>(firstItem(C::SSLIST_RACE, "SSLIST_RACE", "groupid"))),
      _attrList(std::make_shared<Json>(firstItem(C::SSLIST_ATTR, "SSLIST_ATTR", "elementalid"))),
      _rarityList(std::make_shared<Json>(starItems(C::SSLIST_RARITY, "SSLIST_RARITY"))) {
    // One handle serves every list the menu opens, as the picked row's type says where it came
    // from.
    _pickHandle = ParamRef::callback(_guard.wrap([this](const Json& item) { onPick(item); }));
}

void SelectSortMenu::openSortList() { open(_sortList); }

// Fills the race or attribute list the first time it is asked for, then opens the list of that
// type. An unknown type is logged and opens nothing.
void SelectSortMenu::openFilterList(int type) {
    if (type == C::SSLIST_RACE && !_raceFilled) {
        // The flag keeps later openings from appending the same table rows again, since the list
        // itself is kept between openings.
        _raceFilled = true;
        fillFromTable(*_raceList, CardDataManager::getGroupInfo(), "groupid", "GROUP_NAME_", type);
    } else if (type == C::SSLIST_ATTR && !_attrFilled) {
        _attrFilled = true;
        fillFromTable(*_attrList, CardDataManager::getElementalInfo(), "elementalid", "CARD_ATTR_NAME_", type);
    }
    auto list = listOf(type);
    if (!list) {
        CToolLog::o().warn("SelectSortMenu: no option list of type " + std::to_string(type));
        return;
    }
    open(list);
}

// Appends one option per table row, with the text looked up by prefix and id. A group row with
// groupid 3 takes the text GROUP_NAME_3 and becomes an unselected option with groupid 3. Rows that
// are not objects are passed over.
void SelectSortMenu::fillFromTable(Json& list, const Json& rows, const char* idKey, const std::string& textPrefix,
                                   int type) {
    if (!rows.is_array()) return;
    for (const auto& row : rows) {
        if (!row.is_object()) continue;
        const Json& id = LooseValue::field(row, idKey);
        const std::string text = lang(textPrefix + CardValue::toKey(id));
        // A row without a name is no option.
        if (text.empty()) continue;
        list.push_back({{"type", type}, {"text", text}, {"isSelected", false}, {idKey, CardValue::toInt(id)}});
    }
}

std::shared_ptr<Json> SelectSortMenu::listOf(int type) const {
    switch (type) {
        case C::SSLIST_LEVEL: return _levelList;
        case C::SSLIST_RACE: return _raceList;
        case C::SSLIST_ATTR: return _attrList;
        case C::SSLIST_RARITY: return _rarityList;
        default: return nullptr;
    }
}

// Passes the kept list itself along with the shared pick handle; the choice comes back later
// through onPick, not as a result of this call.
void SelectSortMenu::open(const std::shared_ptr<Json>& list) {
    CEngine::enterModule(CModuleScrollSelector::NAME,
                         {{"data", ParamRef::ref(list)}, {"callback", ParamRef::ref(_pickHandle)}});
}

// Keeps one caption for each type, so a second call for the same type replaces the first. The weak
// pointer leaves the text's lifetime to its owner.
void SelectSortMenu::setFilterCaption(int type, std::weak_ptr<platform::display::TextField> caption) {
    _captions[type] = std::move(caption);
}

// Applies a picked row. Filter types update their caption and narrow the sorter; any other type is
// taken as a sort order. An item that is not an object is ignored, without a call to onPicked.
void SelectSortMenu::onPick(const Json& item) {
    if (!item.is_object()) return;
    const int type = CardValue::intOf(item, "type");
    // An option without its field stands for "all".
    const auto valueOf = [&item](const char* key) { return LooseValue::numberOr(LooseValue::field(item, key), 0); };
    // Does nothing when no caption was registered or the text is already gone, so a pick still
    // filters after the bar has been destroyed.
    const auto caption = [&](int filter) {
        const auto it = _captions.find(filter);
        if (it == _captions.end()) return;
        if (auto tf = it->second.lock())
            CFontUtils::setEmbeddedFonts(*tf, LooseValue::text(item.value("text", Json())));
    };
    switch (type) {
        case C::SSLIST_RACE:
            caption(type);
            _sorter.selectRaceByGroupId(valueOf("groupid"));
            break;
        case C::SSLIST_ATTR:
            caption(type);
            _sorter.selectAttrByElementalId(valueOf("elementalid"));
            break;
        case C::SSLIST_LEVEL:
            caption(type);
            _sorter.selectLevelByValue(valueOf("value"));
            break;
        case C::SSLIST_RARITY:
            caption(type);
            _sorter.selectRarityByValue(valueOf("value"));
            break;
        default: {
            // A sort id: the order becomes current, then sorts.
            const int before = _sorter.curSortType();
            _sorter.setCurSortType(type);
            if (!_sorter.sortByType(type)) {
                // A failed sort restores the earlier order and returns here, so onPicked is not
                // told of an order that did not take effect.
                _sorter.setCurSortType(before);
                return;
            }
        }
    }
    // Runs after the sorter has been updated, so a listener that reads the sorter sees the new
    // choice.
    if (onPicked) onPicked(item);
}

}  // namespace zentrove

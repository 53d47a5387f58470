/*
 * Lets the player choose one card for an event and hands its ids to whoever opened the module. The
 * records given to the constructor stay in _records; each filter choice turns them into fresh rows
 * in _dataProvider, which the GPU half draws, while a sort only reorders those rows. _onSelect
 * keeps the pick and the marks on the rows in step, and changing a filter or the order drops the
 * pick. The screen ends through the start button with the picked ids or through the close button
 * with noSelect set.
 */
#include "game/ui/cardUpgrade/CardEventSelectView.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "game/ui/common/RuleBox.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using C = CSelectListItemTypeConsts;
using R = CardUpgradeRules;

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[CardEventSelectView] " + what); }

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

display::DisplayObjectPtr make(const std::string& cls) {
    auto ref = CClass::getClassDirect(cls, CardEventSelectView::BUNDLE);
    auto clip = ref ? ref->create() : nullptr;
    if (!clip) warn("no class " + cls + " in " + CardEventSelectView::BUNDLE);
    return clip;
}

// A black full-stage sheet of that opacity; 0 gives a see-through one that still takes presses.
display::DisplayObjectPtr fullStage(const std::string& name, double alpha) {
    // For an opacity such as 0.6 the fill is solid and the sprite carries the 0.6; for 0 the fill
    // itself is clear and the sprite's own alpha is left alone.
    auto s = std::make_shared<display::Sprite>();
    s->graphics().beginFill(0, alpha > 0 ? 1 : 0);
    if (alpha > 0) s->setAlpha(alpha);
    s->graphics().drawRect(0, 0, 960, 640);
    s->graphics().endFill();
    s->setName(name);
    return s;
}

// The picker's sort options in order; rarity falling is the order the rows come in.
constexpr int SORTS[] = {C::SSLIST_SORT_LEVEL_HL,  C::SSLIST_SORT_LEVEL_LH,      C::SSLIST_SORT_RARITY_HL,
                         C::SSLIST_SORT_RARITY_LH, C::SSLIST_SORT_LEADERSHIP_HL, C::SSLIST_SORT_LEADERSHIP_LH,
                         C::SSLIST_SORT_POWER_HL,  C::SSLIST_SORT_POWER_LH};

// Both tables are indexed by filter kind, 0 to 3, and must stay in the same order: the caption at
// an index shows the choice made for the row field at that index.
const char* const BAR_TEXTS[] = {"filterRaceBtnText", "filterLevelBtnText", "filterAttrBtnText", "filterRarityBtnText"};
const char* const FIELDS[] = {"groupid", "level", "elementalid", "rarity"};
const char* const ADV_HEADING = "我方优势：\n";

}  // namespace

CardEventSelectView::CardEventSelectView(Json allcards, std::shared_ptr<CardUpgradeViewGpu> gpu)
    : QCpuLayer(NAME), _gpu(gpu) {
    // The list is moved in only after the test, so the warning can still print what was passed
    // instead.
    if (allcards.is_array()) _records = std::move(allcards);
    else warn("the card list is not a list; no cards to pick from: " + allcards.dump());
    if (gpu) gpu->setOnSelect(_guard.wrap([this](bool selected, const Json& row) { _onSelect(selected, row); }));
}

CardEventSelectView::~CardEventSelectView() = default;

void CardEventSelectView::onInitialize() { _initView(); }

// Listeners and wrapped callbacks capture this, so both are let go before the view goes away.
void CardEventSelectView::onDispose() {
    _listening.clear();
    _guard.reset();
}

// Takes the first match, searching part one, part two and then the filter bar, so a name used
// twice gives the earlier one.
display::DisplayObjectPtr CardEventSelectView::part(const std::string& name) const {
    for (const auto& root : {_part1, _part2, _filterBar})
        if (auto found = display::findDescendant(root, name)) return found;
    return nullptr;
}

// An empty result can mean an empty field, a missing part or a part that isn't a text field.
std::string CardEventSelectView::text(const std::string& name) const {
    auto tf = std::dynamic_pointer_cast<display::TextField>(part(name));
    return tf ? tf->text() : std::string();
}

// Pieces are added bottom to top, with the catcher under the filter bar so that the bar's own
// buttons stay reachable. Wiring follows because it looks the pieces up by name, and the first
// fill comes last. The flag makes a second call do nothing.
void CardEventSelectView::_initView() {
    if (_built) return;
    _built = true;
    _part1 = make(PART1);
    if (_part1) addChild(_part1);
    _part2 = make(PART2);
    if (_part2) addChild(_part2);
    _catcher = fullStage("filterCatcher", 0);
    _catcher->setVisible(false);
    addChild(_catcher);
    _filterBar = make(FILTER_BAR);
    if (_filterBar) {
        _filterBar->setVisible(false);
        addChild(_filterBar);
    }
    // The signs only tell; they take no presses.
    for (const char* n : {"nocardMC", "nocard", "advText"})
        if (auto sign = part(n)) {
            sign->setMouseEnabled(false);
            // Turning off the container alone would leave its children taking presses, so they are
            // turned off too.
            if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(sign.get())) c->setMouseChildren(false);
        }
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(part("cardPos").get())) {
        _cardView = std::make_shared<CardView>();
        _cardView->setName("pickCardView");
        _cardView->setScaleX(FACE_SCALE);
        _cardView->setScaleY(FACE_SCALE);
        pos->addChild(_cardView);
    } else {
        warn("the art lacks cardPos; no preview");
    }
    if (auto adv = part("advText")) adv->setVisible(false);
    _wire();

    // Each option in SORTS has to be known to R::sortKeyOf; choosing one that isn't would log a
    // warning and leave the order as it was.
    _sortList = SelectSortMenu::sortEntries(SORTS, C::SSLIST_SORT_RARITY_HL);
    _filterLists = SelectSortMenu::cardFilterLists();
    _sortHandle = ParamRef::callback(_guard.wrap([this](const Json& e) { _onSortListChanged(e); }));
    _filterHandle = ParamRef::callback(_guard.wrap([this](const Json& e) { _onFilterListChanged(e); }));

    _clearPick();
    // Value 0 sets no limit, so the first list holds each record that names a known card.
    _filterDataProviderAndRefreshView(C::SSLIST_FILTER_RACE, 0);
    // setADVText may be called before the art exists; the text was only remembered then and is
    // shown now.
    if (!_adv.empty()) setADVText(_adv);
}

// A name missing from the art costs a warning and that one button. The sort and filter lists are
// read through this when a button is clicked, so they may be filled after wiring.
void CardEventSelectView::_wire() {
    auto on = [this](const std::string& name, std::function<void()> fn) {
        if (auto b = part(name)) _listening.listen(*b, display::MouseEvent::CLICK, [fn = std::move(fn)] { fn(); });
        else warn("the art lacks " + name);
    };
    on("closeButton", [this] { _onCloseButtonClicked(); });
    on("startBtn", [this] { _onStartButtonClicked(); });
    on("ruleBtn", [this] { _onRuleButtonClicked(); });
    on("sortButton", [this] { _openPicker(_sortList, true); });
    // The catcher follows the bar: shown without it, the sheet would take every click meant for
    // the screen below.
    on("filterButton", [this] {
        const bool show = _filterBar && !_filterBar->visible();
        if (_filterBar) _filterBar->setVisible(show);
        _catcher->setVisible(show);
    });
    _listening.listen(*_catcher, display::MouseEvent::CLICK, [this](platform::Event& e) {
        e.stopPropagation();
        _hideFilterBar();
    });
    // A press on the catcher or the bar goes no further.
    for (const auto& stopper : {_catcher, _filterBar})
        if (stopper)
            _listening.listen(*stopper, display::MouseEvent::MOUSE_DOWN,
                              [](platform::Event& e) { e.stopPropagation(); });
    const char* const buttons[] = {"filterRaceBtn", "filterLevelBtn", "filterAttrBtn", "filterRarityBtn"};
    const int kinds[] = {C::SSLIST_FILTER_RACE, C::SSLIST_FILTER_LEVEL, C::SSLIST_FILTER_ELEMENT,
                         C::SSLIST_FILTER_RARITY};
    for (int i = 0; i < 4; ++i) {
        // The kind is copied, since the array is local to this call. The bar closes first, so it
        // isn't still open when the player comes back from the picker.
        auto open = [this, kind = kinds[i]] {
            _hideFilterBar();
            _openPicker(_filterLists[static_cast<size_t>(kind)], false);
        };
        on(buttons[i], open);
        // The caption lies over its button, and its bar would take a press on it: the caption opens the same.
        if (auto caption = part(BAR_TEXTS[i])) {
            caption->setMouseEnabled(true);
            _listening.listen(*caption, display::MouseEvent::CLICK, [open] { open(); });
        }
    }
    if (_cardView)
        _listening.listen(*_cardView, display::MouseEvent::CLICK, [this] {
            // The pick is already a full card entry with the record's own exp, so it is passed on
            // as it is, without building the card again.
            if (!_pick) return;
            CSoundManager::getInstance().playClickSound();
            CEngine::enterModule("CModuleCardShow", {{"card", *_pick}, {"showUpgrade", false}});
        });
}

// The flag chooses which handler the picker answers to. List and handle are passed by reference
// and are kept alive by this view's members.
void CardEventSelectView::_openPicker(const std::shared_ptr<Json>& list, bool sort) {
    CEngine::enterModule(
        CModuleScrollSelector::NAME,
        {{"data", ParamRef::ref(list)}, {"callback", ParamRef::ref(sort ? _sortHandle : _filterHandle)}});
}

void CardEventSelectView::_hideFilterBar() {
    if (_catcher) _catcher->setVisible(false);
    if (_filterBar) _filterBar->setVisible(false);
}

// The text is remembered even when the field isn't there yet, and _initView then calls this again.
// An empty text hides the field, so the heading never stands alone.
void CardEventSelectView::setADVText(const std::string& text) {
    _adv = text;
    auto tf = std::dynamic_pointer_cast<display::TextField>(part("advText"));
    if (!tf) return;
    if (text.empty()) {
        tf->setVisible(false);
        return;
    }
    tf->setText(ADV_HEADING + text);
    tf->setVisible(true);
}

Json CardEventSelectView::_entryOf(const Json& record) const {
    // As an example of the range test below, 4294967303 cut down to 32 bits would become card 7.
    const auto cardid = LooseValue::whole64(LooseValue::field(record, "cardid"));
    // An id beyond int's range names no card; cut down it would name another.
    if (!cardid || *cardid <= 0 || *cardid > std::numeric_limits<int>::max()) return nullptr;
    Card card;
    // The hero card is its own record laid over its table row; any other card is its form's table row.
    const bool ok =
        *cardid == HERO_CARD_ID ? card.initWithData(record) : card.initWithCardid(static_cast<int>(*cardid));
    if (!ok) return nullptr;
    // The fields set after this come from the owned record, since a card made from its id knows
    // just the table's values. A missing exp or order id becomes 0, and each row starts unmarked.
    Json entry = card.toJson();
    entry["exp"] = LooseValue::whole64(LooseValue::field(record, "exp")).value_or(0);
    entry["isSelected"] = false;
    entry["cardorderid"] = LooseValue::whole64(LooseValue::field(record, "cardorderid")).value_or(0);
    entry["vipcard"] = LooseValue::flag(LooseValue::field(record, "vipcard"));
    return entry;
}

// Rebuilds the rows from all records, so loosening a filter brings cards back. A row must match
// every stored choice and the new value; 0 stands for no limit. A kind outside 0 to 3 changes
// nothing.
void CardEventSelectView::_filterDataProviderAndRefreshView(int kind, int value) {
    if (kind < 0 || kind > 3) return;
    // Cleared so that the former choice of this kind isn't tested beside the new one. With level 2
    // and rarity 5 stored, choosing level 3 leaves rows of level 3 and rarity 5; with the 2 still
    // in place no row would pass.
    _filterStatus[static_cast<size_t>(kind)] = 0;
    std::vector<Json> rows;
    for (const auto& record : _records) {
        Json entry = _entryOf(record);
        if (entry.is_null()) {
            warn("card " + LooseValue::text(LooseValue::field(record, "cardid")) + " is not in the card table");
            continue;
        }
        bool keep = true;
        for (size_t k = 0; k < 4 && keep; ++k)
            if (_filterStatus[k] != 0 && R::num(entry, FIELDS[k]) != _filterStatus[k]) keep = false;
        if (keep && value != 0 && R::num(entry, FIELDS[kind]) != value) keep = false;
        if (keep) rows.push_back(std::move(entry));
    }
    // Rebuilt always rarity falling, then card type rising, whatever sort was picked before.
    R::sortRows(rows, "rarity", true);
    _dataProvider = Json(std::move(rows));
    _showList();
    // This sign speaks of an empty list, whether no records came or a filter left none; "nocard"
    // is the placeholder for a missing pick.
    if (auto sign = part("nocardMC")) sign->setVisible(_dataProvider.empty());
}

// The third argument is true here, where the rows or their order change, and false in _onSelect,
// where only marks do. An empty list has no first row to scroll to.
void CardEventSelectView::_showList() {
    if (auto gpu = _gpu.lock()) {
        gpu->RefreshListViewWithData(_dataProvider, true, true);
        if (!_dataProvider.empty()) gpu->ScrollToDisplayIndex(0);
    }
}

// The pick goes first, as the new list may not contain it. An entry without a type reads as -1 and
// is refused before it can index a table.
void CardEventSelectView::_onFilterListChanged(const Json& entry) {
    const int kind = LooseValue::whole(LooseValue::field(entry, "type"), -1);
    if (kind < 0 || kind > 3) {
        warn("a filter choice of no kind: " + entry.dump());
        return;
    }
    const int value = LooseValue::whole(LooseValue::field(entry, "value"));
    _clearPick();
    _filterDataProviderAndRefreshView(kind, value);
    _hideFilterBar();
    // Has to come after the rebuild, which sets this slot to 0; stored earlier, the choice would
    // be lost for the next filter of another kind.
    _filterStatus[static_cast<size_t>(kind)] = value;
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(BAR_TEXTS[kind])))
        tf->setText(LooseValue::text(LooseValue::field(entry, "text")));
}

// Works on the rows already filtered, so the filter choices stay in force. The order itself isn't
// stored, and the next filter choice goes back to the default one.
void CardEventSelectView::_onSortListChanged(const Json& entry) {
    std::string key;
    bool desc = false;
    if (!R::sortKeyOf(LooseValue::whole(LooseValue::field(entry, "type"), -1), key, desc)) {
        warn("a sort choice of no order: " + entry.dump());
        return;
    }
    // Done before the rows are copied, so the copies carry no mark; otherwise a row would be drawn
    // as selected with no pick behind it.
    _clearPick();
    // Numbers, not texts: power 12 before 9 when falling, the hero's level 20 above 3.
    std::vector<Json> rows(_dataProvider.begin(), _dataProvider.end());
    R::sortRows(rows, key, desc);
    _dataProvider = Json(std::move(rows));
    _showList();
}

// Clears the marks as well as the pick, but draws nothing in the list; the caller refreshes it.
// The grey filter is only a look, and _onStartButtonClicked tests the pick itself.
void CardEventSelectView::_clearPick() {
    _pick.reset();
    for (auto& r : _dataProvider) r["isSelected"] = false;
    if (auto start = part("startBtn")) start->setFilters(CImageUtils::GetGreyFilter());
    if (_cardView) _cardView->setVisible(false);
    if (auto place = part("nocard")) place->setVisible(true);
}

void CardEventSelectView::_showPick() {
    if (!_pick) return;
    if (auto start = part("startBtn")) start->setFilters(CImageUtils::Filters{});
    if (_cardView) {
        _cardView->refreshWithData(Card::fromJson(*_pick));
        _cardView->setVisible(true);
    }
    if (auto place = part("nocard")) place->setVisible(false);
}

// The flag passed in is ignored and the order id decides. With 11 picked, a tap on 12 moves the
// pick, and a second tap on 12 drops it.
void CardEventSelectView::_onSelect(bool, const Json& row) {
    const int64_t oid = R::num(row, "cardorderid");
    // Both answers are worked out before _pick changes, as the marks and the redraw further down
    // depend on what was picked before this tap.
    const bool same = _pick && R::num(*_pick, "cardorderid") == oid;
    const bool hadOther = _pick && !same;
    // The list keeps copies of the rows: the marks are set here, so a renderer serving a row again sees them.
    for (auto& r : _dataProvider) r["isSelected"] = !same && R::num(r, "cardorderid") == oid;
    auto gpu = _gpu.lock();
    if (same) {
        _clearPick();
        // The marks were all cleared above, and the list holds copies, so it is handed the rows
        // again. No full redraw is asked for, unlike when a second row has to lose its mark.
        if (gpu) gpu->RefreshListViewWithData(_dataProvider, false, false);
        return;
    }
    // The entry held in _dataProvider is preferred; the row passed in serves only when no entry
    // has its order id. The copy means later changes to the list don't reach the pick.
    Json picked = row;
    for (const auto& r : _dataProvider)
        if (R::num(r, "cardorderid") == oid) picked = r;
    picked["isSelected"] = true;
    _pick = std::move(picked);
    // The old pick's row loses its mark on screen: every row is drawn again.
    if (gpu) gpu->RefreshListViewWithData(_dataProvider, hadOther, false);
    _showPick();
}

// Without a pick the click does nothing, and the screen stays open. The order id tells which owned
// copy was chosen, the card id which card it is.
void CardEventSelectView::_onStartButtonClicked() {
    if (!_pick) return;
    CEngine::exitModule(
        MODULE,
        {{"noSelect", false}, {"cardorderid", R::num(*_pick, "cardorderid")}, {"cardid", R::num(*_pick, "cardid")}});
}

// No ids are passed here, so the receiver must look at noSelect before reading them.
void CardEventSelectView::_onCloseButtonClicked() { CEngine::exitModule(MODULE, {{"noSelect", true}}); }

// The cover doubles as the sign that the rules are open: a second press finds it set and returns,
// so boxes and covers can't pile up.
void CardEventSelectView::_onRuleButtonClicked() {
    if (_ruleCover) return;
    _ruleCover = fullStage("ruleCover", 0.6);
    addChild(_ruleCover);
    // Closing the box takes the cover away and resets it, which lets the rules be opened again.
    // The callback captures this and may come late, hence the guard.
    RuleBox::popWithData(lang("EVENT_CARD_SELECT_RULE"), _guard.wrap([this] {
        if (!_ruleCover) return;
        removeChild(_ruleCover);
        _ruleCover.reset();
    }));
}

}  // namespace zentrove

/*
 * Drives the controls of the card-levelling screen: the player marks material rows, sees level,
 * exp and coin cost change, and sends the upgrade. The arithmetic is left to CardUpgradeRules; the
 * card view and the list are drawn through a weakly held CardUpgradeViewGpu, so drawing is skipped
 * once that is gone. _dataProvider holds the filtered, sorted rows, while _selectedItems,
 * _selectCount and _expAdd describe one selection and have to change together. An upgrade passes
 * through _onUpgradeButtonClicked, _doUpgrade, _onUpgradeReply, the result player and
 * _onResultEnd, in that order. _guideStep lays a tutorial over the same path.
 */
#include "game/ui/cardUpgrade/CardUpgradeViewAlt.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "game/ui/cardUpgrade/anim/CardUpgradeAnimationView.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/common/RewardBoxCard.h"
#include "game/ui/common/RewardBoxMsg.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;
using C = CSelectListItemTypeConsts;
using R = CardUpgradeRules;

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[CardUpgradeViewAlt] " + what); }

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

// Rounds to the nearest whole number, halves away from zero (2.5 gives 3). NaN becomes 0 first,
// because llround has no defined result for it.
int64_t wholeOf(double v) { return std::isnan(v) ? 0 : static_cast<int64_t>(std::llround(v)); }

// Gives null, with a warning, when the bundle has no such class; callers have to test the result
// before using it.
display::DisplayObjectPtr make(const std::string& cls) {
    auto ref = CClass::getClassDirect(cls, CardUpgradeViewAlt::BUNDLE);
    auto clip = ref ? ref->create() : nullptr;
    if (!clip) warn("no class " + cls + " in " + CardUpgradeViewAlt::BUNDLE);
    return clip;
}

double coinOf(const Json& account) { return LooseValue::numberOr(LooseValue::field(account, "coin"), 0); }

// The first sort key's names in the picker, in order, and the one marked at start.
constexpr int SORTS[] = {C::SSLIST_SORT_ORDERID_HL,    C::SSLIST_SORT_LEVEL_HL,  C::SSLIST_SORT_LEVEL_LH,
                         C::SSLIST_SORT_RARITY_HL,     C::SSLIST_SORT_RARITY_LH, C::SSLIST_SORT_LEADERSHIP_HL,
                         C::SSLIST_SORT_LEADERSHIP_LH, C::SSLIST_SORT_POWER_HL,  C::SSLIST_SORT_POWER_LH};

// BAR_TEXTS and FIELDS are both indexed by filter kind 0 to 3, like _prevFilterStatus. _wire also
// walks BAR_TEXTS by button position, so a new filter has to take the same place in each of these
// arrays.
const char* const BAR_TEXTS[] = {"filterRaceBtnText", "filterLevelBtnText", "filterAttrBtnText", "filterRarityBtnText"};
const char* const FIELDS[] = {"groupid", "level", "elementalid", "rarity"};
constexpr const char* GUIDE = "gcard_upgrade";
constexpr const char* GUIDE_CLIP = "cardupgrade";
// The card the tutorial brings to the first row as material, and also the one its reward boxes
// show at the end.
constexpr int GUIDE_CARD = 2001;
const char* const TOOLS[] = {"filterButton", "sortButton", "allButton", "lazyBtn"};

// Does nothing for a null clip or one without a timeline, since the cast then gives null.
void goTo(const display::DisplayObjectPtr& clip, int frame) {
    if (auto* tl = dynamic_cast<display::TimelineClip*>(clip.get())) tl->gotoAndStop(frame);
}

}  // namespace

void CardUpgradeViewAlt::playResultOverlay(CardUpgradeViewGpu&, const Result& result, std::function<void()> done) {
    // Over the whole paired scene: the overlay stands in for the classic half while it plays.
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    // done has to run even when nothing can be played: _onResultEnd, which it leads to, takes over
    // the new level and lets the held dialogs go.
    if (!pair || !pair->gpuScene) {
        CToolLog::o().warn("CardUpgradeViewAlt: no paired scene for the result animation");
        done();
        return;
    }
    std::vector<CardUpgradeAnimationView::OverUpgrade> steps;
    for (const auto& s : result.overUpgrade)
        steps.push_back({static_cast<double>(s.needexp), static_cast<int>(s.cardid)});
    auto view = std::make_shared<CardUpgradeAnimationView>();
    pair->gpuScene->aboveLayer().addChild(view);
    // The overlay takes itself down after the end tap's callback.
    view->PlayAnimation(result.before, result.preview, result.expOld, result.expNew, result.expMax, result.cardIdNew,
                        std::move(steps), result.expAdd, std::move(done));
}

// Hands out a reference to one player shared by all instances, so a caller can put another in its
// place. An empty one is allowed: _onUpgradeReply then goes straight to the end of the result.
CardUpgradeViewAlt::ResultPlayer& CardUpgradeViewAlt::resultPlayer() {
    static ResultPlayer player = playResultOverlay;
    return player;
}

CardUpgradeViewAlt::CardUpgradeViewAlt(std::shared_ptr<UserCardData> card, const R::List& materials,
                                       std::shared_ptr<CardUpgradeViewGpu> gpu)
    : QCpuLayer(NAME), _record(std::move(card)), _gpu(gpu) {
    // Null materials are skipped, and of two with the same order id the first wins. _materialOrder
    // remembers the order they were given in, which every later filtering starts from; the map
    // serves the lookup by id.
    for (const auto& m : materials) {
        if (!m) continue;
        const int64_t oid = wholeOf(m->cardOrderId);
        if (_otherCardsData.emplace(oid, m).second) _materialOrder.push_back(oid);
    }
    if (_record) {
        _cardId = static_cast<int>(wholeOf(_record->cardId));
        _cardOrderId = wholeOf(_record->cardOrderId);
        // Clamped before the cast: an exp of -1 would otherwise turn into 4294967295.
        _exp = static_cast<uint32_t>(std::max<int64_t>(0, wholeOf(_record->exp)));
        _level = static_cast<int>(wholeOf(_record->level));
    }
    if (gpu) gpu->setOnSelect(_guard.wrap([this](bool selected, const Json& row) { _onSelect(selected, row); }));
}

CardUpgradeViewAlt::~CardUpgradeViewAlt() = default;

void CardUpgradeViewAlt::onInitialize() { _initView(); }

// Listeners go first, then the guard behind the wrapped callbacks, so a late reply or dialog
// answer does not reach a screen that is being taken down. The loading hold ends here too,
// whichever request was still open.
void CardUpgradeViewAlt::onDispose() {
    _listening.clear();
    _guard.reset();
    _loading.exit();
    // Taken down during the request or the result: dialogs held back for them must not stay held.
    RewardBox::SetDoNotDisturbMode(false);
}

// The main art is searched before the filter bar, so a name present in both gives the one in the
// main art.
display::DisplayObjectPtr CardUpgradeViewAlt::part(const std::string& name) const {
    for (const auto& root : {_part1, _filterBar})
        if (auto found = display::findDescendant(root, name)) return found;
    return nullptr;
}

// An absent part, a part that is not a text field and an empty field all read as an empty string.
std::string CardUpgradeViewAlt::text(const std::string& name) const {
    auto tf = std::dynamic_pointer_cast<display::TextField>(part(name));
    return tf ? tf->text() : std::string();
}

// An unknown id is only warned about; the caller still gets a Card with its exp set, so the result
// has to be usable without table data.
Card CardUpgradeViewAlt::_cardOf(int cardid, uint32_t exp) const {
    Card c;
    if (!c.initWithCardid(cardid)) warn("no card " + std::to_string(cardid) + " in the card table");
    c.set("exp", exp);
    return c;
}

void CardUpgradeViewAlt::_initView() {
    // A second call would add the art and the listeners again.
    if (_built) return;
    _built = true;
    auto gpu = _gpu.lock();
    _part1 = make(PART1);
    if (_part1) addChild(_part1);
    // An invisible sheet over 960 by 640 that catches presses beside the open filter bar. It is
    // added before the bar so that the bar lies above it and still gets its own presses.
    _backdrop = std::make_shared<display::Sprite>();
    {
        auto* s = static_cast<display::Sprite*>(_backdrop.get());
        s->graphics().beginFill(0, 0);
        s->graphics().drawRect(0, 0, 960, 640);
        s->graphics().endFill();
    }
    _backdrop->setName("filterBackdrop");
    _backdrop->setVisible(false);
    addChild(_backdrop);
    _filterBar = make(FILTER_BAR);
    if (_filterBar) {
        _filterBar->setVisible(false);
        addChild(_filterBar);
    }
    // The empty-list sign only tells; it takes no presses.
    if (auto sign = part("nocardMC")) {
        sign->setMouseEnabled(false);
        if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(sign.get())) c->setMouseChildren(false);
    }
    // Needs _part1, the backdrop and the filter bar in place, because it looks the buttons up by
    // name.
    _wire();

    _refreshSelectCardText();
    _orginCardInfo = _cardOf(_cardId, _exp);
    // Has to be known before the first _refreshExpText, whose preview walks the levels up to this
    // cap.
    _maxLevel = _orginCardInfo.intValue("cardmaxlevel");
    if (gpu) gpu->RefreshCardViewWithCardInfo(_orginCardInfo);
    _refreshExpText(true);
    if (gpu) {
        gpu->RefreshOldLeadership(std::to_string(_orginCardInfo.intValue("leadership")));
        gpu->RefreshOldPower(std::to_string(_orginCardInfo.intValue("power")));
    }
    // Filled once from the stored account, then kept current by the listener below whenever the
    // account data changes.
    _refreshUserCoin(CEngine::getData("CDataUserInfo"));
    _listening.listen(CEventBus::sharedBus(), CDataEventConsts::KDataUserInfo_RemoteData,
                      [this](platform::Event&, const Json& account) { _refreshUserCoin(account); });
    _coinCoeff = CardDataManager::getLevelupCoinCoeff(_cardId);
    _coinCost = 0;
    _refreshCoin();

    _sortList = SelectSortMenu::sortEntries(SORTS, C::SSLIST_SORT_RARITY_LH);
    _filterLists = SelectSortMenu::cardFilterLists();
    _sortHandle = ParamRef::callback(_guard.wrap([this](const Json& e) { _onSortListChanged(e); }));
    // One handle serves all four filter pickers; the chosen entry's "type" tells
    // _onFilterListChanged which of them it came from.
    _filterHandle = ParamRef::callback(_guard.wrap([this](const Json& e) { _onFilterListChanged(e); }));

    _selectedItems.clear();
    // A value of 0 filters nothing, so this call builds the first list and puts it in order.
    _filterDataProviderAndRefreshView(C::SSLIST_FILTER_RACE, 0);
    // Comes last because the tutorial reorders the rows, locks onto parts and dims buttons that
    // all have to exist by now.
    if (!GuideService::inst().isGuide(GUIDE, 2)) _startGuide();
}

void CardUpgradeViewAlt::_wire() {
    // A button missing from the art costs only its own function: it is warned about and the
    // remaining ones are still wired.
    auto on = [this](const std::string& name, std::function<void()> fn) {
        if (auto b = part(name)) _listening.listen(*b, display::MouseEvent::CLICK, [fn = std::move(fn)] { fn(); });
        else warn("the art lacks " + name);
    };
    on("closeButton", [this] { _onCloseButtonClicked(); });
    on("upgradeButton", [this] { _onUpgradeButtonClicked(); });
    on("allButton", [this] { _onAllButtonClicked(); });
    on("lazyBtn", [this] { _onLazyButtonClick(); });
    on("sortButton", [this] { _openPicker(_sortList, true); });
    // The button toggles the bar, and the backdrop always follows it. Without a bar, show stays
    // false and the backdrop cannot be left lying over the screen.
    on("filterButton", [this] {
        const bool show = _filterBar && !_filterBar->visible();
        if (_filterBar) _filterBar->setVisible(show);
        _backdrop->setVisible(show);
    });
    _listening.listen(*_backdrop, display::MouseEvent::CLICK, [this](platform::Event& e) {
        // Keeps the press that closes the bar from travelling on to the containers above.
        e.stopPropagation();
        _backdrop->setVisible(false);
        if (_filterBar) _filterBar->setVisible(false);
    });
    const char* const buttons[] = {"filterRaceBtn", "filterLevelBtn", "filterAttrBtn", "filterRarityBtn"};
    const int kinds[] = {C::SSLIST_FILTER_RACE, C::SSLIST_FILTER_LEVEL, C::SSLIST_FILTER_ELEMENT,
                         C::SSLIST_FILTER_RARITY};
    for (int i = 0; i < 4; ++i) {
        // kind is copied into the closure because the loop variable is gone by the time of the
        // press. The bar and backdrop are hidden before the picker opens, so they do not wait
        // behind it if nothing is chosen.
        auto open = [this, kind = kinds[i]] {
            _backdrop->setVisible(false);
            if (_filterBar) _filterBar->setVisible(false);
            _openPicker(_filterLists[static_cast<size_t>(kind)], false);
        };
        on(buttons[i], open);
        // The caption lies over its button, and its bar would take a press on it: the caption opens the same.
        if (auto caption = part(BAR_TEXTS[i])) _listening.listen(*caption, display::MouseEvent::CLICK, open);
    }
}

// The list goes to the selector by reference, together with the handle that brings the choice back
// to either the sort or the filter handler.
void CardUpgradeViewAlt::_openPicker(const std::shared_ptr<Json>& list, bool sort) {
    CEngine::enterModule(
        CModuleScrollSelector::NAME,
        {{"data", ParamRef::ref(list)}, {"callback", ParamRef::ref(sort ? _sortHandle : _filterHandle)}});
}

void CardUpgradeViewAlt::_refreshUserCoin(const Json& account) {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("userCoin")))
        tf->setText(CToolNumberChange::numberToString(coinOf(account), 10000000));
}

void CardUpgradeViewAlt::_refreshCoin() {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("coin"))) tf->setText(std::to_string(_coinCost));
}

void CardUpgradeViewAlt::_refreshSelectCardText() {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("selectTxt")))
        tf->setText(std::to_string(_selectCount) + lang("CARD_UNIT"));
}

// Recomputes the preview from the card's stored level and exp plus the whole of _expAdd instead of
// adjusting the last one, so it can be called after any change of the selection. _expAdd has to be
// up to date first.
void CardUpgradeViewAlt::_refreshExpText(bool trueUpdate) {
    _preview = R::preview(_cardId, _level, _exp, _expAdd, _maxLevel, trueUpdate);
    // Stored before the return for a missing gpu view, because _onUpgradeReply builds the result
    // from _preview and _previewCardInfo.
    _previewCardInfo = _cardOf(_preview.cardid, _preview.exp);
    auto gpu = _gpu.lock();
    if (!gpu) return;
    gpu->RefreshCardViewWithCardInfo(_previewCardInfo);
    gpu->RefreshExpBarText(_preview.exp, _preview.barMax);
    // The filled part of the bar: 50 exp of 200 gives 0.25. A requirement of 0 gives an empty bar
    // instead of a division by zero.
    const double share = _preview.barMax > 0 ? static_cast<double>(_preview.exp) / _preview.barMax : 0;
    gpu->RefreshExpBar(share, trueUpdate, static_cast<unsigned>(_preview.overUpgrade.size()));
    // Without a level gained the "after" figures are the card's own as it stands now.
    const Card shown = _preview.level > _level ? _previewCardInfo : _cardOf(_cardId, _exp);
    gpu->RefreshNewLeadership(std::to_string(shown.intValue("leadership")));
    gpu->RefreshNewPower(std::to_string(shown.intValue("power")));
}

bool CardUpgradeViewAlt::_isExpFull() const { return R::isExpFull(_cardId, _level, _exp, _expAdd, _maxLevel); }

// Looks among the shown rows first and then among all materials, so a card hidden by a filter
// still gives its exp. An id in neither place brings 0.
uint32_t CardUpgradeViewAlt::_rowExp(int64_t oid) const {
    for (const auto& r : _dataProvider)
        if (R::num(r, "cardorderid") == oid) return R::materialExp(r);
    const auto it = _otherCardsData.find(oid);
    return it == _otherCardsData.end() ? 0 : R::materialExp(R::rowOf(*it->second));
}

void CardUpgradeViewAlt::_redrawList() {
    if (auto gpu = _gpu.lock()) gpu->RefreshListViewWithData(_dataProvider, true, true);
}

// Takes the change of a single row into the rows, the selection, the count and the exp sum, then
// refreshes what depends on them. The tutorial calls it too, in place of a tap.
void CardUpgradeViewAlt::_onSelect(bool selected, const Json& row) {
    const int64_t oid = R::num(row, "cardorderid");
    const uint32_t amount = R::materialExp(row);
    for (auto& r : _dataProvider)
        if (R::num(r, "cardorderid") == oid) r["isSelected"] = selected;
    // The list keeps its own rows: a renderer that serves this row again after a scroll must see the choice.
    if (auto gpu = _gpu.lock()) gpu->RefreshListViewWithData(_dataProvider, false, false);
    if (selected) {
        // Only a card not yet in the selection is counted, so a repeated report of the same choice
        // does not add its exp twice.
        if (_selectedItems.emplace(oid, static_cast<int>(R::num(row, "cardid"))).second) {
            ++_selectCount;
            _expAdd += amount;
        }
        // The guide holds the list still under its pointer.
        if (auto gpu = _gpu.lock(); gpu && _guideStep == 0) gpu->ScrollToNextItem();
    } else if (_selectedItems.erase(oid)) {
        --_selectCount;
        // Never takes off more than is there, as the sum is unsigned: 120 less 50 leaves 70, but
        // 30 less 50 leaves 0 instead of wrapping to a huge number.
        _expAdd -= std::min(_expAdd, amount);
    }
    _refreshSelectCardText();
    _refreshExpText(false);
    // The price depends on the sum of exp, so it is worked out after _expAdd has changed.
    _coinCost = R::coinCost(_expAdd, _coinCoeff);
    _refreshCoin();
}

// Resets the selection, the row marks, the exp sum and the price as one. Filtering and the
// auto-pick both start with it, which keeps cards that are no longer listed out of the selection.
void CardUpgradeViewAlt::_clearAllSelectedCards() {
    _expAdd = 0;
    _selectCount = 0;
    _selectedItems.clear();
    for (auto& r : _dataProvider) r["isSelected"] = false;
    _refreshExpText(false);
    _coinCost = 0;
    _refreshCoin();
    _redrawList();
    _refreshSelectCardText();
}

void CardUpgradeViewAlt::_onAllButtonClicked() {
    // Works as a toggle: with 12 rows and 12 selected everything is cleared, with 5 selected the
    // other 7 are added. An empty list also matches, 0 against 0, and clearing it does no harm to
    // the selection.
    if (_dataProvider.size() == _selectCount) {
        _clearAllSelectedCards();
        return;
    }
    for (auto& r : _dataProvider) {
        const int64_t oid = R::num(r, "cardorderid");
        // Already chosen cards are part of _selectCount and _expAdd and must not be added again.
        if (_selectedItems.count(oid)) continue;
        _selectedItems.emplace(oid, static_cast<int>(R::num(r, "cardid")));
        r["isSelected"] = true;
        ++_selectCount;
        _expAdd += R::materialExp(r);
    }
    _refreshExpText(false);
    _coinCost = R::coinCost(_expAdd, _coinCoeff);
    _refreshCoin();
    _redrawList();
    _refreshSelectCardText();
}

void CardUpgradeViewAlt::_onLazyButtonClick() {
    // Clears first, so the pick starts from no exp and does not build on an earlier choice by
    // hand.
    _clearAllSelectedCards();
    std::vector<Json> rows(_dataProvider.begin(), _dataProvider.end());
    // The rule asks about running totals of its own, so the test uses the add it is handed and not
    // _expAdd, which stays at 0 until the picked rows are entered below.
    const auto picked = R::autoPick(
        rows, _expAdd, [this](uint32_t add) { return R::isExpFull(_cardId, _level, _exp, add, _maxLevel); });
    for (int64_t oid : picked)
        for (auto& r : _dataProvider)
            if (R::num(r, "cardorderid") == oid) {
                r["isSelected"] = true;
                _selectedItems.emplace(oid, static_cast<int>(R::num(r, "cardid")));
                ++_selectCount;
                _expAdd += R::materialExp(r);
            }
    _refreshExpText(false);
    _coinCost = R::coinCost(_expAdd, _coinCoeff);
    _refreshCoin();
    // The picked rows come first, each part in the current order.
    _sortRows(_dataProvider);
    std::stable_partition(_dataProvider.begin(), _dataProvider.end(),
                          [](const Json& r) { return LooseValue::flag(LooseValue::field(r, "isSelected")); });
    _redrawList();
    _refreshSelectCardText();
    // The pick may be empty, for instance when no row qualifies; the message then differs, and the
    // list is shown with nothing marked.
    MessageBox::popWithData(lang(picked.empty() ? "CARD_UPGRADE_LAZY_MSG1" : "CARD_UPGRADE_LAZY_MSG2"));
}

// The rule sorts a vector, so the rows are copied out and put back. Their "isSelected" marks
// travel with them, and a new order leaves the selection intact.
void CardUpgradeViewAlt::_sortRows(Json& rows) const {
    std::vector<Json> v(rows.begin(), rows.end());
    R::sortRows(v, _sortKey, _sortDescending);
    rows = Json(std::move(v));
}

void CardUpgradeViewAlt::_onSortListChanged(const Json& entry) {
    std::string key;
    bool desc = false;
    // A missing "type" reads as -1. When the id has no order, the current key and direction stay
    // in force.
    if (!R::sortKeyOf(LooseValue::whole(LooseValue::field(entry, "type"), -1), key, desc)) {
        warn("a sort choice of no order: " + entry.dump());
        return;
    }
    _sortKey = key;
    _sortDescending = desc;
    _sortRows(_dataProvider);
    if (auto gpu = _gpu.lock()) {
        gpu->RefreshListViewWithData(_dataProvider, true, true);
        gpu->ScrollToDisplayIndex(0);
    }
}

void CardUpgradeViewAlt::_onFilterListChanged(const Json& entry) {
    const int kind = LooseValue::whole(LooseValue::field(entry, "type"), -1);
    // kind indexes the four-place arrays below, so anything outside 0 to 3, including the -1 of a
    // missing type, has to stop here.
    if (kind < 0 || kind > 3) {
        warn("a filter choice of no kind: " + entry.dump());
        return;
    }
    const int value = LooseValue::whole(LooseValue::field(entry, "value"));
    // Has to precede the filtering, which marks rows from _selectedItems; a chosen card that drops
    // out of the list would otherwise still be counted and eaten.
    _clearAllSelectedCards();
    _filterDataProviderAndRefreshView(kind, value);
    _backdrop->setVisible(false);
    if (_filterBar) _filterBar->setVisible(false);
    // Stored after the call, since the filtering sets this kind's place to 0 at its start. Only
    // from here on does the value hold for later choices of the other kinds.
    _prevFilterStatus[static_cast<size_t>(kind)] = value;
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(BAR_TEXTS[kind])))
        tf->setText(LooseValue::text(LooseValue::field(entry, "text")));
}

// Rebuilds the rows from all remaining materials, keeping those that match the new value and the
// stored values of the other kinds. With groupid 2 stored and level 5 chosen, a row needs both;
// choosing level 0 afterwards leaves only the groupid condition.
void CardUpgradeViewAlt::_filterDataProviderAndRefreshView(int kind, int value) {
    // Drops this kind's old value, so the new one replaces it: going from level 5 to level 3 would
    // otherwise ask for both and match nothing.
    _prevFilterStatus[static_cast<size_t>(kind)] = 0;
    Json rows = Json::array();
    for (int64_t oid : _materialOrder) {
        const auto it = _otherCardsData.find(oid);
        if (it == _otherCardsData.end()) continue;
        Json row = R::rowOf(*it->second, _selectedItems.count(oid) != 0);
        // A card id without a table row cannot be shown and is left out of the list.
        if (row.is_null()) continue;
        bool keep = true;
        for (int k = 0; k < 4 && keep; ++k)
            if (_prevFilterStatus[static_cast<size_t>(k)] != 0 &&
                R::num(row, FIELDS[k]) != _prevFilterStatus[static_cast<size_t>(k)])
                keep = false;
        if (keep && value != 0 && R::num(row, FIELDS[kind]) != value) keep = false;
        if (keep) rows.push_back(std::move(row));
    }
    _dataProvider = std::move(rows);
    _sortRows(_dataProvider);
    if (auto gpu = _gpu.lock()) {
        gpu->RefreshListViewWithData(_dataProvider, true, true);
        gpu->ScrollToDisplayIndex(0);
    }
    if (auto sign = part("nocardMC")) sign->setVisible(_dataProvider.empty());
}

void CardUpgradeViewAlt::_onUpgradeButtonClicked() {
    if (_guideStep == 3) {
        // The tap the guide waited for: the lock goes and the guide waits for the result.
        GuideManager::inst().unlock();
        _guideStep = 4;
    }
    // The price is checked before the empty selection; with nothing selected the price is 0, so
    // that case normally gets through to its own message.
    if (_coinCost > coinOf(CEngine::getData("CDataUserInfo"))) {
        NoMoneyDialog::popNoCoinDialog();
        return;
    }
    if (_selectedItems.empty()) {
        MessageBox::popWithData(lang("CARD_UPGRADE_ERR_CARD"));
        return;
    }
    // Stops at the first selected card that deserves a question, and one yes upgrades with the
    // whole selection. A level 3 card asks about its level whatever its rarity; at level 1 with no
    // exp, rarity 4 asks about rarity and rarity 3 asks nothing.
    for (const auto& [oid, cardid] : _selectedItems) {
        const auto it = _otherCardsData.find(oid);
        if (it == _otherCardsData.end()) continue;
        const auto& m = *it->second;
        std::string ask;
        // Levelled or experienced first: a levelled precious card asks about its level.
        if (wholeOf(m.level) > 1 || wholeOf(m.exp) > 0) ask = "CARD_UPGRADE_WARN2";
        else if (wholeOf(m.rarity) > R::RARITY_CARD_LEVEL) ask = "CARD_UPGRAD_WARN1";
        if (ask.empty()) continue;
        QuestionBox::popWithData(lang(ask) + lang("CARD_UPGRADE_CONFIRM"), _guard.wrap([this] { _doUpgrade(); }));
        return;
    }
    _doUpgrade();
}

// Puts the card and bar back from the preview to the present state before sending, so the result
// starts from the old figures. Only order ids are sent; the new card, level and exp are taken from
// the reply.
void CardUpgradeViewAlt::_doUpgrade() {
    if (auto gpu = _gpu.lock()) {
        gpu->RefreshCardViewWithCardInfo(_orginCardInfo);
        const int64_t need = _orginCardInfo.intValue("needexp");
        gpu->RefreshExpBarText(_exp, static_cast<unsigned>(need));
        // With no requirement the bar is drawn full, unlike in _refreshExpText, where a barMax of
        // 0 draws it empty.
        gpu->RefreshExpBar(need > 0 ? static_cast<double>(_exp) / static_cast<double>(need) : 1, true);
    }
    Json ids = Json::array();
    for (const auto& [oid, cardid] : _selectedItems) ids.push_back(oid);
    // Holds other dialogs back through the request and the result. Each way out has to release it:
    // the failed reply, _onResultEnd and onDispose.
    RewardBox::SetDoNotDisturbMode(true);
    _loading = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_UPGRADE, {{"cardOid", _cardOrderId}, {"costCardsOid", ids}},
                             _guard.wrap([this](const Json& reply) { _onUpgradeReply(reply); }));
}

void CardUpgradeViewAlt::_onUpgradeReply(const Json& reply) {
    _loading.exit();
    const auto cardIdNew = LooseValue::whole64(LooseValue::field(reply, "cardIdNew"));
    const auto expNew = LooseValue::whole64(LooseValue::field(reply, "expNew"));
    const auto levelNew = LooseValue::whole64(LooseValue::field(reply, "cardLevelNew"));
    // A reply counts as good only if no error is reported, all three numbers are present and the
    // new card id is in the card table. Otherwise the rows and the selection stay as they were,
    // since nothing has been removed yet.
    if (NetWorkCheckUtil::checkObjectData(reply) || !cardIdNew || !expNew || !levelNew ||
        !CardDataManager::getCardBaseInfoByCardID(static_cast<int>(*cardIdNew))) {
        warn(std::string(ROUTE_UPGRADE) + " failed: " + reply.dump());
        RewardBox::SetDoNotDisturbMode(false);
        // A failed guided upgrade ends the guide here (not passed), so the screen is usable again.
        if (_guideStep != 0) _endGuide(false);
        MessageBox::popWithData(lang("CARD_UPGRADE_ERR"));
        return;
    }
    // The eaten rows go; the list stops a little above where the last of them stood.
    int lastAt = -1, kept = 0;
    Json rows = Json::array();
    for (const auto& r : _dataProvider) {
        const int64_t oid = R::num(r, "cardorderid");
        if (_selectedItems.count(oid)) {
            lastAt = kept;
            _otherCardsData.erase(oid);
            continue;
        }
        ++kept;
        rows.push_back(r);
    }
    // Covers selected cards that are not among the shown rows as well; the id order is then cut
    // down to the materials that remain.
    for (const auto& [oid, cardid] : _selectedItems) _otherCardsData.erase(oid);
    _materialOrder.erase(std::remove_if(_materialOrder.begin(), _materialOrder.end(),
                                        [this](int64_t oid) { return !_otherCardsData.count(oid); }),
                         _materialOrder.end());
    _dataProvider = std::move(rows);
    if (auto sign = part("nocardMC")) sign->setVisible(_dataProvider.empty());
    _selectedItems.clear();
    if (auto gpu = _gpu.lock()) {
        gpu->ScrollToDisplayIndex(std::max(0, lastAt - 2));
        gpu->RefreshListViewWithData(_dataProvider, true, true);
    }
    // Taken now, because _onResultEnd overwrites _exp, _expAdd and _orginCardInfo, while the
    // animation needs the values from before the upgrade.
    Result result{_orginCardInfo,
                  _previewCardInfo,
                  static_cast<double>(_exp),
                  static_cast<double>(*expNew),
                  static_cast<double>(_previewCardInfo.intValue("needexp")),
                  static_cast<unsigned>(*cardIdNew),
                  _preview.overUpgrade,
                  _expAdd};
    // Kept for the comparison in _onResultEnd, which has already replaced _level by the time it
    // decides on a message.
    const int previousLevel = _level;
    auto done = _guard.wrap([this, reply, previousLevel] { _onResultEnd(reply, previousLevel); });
    auto gpu = _gpu.lock();
    if (resultPlayer() && gpu) resultPlayer()(*gpu, result, std::move(done));
    else done();
}

// Makes the replied card the new starting point, after the animation or at once if there is none.
// The selection itself was emptied in _onUpgradeReply; here its count, exp sum and price follow.
void CardUpgradeViewAlt::_onResultEnd(const Json& reply, int previousLevel) {
    _coinCost = 0;
    _refreshCoin();
    _selectCount = 0;
    _refreshSelectCardText();
    _expAdd = 0;
    _cardId = static_cast<int>(LooseValue::whole64(LooseValue::field(reply, "cardIdNew")).value_or(_cardId));
    _exp = static_cast<uint32_t>(
        std::max<int64_t>(0, LooseValue::whole64(LooseValue::field(reply, "expNew")).value_or(0)));
    _level = static_cast<int>(LooseValue::whole64(LooseValue::field(reply, "cardLevelNew")).value_or(_level));
    const Card now = _cardOf(_cardId, _exp);
    if (auto gpu = _gpu.lock()) {
        gpu->RefreshOldLeadership(std::to_string(now.intValue("leadership")));
        gpu->RefreshOldPower(std::to_string(now.intValue("power")));
    }
    // Needs _expAdd at 0 and the new id, level and exp in place, or the eaten exp would be
    // previewed on top of a card that already contains it.
    _refreshExpText(true);
    // The guided upgrade shows its own closing messages, so it leaves before the usual level
    // messages.
    if (_guideStep == 4) {
        _orginCardInfo = now;
        RewardBox::SetDoNotDisturbMode(false);
        _guideAfterUpgrade();
        return;
    }
    // A card at its cap can take no more, so confirming the message closes the screen. Below the
    // cap a message appears only if a level was gained; added exp alone gives none.
    if (_level >= _maxLevel) {
        RewardBoxMsg::popWithData(lang("CARD_UPGRADE_MSG_LEVEL_MAX"), _guard.wrap([this] { _onCloseButtonClicked(); }));
    } else if (_level > previousLevel) {
        RewardBoxMsg::popWithData(
            lang("CARD_UPGRADE_MSG_SUCCESS2", {{"value1", _orginCardInfo.text("cardname")}, {"value2", _level}}));
    }
    // Replaced only after the success message has read the card name from before the upgrade.
    _orginCardInfo = now;
    RewardBox::SetDoNotDisturbMode(false);
}

void CardUpgradeViewAlt::_onCloseButtonClicked() { rereadCardsAndExit(_guard, _loading); }

// Reads the player's cards again before leaving, so that other screens find the eaten ones gone.
// The reply uses loading by reference, so guard and loading should belong to the same owner, as
// they do in _onCloseButtonClicked.
void CardUpgradeViewAlt::rereadCardsAndExit(platform::Guard& guard, LoadingHold& loading) {
    loading = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_ALL_CARDS, Json::object(), guard.wrap([&loading](const Json& reply) {
        loading.exit();
        if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
            warn(std::string(ROUTE_ALL_CARDS) + " failed; the stored cards stay: " + reply.dump());
        } else {
            UserCardsParser parser;
            if (const auto* list = parser.initWithData(reply, true)) {
                if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards"))
                    stored->setCards(*list, true);
            }
        }
        // Reached on failure too: a failed read keeps the stored cards but does not trap the
        // player on the screen.
        CEngine::exitModule(MODULE);
    }));
}

// --- the tutorial ---

void CardUpgradeViewAlt::_dimTools(bool dim) {
    for (const char* n : TOOLS)
        if (auto b = part(n)) b->setFilters(dim ? CImageUtils::GetBrigtnessFilter() : CImageUtils::Filters{});
    if (auto close = part("closeButton")) close->setVisible(!dim);
}

// Starts the tutorial. _guideStep then means: 0 not running, 1 waiting for the first tap on the
// guide clip, 2 pointing at the first row, 3 waiting for the upgrade button, 4 waiting for the
// result, 5 closing messages.
void CardUpgradeViewAlt::_startGuide() {
    UmengameManager::Event("EVENT_C1_CARDTUTORIAL2");
    // The exp card leads; without one the order stays as it is.
    for (size_t i = 0; i < _dataProvider.size(); ++i)
        if (R::num(_dataProvider[i], "cardid") == GUIDE_CARD) {
            // Exchanges two rows and shifts none: X Y E Z becomes E Y X Z. The redraw below has to
            // follow, so that renderer 0 shows this card when the guide points at it.
            if (i != 0) std::swap(_dataProvider[0], _dataProvider[i]);
            break;
        }
    auto gpu = _gpu.lock();
    if (gpu) {
        _redrawList();
        gpu->SetListScrollable(false);
    }
    _guideClip = GuideManager::inst().getGuideAsset(GUIDE_CLIP);
    if (!_guideClip) {
        warn("no guide clip; the tutorial does not run");
        // Undoes the scroll lock set above; without a clip no later step would reach _endGuide to
        // do so.
        if (gpu) gpu->SetListScrollable(true);
        return;
    }
    _guideClip->setVisible(true);
    // Under the screen's own buttons, so the step that locks on the upgrade button lets its tap through.
    addChildAt(_guideClip, 0);
    goTo(_guideClip, 3);
    _dimTools(true);
    _guideStep = 1;
    GuideManager::inst().autoLock(*_guideClip, 0, "", 0, 0, 0, 0, _guard.wrap([this] {
        // A repeated or late callback finds another step and is ignored.
        if (_guideStep != 1) return;
        _guideStep = 2;
        goTo(_guideClip, 4);
        auto gpu = _gpu.lock();
        auto* row = gpu ? gpu->GetItemRendererAtIndex(0) : nullptr;
        if (!row || _dataProvider.empty()) {
            warn("the guide finds no first row; it ends");
            _endGuide(false);
            return;
        }
        // The row's click layer is placed on this screen while the guide points at it;
        // _guideSelectRow removes it, or _endGuide if the guide stops earlier.
        _guideRowLayer = row->GetClickLayer();
        addChild(_guideRowLayer);
        GuideManager::inst().autoLock(*_guideRowLayer, 0, "", 0, 0, 0, 0, _guard.wrap([this] { _guideSelectRow(); }));
    }));
}

void CardUpgradeViewAlt::_guideSelectRow() {
    if (_guideStep != 2) return;
    if (_guideRowLayer) {
        removeChild(_guideRowLayer);
        _guideRowLayer.reset();
    }
    // The list takes no taps while the guide runs: the guide selects the row it points at.
    if (!_dataProvider.empty() && !LooseValue::flag(LooseValue::field(_dataProvider[0], "isSelected"))) {
        Json row = _dataProvider[0];
        row["isSelected"] = true;
        // Goes through the normal selection, so count, preview and price change as with a tap.
        // _guideStep is still 2 here, which keeps the list from scrolling on.
        _onSelect(true, row);
        _redrawList();
    }
    UmengameManager::Event("EVENT_C1_CARDTUTORIAL3");
    // From step 3 on, the upgrade button's handler knows that it has to release the guide's lock.
    _guideStep = 3;
    goTo(_guideClip, 5);
    if (auto up = part("upgradeButton")) GuideManager::inst().autoLock(*up, 0);
}

// Runs once the guided upgrade has succeeded. Progress moves on here, before the last messages,
// and again in _endGuide when the player has tapped through them.
void CardUpgradeViewAlt::_guideAfterUpgrade() {
    UmengameManager::Event("EVENT_C1_CARDTUTORIAL4");
    GuideService::inst().nextGuide(GUIDE);
    _guideStep = 5;
    if (_guideClip) _guideClip->setVisible(false);
    RewardBoxMsg::popWithData(lang("CARD_UPGRADE_MSG_LEVEL_MAX"), _guard.wrap([this] {
        // Without the clip there is nothing left to tap, so the guide ends as passed straight
        // away.
        if (!_guideClip) return _endGuide(true);
        _guideClip->setVisible(true);
        goTo(_guideClip, 7);
        GuideManager::inst().autoLock(*_guideClip, 0, "", 0, 0, 0, 0, _guard.wrap([this] { _endGuide(true); }));
    }));
}

// Single way out of a running guide; the step check makes a second call harmless to progress and
// rewards. It restores the tools, the lock, the row layer, the clip and list scrolling whether or
// not the guide was passed.
void CardUpgradeViewAlt::_endGuide(bool passed) {
    if (_guideStep == 0) return;
    _guideStep = 0;
    if (passed) GuideService::inst().nextGuide(GUIDE);
    _dimTools(false);
    GuideManager::inst().unlock();
    if (_guideRowLayer) {
        removeChild(_guideRowLayer);
        _guideRowLayer.reset();
    }
    if (_guideClip) {
        // Removed only if it still hangs on this screen, as the clip comes from GuideManager and
        // may have another parent by now.
        if (auto* holder = _guideClip->parent(); holder == this) removeChild(_guideClip);
        _guideClip.reset();
    }
    if (auto gpu = _gpu.lock()) gpu->SetListScrollable(true);
    if (!passed) return;
    const std::string reward = "完成卡牌升级引导，奖励：";
    RewardBoxCard::popWithData(reward, GUIDE_CARD);
    // Of the two boxes for the same card only this one carries the callback, so the screen closes
    // once.
    RewardBoxCard::popWithData(reward, GUIDE_CARD, _guard.wrap([this] {
        CEventBus::sharedBus().dispatchEventWith("close_cardgroup_panel");
        _onCloseButtonClicked();
    }));
}

}  // namespace zentrove

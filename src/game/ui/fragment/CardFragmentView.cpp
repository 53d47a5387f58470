/*
 * Runs the screen that trades fragments for cards. onInitialize lays out the art, the grid, the
 * filter bar and the rules. Offers are built from the table rows and the two id lists, narrowed by
 * showRows into _shown, and drawn by the grid from that same object. A tapped row comes back
 * through onSelect into _chosen, which onCompose checks and compose sends to the server. Composing
 * and refreshing both go through a question, a request covered by _hold, and a handler that
 * changes the state only on a successful reply.
 */
#include "game/ui/fragment/CardFragmentView.h"

#include <algorithm>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/fragment/CardFragmentRenderer.h"
#include "game/ui/fragment/FragmentRules.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using C = CSelectListItemTypeConsts;

namespace {

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

void warn(const std::string& what) { CToolLog::o().warn("[CardFragmentView] " + what); }

Json option(int type, const std::string& text, int value, bool chosen = false) {
    return {{"type", type}, {"text", text}, {"isSelected", chosen}, {"value", value}};
}

CDataUserInfo* userInfo() {
    return CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME);
}

// A reply counts as good only when checkObjectData finds nothing against it and its status is 200;
// a missing status reads as 0 and so fails.
bool succeeded(const Json& reply) {
    return !NetWorkCheckUtil::checkObjectData(reply) &&
           TableValue::numberOr(TableValue::cell(reply, "status"), 0) == 200;
}

}  // namespace

// Only stores the arguments; no art is touched until onInitialize. leftTime is in milliseconds,
// and fragments is just a starting count, since drawFragments replaces it when the user data
// module is there.
CardFragmentView::CardFragmentView(DisplayObjectPtr clip, unsigned fragments, std::vector<std::string> cardlist,
                                   std::vector<std::string> vip, unsigned long long leftTime)
    : QCpuLayer(NAME),
      _clip(std::move(clip)),
      _fragments(fragments),
      _cardlist0(std::move(cardlist)),
      _vip0(std::move(vip)),
      _left(leftTime) {}

CardFragmentView::~CardFragmentView() = default;

CardFragmentView::DisplayObjectPtr CardFragmentView::part(const std::string& name) const {
    // The rules stand apart from the art once moved over the grid.
    if (_rule && _rule->name() == name) return _rule;
    // The order decides between equal names: a part inside the moved rules wins over the art, and
    // the art over the filter bar. Null roots are skipped, so this also works while onInitialize
    // is still building the screen.
    for (const auto* root : {&_rule, &_clip, &_filterBar})
        if (*root)
            if (auto found = display::findDescendant(*root, name)) return found;
    return nullptr;
}

std::string CardFragmentView::text(const std::string& name) const {
    auto tf = std::dynamic_pointer_cast<display::TextField>(part(name));
    return tf ? tf->text() : std::string();
}

// A missing text field is logged and otherwise passed over, so the screen still opens with art
// that lacks one.
void CardFragmentView::setText(const std::string& name, const std::string& value) const {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf, value);
    else warn("the art has no text " + name);
}

// Keeps the listener next to its raw target so that onDispose can take off exactly what was added.
// The pointer owns nothing: each target must stay alive until then, which _clip, _rule, _filterBar
// and _backdrop see to. A null target is passed over, so callers can hand in the result of part()
// unchecked.
void CardFragmentView::wire(const DisplayObjectPtr& target, std::function<void()> action) {
    if (!target) return;
    auto l = platform::listener(std::move(action));
    target->addEventListener(display::MouseEvent::CLICK, l);
    _clicks.emplace_back(target.get(), std::move(l));
}

void CardFragmentView::onInitialize() {
    // An empty sprite stands in for missing art, so that addChild and the searches below have
    // something to work on; the parts are then simply not found.
    if (!_clip) {
        CToolLog::o().error("[CardFragmentView] made without its art");
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);
    // The backdrop stands at the very back of the screen.
    if (auto bg = display::findDescendant(_clip, "mainBg"))
        if (auto* box = bg->parent()) box->addChildAt(box->removeChild(bg), 0);

    setText("fragmentCount", std::to_string(_fragments));
    drawMoney(CEngine::getData(CDataUserInfo::NAME));
    setText("coin", "0");
    if (auto rule = part("ruleContent")) rule->setVisible(false);

    // Both handles must exist before the first showRows and openPicker, which put references to
    // them into the grid rows and the selector's parameters.
    _selectHandle = ParamRef::callback(_timers.wrap([this](const Json& row) { onSelect(row); }));
    _pickHandle = ParamRef::callback(_timers.wrap([this](const Json& item) { onFilterPicked(item); }));

    _grid = std::make_shared<CReuseScrollGrid>(GRID_W, GRID_H, 2, 2, CELL_W, CELL_H, GAP_X, 0, true);
    _grid->setName("fragmentGrid");
    _grid->setX(GRID_X);
    _grid->setY(GRID_Y);
    _grid->itemRenderClass = [] { return std::make_shared<CardFragmentRenderer>(); };
    _grid->initReuseItem(RENDERERS);
    // The grid and the view share this one Json. showRows replaces its content but not the
    // pointer, or the grid would go on drawing the old list.
    _grid->dataProvider = _shown;
    addChild(_grid);

    // With no table, rowsByCard gets null and returns an empty object; offers then finds no row
    // even for the two random offers, and the grid stays empty.
    _byCard = FragmentRules::rowsByCard(JsonManager::o().getJson(FragmentRules::TABLE, false)
                                            ? *JsonManager::o().getJson(FragmentRules::TABLE, false)
                                            : Json());
    buildOffers(_cardlist0, _vip0);
    showRows(C::SSLIST_FILTER_RACE, 0);
    composeGrey(true);

    // The entry with value 0 comes first and lifts the filter when it is picked; the group entries
    // follow it.
    Json race = Json::array({option(C::SSLIST_FILTER_RACE, lang("SSLIST_RACE"), 0, true)});
    for (auto& item : CardDataManager::InitGroupListContent()) race.push_back(std::move(item));
    _raceOptions = std::make_shared<Json>(std::move(race));
    // 5 and 4 are also the rarities that rarityOf gives the random S and A offers, so each of
    // those passes the matching entry.
    _rarityOptions =
        std::make_shared<Json>(Json::array({option(C::SSLIST_FILTER_RARITY, lang("SSLIST_RARITY"), 0, true),
                                            option(C::SSLIST_FILTER_RARITY, lang("SSLIST_RARITY_4"), 4),
                                            option(C::SSLIST_FILTER_RARITY, lang("SSLIST_RARITY_5"), 5)}));
    _price = FragmentRules::refreshPrice();

    // The transparent layer under the bar: a tap beside the bar hides it.
    _backdrop = std::make_shared<display::Sprite>();
    _backdrop->setName("filterBackdrop");
    _backdrop->graphics().beginFill(0x000000, 0);
    _backdrop->graphics().drawRect(0, 0, 960, 640);
    _backdrop->graphics().endFill();
    _backdrop->setVisible(false);
    // Added after the grid and before the bar: while visible it covers the grid, yet leaves
    // presses on the bar to the bar.
    addChild(_backdrop);
    wire(_backdrop, [this] { hideFilter(); });
    auto cls = CClass::getClassDirect(FILTER_CLASS, BUNDLE);
    _filterBar = cls ? cls->create() : nullptr;
    if (_filterBar) {
        _filterBar->setName("filterBar");
        _filterBar->setX(FILTER_X);
        _filterBar->setY(FILTER_Y);
        _filterBar->setVisible(false);
        CFontUtils::setEmbeddedFontsInTree(_filterBar);
        addChild(_filterBar);
        // part() finds these captions only through _filterBar, so the member has to be assigned
        // before they are set or wired.
        setText("filterRaceBtnText", lang("SSLIST_RACE"));
        setText("filterRarityBtnText", lang("SSLIST_RARITY"));
        // A caption lies over its button, and the bar would take a press on it: the caption opens the same.
        for (const char* n : {"filterRaceBtn", "filterRaceBtnText"})
            wire(part(n), [this] { openPicker(_raceOptions); });
        for (const char* n : {"filterRarityBtn", "filterRarityBtnText"})
            wire(part(n), [this] { openPicker(_rarityOptions); });
    } else warn(std::string("no ") + FILTER_CLASS + " in " + BUNDLE + "; the offers cannot be filtered");

    wire(part("closeBtn"), [] { CEngine::exitModule(MODULE_NAME); });
    wire(part("refreshBtn"), [this] { onRefresh(); });
    wire(part("ruleBtn"), [this] {
        if (auto rule = part("ruleContent")) rule->setVisible(true);
    });
    wire(part("okBtn"), [this] {
        if (auto rule = part("ruleContent")) rule->setVisible(false);
    });
    wire(part("filterBtn"), [this] { onFilter(); });
    wire(part("composeBtn"), [this] { onCompose(); });

    // This event keeps the coin and diamond texts current after composing or refreshing, as
    // neither reply handler draws the money itself.
    _onAccount = platform::listener(_timers.wrap([this] { drawMoney(CEngine::getData(CDataUserInfo::NAME)); }));
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataUserInfo_RemoteData, _onAccount);
    _onAdded = platform::listener(_timers.wrap([this] { drawFragments(); }));
    addEventListener(display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    // Drawn once now as well, so the count does not wait for the view to be added to the stage.
    drawFragments();

    // The rules lie over the grid and the filter bar, which were added after the art.
    if (auto rule = part("ruleContent")) {
        _rule = rule;
        // The global position is read while the rules still sit in their old parent, and is then
        // turned into this view's coordinates. After removeChild the parent's offset would no
        // longer count: rules at x 100 in a parent at x 20 must end at 120, not at 100.
        const auto at = rule->localToGlobal({0, 0});
        const auto local = globalToLocal(at);
        if (auto* from = rule->parent()) from->removeChild(rule);
        rule->setX(local.x);
        rule->setY(local.y);
        addChild(rule);
    }

    // Shows the countdown at once instead of after the first interval.
    tick();
    _timers.every(TICK_MS, [this] { tick(); });
}

// Rebuilds only the full list; showRows has to follow before the grid shows any of it.
void CardFragmentView::buildOffers(const std::vector<std::string>& cardlist, const std::vector<std::string>& vip) {
    _offers = FragmentRules::offers(_byCard, cardlist, vip);
}

// Changes one filter and keeps the other. The filter being changed is first set to 0, so the first
// pass applies only the other one and the second pass applies the new value. With _faction 2 and
// _rarity 5, a pick of faction 3 first gathers every offer of rarity 5 and then keeps those of
// faction 3. The member takes the new value at the end.
void CardFragmentView::showRows(int type, int value) {
    if (type == C::SSLIST_FILTER_RACE) _faction = 0;
    else if (type == C::SSLIST_FILTER_RARITY) _rarity = 0;
    Json rows = FragmentRules::filter(_offers, _faction, _rarity);
    Json picked = FragmentRules::filter(rows, type == C::SSLIST_FILTER_RACE ? value : 0,
                                        type == C::SSLIST_FILTER_RARITY ? value : 0);
    // The rows are fresh copies from filter and carry no callback yet, so each gets its reference
    // here, after both passes.
    for (auto& row : picked) row["onSelect"] = ParamRef::ref(_selectHandle);
    *_shown = std::move(picked);
    if (_grid) {
        // The new list may be shorter than the old scroll position, so the grid goes back to the
        // top before it reloads.
        _grid->scrollToIndex(0, 0, 0);
        _grid->reload();
    }
    if (type == C::SSLIST_FILTER_RACE) _faction = value;
    else if (type == C::SSLIST_FILTER_RARITY) _rarity = value;
}

void CardFragmentView::tick() {
    // _left is unsigned, so it stops at 0; going below would wrap it to a huge wait. From 2500 the
    // ticks give 1500, 500 and then 0.
    _left = _left > TICK_MS ? _left - TICK_MS : 0;
    setText("leftTime", FragmentRules::clock(_left));
}

void CardFragmentView::drawMoney(const Json& account) {
    setText("userCoin", CToolNumberChange::numberToString(TableValue::cell(account, "coin"),
                                                          static_cast<double>(CToolNumberChange::COIN_CHANGE_MIN)));
    setText("userDiamond",
            CToolNumberChange::numberToString(TableValue::cell(account, "diamond"),
                                              static_cast<double>(CToolNumberChange::DIAMOND_CHANGE_MIN)));
}

// Takes the count from the user data module when there is one and otherwise keeps the last known
// value.
void CardFragmentView::drawFragments() {
    if (auto* info = userInfo()) _fragments = info->fragment();
    setText("fragmentCount", std::to_string(_fragments));
}

// Only the look changes: no listener is removed from a grey button, and onCompose itself turns the
// click away while nothing is chosen.
void CardFragmentView::composeGrey(bool grey) {
    if (auto btn = part("composeBtn")) btn->setFilters(grey ? CImageUtils::GetGreyFilter() : CImageUtils::Filters{});
}

// Leaves the isSelected flags in _shown alone. Where those must be cleared too, unselectChosen has
// to run first, while _chosen still holds the id.
void CardFragmentView::clearChoice() {
    _chosen = Json();
    setText("coin", "0");
    composeGrey(true);
}

// Changes the data only; the caller reloads the grid to show it. Every row with the chosen id is
// cleared, not just the first.
void CardFragmentView::unselectChosen() {
    const std::string id = TableValue::text(TableValue::cell(_chosen, "id"));
    for (auto& row : *_shown)
        if (TableValue::text(TableValue::cell(row, "id")) == id) row["isSelected"] = false;
}

// A tap on the chosen offer takes the choice back, and a tap on another one moves it. With offer 7
// chosen, a tap on 7 leaves nothing chosen, while a tap on 9 clears the flag of 7, reloads the
// grid and makes 9 the choice.
void CardFragmentView::onSelect(const Json& row) {
    const std::string id = TableValue::text(TableValue::cell(row, "id"));
    if (_chosen.is_object()) {
        if (TableValue::text(TableValue::cell(_chosen, "id")) == id) {
            clearChoice();
            return;
        }
        unselectChosen();
        if (_grid) _grid->reload();
    }
    _chosen = row;
    // The stored copy keeps only the offer's data; the callback reference is of use only to the
    // row in the grid.
    _chosen.erase("onSelect");
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("coin"))) tf->setAutoSize("left");
    setText("coin", TableValue::text(TableValue::cell(row, "coin")));
    composeGrey(false);
}

void CardFragmentView::onCompose() {
    if (!_chosen.is_object()) return;
    const Json account = CEngine::getData(CDataUserInfo::NAME);
    // Coins are checked before fragments, so a player short of both sees only the coin dialog. The
    // account is read anew at each press, so the check uses the current balance.
    if (TableValue::numberOr(TableValue::cell(account, "coin"), 0) <
        TableValue::numberOr(TableValue::cell(_chosen, "coin"), 0)) {
        NoMoneyDialog::popNoCoinDialog();
        return;
    }
    if (_fragments < TableValue::numberOr(TableValue::cell(_chosen, "fragment"), 0)) {
        MessageBox::popWithData(lang("CARD_FRAGMENT_MSG1"));
        return;
    }
    // The offer is copied into the answer, so the question acts on the row that was chosen when it
    // was put, even if _chosen changes in the meantime.
    QuestionBox::popWithData(lang("CARD_FRAGMENT_MSG2"), _timers.wrap([this, row = _chosen] { compose(row); }));
}

void CardFragmentView::compose(Json row) {
    // The hold covers the wait for the server. The reply gives it up before success is looked at,
    // so a failed request does not leave it in place.
    _hold = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_COMBINE, {{"id", TableValue::text(TableValue::cell(row, "id"))}},
                             _timers.wrap([this, row](const Json& reply) {
                                 _hold.exit();
                                 onComposed(row, reply);
                             }));
}

void CardFragmentView::onComposed(const Json& row, const Json& reply) {
    // A failure changes nothing: the choice and the count stay as they were, and the player can
    // press again.
    if (!succeeded(reply)) {
        warn(std::string(ROUTE_COMBINE) + " failed: " + reply.dump());
        return;
    }
    // Kept at 0 or above because the reward box takes an unsigned id: -1 would turn into
    // 4294967295.
    const int cardId = std::max(0, LooseValue::whole(TableValue::cell(reply, "cardid")));
    // The callback captures the id and not the view, so it does not need the view to be there when
    // it is called.
    RewardBoxBigCard::popWithData(static_cast<uint32_t>(cardId), [cardId] {
        Card card;
        if (!card.initWithCardid(cardId)) warn("the composed card " + std::to_string(cardId) + " is not in the table");
        const std::string name =
            CToolLanguage::o().getLanguageStringOrEmpty("CARD_NAME_" + std::to_string(card.intValue("cardtype")));
        MessageBox::popWithData(lang("CARD_FRAGMENT_MSG3", {{"value1", name}}));
    });
    const double price = TableValue::numberOr(TableValue::cell(row, "fragment"), 0);
    // The price is taken off here without waiting for new user data, and the unsigned count stops
    // at 0: 120 less 80 leaves 40, while 50 less 80 gives 0. The result also goes to the user data
    // module, because drawFragments reads the count back from there.
    _fragments = price >= _fragments ? 0u : _fragments - static_cast<unsigned>(price);
    if (auto* info = userInfo()) info->setFragment(_fragments);
    setText("fragmentCount", std::to_string(_fragments));
    // The order matters: unselectChosen needs the id that clearChoice wipes, and the reload comes
    // last so that it draws the cleared flag.
    unselectChosen();
    clearChoice();
    if (_grid) _grid->reload();
}

void CardFragmentView::onRefresh() {
    QuestionBox::popWithData(lang("CARD_FRAGMENT_MSG4", {{"value1", _price}}), _timers.wrap([this] { refresh(); }));
}

void CardFragmentView::refresh() {
    const Json account = CEngine::getData(CDataUserInfo::NAME);
    // The price is compared only after the player has agreed, with the account as it stands at
    // that moment.
    if (TableValue::numberOr(TableValue::cell(account, "diamond"), 0) < _price) {
        NoMoneyDialog::popNoDiamondDialog();
        return;
    }
    _hold = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_REFRESH, Json::object(), _timers.wrap([this](const Json& reply) {
        _hold.exit();
        onRefreshed(reply);
    }));
}

void CardFragmentView::onRefreshed(const Json& reply) {
    if (!succeeded(reply)) {
        warn(std::string(ROUTE_REFRESH) + " failed: " + reply.dump());
        return;
    }
    MessageBox::popWithData(lang("CARD_FRAGMENT_MSG5"));
    // Both lists come from the reply and replace the old ones; the random offers return by
    // themselves, as FragmentRules::offers adds them each time.
    buildOffers(FragmentRules::idList(TableValue::cell(reply, "cardlist"), "cardlist"),
                FragmentRules::idList(TableValue::cell(reply, "vip"), "vip"));
    // The chosen offer may be gone: the button must not send its id.
    clearChoice();
    const int rarity = _rarity;
    // Puts the filters in force on the new offers, so the player's faction and rarity picks
    // survive a refresh.
    showRows(C::SSLIST_FILTER_RACE, _faction);
    showRows(C::SSLIST_FILTER_RARITY, rarity);
}

void CardFragmentView::onFilter() {
    if (!_filterBar) return;
    // The bar and the layer beneath it are switched together; a layer left visible alone would go
    // on catching taps meant for the grid.
    const bool on = !_filterBar->visible();
    _filterBar->setVisible(on);
    _backdrop->setVisible(on);
}

void CardFragmentView::hideFilter() {
    if (_filterBar) _filterBar->setVisible(false);
    if (_backdrop) _backdrop->setVisible(false);
}

void CardFragmentView::openPicker(const std::shared_ptr<Json>& options) {
    hideFilter();
    // The option list and the callback travel as references, and the player's pick returns through
    // _pickHandle to onFilterPicked.
    CEngine::enterModule(CModuleScrollSelector::NAME,
                         {{"data", ParamRef::ref(options)}, {"callback", ParamRef::ref(_pickHandle)}});
}

void CardFragmentView::onFilterPicked(const Json& item) {
    // A missing type reads as -1, which matches neither filter and is turned away below, while a
    // missing value reads as 0 and lifts the filter.
    const int type = TableValue::wholeInt(TableValue::numberOr(TableValue::cell(item, "type"), -1));
    const int value = TableValue::wholeInt(TableValue::numberOr(TableValue::cell(item, "value"), 0));
    if (type != C::SSLIST_FILTER_RACE && type != C::SSLIST_FILTER_RARITY) {
        warn("a pick of no filter: " + item.dump());
        return;
    }
    // The choice is dropped first, since the rebuilt rows all start unselected and the chosen one
    // may be filtered out.
    clearChoice();
    showRows(type, value);
    hideFilter();
    setText(type == C::SSLIST_FILTER_RACE ? "filterRaceBtnText" : "filterRarityBtnText",
            TableValue::text(TableValue::cell(item, "text")));
}

void CardFragmentView::onDispose() {
    _timers.cancelAll();
    // The view may close while a reply is still awaited, so the hold is released here too.
    _hold.exit();
    // The shared bus outlives the view, so the listener would stay registered there if it were not
    // taken off.
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataUserInfo_RemoteData, _onAccount);
    removeEventListener(display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    if (_grid) _grid->destroy();
}

}  // namespace zentrove

/*
 * Shows the cards that can be broken down into fragments, lets the player pick one and sends it to
 * the server after a question. _cards holds the records still owned, and _dataProvider the
 * filtered, sorted rows made from them, which are what the GPU half draws. A tap goes through
 * _onSelect to _showPick or _clearPick; the button leads through the question box to _doDecompose
 * and then _onDecomposeReply. That reply is where _cards shrinks and the fragment count grows, and
 * closing the screen writes the count back to the user data.
 */
#include "game/ui/cardUpgrade/CardDecomposeViewAlt.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/card/CardView.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBox.h"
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

void warn(const std::string& what) { CToolLog::o().warn("[CardDecomposeViewAlt] " + what); }

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

// Record ids reach this as doubles, while rows hold whole numbers, so they are rounded before
// being compared: 41.0 gives 41. NaN has no defined rounding and becomes 0.
int64_t wholeOf(double v) { return std::isnan(v) ? 0 : static_cast<int64_t>(std::llround(v)); }

// Gives null, after a warning, when the class is absent or yields no clip; callers test the result
// and go on without that piece.
display::DisplayObjectPtr make(const std::string& cls) {
    auto ref = CClass::getClassDirect(cls, CardDecomposeViewAlt::BUNDLE);
    auto clip = ref ? ref->create() : nullptr;
    if (!clip) warn("no class " + cls + " in " + CardDecomposeViewAlt::BUNDLE);
    return clip;
}

// Both tables are indexed by filter kind, 0 to 3. This screen offers race and rarity alone, so the
// two middle captions are null and must not reach part(), which takes a std::string;
// _onFilterListChanged turns those kinds away first.
const char* const BAR_TEXTS[] = {"filterRaceBtnText", nullptr, nullptr, "filterRarityBtnText"};
const char* const FIELDS[] = {"groupid", "level", "elementalid", "rarity"};

// The row of the decompose table for a rarity; null when the table has none.
Json decomposeRow(int64_t rarity) {
    // A row whose rarity isn't a whole number compares unequal and is passed over. With two rows
    // for one rarity the first wins.
    const auto table = JsonManager::o().getJson("decompose", false);
    if (table && table->is_array())
        for (const auto& row : *table)
            if (row.is_object() && LooseValue::whole64(LooseValue::field(row, "rarity")) == rarity) return row;
    return nullptr;
}

// Does nothing when the object is null or isn't a text field, so callers can pass a lookup result
// straight in.
void setText(const display::DisplayObjectPtr& obj, const std::string& value) {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(obj)) tf->setText(value);
}

}  // namespace

CardDecomposeViewAlt::CardDecomposeViewAlt(std::shared_ptr<display::DisplayObject> part1,
                                           std::shared_ptr<CardUpgradeViewGpu> gpu, unsigned fragments,
                                           const R::List& cards)
    : QCpuLayer(NAME), _part1(std::move(part1)), _gpu(gpu), _fragments(fragments) {
    // Null records are dropped here, which is why later loops dereference the entries of _cards
    // without a test.
    for (const auto& c : cards)
        if (c) _cards.push_back(c);
    // The GPU half reports taps through this callback. It captures this, so it is wrapped by the
    // guard that onDispose resets.
    if (gpu) gpu->setOnSelect(_guard.wrap([this](bool selected, const Json& row) { _onSelect(selected, row); }));
}

CardDecomposeViewAlt::~CardDecomposeViewAlt() = default;

void CardDecomposeViewAlt::onInitialize() { _initView(); }

// The listeners and the wrapped callbacks all capture this, so both are let go here. The loading
// hold is ended too, since the screen may be closed while a request is still waiting for its
// reply.
void CardDecomposeViewAlt::onDispose() {
    _listening.clear();
    _guard.reset();
    _loading.exit();
}

// Looks through the roots in order, so a name found in both parts gives the one in part one;
// "fragment" and "nocard" of part two have to be looked up from _part2 itself. The rule panel is
// compared by its own name because, once moved out of its part, it is a root and no longer a
// descendant.
display::DisplayObjectPtr CardDecomposeViewAlt::part(const std::string& name) const {
    if (_rules && (_rules->name() == name)) return _rules;
    for (const auto& root : {_part1, _part2, _filterBar, _rules})
        if (auto found = display::findDescendant(root, name)) return found;
    return nullptr;
}

std::string CardDecomposeViewAlt::text(const std::string& name) const {
    auto tf = std::dynamic_pointer_cast<display::TextField>(part(name));
    return tf ? tf->text() : std::string();
}

// Builds bottom to top, since a later child lies above an earlier one: the parts, the catcher, the
// filter bar, then the rule panel. The handlers and the first fill come last because they look
// pieces up by name. A second call returns at once, so nothing is added or wired twice.
void CardDecomposeViewAlt::_initView() {
    if (_built) return;
    _built = true;
    // Both parts have a "fragment" and a "nocard": the names tell them apart on the tree.
    if (_part1) {
        _part1->setName("part1");
        addChild(_part1);
    } else {
        warn("no part one handed in");
    }
    _part2 = make(PART2);
    if (_part2) {
        _part2->setName("part2");
        addChild(_part2);
    }
    // A see-through sheet over the whole stage, between the parts and the filter bar. While the
    // bar is open, a click beside it lands here and closes the bar instead of reaching a button
    // below.
    _catcher = std::make_shared<display::Sprite>();
    {
        auto* s = static_cast<display::Sprite*>(_catcher.get());
        s->graphics().beginFill(0, 0);
        s->graphics().drawRect(0, 0, 960, 640);
        s->graphics().endFill();
    }
    _catcher->setName("filterCatcher");
    _catcher->setVisible(false);
    addChild(_catcher);
    _filterBar = make(FILTER_BAR);
    if (_filterBar) {
        _filterBar->setVisible(false);
        addChild(_filterBar);
    }
    // The rule panel stands above everything else, hidden until asked for.
    if ((_rules = part("ruleContent"))) {
        _rules->setVisible(false);
        // Taken out of its old parent first, so that the panel is drawn above both parts rather
        // than at its old depth.
        if (auto* parent = _rules->parent()) parent->removeFromParentOf(*_rules);
        addChild(_rules);
    }
    // The placeholders only tell; they take no presses.
    for (const char* n : {"fragment"})
        if (auto t = part(n)) t->setMouseEnabled(false);
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(display::findDescendant(_part2, "cardPos").get())) {
        _cardView = std::make_shared<CardView>();
        _cardView->setName("decomposeCardView");
        _cardView->setScaleX(FACE_SCALE);
        _cardView->setScaleY(FACE_SCALE);
        // Hidden until _showPick fills it; until then the "nocard" placeholder stands in its
        // place.
        _cardView->setVisible(false);
        pos->addChild(_cardView);
    } else {
        warn("the art lacks cardPos; no preview");
    }
    // Has to follow the building above: names are resolved once, at this moment, and the catcher
    // is used without a null test.
    _wire();

    _filterLists[C::SSLIST_FILTER_RACE] =
        SelectSortMenu::filterEntries(C::SSLIST_FILTER_RACE, "SSLIST_RACE", CardDataManager::InitGroupListContent());
    // Just rarities 4 and 5 are offered as choices. The value of each entry is what comes back in
    // _onFilterListChanged and is compared with the row's rarity.
    Json rarities = Json::array();
    for (int r : {4, 5})
        rarities.push_back({{"type", C::SSLIST_FILTER_RARITY},
                            {"text", lang("SSLIST_RARITY_" + std::to_string(r))},
                            {"value", r},
                            {"isSelected", false}});
    _filterLists[C::SSLIST_FILTER_RARITY] =
        SelectSortMenu::filterEntries(C::SSLIST_FILTER_RARITY, "SSLIST_RARITY", rarities);
    _filterHandle = ParamRef::callback(_guard.wrap([this](const Json& e) { _onFilterListChanged(e); }));

    _refreshFragments();
    _clearPick();
    // Value 0 sets no limit, so the first list holds every card that has a table row.
    _filterDataProviderAndRefreshView(C::SSLIST_FILTER_RACE, 0);
}

// Missing art costs a warning and that one button, while the rest are still wired. The handlers
// read the filter lists and their callback through this at click time, so those may be assigned
// after wiring.
void CardDecomposeViewAlt::_wire() {
    auto on = [this](const std::string& name, std::function<void()> fn) {
        if (auto b = part(name)) _listening.listen(*b, display::MouseEvent::CLICK, [fn = std::move(fn)] { fn(); });
        else warn("the art lacks " + name);
    };
    on("closeBtn", [this] { _onCloseButtonClicked(); });
    on("decomposeBtn", [this] { _onDecomposeButtonClicked(); });
    on("ruleBtn", [this] {
        if (auto rules = part("ruleContent")) rules->setVisible(true);
    });
    on("okBtn", [this] {
        if (auto rules = part("ruleContent")) rules->setVisible(false);
    });
    on("goShopBtn", [] { CEngine::enterModule(SHOP_MODULE); });
    // Bar and catcher are switched together; a catcher left visible alone would swallow the clicks
    // meant for the buttons under it.
    on("filterBtn", [this] {
        const bool show = _filterBar && !_filterBar->visible();
        if (_filterBar) _filterBar->setVisible(show);
        _catcher->setVisible(show);
    });
    _listening.listen(*_catcher, display::MouseEvent::CLICK, [this](platform::Event& e) {
        e.stopPropagation();
        _catcher->setVisible(false);
        if (_filterBar) _filterBar->setVisible(false);
    });
    // A press on the catcher, the bar or the rules goes no further than them.
    for (const auto& blocker : {_catcher, _filterBar, _rules})
        if (blocker)
            _listening.listen(*blocker, display::MouseEvent::MOUSE_DOWN,
                              [](platform::Event& e) { e.stopPropagation(); });
    const char* const buttons[] = {"filterRaceBtn", "filterRarityBtn"};
    const int kinds[] = {C::SSLIST_FILTER_RACE, C::SSLIST_FILTER_RARITY};
    for (int i = 0; i < 2; ++i) {
        // The kind is copied into the lambda, as the array it comes from is local and gone by the
        // time of the click. Bar and catcher close before the picker opens.
        auto open = [this, kind = kinds[i]] {
            _catcher->setVisible(false);
            if (_filterBar) _filterBar->setVisible(false);
            CEngine::enterModule(CModuleScrollSelector::NAME,
                                 {{"data", ParamRef::ref(_filterLists[static_cast<size_t>(kind)])},
                                  {"callback", ParamRef::ref(_filterHandle)}});
        };
        on(buttons[i], open);
        // The caption lies over its button, and its bar would take a press on it: the caption opens the same.
        if (auto caption = part(BAR_TEXTS[kinds[i]])) _listening.listen(*caption, display::MouseEvent::CLICK, open);
    }
    if (_cardView)
        _listening.listen(*_cardView, display::MouseEvent::CLICK, [this] {
            // The card is built from its id, which gives the table's values, and then gets the
            // picked copy's own exp.
            if (!_picked.is_object()) return;
            CSoundManager::getInstance().playClickSound();
            Card card;
            if (card.initWithCardid(static_cast<int>(R::num(_picked, "cardid")))) {
                card.set("exp", R::num(_picked, "exp"));
                CEngine::enterModule("CModuleCardShow", {{"card", card.toJson()}, {"showUpgrade", false}});
            }
        });
}

// Gives null for a card that R::rowOf can't make a row of. A rarity without a decompose row is
// milder: it is logged and the card stays in the list. The yield is kept as text, ready for
// display.
Json CardDecomposeViewAlt::_entryOf(const UserCardData& card) const {
    Json row = R::rowOf(card);
    if (row.is_null()) return row;
    const Json yield = decomposeRow(R::num(row, "rarity"));
    row["coin"] = LooseValue::text(LooseValue::field(yield, "coin"));
    row["fragment"] = LooseValue::text(LooseValue::field(yield, "fragment"));
    if (yield.is_null()) warn("no decompose row for rarity " + std::to_string(R::num(row, "rarity")));
    return row;
}

// Compares field by field, going on to the next only on a tie: rarity 4 at level 9 still comes
// before rarity 5 at level 1. The sort is stable, so rows equal in all four fields keep the order
// they came in. Anything but an array is left as it is.
void CardDecomposeViewAlt::sortRows(Json& rows) {
    if (!rows.is_array()) return;
    std::vector<Json> v(rows.begin(), rows.end());
    // Numbers, not texts: exp 20 comes before exp 100.
    std::stable_sort(v.begin(), v.end(), [](const Json& a, const Json& b) {
        const auto key = [](const Json& r) {
            return std::make_tuple(R::num(r, "rarity"), R::num(r, "level"), R::num(r, "exp"), R::num(r, "cardtype"));
        };
        return key(a) < key(b);
    });
    rows = Json(std::move(v));
}

// Rebuilds the rows from _cards, testing the stored choices of the other kinds and the new value
// for this one. The kind indexes the tables unchecked and must be 0 to 3; a value of 0 means no
// limit.
void CardDecomposeViewAlt::_filterDataProviderAndRefreshView(int kind, int value) {
    // The old choice of this kind must not be tested along with the new one. With race 2 and
    // rarity 5 stored, choosing race 3 clears the 2 and keeps rows of race 3 and rarity 5; without
    // this no row could match both races.
    _prevFilterStatus[static_cast<size_t>(kind)] = 0;
    Json rows = Json::array();
    for (const auto& c : _cards) {
        Json row = _entryOf(*c);
        if (row.is_null()) {
            warn("card " + std::to_string(wholeOf(c->cardId)) + " is not in the card table; left out");
            continue;
        }
        bool keep = true;
        for (int k = 0; k < 4 && keep; ++k)
            if (_prevFilterStatus[static_cast<size_t>(k)] != 0 &&
                R::num(row, FIELDS[k]) != _prevFilterStatus[static_cast<size_t>(k)])
                keep = false;
        if (keep && value != 0 && R::num(row, FIELDS[kind]) != value) keep = false;
        if (keep) rows.push_back(std::move(row));
    }
    sortRows(rows);
    _dataProvider = std::move(rows);
    // The GPU half is held weakly and may be gone; the rows are then still right here, just not
    // drawn. Its own part two is hidden because this class shows the pick in _part2.
    if (auto gpu = _gpu.lock()) {
        gpu->SetPart2Visible(false);
        gpu->RefreshListViewWithData(_dataProvider, true, true);
        gpu->ScrollToDisplayIndex(0);
    }
    _refreshNoCard();
}

// The pick is dropped first because the rebuilt list may no longer hold it. A missing type reads
// as -1 and is turned away with the other unknown kinds.
void CardDecomposeViewAlt::_onFilterListChanged(const Json& entry) {
    const int kind = LooseValue::whole(LooseValue::field(entry, "type"), -1);
    if (kind != C::SSLIST_FILTER_RACE && kind != C::SSLIST_FILTER_RARITY) {
        warn("a filter choice of no kind: " + entry.dump());
        return;
    }
    const int value = LooseValue::whole(LooseValue::field(entry, "value"));
    _clearPick();
    _filterDataProviderAndRefreshView(kind, value);
    _catcher->setVisible(false);
    if (_filterBar) _filterBar->setVisible(false);
    // Stored after the rebuild, which sets this slot to 0. Stored before it, the choice would be
    // wiped and the next filter of the other kind would ignore it.
    _prevFilterStatus[static_cast<size_t>(kind)] = value;
    setText(part(BAR_TEXTS[kind]), LooseValue::text(LooseValue::field(entry, "text")));
}

// Expects a row as made by _entryOf, whose "fragment" is the yield. The lookups start from _part2
// because part one has fields of the same names, with the total in its "fragment".
void CardDecomposeViewAlt::_showPick(const Json& row) {
    _picked = row;
    setText(display::findDescendant(_part2, "fragment"), "× " + LooseValue::text(LooseValue::field(row, "fragment")));
    if (auto b = part("decomposeBtn")) b->setFilters({});
    if (_cardView) {
        Card card;
        if (card.initWithCardid(static_cast<int>(R::num(row, "cardid")))) {
            card.set("exp", R::num(row, "exp"));
            _cardView->refreshWithData(card);
        }
        _cardView->setVisible(true);
    }
    if (auto p = display::findDescendant(_part2, "nocard")) p->setVisible(false);
}

// The grey filter changes just the look of the button; it still takes clicks, and the test in its
// handler is what stops them. Marks in _dataProvider are not touched here, so callers that keep
// the rows see to them.
void CardDecomposeViewAlt::_clearPick() {
    _picked = nullptr;
    setText(display::findDescendant(_part2, "fragment"), "× 0");
    if (auto b = part("decomposeBtn")) b->setFilters(CImageUtils::GetGreyFilter());
    if (_cardView) _cardView->setVisible(false);
    if (auto p = display::findDescendant(_part2, "nocard")) p->setVisible(true);
}

// The flag passed in is ignored: what a tap means follows from the present pick. With none, the
// row becomes the pick; the same order id again drops it; another id moves the pick. For example,
// taps on 11, 11, 12, 13 pick 11, drop it, pick 12, then move to 13.
void CardDecomposeViewAlt::_onSelect(bool, const Json& row) {
    const int64_t oid = R::num(row, "cardorderid");
    // Tested before any ids are compared, since pickedOrderId() gives 0 for no pick and a row with
    // order id 0 would look like the picked one.
    if (!_picked.is_object()) {
        for (auto& r : _dataProvider)
            if (R::num(r, "cardorderid") == oid) r["isSelected"] = true;
        _showPick(row);
        return;
    }
    if (pickedOrderId() == oid) {
        for (auto& r : _dataProvider)
            if (R::num(r, "cardorderid") == oid) r["isSelected"] = false;
        _clearPick();
        return;
    }
    // Another row: the old pick's mark goes and every row is drawn again.
    for (auto& r : _dataProvider) r["isSelected"] = R::num(r, "cardorderid") == oid;
    if (auto gpu = _gpu.lock()) gpu->RefreshListViewWithData(_dataProvider, true, false);
    _showPick(row);
}

// The pick is copied into the question's callback, so the request concerns the card that was asked
// about, whatever _picked holds when the player answers.
void CardDecomposeViewAlt::_onDecomposeButtonClicked() {
    if (!_picked.is_object()) return;
    Json pick = _picked;
    // A card with any growth gets an extra sentence before the question: level 1 with exp 0 shows
    // the plain one, level 1 with exp 20 or level 3 shows both.
    const bool grown = R::num(pick, "level") > 1 || R::num(pick, "exp") > 0;
    const std::string question = (grown ? lang("CARD_DECOMPOSE_MSG2") : "") + lang("CARD_DECOMPOSE_MSG1");
    QuestionBox::popWithData(question, _guard.wrap([this, pick] { _doDecompose(pick); }));
}

// The hold is taken before the request goes out and ended by the reply. The pick travels with the
// callback, because the reply handler needs its yield and order id.
void CardDecomposeViewAlt::_doDecompose(Json pick) {
    _loading = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_DECOMPOSE, {{"cardOid", R::num(pick, "cardorderid")}},
                             _guard.wrap([this, pick](const Json& reply) { _onDecomposeReply(reply, pick); }));
}

// The hold ends first, so that both outcomes, with their different boxes, release it. Nothing is
// changed until the reply has passed every test.
void CardDecomposeViewAlt::_onDecomposeReply(const Json& reply, const Json& pick) {
    _loading.exit();
    // All three must hold: an object, no error found by the check, and status 200. A reply without
    // a status counts as refused.
    const bool ok = reply.is_object() && !NetWorkCheckUtil::checkObjectData(reply) &&
                    LooseValue::whole64(LooseValue::field(reply, "status")) == 200;
    if (!ok) {
        // The lists, the count and the pick stay; the player reads why.
        warn(std::string(ROUTE_DECOMPOSE) + " refused: " + reply.dump());
        // The first of the three fields with any text wins; when all are empty the general error
        // text is shown.
        std::string msg;
        for (const char* k : {"errmsg", "err_msg", "msg"})
            if (msg.empty()) msg = LooseValue::text(LooseValue::field(reply, k));
        MessageBox::popWithData(msg.empty() ? lang("CARD_DECOMPOSE_ERR") : msg);
        return;
    }
    // The gain shown and counted is the yield on the picked row, taken from the table; the reply
    // isn't asked for an amount.
    const std::string gain = LooseValue::text(LooseValue::field(pick, "fragment"));
    RewardBox::popWithData("", Json::array({{{"name", "fragment"}, {"value", gain}}}));
    const int64_t oid = R::num(pick, "cardorderid");
    const auto card =
        std::find_if(_cards.begin(), _cards.end(), [oid](const auto& c) { return wholeOf(c->cardOrderId) == oid; });
    // The record has to go as well as the row: the next filter choice rebuilds the list from
    // _cards and would bring the card back.
    if (card != _cards.end()) _cards.erase(card);
    // One row is taken out and the others keep their order, so neither sorting nor filtering has
    // to run again.
    Json rows = Json::array();
    bool dropped = false;
    for (const auto& r : _dataProvider) {
        if (!dropped && R::num(r, "cardorderid") == oid) {
            dropped = true;
            continue;
        }
        rows.push_back(r);
    }
    _dataProvider = std::move(rows);
    if (auto gpu = _gpu.lock()) gpu->RefreshListViewWithData(_dataProvider, true, true);
    _refreshNoCard();
    // The yield is text on the row and is read back as a number: a count of 120 with "30" gives
    // 150. An unreadable or negative yield adds 0, so the unsigned total never shrinks here.
    _fragments += static_cast<unsigned>(
        std::max<int64_t>(0, LooseValue::whole64(LooseValue::field(pick, "fragment")).value_or(0)));
    _refreshFragments();
    _clearPick();
}

void CardDecomposeViewAlt::_refreshFragments() {
    setText(display::findDescendant(_part1, "fragment"), std::to_string(_fragments));
}

// This sign in part one speaks of the list, also when a filter alone has emptied it; the one of
// the same name in part two speaks of the missing pick.
void CardDecomposeViewAlt::_refreshNoCard() {
    if (auto sign = display::findDescendant(_part1, "nocard")) sign->setVisible(_dataProvider.empty());
}

// The handlers change just this view's count, so it is written to the user data here, before the
// module exits. Without that data module the write is skipped and the screen still closes.
void CardDecomposeViewAlt::_onCloseButtonClicked() {
    if (auto* user = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME))
        user->setFragment(_fragments);
    CEngine::exitModule(MODULE);
}

}  // namespace zentrove

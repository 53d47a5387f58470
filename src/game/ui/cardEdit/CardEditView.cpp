/*
 * Builds the deck editing screen, moves cards between the spare list and the edited deck, and
 * sends the result when the player saves. Initialisation clones the owned cards, converts the
 * stored decks, takes the marked one and treats the remaining clones as spare; a deck pick repeats
 * that path from the conversion on. Cell events from the bus become a press and a release, which
 * end in addCard, takeOutCard or the card display. The grids hold references to records, so
 * _selectCards and _deckCards must keep those records alive and in the grids' order. Callbacks go
 * through _timers, which onDispose cancels first.
 */
#include "game/ui/cardEdit/CardEditView.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolAsync.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/deck/CDataDeck.h"
#include "game/module/cardGroup/DeckParser.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/SelectFilterBar.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/card/SelectSortUtil.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardEdit/CardEditDeckList.h"
#include "game/ui/cardEdit/CardEditSelectList.h"
#include "game/ui/cardEdit/CardEditSelectUnit.h"
#include "game/ui/cardEdit/CardItemSelectData.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;
using C = CSelectListItemTypeConsts;

namespace {

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

// Logs only; callers go on with whatever fallback they have.
void logError(const std::string& what) { CToolLog::o().error("[CardEditView] " + what); }

// The pointer's stage position.
std::pair<double, double> pointer() {
    // Without a display::Stage the position is 0, 0 for press and release alike, so nearPress then
    // holds.
    auto* stage = dynamic_cast<display::Stage*>(QCpuRootNode::o().stage());
    if (!stage) return {0, 0};
    return {stage->mouseX(), stage->mouseY()};
}

// A null clip, or one that is not a timeline, is passed over, so callers hand in the result of
// part() unchecked.
void gotoFrame(const display::DisplayObjectPtr& clip, int frame) {
    if (auto* tl = dynamic_cast<display::TimelineClip*>(clip.get())) tl->gotoAndStop(frame);
}

bool sameOrderId(const UserCardData& a, double orderId) { return a.cardOrderId == orderId; }

// Gives the first match, or -1 when nothing matches or the list is empty; callers test the sign
// before using it as an offset.
template <class Pred>
int indexWhere(const UserCardUtil::List& list, Pred pred) {
    for (size_t i = 0; i < list.size(); ++i)
        if (pred(list[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Only stores its arguments; the work waits for onInitialize. _deckContent and _spare start as
// empty objects rather than null because they are dereferenced and shared later.
CardEditView::CardEditView(DisplayObjectPtr clip, List owned, int deckId)
    : QCpuLayer(NAME),
      _clip(std::move(clip)),
      _owned(std::move(owned)),
      _deckIdParam(deckId),
      _deckContent(std::make_shared<Json>(Json::array())),
      _spare(std::make_shared<List>()) {}

// Defined here, not in the header, because the unique_ptr members point to classes the header only
// forward-declares, and deleting them needs the full types.
CardEditView::~CardEditView() = default;

CardEditView::DisplayObjectPtr CardEditView::part(const std::string& name) const {
    return display::findDescendant(_clip, name);
}

std::shared_ptr<display::TextField> CardEditView::textField(const std::string& name) const {
    return std::dynamic_pointer_cast<display::TextField>(part(name));
}

bool CardEditView::longPressRunning() const { return _longTimer != 0 && _timers.isActive(_longTimer); }

void CardEditView::wire(const std::string& name, void (CardEditView::*action)()) {
    auto target = part(name);
    if (!target) {
        CToolLog::o().warn("CardEditView: the screen's art has no " + name);
        return;
    }
    // The listener is kept beside its target because onDispose must pass the same listener object
    // to remove it. The target is a raw pointer, which relies on _clip still holding the art at
    // that time.
    auto l = platform::listener([this, action] { (this->*action)(); });
    target->addEventListener(display::MouseEvent::CLICK, l);
    _clicks.emplace_back(target.get(), std::move(l));
}

// --- building ---

void CardEditView::onInitialize() {
    if (!_clip) {
        logError("made without its art");
        _clip = std::make_shared<display::Sprite>();
    }
    _minSize = DeckScreenRules::minDeckSize();
    _deckCards.clear();
    _added.clear();

    // The screen works on clones. Null entries are dropped here, which is why later loops over
    // _ownedCopies dereference without a check.
    for (const auto& card : _owned)
        if (card) _ownedCopies.push_back(card->clone());
    // Needs _ownedCopies filled, since the decks are converted against those clones.
    convertDecks();

    _deckSwitch = DeckScreenRules::deckSwitchList();
    // Deck id 0 asks for the deck stored as default. Old marks are cleared first, and the loop
    // stops at the shorter of the two lists, as both are indexed by the same position.
    if (_deckIdParam == 0) {
        for (auto& entry : *_deckSwitch) entry["isSelected"] = false;
        const auto& stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck");
        if (stored) {
            const auto& decks = stored->decks();
            for (size_t i = 0; i < decks.size() && i < _deckSwitch->size(); ++i)
                if (decks[i].isDefault) (*_deckSwitch)[i]["isSelected"] = true;
        }
    } else {
        DeckScreenRules::markDeck(*_deckSwitch, _deckIdParam);
    }
    // No deck flagged default, or an id of no deck: the first deck is edited, never one without an id.
    if (DeckScreenRules::markedPosition(*_deckSwitch) < 0) {
        CToolLog::o().warn("CardEditView: no deck to edit for deck id " + std::to_string(_deckIdParam) +
                           "; deck 1 is edited");
        DeckScreenRules::markDeck(*_deckSwitch, 1);
    }
    // The deck comes first, because the spare cards are worked out as the owned ones not in
    // _deckCards.
    takeMarkedDeck();
    spareFromDeck();

    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);
    wire("close_btn", &CardEditView::onClose);
    buildLists();
    gotoFrame(part("cardIndexMC"), static_cast<int>(_deck.deckId));
    wire("save_btn", &CardEditView::onSave);
    wire("sort_btn", &CardEditView::onSort);
    wire("switch_cardgroup_btn", &CardEditView::onSwitch);
    wire("filter_btn", &CardEditView::onFilter);
    refreshLabels();

    // One handler serves both lists; the event name alone tells the side. The listeners are
    // members so that onDispose can take these same two off the shared bus.
    _onCardItem = platform::listener([this](platform::Event& e) { onItem(e.data(), Side::Select); });
    _onDeckItem = platform::listener([this](platform::Event& e) { onItem(e.data(), Side::Deck); });
    CEventBus::sharedBus().addEventListener(CEventConsts::KUserCardItemSelect, _onCardItem);
    CEventBus::sharedBus().addEventListener(CEventConsts::KUserDeckItemSelect, _onDeckItem);
    // Made once and held here, because onSwitch hands the picker a reference to it each time it
    // opens.
    _pickHandle = ParamRef::callback(_timers.wrap([this](const Json& item) { onDeckPicked(item); }));

    wireFilterBar();

    // Runs last, since the guide reorders the select list and locks on cells and buttons set up
    // above. It starts when isGuide answers false for this step.
    if (!GuideService::inst().isGuide(GUIDE, GUIDE_STEP)) startGuide();
}

void CardEditView::buildLists() {
    _selectList = std::make_shared<CardEditSelectList>(std::make_shared<Json>(Json::array()));
    _selectList->setX(SELECT_X);
    _selectList->setY(SELECT_Y);
    addChild(_selectList);
    // The sorter shares the _spare list and drives the select list, so both must exist by now.
    // Sorting fills the grid, and only then can captureSelectCards read the shown order back.
    _sorter = std::make_unique<SelectSortUtil>(_spare, _selectList, C::SSLIST_SORT_ORDERID_HL);
    _sorter->orderidHLSort();
    captureSelectCards();
    _menu = std::make_unique<SelectSortMenu>(*_sorter);
    // A new order changes the grid behind the screen's back; without this, _selectCards would keep
    // the former order.
    _menu->onPicked = [this](const Json&) { captureSelectCards(); };

    _deckList = std::make_shared<CardEditDeckList>(_deckContent);
    _deckList->setX(DECK_X);
    _deckList->setY(DECK_Y);
    // _deckList already shares _deckContent, so filling it here works even if the scroll box does
    // not exist yet; showDeck then skips the reload.
    showDeck();
    addChild(_deckList);
}

// Emptied first, so without stored deck data _converted stays empty and takeMarkedDeck falls back
// to a new empty deck.
void CardEditView::convertDecks() {
    _converted.clear();
    if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck"))
        _converted = DeckParser::_convertToUserCardWithAllCards(_ownedCopies, stored->decks());
}

// Copies the marked deck into the edit state, replacing _deckCards. A marked position beyond the
// converted decks gives an empty deck: with 2 converted decks and position 2 marked, the deck
// starts with no cards, uid 0 and deck id 3.
void CardEditView::takeMarkedDeck() {
    const int at = DeckScreenRules::markedPosition(*_deckSwitch);
    const int id = DeckScreenRules::currentDeckId(*_deckSwitch);
    _deck = DeckData();
    _deckCards.clear();
    if (at >= 0 && at < static_cast<int>(_converted.size())) {
        const auto& found = _converted[static_cast<size_t>(at)];
        _deck.uid = found.uid;
        _deck.isDefault = found.isDefault;
        _deckCards = found.cards;
    } else {
        _deck.uid = 0;
        _deck.isDefault = false;
    }
    // Position i is deck i + 1, whatever id a stored deck carries.
    _deck.deckId = id;
}

// Matches by cardOrderId, not by pointer: with 11, 12 and 13 owned and 12 in the deck, 11 and 13
// are spare. A new list replaces _spare instead of changing it in place, so an existing sorter
// must be given it through configData afterwards.
void CardEditView::spareFromDeck() {
    std::set<double> inDeck;
    for (const auto& c : _deckCards) inDeck.insert(c->cardOrderId);
    auto spare = std::make_shared<List>();
    for (const auto& c : _ownedCopies)
        if (!inDeck.count(c->cardOrderId)) spare->push_back(c);
    _spare = std::move(spare);
}

// The content is overwritten in place because the deck list was built on this same Json object.
// Real cards come before the padding, so grid index i below cardCount() is _deckCards[i].
void CardEditView::showDeck() {
    *_deckContent = *UserCardUtil::toDataProvider(_deckCards);
    DeckScreenRules::padWithEmptySlots(*_deckContent, _minSize);
    if (auto box = _deckList ? _deckList->scrollBox() : nullptr) {
        box->dataProvider = _deckContent;
        box->reload();
    }
}

void CardEditView::refreshLabels() {
    if (auto tf = textField("deck_card_nums_text")) DeckScreenRules::drawCount(*tf, cardCount(), _minSize);
    // Each level is cut to a whole number before adding, so 2.7 counts as 2, and a level that is
    // not finite counts as nothing. save() adds up the same way, which keeps the label and the
    // check in step.
    int levels = 0;
    for (const auto& c : _deckCards)
        if (std::isfinite(c->level)) levels += static_cast<int>(c->level);
    const int r = DeckScreenRules::costReduction();
    if (auto tf = textField("deck_card_level_text"))
        DeckScreenRules::drawCost(*tf, DeckScreenRules::shownCost(levels, r), DeckScreenRules::vipLevel(), r,
                                  DeckScreenRules::costLimit());
}

void CardEditView::captureSelectCards() {
    // The grid's items are what the player sees; under a value order they are
    // copies the sorter alone holds until its next configData, so the screen
    // takes them over before it changes anything.
    auto box = _selectList ? _selectList->scrollBox() : nullptr;
    // With no grid content to read, nothing counts as shown, and a following addCard finds no card
    // and stops.
    if (!box || !box->dataProvider || !box->dataProvider->is_array()) {
        _selectCards.clear();
        return;
    }
    // Collected apart from _selectCards, so that if one record turns out to be gone the previous
    // list is still whole and the grid can be rebuilt from it.
    List shown;
    for (const auto& item : *box->dataProvider) {
        auto record = UserCardUtil::recordOf(item);
        if (record) {
            shown.push_back(std::move(record));
            continue;
        }
        // A record gone: the grid follows the list the screen still holds.
        logError("a shown card lost its record; the select list is drawn again");
        box->dataProvider = UserCardUtil::toDataProvider(_selectCards);
        box->reload();
        return;
    }
    _selectCards = std::move(shown);
}

// The records are stored before the provider is built from them, because the grid refers to its
// cards and this list keeps them alive.
void CardEditView::showSelectCards(const List& cards) {
    _selectCards = cards;
    auto box = _selectList ? _selectList->scrollBox() : nullptr;
    if (!box) return;
    box->dataProvider = UserCardUtil::toDataProvider(_selectCards);
    box->reload();
    box->scrollToIndex(0);
}

// --- press, tap, long press ---

void CardEditView::onItem(const Json& data, Side side) {
    // Event data that is not a cell's announcement is ignored. If both flags were set, the press
    // would win.
    auto a = CardItemSelectData::of(data);
    if (!a) return;
    if (a->itemDown) onPress(a->userCard, side);
    else if (a->itemUp) onRelease(a->userCard);
}

// A new press replaces the one before it, with its timer, so at most one long press is pending.
// The side and the position are remembered for the checks made at release or when the timer fires.
void CardEditView::onPress(const CardPtr& card, Side side) {
    _longFired = false;
    stopLongPress();
    _longTimer = _timers.after(LONG_PRESS_MS, [this] { onLongPress(); });
    _pressed = card;
    _pressSide = side;
    std::tie(_pressX, _pressY) = pointer();
}

void CardEditView::stopLongPress() {
    if (_longTimer) _timers.cancel(_longTimer);
    // Zero means no timer, so a repeated call cancels nothing.
    _longTimer = 0;
}

// Each axis is tested by itself and the bound is exclusive: a shift of 9 by 9 is still near, a
// shift of 10 by 0 is not.
bool CardEditView::nearPress() const {
    const auto [x, y] = pointer();
    return std::abs(x - _pressX) < NEAR_PX && std::abs(y - _pressY) < NEAR_PX;
}

void CardEditView::onLongPress() {
    _longTimer = 0;
    // Set before the checks below, so a hold past 600 ms uses up the press even when no card is
    // shown. If the pointer strays 15 pixels, the timer fires and the pointer then comes back, the
    // release still moves nothing.
    _longFired = true;
    const bool on = _pressSide == Side::Select ? _switches.selectLong : _switches.deckLong;
    if (!on || !_pressed || !nearPress()) return;
    Card card;
    card.initWithData(_pressed->generateCardData());
    CEngine::enterModule("CModuleCardShow", {{"card", card.toJson()}});
    CSoundManager::getInstance().playClickSound();
}

void CardEditView::onRelease(const CardPtr& card) {
    // Another cell's release leaves the press as it is.
    if (!card || card != _pressed) return;
    stopLongPress();
    const bool on = _pressSide == Side::Select ? _switches.selectTap : _switches.deckTap;
    // Taking the pointer out of _pressed ends the press, so a second release of the same cell no
    // longer matches. The local copy keeps the record alive while the lists change.
    auto pressed = std::move(_pressed);
    _pressed.reset();
    if (!on || _longFired || !nearPress()) return;
    if (_pressSide == Side::Select) addCard(pressed);
    else if (_pressSide == Side::Deck) takeOutCard(pressed);
}

// --- moving cards ---

void CardEditView::addCard(CardPtr card) {
    // Brings _selectCards in line with the grid first, so that one index serves both. The card is
    // then looked up by pointer; null, or a card not shown, changes nothing.
    captureSelectCards();
    const int at = indexWhere(_selectCards, [&](const CardPtr& c) { return c == card; });
    if (!card || at < 0) return;
    _selectCards.erase(_selectCards.begin() + at);
    auto box = _selectList->scrollBox();
    // The same index is removed from the provider before the grid is told, so cells and
    // _selectCards stay aligned.
    if (box && box->dataProvider && box->dataProvider->is_array() && at < static_cast<int>(box->dataProvider->size()))
        box->dataProvider->erase(static_cast<size_t>(at));
    if (box) box->reload_removeItemAtIndex(at);

    // Looked up by order id, since under a value order the shown record can be a copy and its
    // pointer would not be found in _spare.
    const int spareAt = indexWhere(*_spare, [&](const CardPtr& c) { return sameOrderId(*c, card->cardOrderId); });
    if (spareAt >= 0) _spare->erase(_spare->begin() + spareAt);
    // The sorter may let go of its copies here; the moved card lives on through the by-value
    // parameter, then through _added and _deckCards.
    _sorter->configData(_spare);
    _added.push_back(card);

    _deckCards.push_back(card);
    showDeck();
    // Scrolls to the new card, not to the end of the padded grid: with 6 real cards that is index
    // 5. A card has just been added, so the subtraction cannot go below zero.
    if (auto deckBox = _deckList->scrollBox())
        deckBox->scrollToIndex(static_cast<unsigned>(cardCount() - 1), 0, MOVE_SCROLL_MS);
    refreshLabels();
    CSoundManager::getInstance().playClickSound();
}

void CardEditView::takeOutCard(CardPtr card) {
    // Only a pointer held in _deckCards counts, so null or a card from elsewhere leaves both lists
    // as they are.
    const int k = indexWhere(_deckCards, [&](const CardPtr& c) { return c == card; });
    if (!card || k < 0) return;
    _deckCards.erase(_deckCards.begin() + k);
    // Does nothing for a card that was in the deck from the start, as _added holds just the ones
    // moved in.
    _added.erase(std::remove(_added.begin(), _added.end(), card), _added.end());
    auto deckBox = _deckList->scrollBox();
    // From the sixth card on, the target is four places before the removed one: k = 7 scrolls to
    // 3, while k = 3 scrolls to 3 itself.
    if (deckBox) deckBox->scrollToIndex(static_cast<unsigned>(k > 4 ? k - 4 : k), 0, MOVE_SCROLL_MS);
    showDeck();

    // Must come before the insertion, because it rebuilds _selectCards from the grid and would
    // drop a card the grid does not have yet.
    captureSelectCards();
    _selectCards.insert(_selectCards.begin(), card);
    if (auto box = _selectList->scrollBox()) {
        if (!box->dataProvider || !box->dataProvider->is_array())
            box->dataProvider = std::make_shared<Json>(Json::array());
        // Goes to the front here as in _selectCards, so index 0 means the same card in both. The
        // reference relies on the record held there.
        box->dataProvider->insert(box->dataProvider->begin(), ParamRef::ref(card));
        box->reload_addItemAtIndex(0);
    }
    // The spare list receives the card as well, otherwise the next sort or filter would work from
    // a list without it.
    _spare->insert(_spare->begin(), card);
    _sorter->configData(_spare);
    refreshLabels();
    CSoundManager::getInstance().playClickSound();
}

// --- buttons ---

void CardEditView::onClose() { CEngine::exitModule(MODULE_NAME); }

void CardEditView::onSort() { _menu->openSortList(); }

void CardEditView::onSwitch() {
    // The cards added so far stay where they are: a picker closed without a
    // pick leaves the deck as the player sees it; a pick rebuilds it.
    CEngine::enterModule("CModuleScrollSelector",
                         {{"data", ParamRef::ref(_deckSwitch)}, {"callback", ParamRef::ref(_pickHandle)}});
}

void CardEditView::onDeckPicked(const Json& item) {
    const int id = LooseValue::whole(LooseValue::field(item, "deckId"));
    // An id outside 1 to MAX_DECKS leaves the marks alone, and whichever deck is marked is then
    // loaded again.
    if (id >= 1 && id <= DeckScreenRules::MAX_DECKS) DeckScreenRules::markDeck(*_deckSwitch, id);
    if (DeckScreenRules::markedPosition(*_deckSwitch) < 0) {
        logError("a deck pick without a deck: " + item.dump());
        return;
    }
    // From here the moves made so far are dropped. The pending press goes too, since its card
    // belongs to lists about to be replaced.
    _added.clear();
    stopLongPress();
    _pressed.reset();
    // The order matters: the deck is taken from the fresh conversion, the spare cards follow from
    // the deck, and the sorter needs the new _spare before update() gives the list to show.
    convertDecks();
    takeMarkedDeck();
    spareFromDeck();
    _sorter->configData(_spare);
    showSelectCards(_sorter->update());
    gotoFrame(part("cardIndexMC"), static_cast<int>(_deck.deckId));
    refreshLabels();
    showDeck();
    if (auto box = _deckList->scrollBox()) box->scrollToIndex(0);
}

// --- the filter bar ---

void CardEditView::wireFilterBar() {
    auto cls = CClass::getClassDirect(FILTER_CLASS, BUNDLE);
    _filterBar = cls ? cls->create() : nullptr;
    if (!_filterBar) {
        logError(std::string("no ") + FILTER_CLASS + " in " + BUNDLE + "; the cards cannot be filtered");
        return;
    }
    _filterBar->setName("CardEditFilterBar");
    CFontUtils::setEmbeddedFontsInTree(_filterBar);
    QCpuLayerScene* scene = nullptr;
    // Climbs to the nearest scene so the bar can sit in its layer above this screen. Without a
    // scene the bar becomes a child of this view, so onDispose asks the bar for its actual parent.
    for (auto* p = parent(); p && !scene; p = p->parent()) scene = dynamic_cast<QCpuLayerScene*>(p);
    if (scene) scene->aboveLayer().addChild(_filterBar);
    else addChild(_filterBar);
    if (!display::findDescendant(_filterBar, "filterSelBar")) logError("the filter bar has no filterSelBar");
    _filters = std::make_unique<SelectFilterBar>(*_menu, _filterBar);
}

void CardEditView::onFilter() {
    // _filters stays null when the bar could not be created, and the button then does nothing.
    if (_filters) _filters->toggle();
}

// --- saving ---

void CardEditView::onSave() { save(); }

// Cost and card types are hard stops; a deck that is too small only raises a question. Ids keep
// the deck order, and an id that is not finite is sent as null.
void CardEditView::save() {
    Json ids = Json::array();
    int levels = 0;
    for (const auto& c : _deckCards) {
        // Whole numbers on the wire, as the server keeps them.
        ids.push_back(std::isfinite(c->cardOrderId) ? Json(static_cast<int64_t>(c->cardOrderId)) : Json(nullptr));
        if (std::isfinite(c->level)) levels += static_cast<int>(c->level);
    }
    // Reaching the limit is allowed: with a reduction of 2 and a limit of 50, levels adding up to
    // 52 pass and 53 are refused.
    if (levels - DeckScreenRules::costReduction() > DeckScreenRules::costLimit()) {
        MessageBox::popWithData(lang("CARD_EDIT_OVER_COST"));
        return;
    }
    std::set<double> types;
    for (const auto& c : _deckCards) {
        // insert reports false when the type is already in the set, so the second card of a type
        // stops the save.
        if (!types.insert(c->cardType).second) {
            MessageBox::popWithData(lang("CARD_EDIT_NOT_ALLOW_SAME_TYPE"));
            return;
        }
    }
    // The callback holds its own copy of ids, so it sends the deck as it was when the question was
    // asked.
    if (cardCount() < _minSize) {
        QuestionBox::popWithData(lang("CARD_EDIT_WARN1", Json{{"value1", _minSize}}),
                                 _timers.wrap([this, ids] { send(ids); }));
        return;
    }
    send(ids);
}

void CardEditView::send(const Json& orderIds) {
    // Held until the reply arrives or the screen is disposed of, whichever comes first.
    _saveHold = LoadingHold::enter();
    const Json msg = {{"deckid", static_cast<int>(_deck.deckId)}, {"deckcontent", orderIds}};
    CRemoteCall::o().request(ROUTE_SET_DECK, msg, _timers.wrap([this](const Json& reply) {
        _saveHold.exit();
        // A true result means the reply is an error. On this path, and on a status other than
        // "ok", the screen stays open with the edits kept.
        if (NetWorkCheckUtil::checkObjectData(reply)) {
            CToolLog::o().warn("CardEditView: the deck was not saved: " + reply.dump());
            NetWorkCheckUtil::showErrorTip();
            return;
        }
        const Json& status = LooseValue::field(reply, "status");
        if (!(status.is_string() && status.get<std::string>() == "ok")) {
            MessageBox::popWithData(lang("CARDGROUD_SET_FAILURE"));
            return;
        }
        // The parser serves as a check here: "alldecks" is read and stored only once it accepts
        // the reply. If it does not, the stored decks stay as they were, but the screen still
        // closes, as the server answered "ok".
        DeckParser parser;
        if (parser.initWithData(reply)) CEngine::setData("CDataDeck", reply["alldecks"]);
        else CToolLog::o().warn("CardEditView: a saved deck without the decks: " + reply.dump());
        CEngine::exitModule(MODULE_NAME);
    }));
}

// --- the guided first edit ---

void CardEditView::startGuide() {
    // Set before anything else, so that a disposal midway knows there is a guide to unlock and
    // clear away.
    _inGuide = true;
    captureSelectCards();
    const int at = indexWhere(_selectCards, [](const CardPtr& c) { return c->cardId == GUIDE_CARD_ID; });
    // Brings the guide's card to the first cell, where the second step looks for its target. Index
    // 0 needs no swap; at -1 the guide goes on with whichever card is first.
    if (at > 0) {
        std::swap(_selectCards[0], _selectCards[static_cast<size_t>(at)]);
        if (auto box = _selectList->scrollBox()) {
            box->dataProvider = UserCardUtil::toDataProvider(_selectCards);
            box->reload();
        }
    }
    // Player taps and long presses on the cards are ignored from here; the guide moves its card by
    // calling addCard directly, which does not look at these switches.
    _switches = Switches{false, false, false, false};
    if (auto box = _selectList->scrollBox()) box->SetActive(false);
    if (auto box = _deckList->scrollBox()) box->SetActive(false);
    _guideClip = GuideManager::inst().getGuideAsset(GUIDE_CLIP);
    if (!_guideClip) {
        logError(std::string("no guide clip ") + GUIDE_CLIP + "; the first edit is not guided");
        _inGuide = false;
        return;
    }
    // The holder takes no tap itself, so where the clip's frame takes none
    // either, a tap reaches the card or the button under it.
    auto holder = std::make_shared<display::Sprite>();
    holder->setName("guideHolder");
    holder->setMouseEnabled(false);
    holder->addChild(_guideClip);
    addChild(holder);
    gotoFrame(_guideClip, 2);

    // Passing a non-null value to next reports an error, passing nullptr reports success. The
    // steps capture this lambda by copy because they can run after startGuide has returned.
    auto lockOn = [this](const DisplayObjectPtr& target, CToolAsync::Callback next) {
        if (!target) {
            logError("the guided first edit lost its target");
            next({Json("no target")});
            return;
        }
        GuideManager::inst().autoLock(*target, 0, "", 0, 0, 0, 0, _timers.wrap([next] { next({nullptr}); }));
    };
    // Each step starts once the lock of the step before has been answered: the clip, the first
    // card, the clip again, then the save button.
    std::vector<CToolAsync::Task> steps;
    steps.push_back([this, lockOn](CToolAsync::Callback next) { lockOn(_guideClip, next); });
    steps.push_back([this, lockOn](CToolAsync::Callback next) {
        gotoFrame(_guideClip, 3);
        auto box = _selectList->scrollBox();
        // Stays null when the grid has no cell or the first one is of another type; lockOn then
        // ends the series with an error.
        DisplayObjectPtr face;
        if (box && !box->units().empty())
            if (auto* cell = dynamic_cast<CardEditSelectUnit*>(box->units().front().get()))
                face = cell->GetCardDisplayObject();
        lockOn(face, next);
    });
    steps.push_back([this, lockOn](CToolAsync::Callback next) {
        UmengameManager::Event("EVENT_C1_EDITCARDDECK2");
        // Reached when the lock on the card's face has been answered. The front pointer is passed
        // by value, as addCard erases it from this list.
        if (!_selectCards.empty()) addCard(_selectCards.front());
        gotoFrame(_guideClip, 8);
        lockOn(_guideClip, next);
    });
    steps.push_back([this, lockOn](CToolAsync::Callback next) {
        gotoFrame(_guideClip, 5);
        // Darkens the switch button while the save button is the target; the last step clears the
        // filter again.
        if (auto b = part("switch_cardgroup_btn")) b->setFilters(CImageUtils::GetBrigtnessFilter(-100));
        lockOn(part("save_btn"), next);
    });
    steps.push_back([this](CToolAsync::Callback next) {
        UmengameManager::Event("EVENT_C1_EDITCARDDECK4");
        if (auto b = part("switch_cardgroup_btn")) b->setFilters({});
        GuideManager::inst().unlock();
        GuideService::inst().nextGuide(GUIDE, _timers.wrap([next] { next({nullptr}); }));
    });
    CToolAsync::series(std::move(steps), _timers.wrap([this](const CToolAsync::Args& args) {
        // This callback handles both outcomes. On success the last step has already unlocked, so
        // only an error needs it here.
        if (CToolAsync::isError(args)) GuideManager::inst().unlock();
        CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END);
        endGuideLook();
    }));
}

void CardEditView::endGuideLook() {
    _inGuide = false;
    // The clip is the guide manager's, kept for the next use and shared with the overview, which may hold it
    // already (it hears the end first): taken off only where this screen put it.
    if (auto holder = getChildByName("guideHolder")) {
        // Removed only while the holder is still its parent, because a listener to the event sent
        // just before may have placed the clip elsewhere.
        auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(holder.get());
        if (box && _guideClip && _guideClip->parent() == box) box->removeChild(_guideClip.get());
        removeChild(holder);
    }
    _guideClip.reset();
}

// --- disposal ---

void CardEditView::onDispose() {
    // Comes first so that a pending long press cannot fire into a screen being taken apart.
    _timers.cancelAll();
    // Covers leaving while a save is unanswered, when the reply handler has not ended the hold.
    _saveHold.exit();
    _longTimer = 0;
    CEventBus::sharedBus().removeEventListener(CEventConsts::KUserCardItemSelect, _onCardItem);
    CEventBus::sharedBus().removeEventListener(CEventConsts::KUserDeckItemSelect, _onDeckItem);
    // Dropped before the bar itself is detached below, as it was built on that bar and on _menu.
    _filters.reset();
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    // True only while the guide is unfinished; after a normal end the flag is already off and
    // there is nothing to unlock.
    if (_inGuide) {
        GuideManager::inst().unlock();
        endGuideLook();
    }
    // The bar may sit in the scene's upper layer rather than under this view, where it would stay
    // behind after the screen is gone.
    if (_filterBar && _filterBar->parent()) _filterBar->parent()->removeFromParentOf(*_filterBar);
    CEngine::destroyModule(MODULE_NAME);
}

}  // namespace zentrove

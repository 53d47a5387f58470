/*
 * Runs the card library screen: it sorts, filters and lists the player's cards, raises the
 * capacity and sells marked cards. _cards holds the screen's own copies; the sorter turns them
 * into _shown, which showList hands to the grid. While selling, a tap on a row arrives as an event
 * that updates the marked cards, their ids, the count and the coin total, and confirming sends the
 * ids to the server. Cards leave the library only after the server accepts the sale, and the rest
 * are then written back to CDataCards.
 */
#include "game/ui/cardLib/CardLibraryView.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/ui/card/SelectFilterBar.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/card/SelectSortUtil.h"
#include "game/ui/cardLib/CardLibraryList.h"
#include "game/ui/cardLib/CardLibraryUnit.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBox.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using Check = CModuleCardCountsCheck;

namespace {

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

void logError(const std::string& what) { CToolLog::o().error("[CardLibraryView] " + what); }

void show(const display::DisplayObjectPtr& o, bool on) {
    if (o) o->setVisible(on);
}

// Values that are not numbers fall back to level 1 and experience 0, so such a card counts as not
// upgraded.
bool isUpgraded(const UserCardData& c) {
    return LooseValue::numberOr(Json(c.level), 1) > 1 || LooseValue::numberOr(Json(c.exp), 0) > 0;
}

// Matches what a row refuses on a tap: hero cards, deck members and VIP cards. deckRowId is only
// meaningful after markDeckMembers has run; a negative value means the card is in no deck.
bool canBeSold(const UserCardData& c) { return !c.isHeroCard && c.deckRowId < 0 && !c.vipcard; }

// Whole numbers on the wire, as the server keeps them.
Json wireId(double orderId) { return std::isfinite(orderId) ? Json(static_cast<int64_t>(orderId)) : Json(nullptr); }

}  // namespace

// Copies each card, so marks and deck rows set by this screen do not land on the caller's records.
// Null entries are dropped here, and the loops over _cards rely on that.
CardLibraryView::CardLibraryView(DisplayObjectPtr clip, const List& cards)
    : QCpuLayer(NAME), _clip(std::move(clip)), _cards(std::make_shared<List>()) {
    for (const auto& c : cards)
        if (c) _cards->push_back(c->clone());
}

CardLibraryView::~CardLibraryView() = default;

// The coin paid for one card. Fractions are cut, so 3.9 pays 1500 just as 3 does; NaN and infinity
// count as 0, which pays nothing.
int CardLibraryView::sellPrice(double rarity) {
    switch (static_cast<int>(std::isfinite(rarity) ? rarity : 0)) {
        case 1: return 500;
        case 2: return 1000;
        case 3: return 1500;
        case 4: return 3000;
        case 5: return 5000;
        default: return 0;
    }
}

void CardLibraryView::showOverCapacity() {
    const unsigned cap = Check::cardCapacity;
    MessageBox::popWithData(lang(cap >= TOP_CAPACITY ? "CARD_COUNT_OVERMAX3" : "CARD_COUNT_OVERMAX2", {{"cap", cap}}));
}

// Searches the four pieces of art in this order and returns the first match, so a name found in
// two of them resolves to the earlier one. Pieces that are null are skipped.
CardLibraryView::DisplayObjectPtr CardLibraryView::part(const std::string& name) const {
    for (const auto* root : {&_clip, &_sellBar, &_sellPanel, &_filterArt})
        if (*root)
            if (auto found = display::findDescendant(*root, name)) return found;
    return nullptr;
}

std::shared_ptr<display::TextField> CardLibraryView::textField(const std::string& name) const {
    return std::dynamic_pointer_cast<display::TextField>(part(name));
}

void CardLibraryView::setText(const DisplayObjectPtr& root, const std::string& name, const std::string& text) const {
    auto tf = std::dynamic_pointer_cast<display::TextField>(root ? display::findDescendant(root, name) : nullptr);
    if (tf) CFontUtils::setEmbeddedFonts(*tf, text);
    else CToolLog::o().warn("CardLibraryView: the art has no text " + name);
}

void CardLibraryView::wire(const DisplayObjectPtr& root, const std::string& name, void (CardLibraryView::*action)()) {
    auto target = root ? display::findDescendant(root, name) : nullptr;
    if (!target) {
        CToolLog::o().warn("CardLibraryView: the art has no " + name);
        return;
    }
    auto l = platform::listener([this, action] { (this->*action)(); });
    target->addEventListener(display::MouseEvent::CLICK, l);
    // The raw pointer is kept for onDispose, which has to unhook the listener while the art still
    // holds the target.
    _clicks.emplace_back(target.get(), std::move(l));
}

// Returns null when the art cannot be made. show, setText and wire all accept that, so the screen
// goes on without the piece.
CardLibraryView::DisplayObjectPtr CardLibraryView::makeArt(const char* cls, const std::string& name, double y) {
    auto found = CClass::getClassDirect(cls, BUNDLE);
    auto art = found ? found->create() : nullptr;
    if (!art) {
        logError(std::string("no ") + cls + " in " + BUNDLE);
        return nullptr;
    }
    art->setName(name);
    art->setY(y);
    CFontUtils::setEmbeddedFontsInTree(art);
    addChild(art);
    return art;
}

// --- building ---

void CardLibraryView::onInitialize() {
    if (!_clip) {
        logError("made without its art");
        _clip = std::make_shared<display::Sprite>();
    }
    // The copies may bring marks along; the screen opens with none.
    for (auto& c : *_cards) c->isSelected = false;
    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);

    // Sized for the cards it starts with; the sorter fills it below.
    _list = std::make_shared<CardLibraryList>(UserCardUtil::toDataProvider(*_cards));
    _list->setY(LIST_Y);
    // Under the banner, so the banner's shadow falls over the rows.
    auto* art = dynamic_cast<display::DisplayObjectContainer*>(_clip.get());
    auto banner = display::findDescendant(_clip, "banner");
    // Inserting at the banner's own index moves the banner one place up. That works only when the
    // banner is a direct child of the art; otherwise the list is added above the whole clip.
    if (art && banner && banner->parent() == art) art->addChildAt(_list, art->getChildIndex(banner.get()));
    else addChild(_list);

    // The menu is built on the sorter, and the filter bar further down on the menu, so they have
    // to be made in this order.
    _sorter = std::make_unique<SelectSortUtil>(_cards, _list, CSelectListItemTypeConsts::SSLIST_SORT_ORDERID_HL);
    _menu = std::make_unique<SelectSortMenu>(*_sorter);
    _menu->onPicked = [this](const Json&) { onPicked(); };
    _sorter->configData(_cards);
    showList(_sorter->update());

    _sellBar = makeArt(SELLBAR_CLASS, "CardLibrarySellBar", BOTTOM_Y);
    _sellPanel = makeArt(SELL_CLASS, "CardLibrarySellPanel", BOTTOM_Y);
    _filterArt = makeArt(FILTER_CLASS, "CardLibraryFilterBar", FILTER_Y);
    _filters = std::make_unique<SelectFilterBar>(*_menu, _filterArt);

    show(_sellBar, true);
    show(_sellPanel, false);
    show(part("select_all_btn"), false);
    // The enhance button belongs to the sell bar's art, so part can find it only after makeArt has
    // run.
    _raiseGone = Check::cardCapacity >= TOP_CAPACITY;
    show(part("enhance"), !_raiseGone);
    // Read before drawCount can switch to the over-capacity colour, since this is the colour the
    // count returns to.
    if (auto count = textField("cards_pool_value")) _countColour = static_cast<uint32_t>(count->textColor());
    if (auto limit = textField("card_limit_value"))
        CFontUtils::setEmbeddedFonts(*limit, " / " + std::to_string(Check::cardCapacity));
    drawCount();

    wire(_clip, "close_btn", &CardLibraryView::onClose);
    wire(_clip, "sort_btn", &CardLibraryView::onSort);
    wire(_clip, "select_btn", &CardLibraryView::onFilter);
    wire(_clip, "select_all_btn", &CardLibraryView::onSelectAll);
    wire(_sellBar, "sell_btn", &CardLibraryView::onSell);
    wire(_sellBar, "enhance", &CardLibraryView::onRaise);
    wire(_sellPanel, "confirm", &CardLibraryView::onConfirm);
    wire(_sellPanel, "cancel", &CardLibraryView::onCancel);

    // CardLibraryUnit reports a tap through the shared bus with its record as the data. The bus is
    // not tied to this screen, so onDispose has to take both listeners off again.
    _onMarked = platform::listener(_timers.wrap([this](platform::Event& e) { onCardMarked(e.data()); }));
    _onCardsChanged = platform::listener(_timers.wrap([this] { _changed = true; }));
    CEventBus::sharedBus().addEventListener(CEventConsts::KSellCardSelect, _onMarked);
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataUserAllCards, _onCardsChanged);
    _onRemoved = platform::listener(_timers.wrap([this] { onLeftStage(); }));
    _onAdded = platform::listener(_timers.wrap([this] { onBackOnStage(); }));
    addEventListener(display::DisplayEvents::REMOVED_FROM_STAGE, _onRemoved);
    addEventListener(display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
}

// Keeps the list in _shown as well, because onSelectAll works on the cards that are listed and not
// on the whole library.
void CardLibraryView::showList(const List& list) {
    _shown = list;
    auto box = _list ? _list->scrollBox() : nullptr;
    if (!box) return;
    box->dataProvider = UserCardUtil::toDataProvider(_shown);
    box->reload();
}

// To be called after _cards or the deck rows change: the sorter takes the cards again, and its
// result replaces the grid's data.
void CardLibraryView::recompute() {
    _sorter->configData(_cards);
    showList(_sorter->update());
}

void CardLibraryView::drawCount() {
    auto count = textField("cards_pool_value");
    auto limit = textField("card_limit_value");
    const unsigned cap = Check::cardCapacity;
    if (count) {
        CFontUtils::setEmbeddedFonts(*count, std::to_string(_cards->size()));
        // A library exactly at its capacity still looks normal: with a capacity of 100, 100 cards
        // keep the usual colour and 101 change it.
        count->setTextColor(_cards->size() > cap ? OVER_CAPACITY_COLOUR : _countColour);
    }
    // Right after the count's text.
    if (count && limit) limit->setX(count->x() + count->textWidth() + 4);
}

void CardLibraryView::drawSelection(bool withTotal) {
    // Marking one card names the library's size beside the count; a reset or a select-all shows the count alone.
    const std::string count = std::to_string(_markedCount);
    setText(_sellPanel, "card_nums", withTotal ? count + "/" + std::to_string(_cards->size()) : count);
    setText(_sellPanel, "coin_value", std::to_string(_coin));
}

// Unmarks only the cards held in _marked and resets the totals with them. It redraws the sell
// panel but not the rows; reloading the grid is left to the caller.
void CardLibraryView::clearSelection(bool withTotal) {
    for (auto& c : _marked)
        if (c) c->isSelected = false;
    _marked.clear();
    _sellList = Json::array();
    _markedCount = 0;
    _coin = 0;
    _selectAll = false;
    drawSelection(withTotal);
}

// Gives each card the index of the first deck that contains it, or -1. A card in the decks at
// indexes 0 and 2 gets 0. The hero card keeps -1, as isHeroCard alone already bars it from sale.
void CardLibraryView::markDeckMembers() {
    std::vector<DeckData> decks;
    if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck"))
        decks = stored->decks();
    else logError("CDataDeck is not there; no card counts as a deck member");
    for (auto& card : *_cards) {
        card->deckRowId = -1;
        if (card->isHeroCard) continue;
        for (size_t i = 0; i < decks.size() && card->deckRowId < 0; ++i) {
            const Json& content = decks[i].deckcontent;
            if (!content.is_array()) continue;
            for (const auto& id : content)
                if (LooseValue::number(id) == card->cardOrderId) {
                    card->deckRowId = static_cast<int32_t>(i);
                    break;
                }
        }
    }
}

// --- banner ---

void CardLibraryView::onClose() {
    // A full library may be closed; only one above its capacity, such as 101 of 100, keeps the
    // screen open and shows the message.
    if (_cards->size() <= Check::cardCapacity) {
        CEngine::exitModule(MODULE_NAME);
        return;
    }
    showOverCapacity();
}

void CardLibraryView::onSort() {
    // On the next turn, after the screen-wide tap rule has seen this tap.
    _timers.after(0, [this] { _menu->openSortList(); });
}

void CardLibraryView::onFilter() {
    if (_filters) _filters->toggle();
}

// A new sort or filter drops the sale marks, so no card that has left the list stays marked
// unseen. _shown follows the sorter for the sake of onSelectAll.
void CardLibraryView::onPicked() {
    _shown = _sorter->workingList();
    clearSelection();
}

// --- capacity ---

void CardLibraryView::onRaise() {
    if (_raiseGone) return;
    QuestionBox::popWithData(RAISE_QUESTION, _timers.wrap([this] { raise(); }));
}

void CardLibraryView::raise() {
    const Json account = CEngine::getData("CDataUserInfo");
    // A balance that is missing or not a number counts as 0 diamonds. The test runs before the
    // request, so a short balance never reaches the server from here.
    if (LooseValue::numberOr(LooseValue::field(account, "diamond"), 0) < RAISE_PRICE) {
        NoMoneyDialog::popNoDiamondDialog();
        return;
    }
    _hold = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_ENHANCE, Json::object(), _timers.wrap([this](const Json& reply) {
        // The hold ends before the reply is judged, so a failed request releases the screen too.
        _hold.exit();
        onRaised(reply);
    }));
}

void CardLibraryView::onRaised(const Json& reply) {
    // checkObjectData answers true for a failed reply, here and in onSold.
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        CToolLog::o().warn(std::string("CardLibraryView: ") + ROUTE_ENHANCE + " failed: " + reply.dump());
        NetWorkCheckUtil::showErrorTip();
        return;
    }
    MessageBox::popWithData(RAISE_DONE);
    // -1 stands for a missing value. Only a number above 0 replaces the capacity, which onClose
    // and drawCount compare the library against.
    const int cap = LooseValue::whole(LooseValue::field(reply, "cap"), -1);
    if (cap > 0) Check::cardCapacity = static_cast<unsigned>(cap);
    else logError("a raise without a capacity: " + reply.dump() + "; the capacity stays");
    if (auto limit = textField("card_limit_value"))
        CFontUtils::setEmbeddedFonts(*limit, "/ " + std::to_string(Check::cardCapacity));
    drawCount();
    if (Check::cardCapacity >= TOP_CAPACITY) {
        _raiseGone = true;
        show(part("enhance"), false);
    }
    // The diamonds spent are the server's to tell.
    CEngine::getRemoteData("CDataUserInfo");
}

// --- selling ---

void CardLibraryView::onSell() {
    // The deck rows have to be set before the grid is redrawn, because the rows build their deck
    // tips from them and refuse taps by those tips.
    markDeckMembers();
    recompute();
    // The mode is a flag on the recycled row, not on the item, so switching the grid's units also
    // covers cards that scroll in later.
    if (auto box = _list->scrollBox())
        for (const auto& unit : box->units())
            if (auto* row = dynamic_cast<CardLibraryUnit*>(unit.get())) row->changeToSellMode();
    show(_sellBar, false);
    show(part("select_all_btn"), true);
    _selling = true;
    if (auto box = _list->scrollBox()) box->reload();
    show(_sellPanel, true);
    clearSelection(true);
}

// Brings the ids, the marked cards, the count and the coin total in line with the record's new
// isSelected. Marking a card of rarity 3 adds 1500 coin and unmarking it takes 1500 off. Events
// outside selling mode are ignored.
void CardLibraryView::onCardMarked(const Json& data) {
    auto card = UserCardUtil::recordOf(data);
    if (!card || !_selling) return;
    const Json id = wireId(card->cardOrderId);
    // _sellList holds ids in their wire form, so the search has to use that form as well.
    const auto at = std::find(_sellList.begin(), _sellList.end(), id);
    if (card->isSelected) {
        ++_markedCount;
        if (at == _sellList.end()) {
            _sellList.push_back(id);
            _marked.push_back(card);
        }
        _coin += sellPrice(card->rarity);
        if (auto box = _list->scrollBox()) box->scrollToNext(NEXT_ROW_MS);
    } else {
        --_markedCount;
        if (at != _sellList.end()) _sellList.erase(at);
        _marked.erase(std::remove(_marked.begin(), _marked.end(), card), _marked.end());
        _coin -= sellPrice(card->rarity);
    }
    drawSelection();
}

// Works as a toggle: one press marks the listed cards that can be sold, the next unmarks them. The
// count and coin are summed from zero, so cards marked by hand before are not counted twice.
void CardLibraryView::onSelectAll() {
    if (!_selling) return;
    const List shown = _shown;
    int count = 0, coin = 0;
    if (!shown.empty()) {
        _marked.clear();
        _sellList = Json::array();
        for (const auto& c : shown) {
            // With _selectAll off, sellable cards of rarity 2 and 4 give a count of 2 and 4000
            // coin, while a VIP card between them stays unmarked.
            const bool mark = !_selectAll && canBeSold(*c);
            c->isSelected = mark;
            if (!mark) continue;
            _marked.push_back(c);
            _sellList.push_back(wireId(c->cardOrderId));
            ++count;
            coin += sellPrice(c->rarity);
        }
    }
    if (auto box = _list->scrollBox()) box->reload();
    _markedCount = count;
    _coin = coin;
    drawSelection(false);
    _selectAll = !_selectAll;
}

void CardLibraryView::onConfirm() {
    if (_markedCount == 0) {
        MessageBox::popWithData(lang("SELL_CARD_FAILURE"));
        return;
    }
    std::string question = lang("SELL_CARD_CONFIRM");
    // At most one warning goes in front of the question, chosen by the first marked card that
    // calls for one. For a card that is both upgraded and above the rarity limit, the upgrade
    // warning wins.
    for (const auto& c : _marked) {
        if (isUpgraded(*c)) {
            question = lang("CARD_UPGRADE_WARN2") + question;
            break;
        }
        if (LooseValue::numberOr(Json(c->rarity), 0) > RARITY_CARD_LEVEL) {
            question = lang("CARD_UPGRAD_WARN1") + question;
            break;
        }
    }
    QuestionBox::popWithData(question, _timers.wrap([this] { sell(); }));
}

// onSold reads _sellList again to find the cards to remove, so the list is not cleared when the
// request goes out.
void CardLibraryView::sell() {
    _hold = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_SELL, {{"sellCards", _sellList}}, _timers.wrap([this](const Json& reply) {
        _hold.exit();
        onSold(reply);
    }));
}

void CardLibraryView::onSold(const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        CToolLog::o().warn(std::string("CardLibraryView: ") + ROUTE_SELL + " failed: " + reply.dump());
        NetWorkCheckUtil::showErrorTip();
        return;
    }
    const Json& status = LooseValue::field(reply, "status");
    // A reply can pass the check above and still refuse the sale. Any status but the text "ok"
    // leaves the cards and the marks as they are, so the player can try again.
    if (!(status.is_string() && status.get<std::string>() == "ok")) {
        MessageBox::popWithData(lang("SELL_CARD_FAILURE"));
        return;
    }
    // Holds the place where the last sold card was found, in a list already shortened by the
    // removals before it. If the cards at 4 and 7 are sold in that order, the second is found at 6
    // and the grid is sent to index 5.
    int lastAt = 0;
    for (const auto& id : _sellList) {
        const auto it = std::find_if(_cards->begin(), _cards->end(),
                                     [&](const CardPtr& c) { return wireId(c->cardOrderId) == id; });
        if (it == _cards->end()) continue;
        lastAt = static_cast<int>(it - _cards->begin());
        _cards->erase(it);
    }
    if (auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards"))
        stored->setCards(*_cards);
    else logError("CDataCards is not there; the sale is not stored");
    recompute();
    if (auto box = _list->scrollBox())
        box->scrollToIndex(static_cast<unsigned>(lastAt > 0 ? lastAt - 1 : 0), 0, AFTER_SALE_SCROLL_MS);
    drawCount();
    // The coin earned is the server's to tell: the account is fetched again.
    CEngine::getRemoteData("CDataUserInfo");
    // Reads _coin, so the selection may be cleared only after this. _selling is left alone, and
    // the player can go on marking cards after a sale.
    RewardBox::popWithData(lang("CARD_LIB_SELL_OK"), Json::array({{{"name", "coin"}, {"value", _coin}}}));
    clearSelection();
}

// Undoes onSell. The rows are switched back and the marks cleared before recompute reloads the
// grid, so that the reload draws the ordinary look.
void CardLibraryView::onCancel() {
    show(_sellPanel, false);
    if (auto box = _list->scrollBox())
        for (const auto& unit : box->units())
            if (auto* row = dynamic_cast<CardLibraryUnit*>(unit.get())) row->changeToDefaultMode();
    _selling = false;
    clearSelection();
    show(_sellBar, true);
    show(part("select_all_btn"), false);
    recompute();
    drawCount();
}

// --- coming back ---

void CardLibraryView::onLeftStage() { _changed = false; }

void CardLibraryView::onBackOnStage() {
    // onLeftStage resets the flag, so only a change announced while the screen was away leads to a
    // new copy of the stored cards. Otherwise the list, its order and the marks stay as they were.
    if (!_changed) return;
    _changed = false;
    _cards->clear();
    auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
    if (auto* list = stored ? stored->cards() : nullptr)
        for (const auto& c : *list)
            if (c) _cards->push_back(c->clone());
    if (_selling) {
        // Fresh copies carry no deck positions and no marks.
        markDeckMembers();
        _marked.clear();
        clearSelection();
    }
    recompute();
    drawCount();
}

// --- disposal ---

void CardLibraryView::onDispose() {
    _timers.cancelAll();
    // A request may still be waiting for its reply, so the hold is released here as well.
    _hold.exit();
    CEventBus::sharedBus().removeEventListener(CEventConsts::KSellCardSelect, _onMarked);
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataUserAllCards, _onCardsChanged);
    removeEventListener(display::DisplayEvents::REMOVED_FROM_STAGE, _onRemoved);
    removeEventListener(display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    // The filter bar was built on the menu, so it is released while the menu still exists.
    _filters.reset();
}

}  // namespace zentrove

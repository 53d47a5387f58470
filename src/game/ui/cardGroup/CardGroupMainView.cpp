/*
 * Drives the deck overview: onInitialize marks the default deck in _switchList, wires the buttons
 * of the art and creates the card list, and refreshView redraws the screen from _shown. The marked
 * position in _switchList is also the index into _decks, so both must keep the same order. Picking
 * a deck and coming back on stage reread the stored decks and cards and go through refreshView. A
 * tutorial step sets _guide, locks its target and dims other buttons; _endGuide undoes this, and
 * onDispose releases a lock still held.
 */
#include "game/ui/cardGroup/CardGroupMainView.h"

#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/userCards/CDataCards.h"
#include "game/data/vip/VipDataManager.h"
#include "game/module/cardGroup/DeckParser.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/module/loading/LoadingHold.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/cardGroup/CardGroupList.h"
#include "game/ui/cardGroup/CardGroupUint.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/RewardBoxCard.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/story/StoryEvent.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;

namespace {

constexpr const char* kClose = "close_btn";
constexpr const char* kEdit = "edit_btn";
constexpr const char* kLibrary = "my_cards_btn";
constexpr const char* kSwitch = "card_switch_btn";
constexpr const char* kSetDefault = "set_default_btn";

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

void logError(const std::string& what) { CToolLog::o().error("[CardGroupMainView] " + what); }

std::vector<DeckData> storedDecks() {
    auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck");
    return data ? data->decks() : std::vector<DeckData>{};
}

// Returns a copy of the list, but its pointers still lead to the same card records. A missing
// module or a null list gives an empty one, so callers need no null check.
CardGroupMainView::Cards storedCards() {
    auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
    auto* cards = data ? data->cards() : nullptr;
    return cards ? *cards : CardGroupMainView::Cards{};
}

// A null target, or art that is not a timeline, is passed over: the cast gives null in both cases.
void gotoFrame(const display::DisplayObjectPtr& target, int frame) {
    if (auto* tl = dynamic_cast<display::TimelineClip*>(target.get())) tl->gotoAndStop(frame);
}

void detach(const display::DisplayObjectPtr& target) {
    if (target && target->parent()) target->parent()->removeChild(target.get());
}

}  // namespace

CardGroupMainView::CardGroupMainView(DisplayObjectPtr clip, std::vector<DeckData> decks, Cards cards)
    : QCpuLayer("CardGroupMainView"), _clip(std::move(clip)), _decks(std::move(decks)), _cards(std::move(cards)) {}

CardGroupMainView::~CardGroupMainView() = default;

CardGroupMainView::DisplayObjectPtr CardGroupMainView::part(const std::string& name) const {
    return display::findDescendant(_clip, name);
}

// Gives null both when the part is missing and when it is not a text field, so callers test once.
std::shared_ptr<display::TextField> CardGroupMainView::_textField(const std::string& name) const {
    return std::dynamic_pointer_cast<display::TextField>(part(name));
}

void CardGroupMainView::_setText(const std::string& name, const std::string& text) {
    if (auto tf = _textField(name)) CFontUtils::setEmbeddedFonts(*tf, text);
    else CToolLog::o().warn("CardGroupMainView: the art has no text " + name);
}

void CardGroupMainView::_wire(const std::string& name, void (CardGroupMainView::*action)()) {
    auto target = part(name);
    if (!target) {
        CToolLog::o().warn("CardGroupMainView: the art has no " + name);
        return;
    }
    // The listener is kept with its target because onDispose needs the same listener object to
    // remove it again.
    auto l = platform::listener([this, action] { (this->*action)(); });
    target->addEventListener(display::MouseEvent::CLICK, l);
    _clicks.emplace_back(target.get(), std::move(l));
}

// Counts the entries of the deck itself. Empty slots are padded onto the content list in
// refreshView and never reach _shown, so they do not count here.
int CardGroupMainView::realCardCount() const { return static_cast<int>(_shown.cards.size()); }

void CardGroupMainView::onInitialize() {
    // An empty sprite stands in for missing art: part lookups then find nothing, and the steps
    // below warn or skip instead of using a null clip.
    if (!_clip) {
        logError("made without its art");
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    _minSize = DeckScreenRules::minDeckSize();

    _switchList = DeckScreenRules::deckSwitchList();
    // Entry i of the switch list stands for _decks[i]. The list comes with entry 1 marked, and
    // each stored deck overwrites the mark of its entry. With no decks at all that first mark
    // stays, so the fallback below is not needed.
    for (size_t i = 0; i < _decks.size() && i < _switchList->size(); ++i) {
        (*_switchList)[i]["isSelected"] = _decks[i].isDefault;
        if (_decks[i].isDefault) _shown = _decks[i];
    }
    if (DeckScreenRules::markedPosition(*_switchList) < 0) {
        // No deck is the default: the first one is shown.
        CToolLog::o().warn("CardGroupMainView: no deck is marked default; deck 1 is shown");
        DeckScreenRules::markDeck(*_switchList, 1);
    }

    _showPlayer();
    _setText("curCardGroup", DeckScreenRules::deckName(DeckScreenRules::currentDeckId(*_switchList)));
    // drawCount and drawCost write curCardNum and totalStars directly, without _setText, so their
    // embedded fonts are set once here.
    for (const char* n : {"curCardNum", "totalStars", "totalCards"})
        if (auto tf = _textField(n)) CFontUtils::setEmbeddedFonts(*tf);

    _list = std::make_shared<CardGroupList>(_shown);
    if (auto* holder = dynamic_cast<display::DisplayObjectContainer*>(part("cardListPos").get()))
        holder->addChild(_list);
    else addChild(_list);

    _wire(kClose, &CardGroupMainView::onClose);
    _wire(kEdit, &CardGroupMainView::onEdit);
    _wire(kLibrary, &CardGroupMainView::onLibrary);
    _wire(kSwitch, &CardGroupMainView::onSwitch);
    _wire(kSetDefault, &CardGroupMainView::onSetDefault);
    _wire("vipMC", &CardGroupMainView::onVip);
    _wire("weiboBtn", &CardGroupMainView::onWeibo);
    _wire("WXBtn", &CardGroupMainView::onWeChat);
    // The button is wired in any case but shown only once deck editing is unlocked.
    if (auto b = part(kEdit)) b->setVisible(ButtonService::inst().cardEditUnlocked());
    _pickHandle = ParamRef::callback(_guard.wrap([this](const Json& item) { onPick(item); }));

    // No deck list is passed, so this draws the _shown chosen above without resolving the decks
    // again.
    refreshView(nullptr, nullptr);
    _onClosePanelL = platform::listener(_guard.wrap([this] { _onClosePanel(); }));
    CEventBus::sharedBus().addEventListener(CLOSE_PANEL, _onClosePanelL);
    _onAdded = platform::listener(_guard.wrap([this] { _onBackOnStage(); }));
    addEventListener(display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    // Has to follow refreshView: that call fills the list whose first cell the card tutorial looks
    // up, and it lifts the dimming of the set-default button, which would undo what a tutorial
    // step had just set.
    _startGuide();
}

void CardGroupMainView::_showPlayer() {
    const Json user = CEngine::getData("CDataUserInfo");
    const std::string headpic = LooseValue::text(LooseValue::field(user, "headpic"));
    if (auto* holder = dynamic_cast<display::DisplayObjectContainer*>(part("head_photo").get())) {
        if (!headpic.empty()) {
            // Fitted to the slot: head pictures come larger than the frame they sit in.
            _head = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE);
            _head->setName("headPicture");
            _head->setImageSource(headpic);
            holder->addChild(_head);
        }
    }
    _wire("head_photo", &CardGroupMainView::onHead);
    // Badge frames start at 1 for level 0, so level 3 uses frame 4. A level beyond the art stops
    // at the last frame: level 12 on a badge of 11 frames shows frame 11. The inner max keeps the
    // frame at 1 or more even if the clip reports no frames.
    const int vip = DeckScreenRules::vipLevel();
    if (auto badge = part("vipMC")) {
        auto* tl = dynamic_cast<display::TimelineClip*>(badge.get());
        if (tl && vip + 1 > tl->totalFrames())
            CToolLog::o().warn("CardGroupMainView: no badge for VIP " + std::to_string(vip));
        if (tl) tl->gotoAndStop(std::min(vip + 1, std::max(tl->totalFrames(), 1)));
    }
    if (auto frame = part("vipframe")) {
        frame->setVisible(VipDataManager::hasUserGodenFrame(vip));
        // The frame is decoration, so neither it nor its children take presses.
        frame->setMouseEnabled(false);
        if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(frame.get())) c->setMouseChildren(false);
    }
    _setText("hero_level", std::to_string(DeckScreenRules::playerLevel()));
    _setText("playerNickName", LooseValue::text(LooseValue::field(user, "nickname")));
}

// Both pointers are optional, and cards counts only together with decks. Without decks the current
// _shown is drawn again.
void CardGroupMainView::refreshView(const std::vector<DeckData>* decks, const Cards* cards) {
    if (decks) {
        // Comes before the conversion, which resolves the decks against _cards; in the other order
        // the decks would be matched with the old cards.
        if (cards) _cards = *cards;
        _decks = DeckParser::_convertToUserCardWithAllCards(_cards, *decks);
        const int at = DeckScreenRules::markedPosition(*_switchList);
        if (at >= 0 && at < static_cast<int>(_decks.size())) {
            _shown = _decks[static_cast<size_t>(at)];
        } else {
            // The marked entry has no stored deck. With two decks stored and entry 3 marked, the
            // position is 2, which is not below 2, so an empty deck with id 3 is shown. Its uid of
            // 0 and cleared default flag keep nothing from the deck shown before.
            _shown = DeckData();
            _shown.uid = 0;
            _shown.deckId = DeckScreenRules::currentDeckId(*_switchList);
            _shown.isDefault = false;
        }
    }
    auto content = UserCardUtil::toDataProvider(_shown.cards);
    // Only the content list is padded: a list of 5 records with a minimum of 8 gets 3 empty slots,
    // while the card count drawn below comes from _shown.
    _emptyCount = DeckScreenRules::padWithEmptySlots(*content, _minSize);
    const int deckId = DeckScreenRules::currentDeckId(*_switchList);
    // The deck id is the frame number. An id of 0, meaning no marked entry, falls back to frame 1.
    gotoFrame(part("cardIndexMC"), std::max(deckId, 1));
    _setText("totalCards", std::to_string(_cards.size()));
    // The cost starts as the sum of the card levels: levels 3, 4 and 5 give 12, which goes to
    // shownCost together with the VIP reduction. Null cards and levels that are not numbers add
    // nothing.
    double levels = 0;
    for (const auto& card : _shown.cards)
        if (card) levels += LooseValue::numberOr(Json(card->level), 0);
    const int reduction = DeckScreenRules::costReduction();
    if (auto tf = _textField("totalStars"))
        DeckScreenRules::drawCost(*tf, DeckScreenRules::shownCost(LooseValue::wholeOf(levels), reduction),
                                  DeckScreenRules::vipLevel(), reduction, DeckScreenRules::costLimit());
    if (auto tf = _textField("curCardNum")) DeckScreenRules::drawCount(*tf, realCardCount(), _minSize);
    if (_list) {
        // setContent only swaps the items, so reload must follow it for the cells to draw them.
        // The scroll then returns to the top, as the position may belong to a longer deck.
        _list->setContent(content);
        _list->reload();
        _list->scrollToFirst(100);
    }
    _dim({kSetDefault}, false);
}

// --- buttons ---

void CardGroupMainView::onClose() { close(); }

void CardGroupMainView::close() {
    CEngine::exitModule(MODULE_NAME);
    auto& guide = GuideService::inst();
    // The event goes out unless guide6 has step 1 and guide5 is not between its steps. With guide6
    // step 1 set and guide5 at step 1 but not 2, it is sent; with guide5 step 2 set as well, it is
    // not.
    if (!guide.isGuide("guide6", 1) || (guide.isGuide("guide5", 1) && !guide.isGuide("guide5", 2)))
        CEventBus::sharedBus().dispatchEventWith(StoryEvent::BACK_TO_MAP, false, Json{{"flag", true}});
    auto& flags = ButtonService::inst();
    // The flag serves one visit: closing the screen clears it.
    if (flags.threeLoseUnlocked()) flags.setThreeLoseUnlocked(false);
    // The test for step 3 keeps later closings from advancing the guide and counting the event
    // again.
    if (flags.cardEightUnlocked() && !guide.isGuide(GUIDE_DECK_EDIT, 3)) {
        guide.nextGuide(GUIDE_DECK_EDIT);
        UmengameManager::Event("EVENT_C1_8CARD1");
    }
}

void CardGroupMainView::onEdit() {
    CEngine::enterModule("CModuleCardEdit", {{"deckId", DeckScreenRules::currentDeckId(*_switchList)}});
}

void CardGroupMainView::onLibrary() { CEngine::enterModule("CModuleCardLib"); }

void CardGroupMainView::onSwitch() {
    // The selector gets the list and the callback by reference, not as copies, so a mark it moves
    // in the list is the one refreshView reads.
    CEngine::enterModule("CModuleScrollSelector",
                         {{"data", ParamRef::ref(_switchList)}, {"callback", ParamRef::ref(_pickHandle)}});
}

// The item is used only to check its type. The deck to show comes from the mark in _switchList, so
// that mark must already have moved when this callback runs.
void CardGroupMainView::onPick(const Json& item) {
    if (LooseValue::whole(LooseValue::field(item, "type")) != CSelectListItemTypeConsts::SSLIST_DECK) return;
    const auto decks = storedDecks();
    const auto cards = storedCards();
    refreshView(&decks, &cards);
}

void CardGroupMainView::onVip() { CEngine::enterModule("CModuleVip"); }

void CardGroupMainView::onHead() { CEngine::enterModule("CModulePlayerInfo"); }

void CardGroupMainView::onSetDefault() {
    // A dimmed button keeps its click listener, so the refusal has to be made here.
    if (dimmed(kSetDefault)) return;
    // An empty deck is turned down before any request is sent. Empty slots do not help, since
    // realCardCount leaves them out.
    if (realCardCount() == 0) {
        MessageBox::popWithData(EMPTY_DECK_REFUSED);
        return;
    }
    // Id and position are taken at the tap and travel with the request, so the reply is applied to
    // the deck that was asked for even if another entry is marked by then.
    const int deckId = LooseValue::wholeOf(_shown.deckId);
    const int position = DeckScreenRules::markedPosition(*_switchList);
    // The reply callback shares the hold, so it outlives this method and is ended when the reply
    // comes, before success or failure is handled.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(ROUTE_SET_DEFAULT, {{"defaultDeckid", deckId}},
                             _guard.wrap([this, hold, deckId, position](const Json& reply) {
                                 hold->exit();
                                 _onDefaultSet(deckId, position, reply);
                             }));
}

void CardGroupMainView::_onDefaultSet(int deckId, int position, const Json& reply) {
    // A true result means the reply is an error. It is logged and nothing changes, neither the
    // label nor the stored decks.
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        logError(std::string(ROUTE_SET_DEFAULT) + " failed: " + reply.dump());
        return;
    }
    const std::string status = LooseValue::text(LooseValue::field(reply, "status"));
    if (status != "ok" && status != "update ok") {
        MessageBox::popWithData(lang("CARDGROUD_SET_FAILURE"));
        return;
    }
    // This label names the default deck, not the one being viewed: refreshView leaves it alone,
    // and it changes only here after onInitialize has set it.
    _setText("curCardGroup", DeckScreenRules::deckName(deckId));
    if (auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck")) {
        // Works on a copy, so the data module learns of the change only through setDecks.
        auto decks = data->decks();
        int marked = -1;
        for (size_t i = 0; i < decks.size(); ++i)
            if (decks[i].isDefault) {
                marked = static_cast<int>(i);
                break;
            }
        // Moves the default flag. With deck 0 flagged and position 2 requested, deck 0 loses it
        // and deck 2 gains it. Nothing is written if the flag is already there, or if the position
        // has no stored deck, such as -1 for no marked entry.
        if (marked != position && position >= 0 && position < static_cast<int>(decks.size())) {
            if (marked >= 0) decks[static_cast<size_t>(marked)].isDefault = false;
            decks[static_cast<size_t>(position)].isDefault = true;
            data->setDecks(&decks);
        }
    }
    MessageBox::popWithData(lang("CARDGROUD_SET_SUCCESS"));
}

void CardGroupMainView::onWeibo() { share("weibo"); }

void CardGroupMainView::onWeChat() { share("wechat"); }

void CardGroupMainView::share(const std::string& platformName) {
    // The share screen opens from the snapshot callback because it needs the finished picture.
    // _shot keeps the bitmap in this view, as the module receives it by reference.
    CImageUtils::GetSnapShotBitmapData(*this, _guard.wrap([this, platformName](const CImageUtils::BitmapDataPtr& shot) {
        _shot = shot;
        CEngine::enterModule(
            "CModuleShareWeibo",
            {{"style", 2},
             {"defaultTxt", lang("WEIBO_SHARE_CARDGROUP2", {{"productName", CApplicationConfig::o().productName()}})},
             {"platform", platformName},
             {"image", ParamRef::ref(_shot)}});
    }));
}

// --- coming back, dimming ---

void CardGroupMainView::_onBackOnStage() {
    // Decks or cards may have changed in another module, such as the editor, so the stored data is
    // read again instead of redrawing the held copies.
    const auto decks = storedDecks();
    const auto cards = storedCards();
    refreshView(&decks, &cards);
}

// Dimming is a name in _dimmed plus a dark filter on the part, and both change together. It does
// not stop clicks by itself; a handler that must refuse while dimmed asks dimmed(), as
// onSetDefault does. Clearing a name that is not dimmed does no harm.
void CardGroupMainView::_dim(const std::vector<std::string>& names, bool on) {
    for (const auto& n : names) {
        if (on) _dimmed.insert(n);
        else _dimmed.erase(n);
        if (auto b = part(n)) b->setFilters(on ? CImageUtils::GetBrigtnessFilter(-100) : CImageUtils::Filters{});
    }
}

void CardGroupMainView::_showClose(bool on) {
    if (auto b = part(kClose)) b->setVisible(on);
}

// --- tutorial steps ---

void CardGroupMainView::_startGuide() {
    auto& guide = GuideService::inst();
    auto& flags = ButtonService::inst();
    // At most one tutorial starts per visit, and deck editing goes before the upgrade.
    if (flags.cardEditUnlocked() && !guide.isGuide(GUIDE_DECK_EDIT, 1)) _startEditGuide();
    else if (flags.cardUpUnlocked() && !guide.isGuide(GUIDE_UPGRADE, 1)) _startCardGuide();
    // Independent of the choice above: the listener is added as long as either of the first two
    // deck-edit steps is open, so step 1 set and step 2 not set still listens.
    if (!(guide.isGuide(GUIDE_DECK_EDIT, 1) && guide.isGuide(GUIDE_DECK_EDIT, 2))) {
        _onFightGuideEndL = platform::listener(_guard.wrap([this] { _onFightGuideEnd(); }));
        CEventBus::sharedBus().addEventListener(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END, _onFightGuideEndL);
    }
}

void CardGroupMainView::_showGuideClip(const std::string& name, int frame, display::DisplayObject& target) {
    // One hint is held at a time. The old one is removed first so that its mouse settings are
    // restored before the pointer is replaced.
    _removeGuideClip();
    _guideClip = GuideManager::inst().getGuideAsset(name);
    if (!_guideClip) return;
    // Just below the part of the screen that holds the target: the hint's full-screen area, even without taps
    // of its own, would hand the press to the screen instead of the target.
    display::DisplayObject* below = &target;
    while (below->parent() && below->parent() != _clip.get() && below->parent() != this) below = below->parent();
    // The hint takes the index of the branch holding the target and pushes that branch up. If the
    // branch is at index 4, the hint goes to 4 and the branch to 5, so it is drawn above the hint.
    if (auto* holder = below->parent()) holder->addChildAt(_guideClip, holder->getChildIndex(below));
    else addChild(_guideClip);
    gotoFrame(_guideClip, frame);
    _guideClip->setMouseEnabled(false);
    if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(_guideClip.get())) c->setMouseChildren(false);
}

void CardGroupMainView::_removeGuideClip() {
    if (!_guideClip) return;
    detach(_guideClip);
    // The clip is kept by the guide manager for the next screen: it takes taps again there.
    _guideClip->setMouseEnabled(true);
    if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(_guideClip.get())) c->setMouseChildren(true);
    _guideClip.reset();
}

void CardGroupMainView::_startEditGuide() {
    auto target = part(kEdit);
    if (!target) return;
    // Set before the lock, because _endGuide ignores a callback whose step is not the current one.
    _guide = Guide::Edit;
    GuideManager::inst().autoLock(*target, 0, "", 0, 0, 0, 0, _guard.wrap([this] { _endGuide(Guide::Edit); }));
    _showGuideClip("carddeckedit", 1, *target);
    _showClose(false);
    _dim({kSetDefault, kSwitch, kLibrary}, true);
}

void CardGroupMainView::_startCardGuide() {
    auto* cell = _list ? _list->cellAt(0) : nullptr;
    auto target = cell ? cell->GetCardDisplayObject() : nullptr;
    // Returns before _guide is set or anything is locked, so there is nothing to undo later.
    if (!target || !target->visible()) {
        logError("the card tutorial has no card in the first cell; it waits for the next visit");
        return;
    }
    _guide = Guide::Card;
    GuideManager::inst().autoLock(*target, 0, "", 0, 0, 0, 0, _guard.wrap([this] { _endGuide(Guide::Card); }));
    RewardBoxCard::popWithData(lang("GUIDE_CARD_OBTAINED"), GUIDE_CARD_ID);
    _showGuideClip("cardupgrade", 1, *target);
    _showClose(false);
    _dim({kSetDefault, kSwitch, kEdit}, true);
}

void CardGroupMainView::_onFightGuideEnd() {
    // Runs once: the listener is removed and cleared, which also tells onDispose that there is
    // nothing left to remove.
    CEventBus::sharedBus().removeEventListener(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END, _onFightGuideEndL);
    _onFightGuideEndL = nullptr;
    // Releases the lock of an earlier step before the set-default button gets its own.
    GuideManager::inst().unlock();
    _showClose(false);
    _guide = Guide::SetDefault;
    _dim({kEdit, kSwitch, kLibrary}, true);
    auto target = part(kSetDefault);
    if (!target) return;
    _showGuideClip("carddeckedit", 6, *target);
    GuideManager::inst().autoLock(*target, 0, "", 0, 0, 0, 0, _guard.wrap([this] { _endGuide(Guide::SetDefault); }));
}

void CardGroupMainView::_endGuide(Guide step) {
    // Drops callbacks of a step that is no longer current. Clearing _guide before the work below
    // makes a second call for the same step return here, so the guide is not advanced twice.
    if (_guide != step) return;
    _guide = Guide::None;
    switch (step) {
        case Guide::Edit:
            UmengameManager::Event("EVENT_C1_EDITCARDDECK1");
            GuideService::inst().nextGuide(GUIDE_DECK_EDIT);
            _removeGuideClip();
            GuideManager::inst().unlock();
            _showClose(true);
            // Each case lifts the dimming from the same buttons its start method dimmed; a button
            // added to one list must be added to the other.
            _dim({kSetDefault, kSwitch, kLibrary}, false);
            break;
        case Guide::Card:
            UmengameManager::Event("EVENT_C1_CARDTUTORIAL1");
            GuideService::inst().nextGuide(GUIDE_UPGRADE);
            _removeGuideClip();
            GuideManager::inst().unlock();
            _showClose(true);
            _dim({kSetDefault, kSwitch, kEdit}, false);
            break;
        case Guide::SetDefault:
            GuideManager::inst().unlock();
            _removeGuideClip();
            _dim({kEdit, kSwitch, kLibrary}, false);
            _showClose(true);
            // Leads to _onClosePanel, which puts up the closing hint, so the lock and the pointing
            // hint are taken away first.
            CEventBus::sharedBus().dispatchEventWith(CLOSE_PANEL);
            UmengameManager::Event("EVENT_C1_EDITCARDDECK5");
            break;
        case Guide::None: break;
    }
}

void CardGroupMainView::_onClosePanel() {
    auto hint = GuideManager::inst().getGuideAsset("guide5");
    if (!hint) return;
    // If a hint is already up, its old tap listener goes before _onHintTap is replaced; afterwards
    // it could no longer be removed, and one tap would run both.
    if (_closeHint && _onHintTap)
        if (auto area = display::findDescendant(_closeHint, "hitAreaMC"))
            area->removeEventListener(display::MouseEvent::CLICK, _onHintTap);
    _closeHint = hint;
    addChild(_closeHint);
    gotoFrame(_closeHint, 23);
    auto area = display::findDescendant(_closeHint, "hitAreaMC");
    if (!area) {
        logError("the closing hint has no hitAreaMC");
        return;
    }
    _onHintTap = platform::listener(_guard.wrap([this] {
        if (auto a = display::findDescendant(_closeHint, "hitAreaMC"))
            a->removeEventListener(display::MouseEvent::CLICK, _onHintTap);
        // The hint is detached and forgotten before close(), because leaving the module disposes
        // this view and no member may be used after that.
        detach(_closeHint);
        _closeHint.reset();
        close();
    }));
    area->addEventListener(display::MouseEvent::CLICK, _onHintTap);
}

void CardGroupMainView::onDispose() {
    // The guard around the callbacks is reset first, before the state those callbacks use is taken
    // down.
    _guard.reset();
    removeEventListener(display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    CEventBus::sharedBus().removeEventListener(CLOSE_PANEL, _onClosePanelL);
    if (_onFightGuideEndL)
        CEventBus::sharedBus().removeEventListener(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END, _onFightGuideEndL);
    // The targets are plain pointers that own nothing, so the listeners must come off while _clip
    // still holds the art.
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    if (_closeHint) {
        if (auto a = display::findDescendant(_closeHint, "hitAreaMC"))
            a->removeEventListener(display::MouseEvent::CLICK, _onHintTap);
        detach(_closeHint);
        _closeHint.reset();
    }
    // Unlocks only if a step of this screen is running, so a lock that some other screen holds is
    // left alone.
    if (_guide != Guide::None) GuideManager::inst().unlock();
    _guide = Guide::None;
    // Also restores the mouse settings of the hint, which the guide manager hands out again.
    _removeGuideClip();
    CEngine::destroyModule(MODULE_NAME);
}

}  // namespace zentrove

/*
 * Drives the deck overview against the fixture's scripted server and checks what it shows, what it
 * sends and which screens it opens. A test first fills the fixture's fields, such as owned cards,
 * decks, guide steps, VIP and level, then calls open(), which puts them in place, and only then
 * taps or reads. Tests that walk a table of cases close the overview at the end of each row, so
 * that the next row begins without a view. Results are read from the view, from the recorded
 * set-default requests, from the stored decks and from the recorders that replace the other
 * screens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "game/cardGroup/CardGroupTestSupport.h"
#include "game/data/userCards/CDataCards.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "game/ui/cardGroup/DeckSlotFace.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/story/StoryEvent.h"
#include "platform/display/HtmlText.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TimelineClip.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using R = DeckScreenRules;
using V = CardGroupMainView;

// The colour of the label's first character run.
uint32_t firstColour(const platform::display::TextField& label) {
    // The run's format is laid over the label's default one, so the colour may come from either.
    // 0xDEAD comes back when there is no run or no colour at all, which lets a comparison fail
    // with a recognisable value instead of reading an empty list.
    const auto runs = platform::display::parseHtmlText(label.htmlText());
    if (runs.empty()) return 0xDEAD;
    return runs.front().format.over(label.defaultTextFormat()).color.value_or(0xDEAD);
}

// Adds nothing to the fixture; the separate name puts the behaviour tests in their own suite,
// apart from the picture comparison at the end.
class CardGroupScreen : public test::CardGroupFixture {};

// One deck and the grid expected for it. The slots are cards and empties together, the larger of
// the deck size and the minimum: one card gives 2 slots before the eight-card unlock and 8 after
// it, ten cards give 10.
struct SizeCase {
    const char* name;
    bool eightUnlocked, editUnlocked;
    int cardsInDeck;
    size_t slots;
    uint32_t countColour;
};

TEST_F(CardGroupScreen, TheDeckIsPaddedToTheMinimumAndAShortCountIsRed) {
    // The red count needs both a deck below the minimum and deck editing unlocked: one card of two
    // is red in the first row but white in the third, where the player could not add a card
    // anyway.
    const SizeCase cases[] = {
        {"one card before the eight-card unlock", false, true, 1, 2, R::RED},
        {"one card after the unlock", true, true, 1, 8, R::RED},
        {"one card, deck editing locked", false, false, 1, 2, R::WHITE},
        {"a full deck of eight", true, true, 8, 8, R::WHITE},
        {"ten cards: no empty slot", true, true, 10, 10, R::WHITE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is replaced for each row, so an unlock added by one row does not leak into
        // the next. The three steps kept here are at their passed values, which keeps the guides
        // from locking the screen.
        steps = {{"gcard_deck_edit", 3}, {"gcard_upgrade", 1}, {"guide6", 1}};
        if (c.editUnlocked) steps["guide_card_edit_unlock"] = 1;
        if (c.eightUnlocked) steps["guide_eight_unlocked"] = 1;
        ownCards(12);
        json ids = json::array();
        for (int i = 1; i <= c.cardsInDeck; ++i) ids.push_back(i);
        // Deck 2 is empty and not the default, so the grid and the counts below must come from
        // deck 1.
        decks = json::array({deck(1, true, ids), deck(2, false, json::array())});
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(view()->minDeckSize(), c.eightUnlocked ? 8 : 2);
        const auto items = gridItems();
        ASSERT_EQ(items.size(), c.slots);
        EXPECT_EQ(items.front(), "card 1");
        // Cards come first and the padding follows them. With one card in eight slots the last
        // item is an empty one; with ten cards in ten slots it is card 10.
        EXPECT_EQ(items.back(), c.slots > size_t(c.cardsInDeck) ? "empty" : "card " + std::to_string(c.cardsInDeck));
        EXPECT_EQ(view()->emptySlotCount(), int(c.slots) - c.cardsInDeck);
        EXPECT_EQ(text("curCardNum"), std::to_string(c.cardsInDeck));
        EXPECT_EQ(uint32_t(label("curCardNum")->textColor()), c.countColour);
        // The total counts the owned cards, so it stays 12 whatever the deck holds.
        EXPECT_EQ(text("totalCards"), "12");
        EXPECT_EQ(ui().visible("CardGroupMainView/**/edit_btn"), c.editUnlocked);
        // Two rows are in view: the first eight cells are drawn, an empty slot as the empty clip.
        auto* first = view()->list()->cellAt(0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->GetCardDisplayObject()->visible());
        // The last slot is looked at only when there is padding. Padded grids have at most 8 slots
        // here, so that cell lies within the two rows in view.
        if (c.slots > size_t(c.cardsInDeck)) {
            auto* last = view()->list()->cellAt(int(c.slots) - 1);
            ASSERT_NE(last, nullptr);
            EXPECT_FALSE(last->GetCardDisplayObject()->visible());
            EXPECT_TRUE(last->slot()->emptyClip()->visible());
        }
        if (c.slots > 8) {
            // The third row starts below the two rows of the 430 px window: it is reached by scrolling.
            auto* ninth = view()->list()->cellAt(8);
            ASSERT_NE(ninth, nullptr);
            EXPECT_GE(ninth->y(), 2 * CardGroupList::CELL_HEIGHT);
        }
        // open() waits only until some view is on the stage, so a view left over from this row
        // could end the next row's wait too early.
        tap("close_btn");
        ASSERT_EQ(view(), nullptr);
    }
}

// The text is compared as a whole, but the colour is that of its first run, the cost itself; the
// limit behind the slash is not checked for colour.
struct CostCase {
    const char* name;
    int vip, cards, cardLevel;
    std::string text;
    uint32_t costColour;
};

TEST_F(CardGroupScreen, TheCostLabelTakesTheVipReductionAndTheLevelsLimit) {
    // A card costs its level here: two cards of level 5 make 10, three make 15, and VIP 3 lowers
    // 15 to 14. With no cards the reduction would give -1, and the label stops at 0. Yellow marks
    // a reduced cost, even when nothing was left to reduce.
    const CostCase cases[] = {
        // Level 2: a limit of 14. Three cards of level 5 sum to 15.
        {"VIP 3 takes one off and tags it", 3, 3, 5, "14 (VIP3) / 14", R::YELLOW},
        {"VIP 0 shows the sum, over the limit in red", 0, 3, 5, "15 / 14", R::RED},
        {"within the limit", 0, 2, 5, "10 / 14", R::WHITE},
        {"below the reduction shows 0", 3, 0, 1, "0 (VIP3) / 14", R::YELLOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vip = c.vip;
        // Four cards are owned in each row, more than any of these decks uses, so every order id
        // in a deck finds its card.
        ownCards(4, c.cardLevel);
        json ids = json::array();
        for (int i = 1; i <= c.cards; ++i) ids.push_back(i);
        decks = json::array({deck(1, true, ids)});
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(text("totalStars"), c.text);
        EXPECT_EQ(firstColour(*label("totalStars")), c.costColour);
        tap("close_btn");
        ASSERT_EQ(view(), nullptr);
    }
}

TEST_F(CardGroupScreen, TheHeaderShowsThePlayerAndTheDefaultDeck) {
    vip = 3;
    level = 7;
    ownCards(3);
    // The default is deliberately the second deck, so a screen that simply took the first one
    // would fail the checks below.
    decks = json::array({deck(1, false, json::array({1})), deck(2, true, json::array({2, 3}))});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("playerNickName"), "卡牌大师");
    EXPECT_EQ(text("hero_level"), "7");
    EXPECT_EQ(text("curCardGroup"), R::deckName(2));
    // The switch list must stand on the same deck as the header, since it is where the next pick
    // starts from.
    EXPECT_EQ(R::currentDeckId(*view()->deckSwitchList()), 2);
    EXPECT_EQ(gridItems(),
              (std::vector<std::string>{"card 2", "card 3", "empty", "empty", "empty", "empty", "empty", "empty"}));
    auto* badge = dynamic_cast<platform::display::TimelineClip*>(part("vipMC"));
    ASSERT_NE(badge, nullptr);
    // The badge's frame is one past the VIP level, so VIP 3 stands on frame 4. The deck index
    // further down uses the deck id itself: deck 2 is frame 2.
    EXPECT_EQ(badge->currentFrame(), 4);
    auto* index = dynamic_cast<platform::display::TimelineClip*>(part("cardIndexMC"));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->currentFrame(), 2);
}

TEST_F(CardGroupScreen, MakingDeckThreeDefaultMovesTheMarkInTheStoredDecks) {
    ownCards(4);
    decks = json::array(
        {deck(1, true, json::array({1})), deck(2, false, json::array({2})), deck(3, false, json::array({3, 4}))});
    ASSERT_NO_FATAL_FAILURE(open());
    // Picking changes only the deck on view. The header keeps naming the default deck until the
    // set-default request has succeeded.
    ASSERT_NO_FATAL_FAILURE(pickDeck(3));
    EXPECT_EQ(gridItems().front(), "card 3");
    EXPECT_EQ(text("curCardGroup"), R::deckName(1)) << "the switch alone changes no default";
    tap("set_default_btn");
    ASSERT_EQ(setDefaultSent.size(), 1u);
    EXPECT_EQ(setDefaultSent[0], (json{{"defaultDeckid", 3}}));
    // The reply holds nothing but a status, and the scripted deck list still names deck 1 as
    // default. The moved mark therefore comes from the overview updating the stored decks itself,
    // which also has to clear the old mark so that one default remains.
    EXPECT_EQ(defaultFlags(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(text("curCardGroup"), R::deckName(3));
    EXPECT_EQ(message(), lang("CARDGROUD_SET_SUCCESS"));
}

// A reply to the set-default request that must not count as success, and whether the player is
// told.
struct ReplyCase {
    const char* name;
    json reply;
    bool failureShown;
};

TEST_F(CardGroupScreen, ASetDefaultThatFailsChangesNoFlag) {
    // Two kinds of failure are kept apart: a reply with an errcode leaves this screen silent,
    // while a reply without one but also without the expected status brings up the failure
    // message.
    const ReplyCase cases[] = {
        {"errcode: nothing shown", {{"errcode", 500}, {"errmsg", "boom"}}, false},
        {"a network code: nothing shown", {{"errcode", 201}}, false},
        {"no success status", {{"status", "nope"}}, true},
        {"a reply without status", json::object(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ownCards(2);
        decks = json::array({deck(1, true, json::array({1})), deck(2, false, json::array({2}))});
        setDefaultReply = c.reply;
        // The list of sent requests grows over the whole test, so it is emptied for each row;
        // otherwise the count of one below would hold only in the first.
        setDefaultSent.clear();
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(pickDeck(2));
        tap("set_default_btn");
        EXPECT_EQ(setDefaultSent.size(), 1u);
        // An empty string stands for no message box on the screen.
        EXPECT_EQ(message(), c.failureShown ? lang("CARDGROUD_SET_FAILURE") : "");
        EXPECT_EQ(defaultFlags(), (std::vector<bool>{true, false}));
        EXPECT_EQ(text("curCardGroup"), R::deckName(1));
        // The box has to go before the close button is tapped. In the rows without a message this
        // does nothing.
        dismiss();
        tap("close_btn");
        ASSERT_EQ(view(), nullptr);
    }
}

TEST_F(CardGroupScreen, APositionWithoutADeckShowsAnEmptyDeckThatCannotBeDefault) {
    ownCards(2);
    decks = json::array({deck(1, true, json::array({1, 2}))});
    ASSERT_NO_FATAL_FAILURE(open());
    // Only one deck is stored, yet the switch still offers an entry for position 4.
    ASSERT_NO_FATAL_FAILURE(pickDeck(4));
    EXPECT_EQ(view()->shownDeck().deckId, 4);
    // The uid tells a made-up deck from a stored one: those of the fixture carry 101, the one
    // shown for an unused position has 0 and just its position as deck id.
    EXPECT_EQ(view()->shownDeck().uid, 0);
    EXPECT_EQ(gridItems(), std::vector<std::string>(8, "empty"));
    EXPECT_EQ(text("curCardNum"), "0");
    EXPECT_EQ(text("totalStars"), "0 / 14");
    auto* index = dynamic_cast<platform::display::TimelineClip*>(part("cardIndexMC"));
    EXPECT_EQ(index->currentFrame(), 4);
    tap("set_default_btn");
    // The refusal is decided on the client before anything is sent, and its text is a constant of
    // the view rather than a language key.
    EXPECT_EQ(message(), V::EMPTY_DECK_REFUSED);
    EXPECT_TRUE(setDefaultSent.empty()) << "no request for an empty deck";
    dismiss();
    // Tapping an empty slot opens nothing.
    auto* cell = view()->list()->cellAt(0);
    // Empty slots are real cells, so the tap itself must succeed; what must not happen is that the
    // details open.
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ui().tap(*cell)) << ui().lastFailure();
    settle();
    EXPECT_EQ(recorders["CModuleCardShow"]->entered(), 0);
}

TEST_F(CardGroupScreen, TappingACardOpensItsDetails) {
    // Order ids, card ids and grid positions all differ, so the check of 7 and 2021 shows that the
    // tapped card was handed over and not an index or a neighbour.
    cardsReply = {{"allcards", json::array({card(7, 2021, 3), card(8, 2001)})}};
    decks = json::array({deck(1, true, json::array({7, 8}))});
    ASSERT_NO_FATAL_FAILURE(open());
    auto* cell = view()->list()->cellAt(0);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ui().tap(*cell)) << ui().lastFailure();
    settle();
    auto& show = *recorders["CModuleCardShow"];
    ASSERT_EQ(show.entered(), 1);
    // The parameters are kept as the overview passed them, with the card as JSON; it is read back
    // through Card to compare single values.
    const json& p = show.lastEnter();
    EXPECT_EQ(p["showUpgrade"], true);
    EXPECT_EQ(p["showGuide"], true);
    EXPECT_EQ(Card::fromJson(p["card"]).intValue("cardorderid"), 7);
    EXPECT_EQ(Card::fromJson(p["card"]).intValue("cardid"), 2021);
}

TEST_F(CardGroupScreen, TheButtonsOpenTheirScreens) {
    ownCards(2);
    // Deck 2 is the default and so the deck shown; the editor must be handed its id and not that
    // of the first deck.
    decks = json::array({deck(1, false, json::array({1})), deck(2, true, json::array({2}))});
    ASSERT_NO_FATAL_FAILURE(open());
    // The modules behind these buttons are recorders, so no other screen covers the overview and
    // the buttons can be tapped one after another.
    tap("edit_btn");
    EXPECT_EQ(recorders["CModuleCardEdit"]->lastEnter(), (json{{"deckId", 2}}));
    tap("my_cards_btn");
    EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 1);
    tap("vipMC");
    EXPECT_EQ(recorders["CModuleVip"]->entered(), 1);
    tap("head_photo");
    EXPECT_EQ(recorders["CModulePlayerInfo"]->entered(), 1);
    tap("WXBtn");
    auto& share = *recorders["CModuleShareWeibo"];
    ASSERT_EQ(share.entered(), 1);
    EXPECT_EQ(share.lastEnter()["style"], 2);
    EXPECT_EQ(share.lastEnter()["platform"], "wechat");
    // Guards the comparison that follows. Were the text missing and the lookup to give back the
    // key, both sides would be equal and that check would pass without proving anything.
    EXPECT_NE(lang("WEIBO_SHARE_CARDGROUP2"), "WEIBO_SHARE_CARDGROUP2");
    EXPECT_EQ(share.lastEnter()["defaultTxt"],
              lang("WEIBO_SHARE_CARDGROUP2", {{"productName", CApplicationConfig::o().productName()}}));
    auto shot = ParamRef::get<platform::display::BitmapData>(share.lastEnter()["image"]);
    // The picture travels in the JSON parameters as a reference and is resolved to a bitmap; null
    // means that no bitmap was handed over.
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 960);
    EXPECT_EQ(shot->height(), 640);
    tap("weiboBtn");
    // Both share buttons enter the same module, so the last parameters are now those of this
    // second tap and only the platform tells the two apart.
    EXPECT_EQ(share.lastEnter()["platform"], "weibo");
}

TEST_F(CardGroupScreen, AFailedCardListShowsNothingAndALaterEnterStartsOver) {
    cardsReply = {{"errcode", 202}};
    // prepare() is used without open(), because open() fails the test when no view appears, and
    // that is the expected outcome here.
    ASSERT_NO_FATAL_FAILURE(prepare());
    CEngine::enterModule(CModuleCardGroup::NAME);
    settle(600);
    EXPECT_EQ(view(), nullptr);
    // A loading flag left set would keep the overlay over the starter scene although the entry has
    // failed.
    EXPECT_FALSE(module()->loading()) << "the overlay is down";
    EXPECT_EQ(QELDirector::o().currentCpuScene(), starter);
    ownCards(1);
    decks = json::array({deck(1, true, json::array({1}))});
    // The deck data module was entered while the deck list was still empty. Leaving and entering
    // it makes it fetch the decks set just above.
    CEngine::exitDataModule("CDataDeck");
    CEngine::enterDataModule("CDataDeck");
    settle(100);
    // The overview's own module is entered a second time without being exited by the test, so the
    // failed first attempt must not have left it in a state that blocks this one.
    CEngine::enterModule(CModuleCardGroup::NAME);
    settle(600);
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->stage());
    EXPECT_EQ(gridItems().front(), "card 1");
}

TEST_F(CardGroupScreen, ComingBackFromAnotherScreenRedrawsFromTheStoredDecksAndCards) {
    ownCards(3);
    decks = json::array({deck(1, true, json::array({1}))});
    ASSERT_NO_FATAL_FAILURE(open());
    // A screen pushed over it: the deck is saved there with two cards, one card sold.
    auto over = std::make_shared<QCpuLayerScene>("editor");
    // The pushed scene takes the overview off the stage while its view stays alive; the changes
    // below are made in that state.
    QELDirector::o().pushScene(over);
    settle();
    EXPECT_EQ(view()->stage(), nullptr);
    auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck");
    std::vector<DeckData> saved{DeckData(deck(1, true, json::array({2, 3})))};
    stored->setDecks(&saved);
    auto* cards = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
    // This copies the list, so removing the first entry, card 1, reaches the data module only
    // through setCards.
    auto owned = *cards->cards();
    owned.erase(owned.begin());
    cards->setCards(owned, false);
    EXPECT_EQ(gridItems().front(), "card 1") << "no redraw while off the stage";
    // Popping the scene puts the overview back on the stage, and that return triggers the redraw.
    // Until then the grid keeps the old content, as checked just above.
    QELDirector::o().popScene();
    settle();
    ASSERT_TRUE(view()->stage());
    EXPECT_EQ(gridItems(),
              (std::vector<std::string>{"card 2", "card 3", "empty", "empty", "empty", "empty", "empty", "empty"}));
    EXPECT_EQ(text("curCardNum"), "2");
    EXPECT_EQ(text("totalCards"), "2");
}

TEST_F(CardGroupScreen, ClosingAfterTheEightCardUnlockAdvancesTheDeckGuideOnce) {
    // The fixture's other steps already include the eight-card unlock, so closing is all that is
    // needed to take the deck guide from 2 to 3.
    steps["gcard_deck_edit"] = 2;
    ownCards(1);
    decks = json::array({deck(1, true, json::array({1}))});
    int backToMap = 0;
    // The listener is kept in a variable because the same object is needed to remove it at the
    // end.
    auto onBack = platform::listener([&] { ++backToMap; });
    CEventBus::sharedBus().addEventListener(StoryEvent::BACK_TO_MAP, onBack);
    // Set by hand so that the check after closing shows the overview clearing it.
    ButtonService::inst().setThreeLoseUnlocked(true);
    ASSERT_NO_FATAL_FAILURE(open());
    tap("close_btn");
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(QELDirector::o().currentCpuScene(), starter);
    // True for 3 and false for 4 together mean that closing moved the guide by exactly one step.
    EXPECT_TRUE(GuideService::inst().isGuide("gcard_deck_edit", 3));
    EXPECT_FALSE(GuideService::inst().isGuide("gcard_deck_edit", 4));
    EXPECT_FALSE(ButtonService::inst().threeLoseUnlocked());
    EXPECT_EQ(backToMap, 0) << "guide6 is passed";
    // Once at step 3, closing again advances nothing; an unpassed guide6 refreshes the chapter map.
    steps = {{"gcard_deck_edit", 3}, {"guide_eight_unlocked", 1}};
    // open() loads the replaced steps first, so this second visit starts from them and not from
    // what the first visit reached.
    ASSERT_NO_FATAL_FAILURE(open());
    tap("close_btn");
    EXPECT_FALSE(GuideService::inst().isGuide("gcard_deck_edit", 4));
    EXPECT_EQ(backToMap, 1);
    // The bus is shared beyond this test and the listener refers to a local counter, so leaving it
    // registered would let a later event write to a variable that no longer exists.
    CEventBus::sharedBus().removeEventListener(StoryEvent::BACK_TO_MAP, onBack);
}

TEST_F(CardGroupScreen, TheEditStepLocksToTheEditButtonUntilItIsTapped) {
    // The deck guide has no entry yet, which together with the editing unlock makes its first step
    // due as soon as the overview shows.
    steps = {{"guide_card_edit_unlock", 1}, {"guide6", 1}};
    ownCards(2);
    decks = json::array({deck(1, true, json::array({1, 2}))});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->guide(), V::Guide::Edit);
    auto hint = GuideManager::inst().getGuideAsset("carddeckedit");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->parent(), view()->clip().get()) << "laid just below its target";
    EXPECT_EQ(dynamic_cast<platform::display::TimelineClip*>(hint.get())->currentFrame(), 1);
    // The way out is hidden during the step, so the player cannot leave before tapping the edit
    // button.
    EXPECT_FALSE(ui().visible("CardGroupMainView/**/close_btn"));
    // Dimming is done with a display filter; an empty filter list means that the button looks
    // normal.
    for (const char* b : {"set_default_btn", "card_switch_btn", "my_cards_btn"})
        EXPECT_FALSE(part(b)->filters().empty()) << b;
    EXPECT_TRUE(part("edit_btn")->filters().empty());
    // The lock keeps taps off the library; a dimmed set-default does nothing.
    EXPECT_FALSE(ui().tap("CardGroupMainView/**/my_cards_btn"));
    // The attempt above goes straight to the driver, since the fixture's tap() would report a
    // blocked tap as a test failure.
    settle();
    EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 0);
    tap("edit_btn");
    EXPECT_EQ(recorders["CModuleCardEdit"]->entered(), 1);
    EXPECT_EQ(view()->guide(), V::Guide::None);
    // The tap both opens the editor and records the step, so the hint does not return on the next
    // visit.
    EXPECT_TRUE(GuideService::inst().isGuide("gcard_deck_edit", 1));
    EXPECT_EQ(hint->parent(), nullptr);
    EXPECT_TRUE(ui().visible("CardGroupMainView/**/close_btn"));
    for (const char* b : {"set_default_btn", "card_switch_btn", "my_cards_btn"})
        EXPECT_TRUE(part(b)->filters().empty()) << b;
    tap("my_cards_btn");
    EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 1) << "the lock is gone";
}

TEST_F(CardGroupScreen, TheSetDefaultStepFollowsTheEditorsEndAndEndsWithTheClosingHint) {
    // Step 1 says the edit button was tapped earlier. The set-default step does not start on its
    // own from that; it waits for the editor to announce its end.
    steps = {{"guide_card_edit_unlock", 1}, {"gcard_deck_edit", 1}, {"guide6", 1}};
    ownCards(2);
    decks = json::array({deck(1, false, json::array({1})), deck(2, true, json::array({2}))});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->guide(), V::Guide::None);
    // Sent by hand, because the editor is only a recorder here and never announces anything.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END);
    settle();
    EXPECT_EQ(view()->guide(), V::Guide::SetDefault);
    EXPECT_TRUE(view()->dimmed("edit_btn"));
    EXPECT_FALSE(view()->dimmed("set_default_btn"));
    auto hint = GuideManager::inst().getGuideAsset("carddeckedit");
    // Both steps share one hint clip and differ by frame: 1 points at the edit button, 6 at
    // set-default.
    EXPECT_EQ(dynamic_cast<platform::display::TimelineClip*>(hint.get())->currentFrame(), 6);
    tap("set_default_btn");
    EXPECT_EQ(setDefaultSent.size(), 1u) << "the tap also sets the default";
    EXPECT_EQ(view()->guide(), V::Guide::None);
    EXPECT_FALSE(view()->dimmed("edit_btn"));
    auto closing = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_NE(closing, nullptr);
    // Unlike the earlier hints, which sit inside the view's clip, the closing hint is added to the
    // view itself.
    EXPECT_EQ(closing->parent(), view());
    EXPECT_EQ(dynamic_cast<platform::display::TimelineClip*>(closing.get())->currentFrame(), 23);
    // The successful set-default has put up a message box, which must be gone before the hint's
    // hit area can take the tap.
    dismiss();
    ASSERT_TRUE(ui().tapInside("CardGroupMainView/**/hitAreaMC")) << ui().lastFailure();
    settle();
    EXPECT_EQ(view(), nullptr) << "the hint closes the overview";
    EXPECT_EQ(closing->parent(), nullptr);
    // A second announcement of the editor's end finds nothing listening.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END);
    // Nothing is compared after this: the test passes if the event goes by without the closed view
    // being touched.
    settle();
}

TEST_F(CardGroupScreen, TheCardStepLocksToTheFirstCard) {
    // The deck guide is already finished, so the card step is the one that is due.
    steps = {{"gudie_card_up_unlock", 1}, {"gcard_deck_edit", 3}, {"guide6", 1}};
    ownCards(2);
    decks = json::array({deck(1, true, json::array({1, 2}))});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->guide(), V::Guide::Card);
    for (const char* b : {"set_default_btn", "card_switch_btn", "edit_btn"}) EXPECT_TRUE(view()->dimmed(b)) << b;
    auto hint = GuideManager::inst().getGuideAsset("cardupgrade");
    EXPECT_EQ(hint->parent(), view()->clip().get()) << "laid just below its target";
    // The card reward box comes first; a tap anywhere closes it once it is armed.
    advance(1000);
    ui().tapAt(40, 40);
    advance(700);
    auto* cell = view()->list()->cellAt(0);
    // The tap aims at the card picture inside the cell, the object the step is locked to.
    ASSERT_TRUE(ui().tap(*cell->GetCardDisplayObject())) << ui().lastFailure();
    settle();
    EXPECT_EQ(recorders["CModuleCardShow"]->entered(), 1);
    EXPECT_TRUE(GuideService::inst().isGuide("gcard_upgrade", 1));
    // Opening the details ends the step, and the hint must leave the display list with it.
    EXPECT_EQ(view()->guide(), V::Guide::None);
    EXPECT_EQ(hint->parent(), nullptr);
}

TEST_F(CardGroupScreen, RepliesThatComeAfterTheOverviewWentTouchNothing) {
    // Must be set before prepare(), which otherwise registers an immediate answer and leaves no
    // request waiting.
    holdSetDefault = true;
    ownCards(2);
    decks = json::array({deck(1, true, json::array({1, 2}))});
    ASSERT_NO_FATAL_FAILURE(prepare());
    // Left while loading: the art and the card list arrive to nothing.
    CEngine::enterModule(CModuleCardGroup::NAME);
    // Long enough for loading to begin but short of its end, so the exit below falls in the middle
    // of it.
    advance(60);
    CEngine::exitModule(CModuleCardGroup::NAME);
    // Gives the outstanding art and card list time to arrive; they must not bring the overview up
    // over the starter scene.
    settle(600);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(QELDirector::o().currentCpuScene(), starter);
    // Closed while the set-default request waits: its reply finds no view.
    ASSERT_NO_FATAL_FAILURE(open());
    tap("set_default_btn");
    EXPECT_EQ(scripted().waitingCount(), 1);
    CEngine::exitModule(CModuleCardGroup::NAME);
    // True confirms that the request was still waiting, so the answer really does arrive after the
    // view has gone.
    EXPECT_TRUE(scripted().reply(V::ROUTE_SET_DEFAULT, {{"status", "ok"}}));
    settle();
    // A success message here would mean that the late reply was still handled as if the overview
    // were open.
    EXPECT_EQ(message(), "");
    EXPECT_EQ(defaultFlags(), (std::vector<bool>{true}));
    EXPECT_EQ(view(), nullptr);
}

// Kept as a suite of its own, so the picture comparison can be run or left out by name.
class CardGroupScreenshot : public test::CardGroupFixture {};

TEST_F(CardGroupScreenshot, AFullDeckMatchesTheReference) {
    vip = 3;
    level = 5;
    const int ids[] = {2001, 2012, 2021, 2022, 2031, 2041, 2051, 2061};
    json all = json::array();
    std::vector<std::string> media = {"smallCardBorder_1.png", "smallCardBorder_3.png", "smallCardBorder_4.png",
                                      "smallCardBorder_5.png", "group_s1.png",          "watermark.png"};
    // card() gives the element as 1 + order id % 7, so order ids 1 to 8 give 2, 3, 4, 5, 6, 7, 1,
    // 2 and all seven pictures are needed.
    for (int i = 1; i <= 7; ++i) media.push_back("elemental_s" + std::to_string(i) + ".png");
    for (int i = 0; i < 8; ++i) {
        // Levels run 1, 2, 3, 1, 2, 3, 1, 2, so the picture covers several level numbers.
        all.push_back(card(i + 1, ids[i], 1 + i % 3));
        media.push_back(all.back()["thumbnail"].get<std::string>());
    }
    // Cards may share a thumbnail. unique() drops only neighbouring duplicates, hence the sort
    // before it.
    std::sort(media.begin(), media.end());
    media.erase(std::unique(media.begin(), media.end()), media.end());
    // The files have to be in place before open(), because the cards ask for their pictures while
    // the screen is being built.
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    cardsReply = {{"allcards", all}};
    decks = json::array({deck(1, true, json::array({1, 2, 3, 4, 5, 6, 7, 8}))});
    ASSERT_NO_FATAL_FAILURE(open());
    // A longer wait than the one in open(), so that pictures still loading are drawn before the
    // comparison.
    settle(1000);
    test::expectScreenLikeReference(ui(), "card_group.png");
}

}  // namespace
}  // namespace zentrove

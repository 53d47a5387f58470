// The deck editor: loading, the deck it edits, moving cards by tap, the long
// press, the save rules and the reply, the deck switch, the filter bar and
// the guided first edit.
#include <gtest/gtest.h>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "game/cardEdit/CardEditTestSupport.h"
#include "game/data/deck/CDataDeck.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/ui/card/SelectSortUtil.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardEdit/CardEditSelectUnit.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/TimelineClip.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using V = CardEditView;

// Fixture for the ordinary, unguided editor. Its helpers look the view up again on each call, so
// they follow a re-entered module. They dereference it unchecked, so call them only between a
// successful enter and the exit.
class CardEditScreen : public test::CardEditFixture {
protected:
    CardEditSelectList& selectList() { return *view()->selectList(); }
    CardEditDeckList& deckList() { return *view()->deckList(); }
    // The grid's own y, which is 0 at the top and goes negative as the deck scrolls down: one row
    // down is -210.
    double deckScroll() { return deckList().scrollBox()->getGrid().y(); }
    // Gives -1 when the part is not a timeline clip, so a comparison with a deck id fails the test
    // instead of crashing it.
    int deckFrame() {
        auto* tl = dynamic_cast<platform::display::TimelineClip*>(view()->part("cardIndexMC").get());
        return tl ? tl->currentFrame() : -1;
    }
};

// Six owned cards with 2 and 4 in the deck leave 6, 5, 3 and 1 to show as spare.
TEST_F(CardEditScreen, EnteringLoadsAndShowsTheDeckAndTheSpareCards) {
    cardsReply = {{"allcards", ownedRange(1, 6)}};
    decks = json::array({deck(1, {2, 4}, true)});
    // The macro is needed because a fatal failure inside enter returns from enter alone. Without
    // it the test would go on and dereference a view that never opened.
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    EXPECT_EQ(view()->editedDeck().deckId, 1);
    EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{2, 4}));
    EXPECT_EQ(deckShown(), withEmpties({2, 4}));
    // The spare cards by order id, highest first.
    EXPECT_EQ(selectShown(), (std::vector<int>{6, 5, 3, 1}));
    EXPECT_EQ(text("deck_card_nums_text"), "2");
    // The count is red below the eight cards a deck should have. Two cards are far short of it.
    EXPECT_EQ(view()->textField("deck_card_nums_text")->textColor(), DeckScreenRules::RED);
    // The left number is the sum of the cards' levels, here 1 + 1, and the right one is the limit
    // it may not pass.
    EXPECT_EQ(text("deck_card_level_text"), "2 / 70");
    EXPECT_EQ(deckFrame(), 1);
    // The deck cards are copies of the owned copies, not the spare ones.
    for (const auto& d : view()->deckCards())
        for (const auto& s : view()->selectCards()) EXPECT_NE(d, s);
    // Only the presence of both requests is checked, so the load may send them in either order.
    const auto sent = scripted().routesSent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), CModuleCardEdit::ROUTE_ALL_CARDS), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), CModuleCardEdit::ROUTE_ALL_DECKS), sent.end());
}

// Which deck an entry edits: by id, the default one, a position the stored list does not reach.
TEST_F(CardEditScreen, TheDeckIdPicksTheDeckToEdit) {
    // anyDefault defaults to true, so only the last row has to spell it out. It becomes the
    // default flag of deck 2, and with false no stored deck is the default.
    struct Case {
        const char* what;
        json params;
        int deckId;
        std::vector<int> cards;
        bool anyDefault = true;
    } cases[] = {
        {"deck 0 is the default deck", {{"deckId", 0}}, 2, {3}},
        {"no parameters is the default deck", nullptr, 2, {3}},
        {"deck 3 by its id", {{"deckId", 3}}, 3, {5, 6}},
        {"deck 4 beyond the stored list is empty", {{"deckId", 4}}, 4, {}},
        {"an id of no deck edits deck 1", {{"deckId", 7}}, 1, {1}},
        {"deck 0 without a default deck edits deck 1", {{"deckId", 0}}, 1, {1}, false},
    };
    // Each round enters and leaves the module, so a deck chosen in one case cannot carry over to
    // the next. Three decks are stored: id 4 is still a usable deck number and opens empty, while
    // id 7 falls back to deck 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cardsReply = {{"allcards", ownedRange(1, 6)}};
        decks = json::array({deck(1, {1}), deck(2, {3}, c.anyDefault), deck(3, {5, 6})});
        ASSERT_NO_FATAL_FAILURE(enter(c.params));
        EXPECT_EQ(view()->editedDeck().deckId, c.deckId);
        EXPECT_EQ(idsOf(view()->deckCards()), c.cards);
        EXPECT_EQ(deckShown(), withEmpties(c.cards));
        EXPECT_EQ(DeckScreenRules::currentDeckId(*view()->deckSwitchList()), c.deckId);
        // The index clip has one frame per deck, so its frame number equals the deck id.
        EXPECT_EQ(deckFrame(), c.deckId);
        // Whatever the edited deck does not hold is spare: deck 3 holds two of the six, which
        // leaves four. Cards sitting in the other decks still count as spare.
        EXPECT_EQ(view()->selectCards().size(), 6 - c.cards.size());
        CEngine::exitModule(CModuleCardEdit::NAME);
        settle();
        EXPECT_FALSE(view());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
    }
}

// Only the edited deck takes cards out of the spare list. Cards 1 to 3 belong to decks 1 and 2,
// yet all ten are on offer while deck 3 is edited.
TEST_F(CardEditScreen, DeckThreeOfTwoStoredDecksIsSavedUnderItsId) {
    cardsReply = {{"allcards", ownedRange(1, 10)}};
    decks = json::array({deck(1, {1, 2}, true), deck(2, {3})});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 3}}));
    EXPECT_EQ(deckShown(), withEmpties({}));
    // Ids 10 down to 3 make exactly eight cards, the least that saves without the size question.
    // The deck keeps the order of the taps, which is why the content below runs downwards.
    for (int id = 10; id >= 3; --id) ASSERT_TRUE(tapCard(selectList(), id));
    ASSERT_TRUE(tapPart("save_btn"));
    const auto saves = sentOf(V::ROUTE_SET_DECK);
    // Fatal on purpose: indexing saves[0] is only valid once a request is known to be there.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["deckid"], 3);
    EXPECT_EQ(saves[0]["deckcontent"], json({10, 9, 8, 7, 6, 5, 4, 3}));
}

TEST_F(CardEditScreen, AddingFillsTheFirstEmptySlotAndANinthCardScrollsToTheEnd) {
    cardsReply = {{"allcards", ownedRange(1, 10)}};
    decks = json::array({deck(1, {1, 2, 3, 4, 5, 6, 7}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    // A 0 in the shown ids stands for an empty slot. Seven cards are padded to the eight slots
    // that are always laid out.
    EXPECT_EQ(deckShown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0}));
    ASSERT_TRUE(tapCard(selectList(), 9));
    EXPECT_EQ(deckShown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(selectShown(), (std::vector<int>{10, 8}));
    // The spare cards keep the owned order.
    EXPECT_EQ(idsOf(*view()->spareCards()), (std::vector<int>{8, 10}));
    EXPECT_EQ(text("deck_card_nums_text"), "8");
    // Eight is the first count shown in white; seven, in the next test, is red again.
    EXPECT_EQ(view()->textField("deck_card_nums_text")->textColor(), DeckScreenRules::WHITE);
    // The offset is read only after this wait, so a scroll started by the tap has had time to
    // finish.
    settle(600);
    EXPECT_NEAR(deckScroll(), 0, 1) << "eight cards fit in two rows";

    ASSERT_TRUE(tapCard(selectList(), 10));
    EXPECT_EQ(deckShown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 10}));
    settle(600);
    // The third row's top as far as the grid goes: its end.
    const auto& grid = deckList().scrollBox()->getGrid();
    // Four cards stand in a row, so nine need three rows: 3 * 209 plus two gaps of 1 is 629.
    EXPECT_EQ(grid.totalHeight, 3 * 209 + 2 * 1);
    // Row three starts two steps of 210 down, at 420, which is further than the grid can scroll.
    // It stops where its lower edge meets that of the view, so the expected offset is the view
    // height minus 629.
    EXPECT_NEAR(deckScroll(), CardEditDeckList::VIEW_HEIGHT - grid.totalHeight, 1);
    EXPECT_EQ(text("deck_card_nums_text"), "9");
    EXPECT_EQ(text("deck_card_level_text"), "9 / 70");
    // Only cards added since the deck was opened are listed, in the order they were added; the
    // seven stored ones are not.
    EXPECT_EQ(idsOf(view()->addedThisVisit()), (std::vector<int>{9, 10}));
}

TEST_F(CardEditScreen, TakingOutLeavesAnEmptySlotAndScrollsToTheRowOfKMinusFour) {
    cardsReply = {{"allcards", ownedRange(1, 14)}};
    decks = json::array({deck(1, {1, 2, 3, 4, 5, 6, 7, 8}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    ASSERT_TRUE(tapCard(deckList(), 3));
    // The cards behind the gap move up, so the empty slot appears at the end and not where card 3
    // was.
    EXPECT_EQ(deckShown(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(text("deck_card_nums_text"), "7");
    EXPECT_EQ(view()->textField("deck_card_nums_text")->textColor(), DeckScreenRules::RED);
    settle(600);
    EXPECT_DOUBLE_EQ(deckScroll(), 0);
}

// k is a zero-based place in the deck. Taking out place 10 aims at item 10 - 4 = 6, which is in
// the second row, hence -210. Place 5 aims at item 1 in the first row, hence 0. Place 4 is an edge
// of its own and is pinned at -210.
TEST_F(CardEditScreen, TakingOutScrollsToTheRowOfTheItemFourBefore) {
    cardsReply = {{"allcards", ownedRange(1, 16)}};
    std::vector<int> all;
    for (int id = 1; id <= 16; ++id) all.push_back(id);
    decks = json::array({deck(1, all, true)});
    struct Case {
        int k;
        double scroll;
    } cases[] = {{10, -210}, {4, -210}, {5, 0}, {2, 0}};
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    // The deck is not reloaded between cases, so it shrinks from 16 to 12 cards over the four
    // rounds. Every k has to stay below the size left at its turn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        auto& box = *deckList().scrollBox();
        // Back to the top first, so that an offset left by the previous case cannot pass for the
        // result of this one.
        box.scrollToIndex(0, 0, 0);
        settle(100);
        // The id has to be read before the card goes, because afterwards place k holds its
        // successor.
        const int gone = static_cast<int>(view()->deckCards()[static_cast<size_t>(c.k)]->cardOrderId);
        // Called on the view directly, not through a tap, so a card in a row outside the visible
        // part can be taken out without scrolling to it.
        view()->takeOutCard(view()->deckCards()[static_cast<size_t>(c.k)]);
        settle(600);
        EXPECT_NEAR(deckScroll(), c.scroll, 1);
        // The latest card taken out leads the spare list, ahead of those taken out in earlier
        // rounds.
        EXPECT_EQ(selectShown().front(), gone);
    }
}

// Whatever the order and filters, a card taken out stands first; the next pick puts it in its place.
TEST_F(CardEditScreen, ACardTakenOutStandsFirstEvenUnderAFilterThatHidesIt) {
    json owned = json::array();
    // Ids 1 to 3 get rarity 1 and ids 4 to 6 rarity 3, so a filter on 3 hides card 2 once it is
    // spare.
    for (int id = 1; id <= 6; ++id) owned.push_back(card(id, cardIdOf(id), 1, id <= 3 ? 1 : 3));
    cardsReply = {{"allcards", owned}};
    decks = json::array({deck(1, {1, 2}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    view()->sorter()->selectRarityByValue(3);
    EXPECT_EQ(selectShown(), (std::vector<int>{6, 5, 4}));
    ASSERT_TRUE(tapCard(deckList(), 2));
    // Card 2 has rarity 1 and fails the filter, yet it is listed first. Otherwise a player who
    // tapped it out by mistake could not find it again.
    EXPECT_EQ(selectShown(), (std::vector<int>{2, 6, 5, 4}));
    // The list behind the screen has to agree with the shown cells, since a later tap is resolved
    // against a card and not just a picture.
    EXPECT_EQ(idsOf(view()->selectCards()), (std::vector<int>{2, 6, 5, 4}));
    // It can go straight back in.
    ASSERT_TRUE(tapCard(selectList(), 2));
    // Card 2 is appended behind card 1, which never left the deck.
    EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{1, 2}));
    EXPECT_EQ(selectShown(), (std::vector<int>{6, 5, 4}));
}

TEST_F(CardEditScreen, MovedCardsKeepTheirRecordsUnderAValueOrder) {
    cardsReply = {{"allcards", ownedRange(1, 5)}};
    decks = json::array({deck(1, {}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    // A value order shows copies the sorter alone holds, until a move hands it the spare cards again.
    view()->sorter()->sortByType(CSelectListItemTypeConsts::SSLIST_SORT_LEVEL_HL);
    settle();
    // The test takes whichever card comes first and names no id, so it does not depend on how
    // cards of equal level are ordered.
    const auto shown = selectShown();
    ASSERT_EQ(shown.size(), 5u);
    ASSERT_TRUE(tapCard(selectList(), shown[0]));
    ASSERT_EQ(selectShown().size(), 4u);
    // An id of 0 here would mean a cell whose card record is gone.
    for (int id : selectShown()) EXPECT_GT(id, 0) << "a shown item lost its record";
    ASSERT_TRUE(tapCard(deckList(), shown[0]));
    EXPECT_EQ(selectShown().front(), shown[0]);
    for (int id : selectShown()) EXPECT_GT(id, 0) << "a shown item lost its record";
    // Each shown card can still be moved.
    ASSERT_TRUE(tapCard(selectList(), selectShown()[1]));
    EXPECT_EQ(view()->deckCards().size(), 1u);
}

TEST_F(CardEditScreen, PressAndReleaseTellTapsLongPressesAndDragsApart) {
    // dx and dy are the pointer's travel after the press, and holdMs is the time that passes
    // before the release. moves expects the card in the deck; shows expects the card screen.
    struct Case {
        const char* what;
        double dx, dy;
        double holdMs;
        bool moves, shows;
    } cases[] = {
        {"a quick tap moves the card", 0, 0, 0, true, false},
        {"9 px away is still a tap", 9, 9, 0, true, false},
        {"10 px across is no tap", 10, 0, 0, false, false},
        {"10 px down is no tap", 0, 10, 0, false, false},
        {"held 600 ms shows the card and moves nothing", 0, 0, 650, false, true},
        {"held 600 ms 10 px away shows nothing", 10, 0, 650, false, false},
        {"released before 600 ms shows nothing", 0, 0, 500, true, false},
    };
    // Card 1 is in the deck and card 4 is pressed, so a move gives exactly 1, 4. The row at 9, 9
    // shows that each axis is compared on its own: its straight distance is about 12.7 px, past
    // the limit of 10, and it is still a tap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cardsReply = {{"allcards", ownedRange(1, 4)}};
        decks = json::array({deck(1, {1}, true)});
        ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
        // The recorder outlives the rounds; without clearing it, entered() would count the screens
        // of earlier cases too.
        cardShow->enters.clear();
        auto* cell = cellOf(selectList(), 4);
        ASSERT_TRUE(cell);
        // The point is worked out once, before the press, because the release also needs it and
        // the cell may be rebuilt by then.
        const auto at = test::UiDriver::screenCentre(*cell);
        ui().mouseDown(at.x, at.y);
        ui().frame();
        // The move gets a frame of its own, so the drag is seen before the hold time starts to
        // run. Otherwise the row that drags and holds could show the card first.
        if (c.dx != 0 || c.dy != 0) {
            ui().mouseMove(at.x + c.dx, at.y + c.dy);
            ui().frame();
        }
        advance(c.holdMs);
        ui().mouseUp(at.x + c.dx, at.y + c.dy);
        // 800 ms is longer than the long press itself. If the release at 500 ms left the timer
        // running, it would fire in this wait and the count below would catch it.
        settle(800);
        EXPECT_EQ(idsOf(view()->deckCards()) == (std::vector<int>{1, 4}), c.moves);
        ASSERT_EQ(cardShow->entered(), c.shows ? 1 : 0);
        if (c.shows) {
            EXPECT_EQ(cardShow->lastEnter()["card"]["cardorderid"], 4);
        }
        // Holds for taps, drags and completed presses alike: the timer must not outlast the
        // gesture.
        EXPECT_FALSE(view()->longPressRunning());
        CEngine::exitModule(CModuleCardEdit::NAME);
        settle();
    }
}

// The two steps bracket the 600 ms limit: nothing at 590, the card at 620, while the pointer is
// still down.
TEST_F(CardEditScreen, ALongPressOnADeckCardShowsItAndMovesNothing) {
    cardsReply = {{"allcards", ownedRange(1, 3)}};
    decks = json::array({deck(1, {1, 2}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    auto* cell = cellOf(deckList(), 2);
    ASSERT_TRUE(cell);
    const auto at = test::UiDriver::screenCentre(*cell);
    ui().mouseDown(at.x, at.y);
    advance(590);
    EXPECT_EQ(cardShow->entered(), 0);
    advance(30);
    ASSERT_EQ(cardShow->entered(), 1);
    EXPECT_EQ(cardShow->lastEnter()["card"]["cardorderid"], 2);
    // ownedRange deals its card ids from index 0, so order id 2 carries the id at index 1.
    EXPECT_EQ(cardShow->lastEnter()["card"]["cardid"], cardIdOf(1));
    ui().mouseUp(at.x, at.y);
    settle();
    EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{1, 2}));
    // The release after a long press counts neither as a tap, which would take the card out, nor
    // as a second request to show it.
    EXPECT_EQ(cardShow->entered(), 1);
}

// The first broken rule alone shows: cost, then one card per type; the size only asks.
TEST_F(CardEditScreen, SavingChecksCostThenTypeThenSize) {
    // All four decks hold only two cards, so each breaks the size rule as well. That the question
    // appears in the last row alone shows the size is looked at after the other rules pass.
    struct Case {
        const char* what;
        std::vector<json> cards;
        const char* message;  // or nullptr
        bool asks;
    } cases[] = {
        {"over the cost and two of a type: the cost",
         {card(1, 2021, 8), card(2, 2022, 7)},
         "CARD_EDIT_OVER_COST",
         false},
        {"15 over a limit of 14", {card(1, 2001, 8), card(2, 2012, 7)}, "CARD_EDIT_OVER_COST", false},
        {"two of a type", {card(1, 2021, 1), card(2, 2022, 2)}, "CARD_EDIT_NOT_ALLOW_SAME_TYPE", false},
        {"fewer than eight", {card(1, 2001, 1), card(2, 2012, 2)}, nullptr, true},
    };
    // The levels are the cost: 8 + 7 = 15 passes the limit of 14 in the first two rows. The third
    // row costs 1 + 2 = 3, so its shared type is the first rule it breaks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cardsReply = {{"allcards", json(c.cards)}};
        decks = json::array({deck(1, {1, 2}, true)});
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, guideSteps(), 2, 30));  // limit 14
        ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
        ASSERT_TRUE(tapPart("save_btn"));
        // message() and question() are empty when nothing is up, so the same comparison also
        // proves that the other kind of notice did not appear.
        EXPECT_EQ(message(), c.message ? lang(c.message) : "");
        EXPECT_EQ(question(), c.asks ? lang("CARD_EDIT_WARN1", {{"value1", 8}}) : "");
        EXPECT_TRUE(sentOf(V::ROUTE_SET_DECK).empty());
        // A message goes away on a tap in the corner, while the question needs its own button.
        // Either must be gone before the next round, or it would be read as that round's result.
        if (!message().empty()) {
            ui().tapAt(5, 5);
            settle();
        }
        if (!question().empty()) {
            ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
            settle();
            EXPECT_TRUE(sentOf(V::ROUTE_SET_DECK).empty()) << "cancel sends nothing";
        }
        EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{1, 2})) << "the edits stay";
        CEngine::exitModule(CModuleCardEdit::NAME);
        settle();
    }
}

// The size rule is only advice: even a deck of no cards goes out once the player confirms.
TEST_F(CardEditScreen, ConfirmingTheSizeWarningSendsAnEmptyDeck) {
    cardsReply = {{"allcards", ownedRange(1, 3)}};
    decks = json::array({deck(1, {1}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    ASSERT_TRUE(tapCard(deckList(), 1));
    EXPECT_EQ(deckShown(), withEmpties({}));
    ASSERT_TRUE(tapPart("save_btn"));
    EXPECT_EQ(question(), lang("CARD_EDIT_WARN1", {{"value1", 8}}));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    settle();
    const auto saves = sentOf(V::ROUTE_SET_DECK);
    ASSERT_EQ(saves.size(), 1u);
    // The whole body is compared, so an empty deck must be sent as an empty array and not left out
    // or sent as null.
    EXPECT_EQ(saves[0], json({{"deckid", 1}, {"deckcontent", json::array()}}));
}

// The save's reply: "ok" stores and closes; another status tells and stays; an error stays silently.
TEST_F(CardEditScreen, TheSaveReplyStoresAndClosesOrLeavesTheEditorAsItWas) {
    // closes tells whether the editor ends. message is a language key, and an empty one means that
    // nothing may be shown.
    struct Case {
        const char* what;
        json reply;
        bool closes;
        std::string message;
    } cases[] = {
        {"ok", {{"status", "ok"}, {"alldecks", json::array({deck(1, {3, 2, 1}, true)})}}, true, ""},
        {"ok without decks", {{"status", "ok"}, {"alldecks", json::array()}}, true, ""},
        {"another status", {{"status", "fail"}}, false, "CARDGROUD_SET_FAILURE"},
        {"ok as a number is no ok", {{"status", 1}}, false, "CARDGROUD_SET_FAILURE"},
        {"an error", {{"errcode", 500}, {"errmsg", "x"}}, false, ""},
    };
    // The first reply holds 3, 2, 1, unlike both the stored deck and the one sent. Finding it in
    // the store proves that the reply is stored, not the player's edit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cardsReply = {{"allcards", ownedRange(1, 10)}};
        decks = json::array({deck(1, {1, 2, 3, 4, 5, 6, 7, 8}, true)});
        saveReply = c.reply;
        ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
        // The ninth card makes the edit differ from the stored eight, so a failed save that wrote
        // it anyway would be noticed. With nine cards the size question stays away.
        ASSERT_TRUE(tapCard(selectList(), 9));
        ASSERT_TRUE(tapPart("save_btn"));
        const json stored = CEngine::getData("CDataDeck");
        if (c.closes) {
            EXPECT_FALSE(view());
            EXPECT_EQ(QELDirector::o().runningScene(), starter);
            const auto& sent = c.reply["alldecks"];
            if (!sent.empty()) {
                EXPECT_EQ(stored[0]["deckcontent"], json({3, 2, 1}));
            } else {
                EXPECT_EQ(stored[0]["deckcontent"], json({1, 2, 3, 4, 5, 6, 7, 8})) << "an empty list stores nothing";
            }
        } else {
            ASSERT_TRUE(view());
            EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
            EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
            EXPECT_EQ(stored[0]["deckcontent"], json({1, 2, 3, 4, 5, 6, 7, 8}));
            // Only the failing cases need this exit; a successful save has already closed the
            // editor.
            CEngine::exitModule(CModuleCardEdit::NAME);
        }
        EXPECT_EQ(message(), c.message.empty() ? "" : lang(c.message));
        if (!message().empty()) ui().tapAt(5, 5);
        settle();
    }
}

// Nine stored ids with 99 unknown leave eight real cards. That still meets the minimum, so the
// save goes straight out, and it is built from the cards found, not from the stored ids.
TEST_F(CardEditScreen, AnOrderIdOfNoOwnedCardIsNotShownAndLeftOutOfTheSave) {
    cardsReply = {{"allcards", ownedRange(1, 10)}};
    decks = json::array({deck(1, {1, 99, 2, 3, 4, 5, 6, 7, 8}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    EXPECT_EQ(deckShown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(tapPart("save_btn"));
    const auto saves = sentOf(V::ROUTE_SET_DECK);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["deckcontent"], json({1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(CardEditScreen, ADismissedDeckPickerKeepsEveryCardAddedAndTheSaveSendsThem) {
    cardsReply = {{"allcards", ownedRange(1, 12)}};
    decks = json::array({deck(1, {1, 2, 3, 4, 5, 6}, true), deck(2, {7})});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    ASSERT_TRUE(tapCard(selectList(), 12));
    ASSERT_TRUE(tapCard(selectList(), 11));
    ASSERT_TRUE(tapCard(selectList(), 10));
    // Snapshots from before the picker opens. The deck has grown from six to nine cards, so any
    // reload of the stored deck would show up as a difference.
    const auto deckBefore = deckShown();
    const auto selectBefore = selectShown();
    const auto countBefore = text("deck_card_nums_text");
    const auto costBefore = text("deck_card_level_text");
    EXPECT_EQ(deckBefore, (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 11, 10}));

    ASSERT_TRUE(tapPart("switch_cardgroup_btn"));
    ASSERT_TRUE(pickerShown());
    // While the picker is up the deck is as the player left it.
    EXPECT_EQ(deckShown(), deckBefore);
    ASSERT_TRUE(dismissPicker());
    EXPECT_FALSE(pickerShown());
    EXPECT_EQ(deckShown(), deckBefore);
    EXPECT_EQ(selectShown(), selectBefore);
    EXPECT_EQ(idsOf(view()->selectCards()), selectBefore);
    EXPECT_EQ(text("deck_card_nums_text"), countBefore);
    EXPECT_EQ(text("deck_card_level_text"), costBefore);
    EXPECT_EQ(DeckScreenRules::currentDeckId(*view()->deckSwitchList()), 1);
    // The spare cards stay in step: the next order shows no deck card.
    view()->sorter()->sortByType(CSelectListItemTypeConsts::SSLIST_SORT_ORDERID_HL);
    // Twelve owned minus the nine in the deck leaves 9, 8 and 7. A sorter still working on an
    // older spare list would bring 10, 11 or 12 back here.
    EXPECT_EQ(idsOf(view()->sorter()->workingList()), (std::vector<int>{9, 8, 7}));

    ASSERT_TRUE(tapPart("save_btn"));
    const auto saves = sentOf(V::ROUTE_SET_DECK);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["deckid"], 1);
    EXPECT_EQ(saves[0]["deckcontent"], json({1, 2, 3, 4, 5, 6, 12, 11, 10}));
}

TEST_F(CardEditScreen, SwitchingDecksDropsUnsavedAdditionsAndSwitchingBackShowsTheStoredDeck) {
    cardsReply = {{"allcards", ownedRange(1, 10)}};
    decks = json::array({deck(1, {1, 2}, true), deck(2, {3, 4, 5})});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    // One card added and one taken out, so the switch has both kinds of unsaved edit to drop.
    ASSERT_TRUE(tapCard(selectList(), 10));
    ASSERT_TRUE(tapCard(deckList(), 1));
    ASSERT_TRUE(tapPart("switch_cardgroup_btn"));
    ASSERT_TRUE(pick(lang("SSLIST_DECK_2")));
    EXPECT_EQ(view()->editedDeck().deckId, 2);
    EXPECT_EQ(deckFrame(), 2);
    EXPECT_EQ(deckShown(), withEmpties({3, 4, 5}));
    // Spare cards are worked out afresh against deck 2: the unsaved 10 is back, and so are 1 and
    // 2, which only deck 1 holds.
    EXPECT_EQ(selectShown(), (std::vector<int>{10, 9, 8, 7, 6, 2, 1}));
    EXPECT_EQ(text("deck_card_nums_text"), "3");
    EXPECT_TRUE(view()->addedThisVisit().empty());

    ASSERT_TRUE(tapPart("switch_cardgroup_btn"));
    ASSERT_TRUE(pick(lang("SSLIST_DECK_1")));
    EXPECT_EQ(deckShown(), withEmpties({1, 2}));
    // Deck 1 comes back as stored: 10 is spare again and 1, taken out earlier, is in the deck.
    EXPECT_EQ(selectShown(), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3}));
    // Deck 3 is not stored: an empty deck of that id.
    ASSERT_TRUE(tapPart("switch_cardgroup_btn"));
    ASSERT_TRUE(pick(lang("SSLIST_DECK_3")));
    EXPECT_EQ(view()->editedDeck().deckId, 3);
    EXPECT_EQ(deckShown(), withEmpties({}));
    EXPECT_EQ(selectShown().size(), 10u);
}

TEST_F(CardEditScreen, ALoadFailureShowsNothingAndTheNextEnterLoadsAfresh) {
    // Each route fails in turn while the other one answers, so a load that got only half its data
    // must not open the editor either.
    for (const char* route : {CModuleCardEdit::ROUTE_ALL_CARDS, CModuleCardEdit::ROUTE_ALL_DECKS}) {
        SCOPED_TRACE(route);
        cardsReply = {{"allcards", ownedRange(1, 3)}};
        scripted().onRequest(route, json{{"errcode", 500}});
        storeDecks();
        // The module is entered directly, since this attempt is expected to end without a view.
        CEngine::enterModule(CModuleCardEdit::NAME, {{"deckId", 1}});
        settle();
        EXPECT_FALSE(view());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_EQ(message(), "");
        // The next enter starts a fresh load, which now succeeds.
        scripted().onRequest(CModuleCardEdit::ROUTE_ALL_CARDS, [this](const json&) { return cardsReply; });
        // Both routes get good answers again whichever one failed, so the second round starts with
        // only its own route broken.
        scripted().onRequest(CModuleCardEdit::ROUTE_ALL_DECKS, json{{"alldecks", json::array()}});
        ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
        EXPECT_EQ(selectShown(), (std::vector<int>{3, 2, 1}));
        CEngine::exitModule(CModuleCardEdit::NAME);
        settle();
    }
}

TEST_F(CardEditScreen, NoCardsAndNoDecksGiveEmptyLists) {
    // An object without the allcards key, not an empty list under it. The editor has to treat the
    // two alike.
    cardsReply = json::object();
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 2}}));
    EXPECT_TRUE(selectShown().empty());
    EXPECT_EQ(deckShown(), withEmpties({}));
    EXPECT_EQ(view()->editedDeck().deckId, 2);
    EXPECT_EQ(text("deck_card_nums_text"), "0");
}

TEST_F(CardEditScreen, TheCloseButtonDropsTheEditsAndLateRepliesTouchNothing) {
    cardsReply = {{"allcards", ownedRange(1, 10)}};
    decks = json::array({deck(1, {1}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    ASSERT_TRUE(tapCard(selectList(), 10));
    ASSERT_TRUE(tapPart("close_btn"));
    EXPECT_FALSE(view());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    // Card 10 was added on screen only; the stored deck still holds just card 1.
    EXPECT_EQ(CEngine::getData("CDataDeck")[0]["deckcontent"], json({1}));
    EXPECT_TRUE(sentOf(V::ROUTE_SET_DECK).empty());

    // A save whose reply comes after the editor closed stores nothing.
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    EXPECT_EQ(deckShown(), withEmpties({1})) << "a new visit starts from the stored deck";
    // Seven taps on top of card 1 make eight, so the save below goes out without asking.
    for (int id : {10, 9, 8, 7, 6, 5, 4}) ASSERT_TRUE(tapCard(selectList(), id));
    saveReply = {{"status", "ok"}, {"alldecks", json::array({deck(1, {2}, true)})}};
    // Called directly and with no settle after it, so the reply is still on its way when the
    // module exits. The reply carries card 2, so a stored 1 afterwards proves it was ignored.
    view()->save();
    ASSERT_EQ(sentOf(V::ROUTE_SET_DECK).size(), 1u);
    CEngine::exitModule(CModuleCardEdit::NAME);
    settle();
    EXPECT_EQ(CEngine::getData("CDataDeck")[0]["deckcontent"], json({1}));
    EXPECT_EQ(QELDirector::o().runningScene(), starter);

    // Replies to a load left before they came push no screen.
    CEngine::enterModule(CModuleCardEdit::NAME, {{"deckId", 1}});
    // Leaving before any settle keeps the load's replies pending; they arrive in the settle that
    // follows, with the editor already gone.
    CEngine::exitModule(CModuleCardEdit::NAME);
    settle();
    EXPECT_FALSE(view());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

TEST_F(CardEditScreen, TheFilterBarTogglesAndHidesOnAnyOtherTap) {
    cardsReply = {{"allcards", ownedRange(1, 4)}};
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    // The bar is fetched once and kept, because the test follows the same object through being
    // shown and hidden.
    auto bar = view()->filterBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->visible());
    ASSERT_TRUE(tapPart("filter_btn"));
    EXPECT_TRUE(bar->visible());
    ASSERT_TRUE(tapPart("filter_btn"));
    EXPECT_FALSE(bar->visible()) << "a second tap hides it";
    ASSERT_TRUE(tapPart("filter_btn"));
    ASSERT_TRUE(bar->visible());
    // A point off both the bar and its button, so neither of them handles the tap as its own.
    ui().tapAt(480, 30);
    settle();
    EXPECT_FALSE(bar->visible()) << "a tap elsewhere hides it";

    // A filter button hides the bar and opens its list; a pick writes the caption and filters.
    ASSERT_TRUE(tapPart("filter_btn"));
    ASSERT_TRUE(ui().tap("CardEditFilterBar/**/filterRarityBtnText"));
    settle();
    EXPECT_FALSE(bar->visible());
    ASSERT_TRUE(pickerShown());
    ASSERT_TRUE(pick(lang("SSLIST_RARITY_3")));
    EXPECT_TRUE(selectShown().empty()) << "no card of rarity 3";
    EXPECT_EQ(ui().text("CardEditFilterBar/**/filterRarityBtnText"), lang("SSLIST_RARITY_3"));
    EXPECT_TRUE(view()->selectCards().empty());

    // The button's own edge, beside its caption, opens its list too.
    ASSERT_TRUE(tapPart("filter_btn"));
    auto* level = ui().find("CardEditFilterBar/**/filterLevelBtn");
    ASSERT_TRUE(level);
    const auto at = test::UiDriver::screenCentre(*level);
    // 16 px above the centre lies on the button but off its caption, so this hits the button
    // itself.
    ui().tapAt(at.x, at.y - 16);
    settle();
    EXPECT_FALSE(bar->visible());
    ASSERT_TRUE(pickerShown());
    ASSERT_TRUE(pick(lang("SSLIST_LEVEL")));
}

TEST_F(CardEditScreen, TheSortListReordersTheSpareCards) {
    json owned = json::array();
    // Only card 2 differs, with level 5 against 1, so low to high has to put it last. The default
    // order by id would leave card 1 there.
    for (int id = 1; id <= 4; ++id) owned.push_back(card(id, cardIdOf(id), id == 2 ? 5 : 1));
    cardsReply = {{"allcards", owned}};
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    EXPECT_EQ(selectShown(), (std::vector<int>{4, 3, 2, 1}));
    ASSERT_TRUE(tapPart("sort_btn"));
    ASSERT_TRUE(pick(lang("SSLIST_SORT_LEVEL_LH")));
    EXPECT_EQ(selectShown().back(), 2);
    // The shown copies can be moved like the cards themselves.
    ASSERT_TRUE(tapCard(selectList(), 2));
    EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{2}));
    // The card moved was a sorted copy, yet the matching spare card must be gone: four owned, one
    // in the deck, three left.
    EXPECT_EQ(idsOf(*view()->spareCards()).size(), 3u);
}

TEST_F(CardEditScreen, TheEditorLooksRight) {
    // The art is put in place before the editor opens, so the cells have pictures to load.
    copyMedia({"card_small_201_1.jpg", "card_small_201_2.jpg", "card_small_202_1.jpg", "card_small_203_1.jpg",
               "card_small_3004_1.jpg", "card_small_205_1.jpg", "card_small_206_1.jpg", "card_small_207_1.jpg",
               "card_small_3001_1.jpg", "card_small_3005_1.jpg"});
    json owned = json::array();
    // Levels run through 1 to 4 and rarities through 1 to 5 by fixed sums, so the picture shows
    // varied cards and is the same on each run. Card 7, for instance, gets level 1 + 3 = 4 and
    // rarity 1 + 2 = 3.
    for (int id = 1; id <= 11; ++id) owned.push_back(card(id, cardIdOf(id - 1), 1 + id % 4, 1 + id % 5));
    cardsReply = {{"allcards", owned}};
    decks = json::array({deck(1, {1, 2, 3, 4, 5, 6}, true)});
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    // A long wait, so that nothing is still moving or loading when the screen is compared.
    settle(1000);
    test::expectScreenLikeReference(ui(), "card_edit.png");
}

// --- the guided first edit ---

class CardEditGuide : public test::CardEditFixture {
protected:
    // A fatal failure in the base set-up does not stop this one, hence the check. The services are
    // reset before the phone is installed, so that they do not hold on to what they found without
    // one.
    void SetUp() override {
        CardEditFixture::SetUp();
        if (HasFatalFailure()) return;
        // Analytics reach the extension only on a phone.
        PlatformServices::reset();
        device = test::PhoneDevice::install("iOS");
        analytics = std::make_unique<test::AneRecorder>("com.qel.ane.umengame");
    }
    // Undone in reverse order of the set-up. It also runs after a set-up that returned early;
    // resetting the empty pointers then does nothing. The second service reset keeps the phone
    // from reaching later tests.
    void TearDown() override {
        analytics.reset();
        device.reset();
        PlatformServices::reset();
        CardEditFixture::TearDown();
    }
    // Both guides start at step 1, which makes the editor open guided. Finishing the guide moves
    // its step to 2.
    std::map<std::string, int> guideSteps() const override {
        return {{CardEditView::GUIDE, 1}, {"guide_card_edit_unlock", 1}};
    }
    // Keeps the first argument of each recorded call, the event's name, in the order of the calls.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& a : analytics->argsOf("event")) out.push_back(a[0].get<std::string>());
        return out;
    }

    // Declared before the recorder, so it is destroyed after it, the same order as in the
    // tear-down.
    std::unique_ptr<test::PhoneDevice::Installed> device;
    std::unique_ptr<test::AneRecorder> analytics;
};

// Walks the guide from start to end. Each stage checks the clip's frame, which moves 2, 3, 8, 5
// and so does not simply count up.
TEST_F(CardEditGuide, TheGuideMovesCard50111AndEndsOnTheSave) {
    json owned = ownedRange(1, 4);
    owned.push_back(card(2, 50111));
    owned.erase(1);  // order id 2 is the guide's card, lowest but one
    cardsReply = {{"allcards", owned}};
    int ended = 0;
    // Kept in a variable because the bus needs the same listener again to remove it. It refers to
    // the local counter, so it must not stay registered after the test.
    auto onEnd = platform::listener([&ended] { ++ended; });
    CEventBus::sharedBus().addEventListener(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END, onEnd);
    ASSERT_NO_FATAL_FAILURE(enter({{"deckId", 1}}));
    ASSERT_TRUE(view()->inGuide());
    // The guided deck needs two cards and not eight, which is also the number in the question at
    // the end.
    EXPECT_EQ(view()->minSize(), 2);
    // By order id alone the list would be 4, 3, 2, 1; the guide lifts its card from third place to
    // the front.
    ASSERT_EQ(selectShown().front(), 2) << "the guide's card stands first";
    auto clip = view()->guideClip();
    ASSERT_TRUE(clip);
    // Reads the frame through the clip held here, looking it up anew on each call so that every
    // check sees the current stage.
    auto frame = [&] { return dynamic_cast<platform::display::TimelineClip*>(clip.get())->currentFrame(); };
    EXPECT_EQ(frame(), 2);
    // The hint takes a tap anywhere.
    ui().tapAt(400, 300);
    settle();
    EXPECT_EQ(frame(), 3);
    // The front unit is tapped as an object and not looked up by id, because the guide points at
    // the first place in the list.
    auto* first = dynamic_cast<CardEditSelectUnit*>(view()->selectList()->scrollBox()->units().front().get());
    ASSERT_TRUE(first);
    ASSERT_TRUE(ui().tap(*first->GetCardDisplayObject()));
    settle();
    EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{2}));
    EXPECT_EQ(view()->deckCards()[0]->cardId, 50111);
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_C1_EDITCARDDECK2"}));
    EXPECT_EQ(frame(), 8);
    ui().tapAt(400, 300);
    settle();
    EXPECT_EQ(frame(), 5);
    EXPECT_FALSE(view()->part("switch_cardgroup_btn")->filters().empty()) << "the switch is darkened";
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(tapPart("save_btn"));
    // The end event fires on the save tap itself, before the deck has been accepted or even sent.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_C1_EDITCARDDECK2", "EVENT_C1_EDITCARDDECK4"}));
    EXPECT_FALSE(view()->inGuide());
    EXPECT_FALSE(view()->guideClip());
    EXPECT_TRUE(view()->part("switch_cardgroup_btn")->filters().empty());
    // The step is moved on locally, and the next check shows that the server was told as well.
    EXPECT_TRUE(GuideService::inst().isGuide(CardEditView::GUIDE, 2));
    EXPECT_FALSE(sentOf(GuideService::ROUTE_OVER).empty());
    // The save ran as for any tap: one card of two asks.
    EXPECT_EQ(question(), lang("CARD_EDIT_WARN1", {{"value1", 2}}));
    // The lists stay off until the editor closes.
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    settle();
    // The tap does land on the card, so the assertion passes; it is the unchanged deck on the next
    // line that shows the list ignoring it.
    ASSERT_TRUE(tapCard(*view()->deckList(), 2));
    EXPECT_EQ(idsOf(view()->deckCards()), (std::vector<int>{2}));
    CEventBus::sharedBus().removeEventListener(CEventConsts::KEVENT_TUTORIAL_FIGHT_GUIDE_3_END, onEnd);
}

}  // namespace
}  // namespace zentrove

/*
 * Plays through the whole library screen: opening, capacity warnings and raises, marking and
 * selling cards, sorting, filtering and returning from another scene. A test compares three places
 * that have to agree, namely the texts on the screen, the view's lists and the stored card data,
 * and checks what the scripted server was sent. Account values such as coins and diamonds are
 * expected to come from a new fetch, not from sums made on the client. Marks live on the card
 * records, so several tests look for leftovers after a sale, a cancel or a new sort order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "game/cardLib/CardLibTestSupport.h"
#include "game/ui/card/SelectFilterBar.h"
#include "game/ui/card/SelectSortMenu.h"
#include "platform/display/TextField.h"

namespace zentrove {
namespace {

using json = Json;
using Check = CModuleCardCountsCheck;

class CardLibScreen : public test::CardLibFixture {
protected:
    uint32_t countColour() {
        // The cast also turns a missing label into null, and 0xDEAD then stands for "no such text
        // field".
        auto* tf = dynamic_cast<platform::display::TextField*>(ui().find("CardLibraryView/**/cards_pool_value"));
        return tf ? static_cast<uint32_t>(tf->textColor()) : 0xDEAD;
    }
    // Sells the marked cards: confirm, yes to the question.
    void confirmSale() {
        ASSERT_TRUE(tap("confirm"));
        // Looked at before answering, so a sale that raised no question is reported as that and
        // not as a failed tap.
        ASSERT_FALSE(question().empty()) << "no sale question";
        ASSERT_TRUE(answer(true));
    }
    // Reads a text of the reward box. The same part name may occur elsewhere on the screen, so a
    // match counts only if the dialog's panel is among its parents. The two fallback texts tell a
    // missing dialog from a missing part. The named part has to be a text field, as the cast does
    // not check it.
    std::string rewardText(const std::string& part) {
        auto d = QELDialogQueue::o().currentDialog();
        if (!d || d->closed()) return "<no dialog>";
        auto* panel = dynamic_cast<platform::display::DisplayObjectContainer*>(d->panel().get());
        for (auto* node : ui().findAll(part))
            for (auto* p = node->parent(); p; p = p->parent())
                if (p == panel) return static_cast<platform::display::TextField*>(node)->text();
        return "<none>";
    }
};

// One library that is over its capacity by a single card, the language key of its warning and
// whether the raise button is offered. At 500 there is nothing left to raise, so the key differs
// and the button is gone.
struct OverCase {
    const char* name;
    unsigned cap;
    int cards;
    const char* key;
    bool raiseShown;
};

TEST_F(CardLibScreen, OverCapacityWarnsAtOpeningAndRefusesToCloseUntilACardIsSold) {
    const OverCase cases[] = {
        {"201 at 200", 200, 201, "CARD_COUNT_OVERMAX2", true},
        {"501 at the top capacity", 500, 501, "CARD_COUNT_OVERMAX3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to precede open(), since the warning at opening already compares the cards with it.
        Check::cardCapacity = c.cap;
        ownCards(c.cards);
        ASSERT_NO_FATAL_FAILURE(open());
        const std::string warning = lang(c.key, {{"cap", c.cap}});
        EXPECT_EQ(message(), warning);
        dismiss();
        EXPECT_EQ(text("cards_pool_value"), std::to_string(c.cards));
        EXPECT_EQ(text("card_limit_value"), " / " + std::to_string(c.cap));
        EXPECT_EQ(countColour(), V::OVER_CAPACITY_COLOUR);
        EXPECT_EQ(shown("enhance"), c.raiseShown);

        tap("close_btn");
        // The refusal shows the same warning as the opening, and the module stays open.
        EXPECT_EQ(message(), warning) << "closing is refused over the capacity";
        EXPECT_TRUE(module()->isOpen());
        dismiss();

        tap("sell_btn");
        // One card is enough: 201 less 1 is 200, and a count equal to the capacity is not over it.
        ASSERT_TRUE(tapToSell(0));
        ASSERT_NO_FATAL_FAILURE(confirmSale());
        ASSERT_EQ(sold.size(), 1u);
        ASSERT_NO_FATAL_FAILURE(closeReward());
        EXPECT_EQ(text("cards_pool_value"), std::to_string(c.cards - 1));
        EXPECT_NE(countColour(), V::OVER_CAPACITY_COLOUR);
        tap("close_btn");
        EXPECT_EQ(view(), nullptr) << "back within the capacity the library closes";
        EXPECT_FALSE(module()->isOpen());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        // Each case expects exactly one sale, so the record is emptied for the next.
        sold.clear();
    }
}

TEST_F(CardLibScreen, WithinTheCapacityNothingWarnsAndTheCountKeepsTheArtsColour) {
    // Exactly the default capacity of 200, the largest count that brings no warning.
    ownCards(200);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(message(), "");
    EXPECT_NE(countColour(), V::OVER_CAPACITY_COLOUR);
    tap("close_btn");
    EXPECT_EQ(view(), nullptr);
}

// One attempt to raise the capacity. limit is the text after the attempt: the screen opens with "
// / 200", and a successful raise writes "/ 250" without the leading blank, so the blank also tells
// whether the text was rewritten.
struct RaiseCase {
    const char* name;
    int diamonds;
    json reply;
    bool sent;
    std::string limit;
    unsigned capAfter;
    bool raiseShownAfter;
};

TEST_F(CardLibScreen, RaisingTheCapacityNeedsAHundredDiamondsAndTakesTheServersCapacity) {
    const RaiseCase cases[] = {
        {"99 diamonds: the no-diamond dialog, nothing sent", 99, json{{"cap", 250}}, false, " / 200", 200, true},
        {"100 diamonds, cap 250", 100, json{{"cap", 250}}, true, "/ 250", 250, true},
        {"cap 500 hides the raise", 100, json{{"cap", 500}}, true, "/ 500", 500, false},
        {"an error reply changes nothing", 100, json{{"errcode", 500}, {"errmsg", "x"}}, true, " / 200", 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Check::cardCapacity = 200;
        // Opening hands the account to the data module, so the diamonds have to be set before it.
        account["diamond"] = c.diamonds;
        raiseReply = c.reply;
        raises.clear();
        ownCards(3);
        ASSERT_NO_FATAL_FAILURE(open());
        // Fetches made up to here do not count, only the one a successful raise asks for.
        const int fetchesBefore = accountFetches;
        tap("enhance");
        EXPECT_EQ(question(), V::RAISE_QUESTION);
        ASSERT_TRUE(answer(true));
        EXPECT_EQ(raises.size(), c.sent ? 1u : 0u);
        // With 99 diamonds the yes is followed by a second question in place of a request. It is
        // declined here so that it does not cover the close button.
        if (!c.sent) {
            EXPECT_EQ(question(), lang("NO_DIAMOND_TIP"));
            answer(false);
        }
        // Sent and successful are different things: the error case sends its request, yet shows no
        // message, fetches no account and keeps 200.
        const bool succeeded = c.sent && !c.reply.contains("errcode");
        EXPECT_EQ(message(), succeeded ? V::RAISE_DONE : "");
        EXPECT_EQ(accountFetches - fetchesBefore, succeeded ? 1 : 0) << "the diamonds come from the server";
        dismiss();
        EXPECT_EQ(text("card_limit_value"), c.limit);
        EXPECT_EQ(Check::cardCapacity, c.capAfter);
        EXPECT_EQ(shown("enhance"), c.raiseShownAfter);
        // The scripted server returns the account unchanged, so a deduction made by the client
        // would show here as a lower number.
        EXPECT_EQ(CEngine::getData("CDataUserInfo")["diamond"], c.diamonds) << "the screen spends no diamonds itself";
        tap("close_btn");
        ASSERT_EQ(view(), nullptr);
    }
}

TEST_F(CardLibScreen, DecliningTheRaiseSendsNothing) {
    ownCards(2);
    ASSERT_NO_FATAL_FAILURE(open());
    tap("enhance");
    ASSERT_TRUE(answer(false));
    // Recording happens on arrival at the server, so an empty list means that the no ended the
    // matter on the client.
    EXPECT_TRUE(raises.empty());
    EXPECT_EQ(message(), "");
}

// Two cards, the language key put before the sale question, empty for none, and the expected sum.
// Rarity 1 brings 500 and rarity 5 brings 5000, so the first case adds up to 5500. With rarity 2
// at 1000 the third comes to 6000.
struct WarnCase {
    const char* name;
    std::vector<json> cards;
    std::string prefix;
    int coin;
};

// Two cards that would each earn a warning still give one question, and the first of them picks
// its text. A card counts as upgraded at level 2 or with experience left on it, as the 5 points in
// the third case show. The fourth case swaps the order and gets the other warning.
TEST_F(CardLibScreen, TheFirstUpgradedOrRareMarkedCardDecidesTheOneQuestion) {
    const WarnCase cases[] = {
        {"rarity 1 then rarity 5: rare", {card(2, 2001, 1, 1), card(1, 2061, 1, 5)}, "CARD_UPGRAD_WARN1", 5500},
        {"a level-2 card first: upgraded", {card(2, 2012, 2, 1), card(1, 2061, 1, 5)}, "CARD_UPGRADE_WARN2", 5500},
        {"experience counts as upgraded",
         {card(2, 2001, 1, 2, {{"exp", 5}}), card(1, 2061, 1, 5)},
         "CARD_UPGRADE_WARN2",
         6000},
        {"rare first, then upgraded", {card(2, 2061, 1, 5), card(1, 2012, 2, 1)}, "CARD_UPGRAD_WARN1", 5500},
        {"neither", {card(2, 2001, 1, 1), card(1, 2031, 1, 3)}, "", 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cardsReply = {{"allcards", c.cards}};
        ASSERT_NO_FATAL_FAILURE(open());
        tap("sell_btn");
        EXPECT_EQ(text("card_nums"), "0/2");
        // Order id 2 has to be row 0, otherwise the taps below would mark the cards in the wrong
        // order for the case.
        ASSERT_EQ(shownIds(), (std::vector<int>{2, 1})) << "newest first";
        ASSERT_TRUE(tapToSell(0));
        ASSERT_TRUE(tapToSell(1));
        EXPECT_EQ(view()->markedCount(), 2);
        EXPECT_EQ(text("card_nums"), "2/2");
        EXPECT_EQ(text("coin_value"), std::to_string(c.coin));
        tap("confirm");
        EXPECT_EQ(question(), (c.prefix.empty() ? "" : lang(c.prefix)) + lang("SELL_CARD_CONFIRM"));
        ASSERT_TRUE(answer(false));
        EXPECT_TRUE(sold.empty()) << "a declined question sends nothing";
        // A no goes back to the selection as it was, with both marks kept.
        EXPECT_EQ(view()->markedCount(), 2);
        tap("cancel");
        tap("close_btn");
        ASSERT_EQ(view(), nullptr);
    }
}

TEST_F(CardLibScreen, ConfirmingWithNothingMarkedSendsNothing) {
    ownCards(3);
    ASSERT_NO_FATAL_FAILURE(open());
    tap("sell_btn");
    tap("confirm");
    // The message appears in place of the question, so an empty selection never gets as far as a
    // request.
    EXPECT_EQ(message(), lang("SELL_CARD_FAILURE"));
    EXPECT_EQ(question(), "");
    EXPECT_TRUE(sold.empty());
}

TEST_F(CardLibScreen, SelectAllMarksOnlyWhatCanBeSoldAndASecondPressUnmarks) {
    // Hero 10, deck cards 8 and 9, a VIP card 7, six others 1..6 (rarity 2: 1000 each).
    json all = json::array({heroCard(10), card(9, 2001), card(8, 2001), card(7, 2001, 1, 1, {{"vipcard", 1}})});
    // The sellable cards take ids 6 down to 1, below the four that cannot be sold. That lets the
    // check further down tell them apart by cardOrderId <= 6.
    for (int i = 6; i >= 1; --i) all.push_back(card(i, 2031, 1, 2));
    cardsReply = {{"allcards", all}};
    decks = json::array({deck(1, {9}), deck(2, {8})});
    ASSERT_NO_FATAL_FAILURE(open());
    tap("sell_btn");
    ASSERT_TRUE(shown("select_all_btn"));
    tap("select_all_btn");
    // The list runs in shown order, newest first, and leaves out the hero, both deck cards and the
    // VIP card.
    EXPECT_EQ(view()->sellList(), (json{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(view()->markedCount(), 6);
    EXPECT_EQ(text("card_nums"), "6") << "select-all shows the sum alone";
    // Six cards of rarity 2 at 1000 each.
    EXPECT_EQ(text("coin_value"), "6000");
    for (const auto& c : view()->shownCards()) EXPECT_EQ(c->isSelected, c->cardOrderId <= 6) << c->cardOrderId;
    EXPECT_TRUE(view()->selectAllOn());

    tap("select_all_btn");
    EXPECT_EQ(view()->sellList(), json::array());
    EXPECT_EQ(text("card_nums"), "0");
    EXPECT_EQ(text("coin_value"), "0");
    // The marks on the records are checked besides the list, because the rows draw from the
    // records.
    for (const auto& c : view()->shownCards()) EXPECT_FALSE(c->isSelected) << c->cardOrderId;
    EXPECT_FALSE(view()->selectAllOn());
}

TEST_F(CardLibScreen, ASortOrFilterPickEmptiesTheSelection) {
    json all = json::array();
    // Odd ids get rarity 1 and even ids rarity 5, so the parity of an id tells which rarity comes
    // first.
    for (int i = 1; i <= 4; ++i) all.push_back(card(i, i % 2 ? 2001 : 2061, 1, i % 2 ? 1 : 5));
    cardsReply = {{"allcards", all}};
    ASSERT_NO_FATAL_FAILURE(open());
    tap("sell_btn");
    // The assertions return from the lambda alone, hence the ASSERT_NO_FATAL_FAILURE around its
    // calls.
    const auto markTwo = [&] {
        ASSERT_TRUE(tapToSell(0));
        ASSERT_TRUE(tapToSell(1));
        ASSERT_EQ(view()->markedCount(), 2);
    };
    // The selection is kept in several places, namely the count, the coin sum, the sell list, the
    // two labels and the marks on the cards. All of them have to be reset together.
    const auto expectEmpty = [&] {
        EXPECT_EQ(view()->markedCount(), 0);
        EXPECT_EQ(view()->coinTotal(), 0);
        EXPECT_EQ(view()->sellList(), json::array());
        EXPECT_EQ(text("card_nums"), "0");
        EXPECT_EQ(text("coin_value"), "0");
        for (const auto& c : view()->shownCards()) EXPECT_FALSE(c->isSelected);
    };

    ASSERT_NO_FATAL_FAILURE(markTwo());
    tap("sort_btn");
    // The list opens some turns after the tap. The wait ends after 50 turns of 10 ms at the
    // latest.
    for (int i = 0; i < 50 && !test::OptionPicker::shown(); ++i) advance(10);
    ASSERT_TRUE(test::OptionPicker::shown()) << "the sort list did not open";
    ui().frame();
    auto* rarity = test::OptionPicker::row(ui(), lang("SSLIST_SORT_RARITY_HL"));
    ASSERT_NE(rarity, nullptr);
    ASSERT_TRUE(ui().tap(*rarity)) << ui().lastFailure();
    settle();
    EXPECT_EQ(shownIds().front() % 2, 0) << "rarity 5 first";
    expectEmpty();

    // Marks again, since the sort has just emptied the selection and the filter would otherwise
    // have nothing to clear.
    ASSERT_NO_FATAL_FAILURE(markTwo());
    tap("select_btn");
    ASSERT_TRUE(view()->filterBar()->shown()) << "the filter bar opens on the next turn";
    ASSERT_TRUE(ui().tap("CardLibraryFilterBar/**/filterRarityBtnText")) << ui().lastFailure();
    settle();
    // Picking a filter button closes the bar first, and the list of values opens after that.
    EXPECT_FALSE(view()->filterBar()->shown());
    for (int i = 0; i < 50 && !test::OptionPicker::shown(); ++i) advance(10);
    ASSERT_TRUE(test::OptionPicker::shown()) << "the rarity list did not open";
    ui().frame();
    auto* five = test::OptionPicker::row(ui(), lang("SSLIST_RARITY_5"));
    ASSERT_NE(five, nullptr);
    ASSERT_TRUE(ui().tap(*five)) << ui().lastFailure();
    settle();
    // The two cards of rarity 5, still newest first.
    EXPECT_EQ(shownIds(), (std::vector<int>{4, 2}));
    EXPECT_EQ(text("filterRarityBtnText"), lang("SSLIST_RARITY_5"));
    expectEmpty();
}

TEST_F(CardLibScreen, ATapBesideTheFilterButtonsHidesTheBar) {
    ownCards(3);
    ASSERT_NO_FATAL_FAILURE(open());
    tap("select_btn");
    ASSERT_TRUE(view()->filterBar()->shown());
    // A point beside the buttons: the bar closes and no list of options opens.
    ui().tapAt(100, 300);
    settle();
    EXPECT_FALSE(view()->filterBar()->shown());
    EXPECT_FALSE(test::OptionPicker::shown());
    tap("select_btn");
    ASSERT_TRUE(view()->filterBar()->shown());
    // The second press has to close the bar for good. If the tap first hid it as a tap outside and
    // the button then opened it again, it would still be shown.
    tap("select_btn");
    EXPECT_FALSE(view()->filterBar()->shown()) << "the filter button closes the bar it opened";
}

TEST_F(CardLibScreen, ASuccessfulSaleRemovesTheCardsAndAsksTheServerForTheAccount) {
    json all = json::array();
    // Card 5 has rarity 5 and the others rarity 1, so the two sales below bring 5000 and 500.
    for (int i = 1; i <= 5; ++i) all.push_back(card(i, 2001, 1, i == 5 ? 5 : 1));
    cardsReply = {{"allcards", all}};
    ASSERT_NO_FATAL_FAILURE(open());
    // The store keeps the order of the server's reply, while the screen lists the same cards
    // newest first.
    EXPECT_EQ(storedIds(), (std::vector<int>{1, 2, 3, 4, 5})) << "the loaded cards are stored";
    tap("sell_btn");
    ASSERT_TRUE(tapToSell(0));  // card 5, 5000
    // The rows are 5, 4, 3, 2, 1, so index 2 is card 3.
    ASSERT_TRUE(tapToSell(2));  // card 3, 500
    const int fetchesBefore = accountFetches;
    const auto& announced = heard(CDataEventConsts::KDataUserAllCards);
    // Loading the cards may already have announced them, so the sale's own announcement is counted
    // from here.
    const size_t announcedBefore = announced.size();
    ASSERT_NO_FATAL_FAILURE(confirmSale());
    ASSERT_EQ(sold.size(), 1u);
    EXPECT_EQ(sold[0], (json{{"sellCards", {5, 3}}}));
    EXPECT_EQ(idsOf(*view()->cards()), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(shownIds(), (std::vector<int>{4, 2, 1}));
    // The sale writes the library's remaining list back, so the store now has the newest first as
    // well.
    EXPECT_EQ(storedIds(), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(announced.size(), announcedBefore + 1);
    EXPECT_EQ(accountFetches, fetchesBefore + 1);
    // The server still answers 1000. The 5500 appear in the reward box but are not added to the
    // account by the screen.
    EXPECT_EQ(CEngine::getData("CDataUserInfo")["coin"], 1000) << "the screen adds no coin itself";
    EXPECT_EQ(rewardText("msg"), lang("CARD_LIB_SELL_OK"));
    EXPECT_EQ(rewardText("item0/value"), "× 5500");
    EXPECT_TRUE(view()->selling()) << "a sale keeps selling mode";
    EXPECT_EQ(text("card_nums"), "0");
    EXPECT_EQ(text("coin_value"), "0");
    EXPECT_EQ(text("cards_pool_value"), "3");
    ASSERT_NO_FATAL_FAILURE(closeReward());

    // The list has shrunk to 4, 2, 1, so index 1 is now card 2.
    ASSERT_TRUE(tapToSell(1));  // card 2
    ASSERT_NO_FATAL_FAILURE(confirmSale());
    ASSERT_EQ(sold.size(), 2u);
    EXPECT_EQ(sold[1], (json{{"sellCards", {2}}})) << "only the cards marked after the first sale";
}

// A reply to a sale and whether the failure message is expected. Success needs the status text
// "ok", so the number 200 counts as a failure like any other status. A reply with an errcode shows
// no message from this screen.
struct FailCase {
    const char* name;
    json reply;
    bool failureShown;
};

TEST_F(CardLibScreen, ASaleThatIsNotOkKeepsTheCardsAndTheSelection) {
    const FailCase cases[] = {
        {"status 200 is no \"ok\"", json{{"status", 200}}, true},
        {"another status", json{{"status", "fail"}}, true},
        {"an error reply shows nothing", json{{"errcode", 500}, {"errmsg", "x"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sellReply = c.reply;
        sold.clear();
        ownCards(3);
        ASSERT_NO_FATAL_FAILURE(open());
        tap("sell_btn");
        ASSERT_TRUE(tapToSell(0));
        // Taken after opening, because a sale that did not go through must not ask for the account
        // again.
        const int fetchesBefore = accountFetches;
        ASSERT_NO_FATAL_FAILURE(confirmSale());
        EXPECT_EQ(sold.size(), 1u);
        EXPECT_EQ(message(), c.failureShown ? lang("SELL_CARD_FAILURE") : "");
        EXPECT_EQ(view()->cards()->size(), 3u);
        EXPECT_EQ(storedIds().size(), 3u);
        // Row 0 of three cards is order id 3. It stays marked, so the player can try again without
        // a new choice.
        EXPECT_EQ(view()->sellList(), (json{3}));
        EXPECT_EQ(accountFetches, fetchesBefore);
        dismiss();
        tap("cancel");
        tap("close_btn");
        ASSERT_EQ(view(), nullptr);
    }
}

TEST_F(CardLibScreen, CancellingLeavesSellingModeWithNothingMarked) {
    ownCards(3);
    // Card 2 lies in a deck and sits in row 1, a row that has a deck tip to lose when selling mode
    // ends.
    decks = json::array({deck(1, {2})});
    ASSERT_NO_FATAL_FAILURE(open());
    tap("sell_btn");
    EXPECT_FALSE(shown("sell_btn"));
    EXPECT_TRUE(shown("card_nums"));
    ASSERT_TRUE(tapToSell(0));
    tap("cancel");
    EXPECT_FALSE(view()->selling());
    EXPECT_FALSE(shown("card_nums"));
    EXPECT_TRUE(shown("sell_btn"));
    EXPECT_FALSE(shown("select_all_btn"));
    EXPECT_EQ(view()->markedCount(), 0);
    // Goes through all cards the library holds and not just the shown ones, so a mark on a card
    // outside the list would be noticed too.
    for (const auto& c : *view()->cards()) EXPECT_FALSE(c->isSelected);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(row(i), nullptr);
        EXPECT_FALSE(row(i)->sellMode());
        EXPECT_FALSE(test::UiDriver::isShown(*row(i)->part("cardtip"))) << i;
    }
}

// The two replies an opening needs, one of them an error in each case.
struct OpeningCase {
    const char* name;
    json cards, decks;
};

TEST_F(CardLibScreen, AnErrorReplyEndsTheOpeningSilently) {
    const OpeningCase cases[] = {
        {"cards fail", json{{"errcode", 500}, {"errmsg", "x"}}, json{{"alldecks", json::array()}}},
        {"decks fail", json{{"allcards", json::array()}}, json{{"errcode", 203}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fixed replies take the place of the fixture's handlers, so cardsReply and decks have no
        // effect on these two routes here.
        scripted().onRequest(CModuleCardLib::ROUTE_ALL_CARDS, c.cards);
        scripted().onRequest(CModuleCardLib::ROUTE_ALL_DECKS, c.decks);
        // Not open(), which would fail the test when no library appears.
        ASSERT_NO_FATAL_FAILURE(prepare());
        CEngine::enterModule(CModuleCardLib::NAME);
        settle(1000);
        EXPECT_EQ(view(), nullptr);
        // loading() has to fall back as well. The second case enters the same module again after
        // the first has failed.
        EXPECT_FALSE(module()->loading());
        EXPECT_FALSE(module()->isOpen());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_EQ(message(), "");
    }
}

TEST_F(CardLibScreen, APlayerWithoutCardsOpensAnEmptyLibrary) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The fixture's default reply holds an empty list. That is a valid answer and opens the
    // library, unlike an error.
    EXPECT_TRUE(view()->cards()->empty());
    EXPECT_EQ(text("cards_pool_value"), "0");
    EXPECT_EQ(message(), "");
}

TEST_F(CardLibScreen, EnteringWhileShownLaysNoSecondLibraryOverIt) {
    ownCards(2);
    ASSERT_NO_FATAL_FAILURE(open());
    auto* first = view();
    // A second library would show as another scene on the stack even if view() still gave the
    // first.
    const size_t scenes = QELDirector::o().sceneStack().size();
    CEngine::enterModule(CModuleCardLib::NAME);
    settle(1000);
    EXPECT_EQ(view(), first);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), scenes);
    EXPECT_TRUE(module()->isOpen());
    tap("close_btn");
    EXPECT_FALSE(module()->isOpen());
    EXPECT_EQ(QELDirector::o().runningScene(), starter) << "one close leaves the library";
}

TEST_F(CardLibScreen, TheForcedOpeningLeavesAShownLibraryAlone) {
    ownCards(3);
    ASSERT_NO_FATAL_FAILURE(open());
    auto* first = view();
    const size_t scenes = QELDirector::o().sceneStack().size();
    auto* check = CEngine::sharedEngine().moduleManager().getModuleAs<Check>(Check::NAME);
    ASSERT_TRUE(check);
    CEngine::enterModule(Check::NAME);  // subscribes to the push; its own count is within the cap
    settle(500);
    auto asked = [this] {
        // A named copy, so that begin and end belong to the same list. Requests for decks are
        // counted because the opening of the library makes them.
        auto r = scripted().routesSent();
        return std::count(r.begin(), r.end(), std::string(CModuleCardLib::ROUTE_ALL_DECKS));
    };
    const auto before = asked();
    // Equal request counts would not rule out an enter that the library ignored, so the enters are
    // compared too.
    const int enters = module()->enterCount();
    scripted().push(Check::PUSH_OVER_MAX, json::object());
    settle(1000);
    EXPECT_EQ(asked(), before) << "no new opening was started";
    EXPECT_EQ(module()->enterCount(), enters) << "the check looks before it enters";
    EXPECT_EQ(view(), first);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), scenes);
    // Once the library is closed the push opens it again.
    tap("close_btn");
    ASSERT_FALSE(module()->isOpen());
    scripted().push(Check::PUSH_OVER_MAX, json::object());
    settle(1000);
    EXPECT_TRUE(module()->isOpen());
    // Ends the subscription made above, so the check no longer listens for pushes after this test.
    CEngine::destroyModule(Check::NAME);
}

TEST_F(CardLibScreen, ComingBackAfterTheCardsChangedElsewhereRebuildsTheList) {
    ownCards(3);
    ASSERT_NO_FATAL_FAILURE(open());
    // Any scene on top will do: it takes the library off the stage, and a change to the stored
    // cards now counts as made while away.
    auto over = std::make_shared<QCpuLayerScene>("over");
    QELDirector::o().pushScene(over);
    settle();
    auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
    ASSERT_TRUE(stored && stored->cards());
    // A copy is shortened and handed over through setCards, so the store learns of the change. The
    // view goes on holding its own list of three.
    auto cards = *stored->cards();
    cards.pop_back();
    stored->setCards(cards);
    QELDirector::o().popScene();
    settle();
    ASSERT_TRUE(view() && view()->stage());
    EXPECT_EQ(view()->cards()->size(), 2u);
    EXPECT_EQ(text("cards_pool_value"), "2");
    // The note is used up by the rebuild, so the next return does not rebuild again for the same
    // change.
    EXPECT_FALSE(view()->changedWhileAway());
}

TEST_F(CardLibScreen, AChangeAnnouncedWhileShownWaitsForTheNextReturn) {
    ownCards(3);
    ASSERT_NO_FATAL_FAILURE(open());
    auto* stored = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
    ASSERT_TRUE(stored && stored->cards());
    auto cards = *stored->cards();
    cards.pop_back();
    stored->setCards(cards);
    settle();
    // The store is down to two cards, while the shown list keeps three: a change does not redraw
    // the library under the player's hands.
    EXPECT_EQ(view()->cards()->size(), 3u);
    // A screen pushed over it clears the note: what was announced before is not redrawn on return.
    QELDirector::o().pushScene(std::make_shared<QCpuLayerScene>("over"));
    settle();
    QELDirector::o().popScene();
    settle();
    EXPECT_EQ(view()->cards()->size(), 3u);
}

// Needs no fixture, as sellPrice is called without a view. Rarities outside 1 to 5 are worth 0,
// and so is NaN, which equals no rarity at all.
TEST(CardLibPrices, EachRarityHasItsPrice) {
    const std::pair<double, int> cases[] = {{1, 500},  {2, 1000}, {3, 1500}, {4, 3000},
                                            {5, 5000}, {0, 0},    {6, 0},    {std::nan(""), 0}};
    for (const auto& [rarity, coin] : cases) EXPECT_EQ(CardLibraryView::sellPrice(rarity), coin) << rarity;
}

}  // namespace
}  // namespace zentrove

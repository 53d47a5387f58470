// The shop's screen and its package tiles: header and luck, tiles and their
// panels, the opening card by card with skip and share, the bought-cards
// list, the close button by state, two shops side by side and the guide.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/gpu/QELList.h"
#include "engine/utils/CToolNumberChange.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/shop/ShopTestSupport.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/shop/ShopAfterBuyGpuItem.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using platform::display::TextField;
using test::UiDriver;

// The helpers below answer a missing or wrongly typed part with a sentinel value and not a crash,
// so a failed expectation reports what it found and the rest of the test still runs.
class ShopScreen : public test::ShopUiTest {
protected:
    // A dynamic_cast of null gives null, so an absent part and a part that is no text field both
    // read "<no text>", which equals none of the expected strings.
    std::string textOf(platform::display::DisplayObject* o) {
        auto* tf = dynamic_cast<TextField*>(o);
        return tf ? tf->text() : "<no text>";
    }
    // The result is a raw pointer that does not keep the child alive; fetch it again after a step
    // that may rebuild the parent, such as a reload.
    platform::display::DisplayObject* in(platform::display::DisplayObject* parent, const std::string& name) {
        auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(parent);
        return c ? c->getChildByName(name).get() : nullptr;
    }
    // The frames compared in these tests are all positive, so -1 for anything that is no timeline
    // clip cannot pass by accident.
    int frameOf(platform::display::DisplayObject* o) {
        auto* clip = dynamic_cast<platform::display::TimelineClip*>(o);
        return clip ? clip->currentFrame() : -1;
    }
    // The order is deliberately unsorted, so reply order and list order differ: 2001 comes first
    // here but last in the sorted list, and 2061 comes eighth but leads it. The six-digit 100011
    // tells a numeric sort from a text sort, since as text it would come before "2021".
    static json tenIds() { return json::array({2001, 2021, 2031, 2041, 30011, 2051, 80031, 2061, 100011, 30041}); }
    // Buys from the tile at index (by its buy button, or the ten-draw) and answers with the reply.
    void buy(int index, bool ten, const json& reply) {
        // The reply has to be in place before the tap, because the tap is what sends the request
        // it answers.
        openReply = reply;
        auto* t = tile(index);
        // A fatal assertion only returns from this helper and does not stop the calling test,
        // which is why callers wrap buy() in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(t) << "no tile " << index;
        auto* button = ten ? t->part("tenbtn") : nullptr;
        // A tile wears one of three buy buttons depending on its price, so the visible one is
        // searched for. For a ten-draw the button is already set and the loop changes nothing.
        for (const char* b : {"buyBtn", "buyBtn2", "buyBtn3"})
            if (!button && t->part(b) && t->part(b)->visible()) button = t->part(b);
        ASSERT_TRUE(button);
        ASSERT_TRUE(ui().tap(*button)) << ui().lastFailure();
        // Gives the request and its reply time to run; callers read opens and the shown cards
        // straight after buy() returns.
        settle(100);
    }
};

TEST_F(ShopScreen, HeaderShowsTheAccountAndFollowsItsChanges) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    EXPECT_EQ(textOf(view()->part("bMC/goldTxt")), "12345");
    EXPECT_EQ(textOf(view()->part("bMC/diamondTxt")), "678");
    EXPECT_EQ(textOf(view()->part("bMC/ticketTxt")), "3");
    EXPECT_EQ(textOf(view()->part("luckMC/luckTxt")), "7");
    // Both amounts lie above their short-form limits: 23456789 is over 10000000 for coins and
    // 150000 is over 100000 for diamonds. The ticket count and the luck stay plain numbers.
    account({{"uid", 101}, {"coin", 23456789}, {"diamond", 150000}, {"vxticket", 9}, {"luck_in_shop", 33}});
    advance(50);
    // The expected text comes from the same converter with the limit as its second argument. That
    // alone would also pass if nothing were shortened, so the inequality after it proves that the
    // short form is in use.
    EXPECT_EQ(textOf(view()->part("bMC/goldTxt")), CToolNumberChange::numberToString(23456789, 10000000));
    EXPECT_NE(textOf(view()->part("bMC/goldTxt")), "23456789") << "from ten million on, the short form";
    EXPECT_EQ(textOf(view()->part("bMC/diamondTxt")), CToolNumberChange::numberToString(150000, 100000));
    EXPECT_NE(textOf(view()->part("bMC/diamondTxt")), "150000");
    EXPECT_EQ(textOf(view()->part("bMC/ticketTxt")), "9");
    EXPECT_EQ(textOf(view()->part("luckMC/luckTxt")), "33");
    EXPECT_FALSE(shown("bMC/freediamondBtn"));
}

TEST_F(ShopScreen, LuckTakesTheColourOfItsTier) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Pairs on both sides of each tier border: up to 20 is white, 21 to 50 the second colour, 51
    // to 120 the third, 121 and above the fourth. A negative luck takes the top colour too, so -1
    // is not treated as a low value.
    const std::vector<std::pair<int, uint32_t>> cases = {{0, 0xFFFFFF},   {20, 0xFFFFFF}, {21, 0x32FE98},
                                                         {50, 0x32FE98},  {51, 0x6633FF}, {120, 0x6633FF},
                                                         {121, 0xFE6500}, {-1, 0xFE6500}, {999, 0xFE6500}};
    for (const auto& [luck, colour] : cases) {
        SCOPED_TRACE("luck " + std::to_string(luck));
        // The second luck field stays 0 throughout, so a header reading the wrong field would show
        // "0" for every case but the first.
        account({{"uid", 101}, {"luck_in_shop", luck}, {"luck_in_shop2", 0}});
        advance(20);
        auto* tf = dynamic_cast<TextField*>(view()->part("luckMC/luckTxt"));
        ASSERT_TRUE(tf);
        EXPECT_EQ(tf->text(), std::to_string(luck));
        EXPECT_EQ(tf->color(), colour);
    }
}

TEST_F(ShopScreen, TheFactionShopShowsItsOwnLuckAndRules) {
    // Must be set before entering, since the shop fills its tiles from this reply on the way in.
    packagesReply = {{"status", 200}, {"data", json::array({package(10131, "diamond", 120)})}};
    ASSERT_NO_FATAL_FAILURE(enterShop(nullptr, CModuleShopB::NAME));
    const char* B = CModuleShopB::NAME;
    // The main shop shows 7 for the same account, so 90 proves that this screen reads its own luck
    // value. It falls in the tier from 51 to 120, hence the colour checked next.
    EXPECT_EQ(textOf(view(B)->part("luckMC/luckTxt")), "90");
    EXPECT_EQ(dynamic_cast<TextField*>(view(B)->part("luckMC/luckTxt"))->color(), 0x6633FFu);
    // The header carries two sets of info button and background; exactly one set may show, and the
    // faction shop uses the one whose names end in 2.
    EXPECT_TRUE(shown("luckMC/infoBtn2", B));
    EXPECT_TRUE(shown("luckMC/bg2", B));
    EXPECT_FALSE(shown("luckMC/infoBtn", B));
    EXPECT_FALSE(shown("luckMC/bg1", B));
    ASSERT_TRUE(ui().tap(*view(B)->part("luckMC/infoBtn2"))) << ui().lastFailure();
    settle(100);
    // The tap must bring up the faction shop's rule text, not merely some rule box.
    EXPECT_EQ(ui().shownMessage("RuleBox"), ShopMainView::LUCK_RULE2);
}

TEST_F(ShopScreen, TilesDrawPriceSkinTenDrawAndTheFreePanel) {
    // One record for each way a tile can look: coin with a ten-draw, ticket, diamond with its own
    // text colour, free, and gold. Their order here is the tile index used in the rest of the
    // test.
    json data = json::array({package(1001, "coin", 1000, {{"numOpen", 10}}), package(1003, "ticket", 2),
                             package(1002, "diamond", 100, {{"descColor", "0x80E0FF"}}),
                             package(1004, "diamond", 0, {{"isRecharged", false}}), package(1010, "gold", 5)});
    packagesReply = {{"status", 200}, {"data", data}};
    ASSERT_NO_FATAL_FAILURE(enterShop());
    struct Expect {
        const char* skin;
        int moneyFrame;
        std::string price;
        bool ten;
    };
    // An empty skin marks the free tile. The cost picks the button and the money frame separately:
    // gold shares frame 1 with coin but wears the same button as diamond, so neither can be
    // derived from the other. Only the record with numOpen 10 gets the ten-draw button.
    const std::vector<Expect> tiles = {{"buyBtn", 1, "1000", true},
                                       {"buyBtn3", 3, "2", false},
                                       {"buyBtn2", 2, "100", false},
                                       {"", 0, "", false},
                                       {"buyBtn2", 1, "5", false}};
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        auto* t = tile(i);
        ASSERT_TRUE(t);
        const auto& e = tiles[static_cast<size_t>(i)];
        if (!*e.skin) {
            // Free: the claim panel's buy button, the face hidden.
            ASSERT_TRUE(t->claimPanel());
            EXPECT_TRUE(UiDriver::isShown(*t->claimPanel()));
            EXPECT_FALSE(UiDriver::isShown(*t->part("buyBtn2")));
            // With price 0 and isRecharged false the panel offers buying. The same kind of record
            // with isRecharged true shows getBtn in its place, as the first-charge gift test
            // relies on.
            EXPECT_TRUE(UiDriver::isShown(*in(t->claimPanel().get(), "buyBtn")));
            EXPECT_FALSE(UiDriver::isShown(*in(t->claimPanel().get(), "getBtn")));
            continue;
        }
        // Checks all three buttons and not just the expected one, so a tile that shows two at once
        // fails.
        for (const char* b : {"buyBtn", "buyBtn2", "buyBtn3"})
            EXPECT_EQ(UiDriver::isShown(*t->part(b)), std::string(b) == e.skin) << b;
        EXPECT_EQ(frameOf(t->part("moneyMC")), e.moneyFrame);
        EXPECT_EQ(textOf(t->part("moneyTxt")), e.price);
        EXPECT_EQ(UiDriver::isShown(*t->part("tenbtn")), e.ten);
        // The panel may be absent or merely hidden on a paid tile; both are accepted.
        EXPECT_FALSE(t->claimPanel() && UiDriver::isShown(*t->claimPanel()));
    }
    // The colour arrives as the text "0x80E0FF" and has to end up as a number on the text field.
    EXPECT_EQ(dynamic_cast<TextField*>(tile(2)->part("tipsTxt"))->color(), 0x80E0FFu);
    EXPECT_EQ(textOf(tile(2)->part("tipsTxt")), "礼包1002");
    EXPECT_EQ(tile(0)->picture()->source(), "media/cardPackage1.png");
    // Redrawn many times, a free tile keeps one claim panel.
    auto* freeTile = tile(3);
    // Each reload draws the same records again on the tiles, which would pile up children if the
    // panel were added without looking for the existing one.
    for (int i = 0; i < 5; ++i) view()->packageView()->reload();
    int panels = 0;
    for (int i = 0; i < freeTile->numChildren(); ++i)
        if (freeTile->getChildAt(i) == freeTile->claimPanel()) ++panels;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(freeTile->numChildren(), 2) << "the face and one claim panel";
}

TEST_F(ShopScreen, TheDiscountBadgeShowsBelowOneAndNeverStaysOnAReusedTile) {
    struct Case {
        json discount;
        bool badge;
        std::string text;
    };
    // The text is ten times the discount with one decimal, so 0.75 gives "7.5折". A discount sent
    // as the text "0.5" counts as a number, while 1 and null mean no badge. Cases with and without
    // a badge alternate, so one left over from the previous record would be caught.
    const std::vector<Case> cases = {
        {0.8, true, "8.0折"}, {0.75, true, "7.5折"}, {1, false, ""}, {"0.5", true, "5.0折"}, {nullptr, false, ""}};
    ASSERT_NO_FATAL_FAILURE(enterShop());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.discount.dump());
        // The same tile (index 0) draws each record in turn.
        view()->setSellData(json::array({package(1002, "diamond", 100, {{"discount", c.discount}})}));
        advance(20);
        auto* t = tile(0);
        ASSERT_TRUE(t);
        auto* badge = t->part("discountMC");
        EXPECT_EQ(UiDriver::isShown(*badge), c.badge);
        // The badge's texts are not checked while it is hidden, since nobody sees them.
        if (!c.badge) continue;
        auto* txt = dynamic_cast<TextField*>(in(badge, "txt"));
        auto* txt2 = dynamic_cast<TextField*>(in(badge, "txt2"));
        EXPECT_EQ(txt->text(), "限时");
        EXPECT_EQ(txt2->text(), c.text);
    }
    EXPECT_EQ(ShopPackageItem::discountText(0.8), "8.0折");
}

TEST_F(ShopScreen, TheFactionTileOpensFromTheFirstLevelTakenAsANumber) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Looks the tile up afresh on every use, so no pointer is held across the reloads below.
    auto factionTile = [&] { return tile(3); };
    // The shipped rows: locked below 11.
    account({{"uid", 101}, {"level", 10}});
    // Redraws the tiles after the level has changed, so that the checks see the lock for the new
    // level.
    view()->packageView()->reload();
    ASSERT_TRUE(factionTile()->lockPanel());
    EXPECT_TRUE(UiDriver::isShown(*factionTile()->lockPanel()));
    EXPECT_EQ(textOf(in(factionTile()->lockPanel().get(), "labelTxt")), "11级解锁");
    EXPECT_EQ(textOf(factionTile()->part("moneyTxt")), "点击进入");
    EXPECT_FALSE(UiDriver::isShown(*factionTile()->part("moneyMC")));
    // A locked tile takes no tap: the driver reports failure, and the check after the wait makes
    // sure that the faction shop did not open either.
    EXPECT_FALSE(ui().tap(*factionTile()));
    settle(100);
    EXPECT_FALSE(module<CModuleShopB>()->isEnter());
    // Level rows "9" and "11": nine is the first (as text "11" would sort first).
    putTable("xdataDic", json{{"package_10131_level", "11"}, {"package_10132_level", "9"}, {"alipayLevel", 1}});
    account({{"uid", 101}, {"level", 8}});
    view()->packageView()->reload();
    // The lowest level among the package rows counts: of 11 and 9 the number 9 wins. The
    // alipayLevel row with value 1 must be left out, or the label would read 1.
    EXPECT_EQ(textOf(in(factionTile()->lockPanel().get(), "labelTxt")), "9级解锁");
    account({{"uid", 101}, {"level", 9}});
    view()->packageView()->reload();
    EXPECT_FALSE(factionTile()->lockPanel()) << "the lock panel is removed";
    EXPECT_TRUE(factionTile()->takesTaps());
    // Replaces the list reply only now, because the tap below enters the faction shop, which asks
    // for its own packages.
    packagesReply = {{"status", 200}, {"data", json::array({package(10131, "diamond", 120)})}};
    ASSERT_TRUE(ui().tap(*factionTile())) << ui().lastFailure();
    // The view appears some time after the tap, so this polls in steps of 20, at most 50 times,
    // and does not rely on one fixed wait.
    for (int i = 0; i < 50 && !view(CModuleShopB::NAME); ++i) advance(20);
    settle(200);
    EXPECT_TRUE(module<CModuleShopB>()->isEnter());
    // The tile passes an empty object, which is not equal to null as JSON.
    EXPECT_EQ(module<CModuleShopB>()->enterParam(), json::object());
    EXPECT_TRUE(opens.empty()) << "the faction tile buys nothing";
    // The faction shop lies above the main one, which comes back when it leaves.
    EXPECT_EQ(QELDirector::o().runningScene(), module<CModuleShopB>()->scene());
    ASSERT_TRUE(ui().tap(*view(CModuleShopB::NAME)->part("closeBtn")));
    settle(200);
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
}

TEST_F(ShopScreen, ACoinRewardComesBeforeTheCards) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(
        buy(0, false,
            {{"data", json::array({2001, 2021, 2031})}, {"coin", 500}, {"showLuck", true}, {"packtype", "1001"}}));
    ASSERT_EQ(opens.size(), 1u);
    // The request carries the package type as a number, although the reply names it as the text
    // "1001".
    EXPECT_EQ(opens[0], (json{{"packType", 1001}, {"numOpen", 1}}));
    EXPECT_TRUE(CModuleShop::showLuck);
    EXPECT_TRUE(recorders["CModuleCardShow"]->enters.empty()) << "no card before the coins are confirmed";
    EXPECT_EQ(currentDialogClass(), "qelt.game.ui.common::RewardBoxItem");
    ASSERT_TRUE(confirmQueuedDialog());
    // Confirming the reward box is what starts the cards. Only the first of the three shows; each
    // further one waits for the one before it to close.
    EXPECT_EQ(cardsShown(), (std::vector<int>{2001}));
    EXPECT_EQ(recorders["CModuleCardShow"]->enters[0]["inShop"], true);
    EXPECT_EQ(recorders["CModuleCardShow"]->enters[0]["tweenEnable"], true);
    EXPECT_FALSE(view()->visible()) << "the screen hides while the cards show";
    // The flag holds queued dialogs back while cards are showing. Every way out of an opening has
    // to clear it again, which the tests below check for the normal end, for an empty reply and
    // for leaving early.
    EXPECT_TRUE(QELDialogQueue::doNotDisturb);
}

TEST_F(ShopScreen, TenCardsOneByOneThenTheSortedListWithOneShareOffer) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(buy(0, true, {{"data", tenIds()}, {"coin", 0}, {"showLuck", false}, {"packtype", "1001"}}));
    EXPECT_EQ(opens[0]["numOpen"], 10);
    EXPECT_FALSE(CModuleShop::showLuck);
    // The first card is already open after the buy, so nine closes bring up the tenth and the
    // close after the loop ends the opening.
    for (int i = 0; i < 9; ++i) closeCardShow();
    EXPECT_EQ(view()->viewState(), ShopMainView::PACKAGES) << "still on the tenth card";
    closeCardShow();
    settle(200);
    std::vector<int> shownIds = cardsShown();
    std::vector<int> expected;
    for (const auto& id : tenIds()) expected.push_back(id.get<int>());
    // Cards are shown in the order of the reply; sorting applies only to the list afterwards.
    EXPECT_EQ(shownIds, expected);
    // 2051 (rarity 4) is the first rare card: one share offer, none for 80031 or 2061.
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 1);
    // Several cards in the reply are rare enough to be shared, yet the recorder must hold a single
    // entry, made with style 3.
    EXPECT_EQ(recorders["CModuleShareWeibo"]->lastEnter()["style"], 3);
    EXPECT_TRUE(view()->visible());
    EXPECT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
    // Reaching the list ends the opening, so dialogs may appear again.
    EXPECT_FALSE(QELDialogQueue::doNotDisturb);
    EXPECT_FALSE(shown("luckMC")) << "the reply asked for no luck meter";
    EXPECT_TRUE(shown("bMC/continueBtn"));
    std::vector<int> listed;
    for (const auto& c : view()->afterBuyView()->card()) listed.push_back(c.cardid());
    // Rarity 5, 4 (80031 above 2051), 3 (2021 below 100011 as numbers), 2, 1.
    EXPECT_EQ(listed, (std::vector<int>{2061, 80031, 2051, 100011, 2021, 30011, 2041, 2031, 30041, 2001}));
    // Continue buys ten again.
    ASSERT_TRUE(ui().tap(*view()->part("bMC/continueBtn"))) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(opens.size(), 2u);
    // Continue repeats both the package and the count of the last purchase, here 10.
    EXPECT_EQ(opens[1], (json{{"packType", 1001}, {"numOpen", 10}}));
}

TEST_F(ShopScreen, SkippingAtTheThirdCardShowsNoMoreAndListsAllTen) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(buy(0, true, {{"data", tenIds()}, {"coin", 0}, {"showLuck", true}, {"packtype", "1001"}}));
    // Two closes move from the first card to the third.
    closeCardShow();
    closeCardShow();
    ASSERT_EQ(cardsShown().size(), 3u);
    // The skip button, then the same tap closing the details.
    CEventBus::sharedBus().dispatchEventWith(ShopPackageView::SKIP_EVENT);
    closeCardShow();
    // The skip event alone does not end the opening; the close that follows it does, and it must
    // not bring up card four.
    EXPECT_EQ(cardsShown().size(), 3u) << "no further card";
    EXPECT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
    // The list is built from the whole reply, so the seven cards never shown are in it as well.
    ASSERT_EQ(view()->afterBuyView()->card().size(), 10u);
    EXPECT_EQ(view()->afterBuyView()->card().front().cardid(), 2061);
    EXPECT_EQ(view()->afterBuyView()->card().back().cardid(), 2001);
    EXPECT_TRUE(shown("luckMC"));
    // The share offer of a skipped rare card comes a second later.
    advance(600);
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 0);
    // Together with the 600 before it this passes the one-second delay. Checking 0 first and 1 now
    // proves that the offer is delayed and not dropped.
    settle(800);
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 1);
    // Details opened from the list and closed bring the same list back.
    closeCardShow();
    EXPECT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
    EXPECT_EQ(view()->afterBuyView()->card().size(), 10u);
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 1);
}

TEST_F(ShopScreen, TheFirstChargeGiftLeavesTheListOnceClaimed) {
    json data = mainPackages();
    // Inserted at index 1, which makes tile(1) the gift; isRecharged true means that it is ready
    // to claim.
    data.insert(data.begin() + 1, package(1004, "diamond", 0, {{"isRecharged", true}}));
    packagesReply = {{"status", 200}, {"data", data}};
    ASSERT_NO_FATAL_FAILURE(enterShop());
    auto* t = tile(1);
    ASSERT_TRUE(t && t->claimPanel());
    auto* get = in(t->claimPanel().get(), "getBtn");
    ASSERT_TRUE(get && UiDriver::isShown(*get));
    openReply = {{"data", json::array({2061})}, {"packtype", "1004"}, {"showLuck", false}};
    ASSERT_TRUE(ui().tap(*get)) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0]["packType"], 1004);
    // The gift is gone as soon as the reply is in, before its card has been closed, so it cannot
    // be claimed twice from the tile.
    EXPECT_EQ(sellIds(), (std::vector<std::string>{"1001", "1002", "1003", "1013"}));
    closeCardShow();
    EXPECT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
}

TEST_F(ShopScreen, AnOpeningWithoutAShowableCardSaysSoHoldsNothingBackAndKeepsItsCoinsAndGift) {
    struct Case {
        const char* what;
        int tile;
        json reply;
        bool coinBox;
        bool giftLeaves;
    };
    // None of these replies holds a card that can be shown: an empty list, no list, an id that is
    // not known, and a text that is no number. The flags say which side effects must happen all
    // the same: the coin box, or the gift leaving the list.
    const std::vector<Case> cases = {
        {"no cards", 1, {{"data", json::array()}, {"packtype", "1002"}}, false, false},
        {"no data at all", 1, {{"packtype", "1002"}}, false, false},
        {"only unknown cards", 1, {{"data", json::array({99999999, "x"})}, {"packtype", "1002"}}, false, false},
        {"coins but no cards", 0, {{"data", json::array()}, {"coin", 500}, {"packtype", "1001"}}, true, false},
        {"the first-charge gift without cards", 1, {{"data", json::array()}, {"packtype", "1004"}}, false, true},
    };
    // The answer has to be scripted before the module is entered, since the module may ask for the
    // card list as it starts. The module is what turns the later push into opening the card
    // library.
    scripted().onRequest(CModuleCardCountsCheck::ROUTE_ALL_CARDS, json{{"allcards", json::array()}});
    CEngine::enterModule(CModuleCardCountsCheck::NAME);
    settle(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json data = mainPackages();
        if (c.giftLeaves) data.insert(data.begin() + 1, package(1004, "diamond", 0, {{"isRecharged", true}}));
        packagesReply = {{"status", 200}, {"data", data}};
        ASSERT_NO_FATAL_FAILURE(enterShop());
        // The recorder lives across all cases of the loop, so it is emptied to make the later
        // count of 1 belong to this case alone.
        recorders["CModuleCardLib"]->enters.clear();
        if (c.giftLeaves) {
            // The gift was inserted at index 1, which is the tile number that its case gives.
            auto* t = tile(c.tile);
            ASSERT_TRUE(t && t->claimPanel());
            openReply = c.reply;
            ASSERT_TRUE(ui().tap(*in(t->claimPanel().get(), "getBtn"))) << ui().lastFailure();
            settle(100);
        } else {
            ASSERT_NO_FATAL_FAILURE(buy(c.tile, false, c.reply));
        }
        // With coins in the reply the message may come only after the reward box has been
        // confirmed, so the box has to be dealt with before the next check.
        if (c.coinBox) {
            EXPECT_EQ(currentDialogClass(), "qelt.game.ui.common::RewardBoxItem") << "the coins come first";
            ASSERT_TRUE(confirmQueuedDialog());
        }
        EXPECT_EQ(ui().shownMessage(), "没有抽到卡牌，请稍后再试");
        EXPECT_TRUE(recorders["CModuleCardShow"]->enters.empty());
        EXPECT_TRUE(view()->visible());
        // No card was shown, so no close will come to clear the flag; the empty opening has to
        // clear it itself, or later dialogs would stay held.
        EXPECT_FALSE(QELDialogQueue::doNotDisturb);
        if (c.giftLeaves) {
            EXPECT_EQ(sellIds(), (std::vector<std::string>{"1001", "1002", "1003", "1013"}));
        }
        // An over-capacity push opens the library at once: nothing holds it.
        scripted().push(CModuleCardCountsCheck::PUSH_OVER_MAX, json::object());
        settle(100);
        EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 1);
        settle(1200);
        ASSERT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
        settle(600);
        // Leaves the shop so that the next case enters anew and loads its own package list.
        exitShop();
    }
}

TEST_F(ShopScreen, TheCardLibraryWaitsForTheEndOfAnOpening) {
    scripted().onRequest(CModuleCardCountsCheck::ROUTE_ALL_CARDS, json{{"allcards", json::array()}});
    CEngine::enterModule(CModuleCardCountsCheck::NAME);
    settle(100);
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(buy(1, false, {{"data", json::array({2001, 2021})}, {"packtype", "1002"}}));
    // The push arrives while the first card is still showing, so the library has to wait.
    scripted().push(CModuleCardCountsCheck::PUSH_OVER_MAX, json::object());
    settle(100);
    EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 0) << "held during the opening";
    closeCardShow();
    // One card of two has been closed and the second is now open, so the opening is not over and
    // the hold must last.
    EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 0);
    closeCardShow();
    settle(100);
    EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 1) << "released with the list";
}

TEST_F(ShopScreen, LeavingMidOpeningLetsTheDialogsAndTheLibraryGo) {
    scripted().onRequest(CModuleCardCountsCheck::ROUTE_ALL_CARDS, json{{"allcards", json::array()}});
    CEngine::enterModule(CModuleCardCountsCheck::NAME);
    settle(100);
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(buy(1, false, {{"data", json::array({2001, 2021, 2031})}, {"packtype", "1002"}}));
    scripted().push(CModuleCardCountsCheck::PUSH_OVER_MAX, json::object());
    settle(100);
    // Both states are asserted first, because the checks after leaving would prove nothing if the
    // dialogs and the library had not been held to begin with.
    ASSERT_TRUE(QELDialogQueue::doNotDisturb);
    ASSERT_EQ(recorders["CModuleCardLib"]->entered(), 0);
    // Two of the three cards have not been shown yet; leaving has to release the holds without
    // waiting for them.
    exitShop();
    EXPECT_FALSE(QELDialogQueue::doNotDisturb);
    EXPECT_EQ(recorders["CModuleCardLib"]->entered(), 1);
    // A late close of the details finds nothing to run.
    closeCardShow();
    // Still only the first card: the late close must not continue the opening that was abandoned.
    EXPECT_EQ(cardsShown().size(), 1u);
}

TEST_F(ShopScreen, AfterASingleBuyContinueBuysOneAndTheTenDrawStays) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(buy(0, false, {{"data", json::array({2001})}, {"packtype", "1001"}}));
    closeCardShow();
    ASSERT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
    ASSERT_TRUE(ui().tap(*view()->part("bMC/continueBtn"))) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(opens.size(), 2u);
    // Continue follows the count of the last purchase, 1, and not the ten that this package also
    // offers.
    EXPECT_EQ(opens[1], (json{{"packType", 1001}, {"numOpen", 1}}));
    closeCardShow();
    ASSERT_TRUE(ui().tap(*view()->part("closeBtn")));
    settle(100);
    // Redraws the tile from its record. Had the single purchase written its count of 1 into the
    // record, the ten-draw button would be gone now.
    view()->packageView()->reload();
    EXPECT_TRUE(UiDriver::isShown(*tile(0)->part("tenbtn")));
}

TEST_F(ShopScreen, ACardOfTheListOpensItsDetailsButNotWhileTheListScrolls) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_NO_FATAL_FAILURE(buy(0, true, {{"data", tenIds()}, {"packtype", "1001"}}));
    CEventBus::sharedBus().dispatchEventWith(ShopPackageView::SKIP_EVENT);
    closeCardShow();
    // Waits out the delayed share offer of the skipped rare cards before the list is touched.
    settle(1500);
    ASSERT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
    // Counted relative to this value, because the opening itself has already shown a card.
    const size_t before = cardsShown().size();
    auto* list = view()->afterBuyView()->list();
    auto* first = dynamic_cast<ShopAfterBuyGpuItem*>(list->getItemRendererAtIndex(0));
    ASSERT_TRUE(first && first->face());
    ASSERT_TRUE(ui().tap(*first->face()->clickLayer())) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(cardsShown().size(), before + 1);
    EXPECT_EQ(cardsShown().back(), 2061) << "the first of the sorted list";
    // The inShop mark is given to cards shown during an opening; details opened from the list must
    // come without it.
    EXPECT_FALSE(recorders["CModuleCardShow"]->lastEnter().contains("inShop"));
    // A swipe along the list scrolls it and opens nothing.
    ASSERT_DOUBLE_EQ(list->horizontalScrollPosition(), 0);
    // The drag starts on the very spot that opened the details a moment ago, so only the movement
    // can be what keeps them shut this time.
    const auto at = UiDriver::screenCentre(*first->face()->clickLayer());
    ui().dragAt(at.x, at.y, -300, 0, 10);
    settle(100);
    // Proves that the list really moved; otherwise the unchanged card count after it would say
    // nothing.
    EXPECT_GT(list->horizontalScrollPosition(), 0);
    EXPECT_EQ(cardsShown().size(), before + 1);
    // Its details closing bring the same list back.
    closeCardShow();
    EXPECT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
    EXPECT_EQ(view()->afterBuyView()->card().size(), 10u);
}

TEST_F(ShopScreen, MalformedListsAndOpeningsNeverCrashAndShowWhatIsSound) {
    packagesReply = {
        {"status", 200},
        {"data", json::array({1, nullptr, "1002", json{{"cost", "coin"}},
                              package(1002, "diamond", 0, {{"price", "100"}, {"numOpen", "10"}, {"discount", "x"}})})}};
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Of five entries only the last is a usable record. A number, a null, a bare text and an
    // object without an id are each dropped without taking the good one with them.
    EXPECT_EQ(sellIds(), (std::vector<std::string>{"1002"}));
    ASSERT_TRUE(tile(0));
    // Price and numOpen come as the texts "100" and "10" and are still read as numbers, giving the
    // price and the ten-draw button. The discount "x" is no number and gives no badge.
    EXPECT_EQ(textOf(tile(0)->part("moneyTxt")), "100");
    EXPECT_TRUE(UiDriver::isShown(*tile(0)->part("tenbtn")));
    EXPECT_FALSE(UiDriver::isShown(*tile(0)->part("discountMC")));
    // Card ids as text, an unknown card and a non-number: the known ones show.
    ASSERT_NO_FATAL_FAILURE(
        buy(0, false, {{"data", json::array({"2001", 999999, "abc", 2021})}, {"coin", "x"}, {"packtype", 1002}}));
    // The coin value "x" counts as no coins, so the first card shows at once with no reward box
    // before it.
    EXPECT_EQ(cardsShown(), (std::vector<int>{2001}));
    closeCardShow();
    closeCardShow();
    // Two closes are enough for four entries: the unknown id and the text that is no number are
    // skipped, so 2021 follows 2001 directly.
    EXPECT_EQ(cardsShown(), (std::vector<int>{2001, 2021}));
    EXPECT_EQ(view()->afterBuyView()->card().size(), 2u);
    // A list that is no list shows no tile.
    view()->setSellData(json{{"id", 1001}});
    EXPECT_TRUE(view()->getSellData().empty());
}

TEST_F(ShopScreen, WithTheRealCardDetailsTheShareOfARareCardLeavesTheNextCardShowing) {
    auto& modules = CEngine::sharedEngine().moduleManager();
    // The fixture has a recorder registered under this name; it has to go before the real module
    // can take its place. From here on cards are read from the details and not from the recorder.
    modules.unregister(std::string(CModuleCardShow::NAME));
    ASSERT_TRUE(modules.Register(std::static_pointer_cast<CModuleBase>(std::make_shared<CModuleCardShow>())));
    auto* details = modules.getModuleAs<CModuleCardShow>(CModuleCardShow::NAME);
    ASSERT_TRUE(details);
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Only three cards come back for a ten-draw; the opening follows the cards in the reply, not
    // the number asked for.
    ASSERT_NO_FATAL_FAILURE(buy(0, true, {{"data", json::array({2061, 2001, 2021})}, {"packtype", "1001"}}));
    settle(1500);
    ASSERT_TRUE(details->isEnter());
    ASSERT_TRUE(details->cardInfo());
    EXPECT_EQ(details->cardInfo()->cardid(), 2061);
    // Any tap beside its buttons closes the details: the next card shows, and the rare one is offered for sharing.
    ASSERT_TRUE(ui().tapAt(60, 600));
    // Long enough for the first details to close, the share offer to go out and the next card to
    // appear.
    settle(1500);
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 1);
    // The order matters here: the share runs while the next card is already open, and the picture
    // it takes must not close those details.
    ASSERT_TRUE(details->isEnter()) << "the share's picture took the details down";
    ASSERT_TRUE(details->cardInfo());
    EXPECT_EQ(details->cardInfo()->cardid(), 2001);
    ASSERT_TRUE(details->view());
    // Skips on the second of three cards, so 2021 is never shown but still has to be counted in
    // the list below.
    ASSERT_TRUE(ui().tap("CardShowView/**/skipBtn")) << ui().lastFailure();
    settle(500);
    EXPECT_FALSE(details->isEnter());
    EXPECT_EQ(view()->viewState(), ShopMainView::AFTER_BUY);
    EXPECT_EQ(view()->afterBuyView()->card().size(), 3u);
    EXPECT_FALSE(QELDialogQueue::doNotDisturb);
}

TEST_F(ShopScreen, TheCloseButtonFollowsTheStateAndTheEntry) {
    const json cards = json::array({json{{"cardid", 2001}}});
    struct Case {
        const char* what;
        json params;
        std::function<void(ShopMainView&)> go;
        bool leaves;
    };
    // The button leaves the shop when the screen is in the state it was entered with, and
    // otherwise goes back to the packages. So a recharge entered directly leaves, while one
    // reached by button returns. In the last case the entry was VIP but the state is recharge, so
    // it returns. After a purchase it leaves only with exitim set.
    const std::vector<Case> cases = {
        {"packages", nullptr, [](ShopMainView&) {}, true},
        {"recharge entered", {{"showRecharge", true}}, [](ShopMainView&) {}, true},
        {"recharge by button", nullptr, [](ShopMainView& v) { v.showRecharge(); }, false},
        {"vip entered", {{"showVip", true}}, [](ShopMainView&) {}, true},
        {"vip by button", nullptr, [](ShopMainView& v) { v.showVIP(); }, false},
        {"after buy at once", {{"showAfter", cards}, {"exitim", true}}, [](ShopMainView&) {}, true},
        {"after buy", {{"showAfter", cards}}, [](ShopMainView&) {}, false},
        {"vip entered, then recharge", {{"showVip", true}}, [](ShopMainView& v) { v.showRecharge(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(enterShop(c.params));
        c.go(*view());
        settle(100);
        ASSERT_TRUE(ui().tap(*view()->part("closeBtn"))) << ui().lastFailure();
        settle(200);
        EXPECT_EQ(module()->isEnter(), !c.leaves);
        // Coming back to the packages must also restore the recharge and VIP buttons. A shop that
        // has already left needs no exit, so exitShop() runs only here.
        if (!c.leaves) {
            EXPECT_EQ(view()->viewState(), ShopMainView::PACKAGES);
            EXPECT_TRUE(shown("bMC/rechargBtn"));
            EXPECT_TRUE(shown("vipbtn"));
            exitShop();
        }
    }
}

TEST_F(ShopScreen, TheVipStateShowsItsControlsAndTheDescriptionEntersTheVipPanel) {
    // Set before entering so that the payback tip is visible at first; only then does its
    // disappearance in the VIP state mean something.
    ShopMainMenuTip::data = json{{"payback", true}};
    ASSERT_NO_FATAL_FAILURE(enterShop());
    EXPECT_TRUE(shown("paybackTip"));
    ASSERT_TRUE(ui().tap(*view()->part("vipbtn"))) << ui().lastFailure();
    settle(100);
    EXPECT_EQ(view()->viewState(), ShopMainView::VIP);
    EXPECT_FALSE(shown("bMC"));
    EXPECT_FALSE(shown("luckMC"));
    EXPECT_FALSE(shown("paybackTip"));
    EXPECT_TRUE(shown("rechargeBG"));
    ASSERT_TRUE(ui().tap(*view()->part("vipDescBtn"))) << ui().lastFailure();
    EXPECT_EQ(recorders["CModuleVip"]->lastEnter(), (json{{"showBrief", true}}));
}

TEST_F(ShopScreen, TwoShopsHearOnlyTheirOwnEvents) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Changed only after the main shop has loaded, so each shop holds its own package list.
    packagesReply = {{"status", 200}, {"data", json::array({package(10131, "diamond", 120)})}};
    ASSERT_NO_FATAL_FAILURE(enterShop(nullptr, CModuleShopB::NAME));
    auto* mainView = view();
    auto* factionView = view(CModuleShopB::NAME);
    // Each event name ends with the name of its module. This is what keeps two open shops apart on
    // the shared event bus, so a new shop module needs a distinct name.
    EXPECT_EQ(mainView->showCardsEvent(), "qelt.game.ui.shop.showcardsCModuleShop");
    EXPECT_EQ(factionView->hideMainEvent(), "qelt.game.ui.shop.hideMainCModuleShopB");
    EXPECT_EQ(factionView->packageView()->openEvent(), "qlet.game.ui.shop.ShopPackageView.openCModuleShopB");
    // A faction package bought in the faction shop: its own view opens it.
    openReply = {{"data", json::array({2001, 2061})}, {"packtype", "10131"}, {"showLuck", true}};
    ASSERT_TRUE(ui().tap(*factionView->packageView()->tileFor(0)->part("buyBtn2"))) << ui().lastFailure();
    settle(100);
    // The purchase must leave no trace in the other shop: its last record stays null, and it stays
    // visible while the buying screen hides.
    EXPECT_TRUE(mainView->packageView()->lastRecord().is_null());
    EXPECT_EQ(factionView->packageView()->lastRecord()["id"], 10131);
    EXPECT_FALSE(factionView->visible());
    EXPECT_TRUE(mainView->visible());
    closeCardShow();
    closeCardShow();
    EXPECT_EQ(factionView->viewState(), ShopMainView::AFTER_BUY);
    EXPECT_EQ(mainView->viewState(), ShopMainView::PACKAGES);
    // The main shop's view below ignored the closes: nothing of its own was shown.
    EXPECT_EQ(cardsShown(), (std::vector<int>{2001, 2061}));
    // A show-cards event of the main shop reaches the main screen only.
    CEventBus::sharedBus().dispatchEventWith(mainView->showCardsEvent(), false,
                                             json{{"data", json::array({json{{"cardid", 2021}, {"rarity", 3}}})}});
    EXPECT_EQ(mainView->viewState(), ShopMainView::AFTER_BUY);
    // Still the two cards bought in the faction shop; the single card sent to the main shop has
    // not replaced them.
    EXPECT_EQ(factionView->afterBuyView()->card().size(), 2u);
}

TEST_F(ShopScreen, TheFirstVisitGuideIntroducesPaysAndPointsAtTheCoinPackage) {
    // Loaded before entering, since the screen decides from it which guide step to show. The empty
    // map means that no step has been passed.
    ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, {}, 20, 30));
    ASSERT_NO_FATAL_FAILURE(enterShop());
    ASSERT_GE(view()->packageView()->grid()->units().size(), 3u);
    // The tiles announced their refresh: the introduction at frame 7.
    auto clip = view()->guideClip();
    ASSERT_TRUE(clip) << "no guide after the tiles";
    EXPECT_EQ(frameOf(clip.get()), 7);
    ASSERT_TRUE(ui().tap(*clip)) << ui().lastFailure();
    settle(100);
    // Each tap on a guide step reports it, so the length of passed tells how far the guide has
    // come: 1 after the introduction, 3 after the purchase, 5 after the diamond tip.
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0]["guide"], ShopMainView::GUIDE_SHOP);
    EXPECT_FALSE(view()->guideClip());
    EXPECT_EQ(currentDialogClass(), "qelt.game.ui.common::RewardBoxItem");
    ASSERT_TRUE(confirmQueuedDialog());
    // Then the hand on the coin tile; buying from it passes the second step and the coin package's first.
    auto* coinTile = tile(0);
    ASSERT_TRUE(coinTile->hasGuideMC());
    EXPECT_FALSE(tile(1)->hasGuideMC());
    // The hand lies over the buy button: the tap lands on the tile, which buys as well.
    openReply = {{"data", json::array({2001})}, {"packtype", "1001"}};
    ASSERT_TRUE(ui().tap(*coinTile)) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0], (json{{"packType", 1001}, {"numOpen", 1}}));
    EXPECT_FALSE(coinTile->hasGuideMC());
    // One purchase passes two steps at once, and the order is fixed: first the shop guide's, then
    // the coin package's.
    ASSERT_EQ(passed.size(), 3u);
    EXPECT_EQ(passed[1]["guide"], ShopMainView::GUIDE_SHOP);
    EXPECT_EQ(passed[2]["guide"], ShopMainView::GUIDE_COIN);
    closeCardShow();
    // Closing the bought cards: the diamond-package tip at 15, then the last frame whose hit area leaves.
    ASSERT_TRUE(ui().tap(*view()->part("closeBtn")));
    settle(100);
    // Fetched again, because the clip of the introduction was taken down and this is a new one.
    clip = view()->guideClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(frameOf(clip.get()), 15);
    ASSERT_TRUE(ui().tap(*clip)) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(passed.size(), 5u) << json(passed).dump();
    EXPECT_EQ(passed[3]["guide"], ShopMainView::GUIDE_SHOP);
    EXPECT_EQ(passed[4]["guide"], ShopMainView::GUIDE_COIN);
    clip = view()->guideClip();
    ASSERT_TRUE(clip);
    // The next step runs on to frame 23. Here only the hit area is tapped, and that tap closes the
    // whole shop, not just the guide.
    EXPECT_EQ(frameOf(clip.get()), 23);
    auto* hit = in(clip.get(), "hitAreaMC");
    ASSERT_TRUE(hit);
    ASSERT_TRUE(ui().tap(*hit)) << ui().lastFailure();
    settle(200);
    EXPECT_FALSE(module()->isEnter());
}

TEST_F(ShopScreen, APassedIntroductionGivesNoCoinsAgain) {
    // Progress 1 means that the introduction is done and the hand on the coin tile is next, so
    // neither the clip nor the coin box may appear again.
    ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, {{ShopMainView::GUIDE_SHOP, 1}}, 20, 30));
    ASSERT_NO_FATAL_FAILURE(enterShop());
    EXPECT_FALSE(view()->guideClip());
    EXPECT_EQ(currentDialogClass(), "");
    EXPECT_TRUE(tile(0)->hasGuideMC());
}

TEST_F(ShopScreen, ReferencePackagesAndBoughtCards) {
    // The pictures have to be in place before the shop loads its tiles, or the screen would not
    // match the stored reference image.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"cardPackage3.png", "cardPackage8.png", "card_big_201_1.jpg",
                                       "card_big_202_1.jpg", "card_big_206_1.jpg", "card_big_8003_1.jpg"}));
    json data = json::array({package(1001, "coin", 1000, {{"numOpen", 10}, {"pic", "cardPackage1.png"}}),
                             package(1002, "diamond", 100, {{"discount", 0.8}, {"pic", "cardPackage2.png"}}),
                             package(1003, "ticket", 1, {{"pic", "cardPackage3.png"}}),
                             package(1013, "diamond", 1, {{"pic", "cardPackage8.png"}})});
    packagesReply = {{"status", 200}, {"data", data}};
    ShopMainMenuTip::data = json{{"payback", true}};
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Lets pictures and movement come to rest, so that the comparison always sees the same frame.
    settle(600);
    test::expectScreenLikeReference(ui(), "shop_packages.png");
    ASSERT_NO_FATAL_FAILURE(
        buy(1, false, {{"data", json::array({2061, 2001, 80031, 2021})}, {"packtype", "1002"}, {"showLuck", true}}));
    CEventBus::sharedBus().dispatchEventWith(ShopPackageView::SKIP_EVENT);
    // Closing after the skip goes straight from the first card to the list, which shows the four
    // cards sorted: 2061, 80031, 2021, 2001.
    closeCardShow();
    settle(1500);
    test::expectScreenLikeReference(ui(), "shop_bought.png");
}

}  // namespace
}  // namespace zentrove

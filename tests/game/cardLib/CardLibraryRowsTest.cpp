/*
 * Checks single rows of the open library: what a card's data makes visible, which taps a row takes
 * in selling mode, and where its buttons lead. Most tests set cardsReply, open the library, fetch
 * a row by its place in the list and inspect its named parts. Places follow descending order ids,
 * not the order of the reply. Table tests close the library at the end of a case, so that the next
 * open() builds new rows from new data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/event/CEventConsts.h"
#include "game/cardLib/CardLibTestSupport.h"
#include "platform/display/TimelineClip.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using Check = CModuleCardCountsCheck;

class CardLibRows : public test::CardLibFixture {
protected:
    // A part that does not exist and a part that is hidden both give false.
    bool seen(CardLibraryUnit& r, const std::string& name) {
        auto p = r.part(name);
        return p && test::UiDriver::isShown(*p);
    }
    int frameOf(CardLibraryUnit& r, const std::string& name) {
        // The cast yields null for a missing part as well as for one that is no timeline clip, and
        // both end as -1, which no case expects.
        auto* tl = dynamic_cast<platform::display::TimelineClip*>(r.part(name).get());
        return tl ? tl->currentFrame() : -1;
    }
};

// Holds one card and what its row should show. Lit and dark are numbers of stars, and labelFrame
// is 2 for awakened cards and 1 for the others. In the cases below one of the two bars is shown
// and the other hidden.
struct RowCase {
    const char* name;
    json item;
    bool upgradeUnlocked;
    int lit, dark;
    bool upgrade, awake, badge, vipLogo;
    int labelFrame;
    bool expBar, fullBar;
};

TEST_F(CardLibRows, ARowShowsTheLevelAndTheDoorsTheCardHas) {
    // Type 8003 reaches level 3, its awakened form 80034 stands at that level; type 2051 reaches 3 and has no
    // awakened form.
    const RowCase cases[] = {
        {"level 2 of 3", card(1, 80032, 2, 4), true, 2, 1, true, false, false, false, 1, true, false},
        {"at the top with an awakened form", card(1, 80033, 3, 4), true, 3, 0, false, true, false, false, 1, true,
         false},
        {"at the top without one", card(1, 2053, 3, 4), true, 3, 0, false, false, false, false, 1, true, false},
        {"awakened", card(1, 80034, 3, 4, {{"awaken", 1}}), true, 3, 0, false, false, true, false, 2, false, true},
        {"awakened VIP card", card(1, 80034, 3, 4, {{"awaken", 1}, {"vipcard", 1}}), true, 3, 0, false, false, true,
         true, 2, false, true},
        {"upgrading locked", card(1, 80032, 2, 4), false, 2, 1, false, false, false, false, 1, true, false},
        {"the hero card with a skill", heroCard(1), true, 3, 7, true, false, false, false, 1, false, true},
        {"the hero card without one", heroCard(1, 0), true, 3, 7, true, false, false, false, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening loads the guide progress from steps, so the unlock has to be set or removed
        // before open().
        steps.clear();
        if (c.upgradeUnlocked) steps[GuideList::GUIDE_CARD_UP_UNLOCK] = 1;
        cardsReply = {{"allcards", json::array({c.item})}};
        ASSERT_NO_FATAL_FAILURE(open());
        auto* r = row(0);
        ASSERT_NE(r, nullptr);
        // Lit stars come first: 2 lit and 1 dark make {true, true, false}. For the hero card 3 and
        // 7 add up to its cardmaxlevel of 10.
        std::vector<bool> stars(c.lit, true);
        stars.insert(stars.end(), c.dark, false);
        EXPECT_EQ(r->stars(), stars);
        EXPECT_EQ(seen(*r, "upgrade_btn"), c.upgrade);
        EXPECT_EQ(seen(*r, "awake_btn"), c.awake);
        EXPECT_EQ(seen(*r, "awakenIcon"), c.badge);
        // The VIP logo is compared for awakened cards alone, those whose badge is shown.
        if (c.badge) {
            EXPECT_EQ(seen(*r, "vipLogo"), c.vipLogo);
        }
        EXPECT_EQ(frameOf(*r, "valueLabel"), c.labelFrame);
        EXPECT_EQ(seen(*r, "item_bk"), c.labelFrame == 1);
        EXPECT_EQ(seen(*r, "star_bar_background"), c.expBar);
        EXPECT_EQ(seen(*r, "star_bar_background_max"), c.fullBar);
        EXPECT_FALSE(seen(*r, "cardtip"));
        EXPECT_FALSE(seen(*r, "selectedBg"));
        tap("close_btn");
        // Fatal, because open() waits for a view on the stage and would otherwise be content with
        // the old one.
        ASSERT_EQ(view(), nullptr);
    }
}

TEST_F(CardLibRows, TheRowNamesTheCardAndFillsTheExperienceBarByItsShare) {
    // Rarity 4 at level 1 needs the level table's experience for level 1.
    cardsReply = {{"allcards", json::array({card(1, 80031, 1, 4, {{"exp", 0}}), card(2, 2061, 1, 5)})}};
    ASSERT_NO_FATAL_FAILURE(open());
    // Row 0 is the card with order id 2, the second in the reply, as the newest comes first. The
    // variables are named after the rarities 5 and 4.
    auto* five = row(0);
    auto* four = row(1);
    ASSERT_TRUE(five && four);
    EXPECT_TRUE(seen(*five, "nameS"));
    EXPECT_FALSE(seen(*five, "nameBCD"));
    EXPECT_TRUE(seen(*four, "nameA"));
    EXPECT_EQ(static_cast<platform::display::TextField*>(five->part("card_name").get())->text(), lang("CARD_NAME_206"));
    EXPECT_EQ(static_cast<platform::display::TextField*>(four->part("fight_value").get())->text(), "2");
    EXPECT_DOUBLE_EQ(four->part("barMask")->width(), 0) << "no experience: an empty bar";
    // Shows that the row has a real full width, so the 0 above means an empty bar and not an
    // unmeasured one.
    EXPECT_GT(four->fullExpWidth(), 0);
    // Type 206 has one level: at the top the bar is full.
    EXPECT_DOUBLE_EQ(five->part("barMask")->width(), five->fullExpWidth());
}

// An empty tip means that no tip is shown. That alone does not make a card sellable: the VIP card
// has no tip and still refuses the tap.
struct TapCase {
    const char* name;
    json item;
    std::string tip;
    bool marks;
};

TEST_F(CardLibRows, InSellingModeOnlyASellableCardTakesTheTap) {
    const TapCase cases[] = {
        {"the hero card", heroCard(1), "英雄卡", false},
        {"a card of the second deck", card(1, 2001), "第2卡组", false},
        {"a VIP card", card(1, 2001, 1, 1, {{"vipcard", 1}}), "", false},
        {"another card", card(1, 2001), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cardsReply = {{"allcards", json::array({c.item})}};
        decks = json::array({deck(1, {}), deck(2, {1})});
        // The one card has order id 1 and would lie in the second deck in every case, so the decks
        // are emptied for the others. The name is turned into a std::string because comparing two
        // const char pointers would compare addresses.
        if (std::string(c.name) != "a card of the second deck") decks = json::array();
        ASSERT_NO_FATAL_FAILURE(open());
        tap("sell_btn");
        auto* r = row(0);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->sellMode());
        EXPECT_FALSE(seen(*r, "upgrade_btn"));
        EXPECT_FALSE(seen(*r, "awake_btn"));
        EXPECT_EQ(seen(*r, "cardtip"), !c.tip.empty());
        if (!c.tip.empty()) {
            EXPECT_EQ(static_cast<platform::display::TextField*>(r->part("mtext").get())->text(), c.tip);
        }
        const auto& fired = heard(CEventConsts::KSellCardSelect);
        // The heard events pile up over the cases, so the number before the tap is subtracted.
        // fired is a reference and shows the events that arrive later.
        const size_t before = fired.size();
        ASSERT_TRUE(tapToSell(0));
        EXPECT_EQ(fired.size() - before, c.marks ? 1u : 0u);
        EXPECT_EQ(r->record()->isSelected, c.marks);
        EXPECT_EQ(seen(*r, "selectedBg"), c.marks);
        if (c.marks) {
            ASSERT_TRUE(tapToSell(0));
            EXPECT_EQ(fired.size() - before, 2u) << "a second tap unmarks and fires again";
            EXPECT_FALSE(r->record()->isSelected);
            EXPECT_FALSE(seen(*r, "selectedBg"));
            EXPECT_EQ(view()->markedCount(), 0);
        }
        // Selling mode is left first, then the library is closed.
        tap("cancel");
        tap("close_btn");
        ASSERT_EQ(view(), nullptr);
    }
}

TEST_F(CardLibRows, TheHeadPictureOpensTheDetailsWithUpgradesOnlyWhileBrowsing) {
    cardsReply = {{"allcards", json::array({card(1, 2001)})}};
    ASSERT_NO_FATAL_FAILURE(open());
    // The recorder stands in for the details screen, so the library stays in reach and the same
    // picture can be tapped again in selling mode.
    auto& details = *recorders["CModuleCardShow"];
    ASSERT_TRUE(ui().tap(*row(0)->part("head_photo_pos"))) << ui().lastFailure();
    settle();
    ASSERT_EQ(details.entered(), 1);
    EXPECT_EQ(details.lastEnter()["showUpgrade"], true);
    EXPECT_EQ(details.lastEnter()["showGuide"], true);
    EXPECT_EQ(details.lastEnter()["card"]["cardid"], 2001);
    tap("sell_btn");
    ASSERT_TRUE(ui().tap(*row(0)->part("head_photo_pos"))) << ui().lastFailure();
    settle();
    ASSERT_EQ(details.entered(), 2);
    EXPECT_EQ(details.lastEnter()["showUpgrade"], false);
    EXPECT_FALSE(row(0)->record()->isSelected) << "the head picture marks nothing";
}

TEST_F(CardLibRows, TheButtonsLeadToUpgradingAwakeningAndTheHeroScreen) {
    // The order ids fall in the order written, so rows 0, 1 and 2 are the hero, card 2 and card 1.
    cardsReply = {{"allcards", json::array({heroCard(3), card(2, 80033, 4, 4), card(1, 80031, 2, 4)})}};
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ui().tap(*row(0)->part("upgrade_btn"))) << ui().lastFailure();
    settle();
    EXPECT_EQ(recorders["CModuleHeroCardEdit"]->entered(), 1);
    auto& upgrader = *recorders["CModuleCardUpgraderGpu"];
    ASSERT_TRUE(ui().tap(*row(1)->part("awake_btn"))) << ui().lastFailure();
    settle();
    ASSERT_EQ(upgrader.entered(), 1);
    ASSERT_TRUE(UserCardUtil::recordOf(upgrader.lastEnter()[0]));
    EXPECT_EQ(UserCardUtil::recordOf(upgrader.lastEnter()[0])->cardOrderId, 2);
    // The second entry tells the two ways into the upgrader apart: true from the awakening button,
    // false from the upgrade button.
    EXPECT_EQ(upgrader.lastEnter()[1], true);
    ASSERT_TRUE(ui().tap(*row(2)->part("upgrade_btn"))) << ui().lastFailure();
    settle();
    ASSERT_EQ(upgrader.entered(), 2);
    ASSERT_TRUE(UserCardUtil::recordOf(upgrader.lastEnter()[0]));
    EXPECT_EQ(UserCardUtil::recordOf(upgrader.lastEnter()[0])->cardOrderId, 1);
    EXPECT_EQ(upgrader.lastEnter()[1], false);
}

TEST_F(CardLibRows, TheListRecyclesFourToTwentyFiveRows) {
    // The number of rows follows the number of cards but is held between 4 and 25: 2 cards still
    // get 4 rows, 10 get 10, 60 get 25.
    const std::pair<int, int> cases[] = {{0, 4}, {2, 4}, {10, 10}, {60, 25}};
    for (const auto& [cards, rows] : cases) {
        SCOPED_TRACE(cards);
        EXPECT_EQ(CardLibraryList::rowsFor(static_cast<size_t>(cards)), rows);
    }
    ownCards(60);
    Check::cardCapacity = 100;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->list()->scrollBox()->units().size(), 25u);
}

// A suite name of its own lets a gtest filter select or leave out the picture comparison.
class CardLibScreenshot : public CardLibRows {};

TEST_F(CardLibScreenshot, TheLibraryMatchesTheReference) {
    std::vector<json> items = {heroCard(9), card(8, 80034, 4, 4, {{"awaken", 1}, {"vipcard", 1}, {"groupid", 2}}),
                               card(7, 2061, 1, 5, {{"groupid", 3}}), card(6, 80031, 2, 4, {{"exp", 40}}),
                               card(5, 2021, 1, 3)};
    cardsReply = {{"allcards", items}};
    std::vector<std::string> media = {"card_head_1011.png"};
    for (int i = 1; i <= 7; ++i) media.push_back("elemental_sx" + std::to_string(i) + ".png");
    for (int i = 1; i <= 5; ++i) media.push_back("rarity_small_" + std::to_string(i) + ".png");
    for (int id : {80034, 2061, 80031, 2021}) {
        Card c;
        ASSERT_TRUE(c.initWithCardid(id));
        // The name of the head picture is taken from the card's own data, so the list follows the
        // card table.
        media.push_back(c.text("headpic"));
    }
    // unique removes neighbouring duplicates only, so the names are sorted first.
    std::sort(media.begin(), media.end());
    media.erase(std::unique(media.begin(), media.end()), media.end());
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    ASSERT_NO_FATAL_FAILURE(open());
    settle(1000);
    test::expectScreenLikeReference(ui(), "card_lib.png");
}

}  // namespace
}  // namespace zentrove

// The VIP panel: what it shows of the player's status, its rows, the claims
// and their answers, the overview and the way to the shop.
#include <gtest/gtest.h>

#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/Card.h"
#include "game/vip/VipTestSupport.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/AneRecorder.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

using VipPanel = VipTest;
namespace display = platform::display;

// The two colours of the status line: red once the time left is shown in hours or minutes, white
// for days and for the unchanged text.
constexpr uint32_t WHITE = 0xFFFFFF, RED = 0xFC0000;

// A count and its unit's text, appended (the release compiler misreads a short literal put before a text).
std::string count(const char* n, const char* unitKey) {
    std::string out = n;
    out += CToolLanguage::o().getLanguageString(unitKey);
    return out;
}
// Milliseconds, the unit of the info's lefttime. As doubles they allow parts such as 5.5 * HOUR.
constexpr double HOUR = 3600000, MINUTE = 60000;

TEST_F(VipPanel, TheStatusLineFollowsTheInfoAndTheRecord) {
    // More than a day is rounded up to whole days, so 36 and 25 hours both show 2. Below a day the
    // hours are rounded down (5 h 30 shows 5), and below an hour the whole minutes are shown.
    struct Case {
        const char* what;
        int status;
        int level;
        double lefttime;
        std::string text;
        uint32_t color;
        // The frame of the mark is the level plus 1, so level 2 shows frame 3; frame 1 stands for
        // no VIP.
        int mark;
        // The gold frame belongs to level 3 and also needs the info to say VIP: the last case has
        // level 3 by the record and still shows none.
        bool goldFrame;
    } cases[] = {
        {"36 hours", 200, 2, 36 * HOUR, count("2", "TIME_DAY"), WHITE, 3, false},
        {"25 hours", 200, 2, 25 * HOUR, count("2", "TIME_DAY"), WHITE, 3, false},
        {"5 h 30", 200, 3, 5.5 * HOUR, count("5", "TIME_HOUR"), RED, 4, true},
        {"20 minutes", 200, 1, 20 * MINUTE, count("20", "TIME_MIN"), RED, 2, false},
        // One day exactly: no day over one, no hour, no minute left of the day: the text stays.
        {"24 hours", 200, 1, 24 * HOUR, "--:--:--", WHITE, 2, false},
        {"half a minute", 200, 1, 30000, "--:--:--", WHITE, 2, false},
        {"not VIP", -1, 0, 0, "--:--:--", WHITE, 1, false},
        // The mark follows the info's status, the buttons the record.
        {"not VIP by the info, VIP 3 by the record", -1, 3, 5 * HOUR, "--:--:--", WHITE, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The level goes into the player's record while status and time go into the server's info.
        // The two are set separately, so they can contradict each other as in the last case.
        setLevel(c.level);
        info = vipInfo(c.status, c.lefttime);
        auto view = open();
        ASSERT_TRUE(view);
        auto left = display::findDescendant(view->clip(), "leftTime");
        EXPECT_EQ(textOf(left), c.text);
        EXPECT_EQ(static_cast<uint32_t>(dynamic_cast<display::TextField*>(left.get())->textColor()), c.color);
        EXPECT_EQ(frameOf(ui().find("VipMainView/**/vipMC")), c.mark);
        EXPECT_EQ(ui().visible("VipMainView/**/vipframe"), c.goldFrame);
        EXPECT_EQ(ui().visible("VipMainView/**/upgradeBtn"), c.level > 0);
        EXPECT_EQ(ui().visible("VipMainView/**/buyBtn"), c.level == 0);
        EXPECT_FALSE(overlayUp());
        // Each case needs a panel built from its own info, so the old one must be gone before the
        // next opens.
        close();
        EXPECT_FALSE(ui().find("VipMainView"));
    }
}

TEST_F(VipPanel, AnUnknownStatusLeavesTheArtsStatusLine) {
    // 7 is neither the 200 of a VIP nor the -1 of a player without VIP. Although 36 hours are
    // given, neither the text nor the mark may change.
    info = vipInfo(7, 36 * HOUR);
    ASSERT_TRUE(open());
    EXPECT_EQ(ui().text("VipMainView/**/leftTime"), "--:--:--");
    EXPECT_EQ(frameOf(ui().find("VipMainView/**/vipMC")), 1);
    EXPECT_TRUE(ui().find("VipMainView/**/benefitList")) << "the table is shown all the same";
}

TEST_F(VipPanel, TheHeadOfTheAccountIsShownAtSevenTenths) {
    ASSERT_TRUE(open());
    auto* head = dynamic_cast<QCpuImageLoader*>(ui().find("VipMainView/**/avatar/headPicture"));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->source(), "media/card_head_1021.png");
    EXPECT_DOUBLE_EQ(head->scaleX(), 0.7);
}

TEST_F(VipPanel, NumberRowsShowEachLevelsValue) {
    ASSERT_TRUE(open());
    const std::string unchanged = lang("CARD_VIP_COST_UNCHANGED");
    struct Case {
        // Each pair is the frame of a level's cell and its text, for levels 1 to 3. A value of
        // zero turns to frame 1 without text, whatever frame the row has; the row's frame is used
        // for the others. That is why energy has {1, ""} at level 1 and frame 4 after it.
        const char* key;
        std::vector<Shown> shown;
    } cases[] = {
        {"VIP_CONTENT_DIAMOND", {{3, "× 50"}, {3, "× 100"}, {3, "× 200"}}},
        {"VIP_CONTENT_ENERGY", {{1, ""}, {4, "× 20"}, {4, "× 30"}}},
        {"VIP_CONTENT_HAMBURG2", {{5, "× 5"}, {5, "× 10"}, {5, "× 15"}}},
        {"VIP_CONTENT_EXPCOIN2", {{1, ""}, {5, "10%"}, {5, "30%"}}},
        {"VIP_CONTENT_DIG", {{5, "10%"}, {5, "20%"}, {5, "50%"}}},
        {"VIP_CONTENT_LOSER", {{2, ""}, {2, ""}, {2, ""}}},
        {"VIP_CONTENT_HERO", {{1, ""}, {5, "1"}, {5, lang("CARD_VIP_HERO_UNLIMITED")}}},
        {"VIP_CONTENT_FRAGMENT", {{1, ""}, {5, "+1"}, {5, "+2"}}},
        {"VIP_CONTENT_COST", {{5, unchanged}, {5, unchanged}, {5, "-1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto* r = row(c.key);
        ASSERT_TRUE(r);
        EXPECT_EQ(valuesOf(*r), c.shown);
    }
}

TEST_F(VipPanel, RowsComeInTheirOrderWithTheirPicturesAndClaims) {
    ASSERT_TRUE(open());
    const auto& rows = module()->view()->rows();
    const std::vector<std::string> keys = {"VIP_CONTENT_DIAMOND",  "VIP_CONTENT_ENERGY",   "VIP_CONTENT_BCARD2",
                                           "VIP_CONTENT_ACARD2",   "VIP_CONTENT_SCARD2",   "VIP_CONTENT_HAMBURG2",
                                           "VIP_CONTENT_EXPCOIN2", "VIP_CONTENT_DIG",      "VIP_CONTENT_LOSER",
                                           "VIP_CONTENT_HERO",     "VIP_CONTENT_FRAGMENT", "VIP_CONTENT_COST"};
    ASSERT_EQ(rows.size(), keys.size());
    // Compared by position, so a row that moves fails here even if its content is right.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(rows[i]["itemName"], lang(keys[i])) << i;
    struct Pic {
        const char* key;
        int holderFrame;   // 0: no holder shown
        const char* head;  // the card head shown, or none
        bool claim;
    } pics[] = {
        {"VIP_CONTENT_DIAMOND", 2, nullptr, true},
        {"VIP_CONTENT_ENERGY", 3, nullptr, true},
        // The B row shows the first card of the highest level that has one.
        {"VIP_CONTENT_BCARD2", 1, "media/card_head_202_2.png", true},
        {"VIP_CONTENT_ACARD2", 1, "media/card_head_205_2.png", true},
        {"VIP_CONTENT_SCARD2", 1, "media/card_head_206_1.png", true},
        {"VIP_CONTENT_HAMBURG2", 1, "media/card_head_201_1.png", true},
        {"VIP_CONTENT_DIG", 0, nullptr, false},
        {"VIP_CONTENT_COST", 0, nullptr, false},
    };
    for (const auto& p : pics) {
        SCOPED_TRACE(p.key);
        auto* r = row(p.key);
        ASSERT_TRUE(r);
        auto holder = display::findDescendant(r, "imgPos");
        ASSERT_TRUE(holder);
        // A row without a picture hides its holder, and the frame is then not checked since it has
        // no meaning.
        EXPECT_EQ(holder->visible(), p.holderFrame != 0);
        if (p.holderFrame) {
            EXPECT_EQ(frameOf(holder.get()), p.holderFrame);
        }
        EXPECT_EQ(r->head()->visible(), p.head != nullptr);
        if (p.head) {
            EXPECT_EQ(r->head()->source(), p.head);
            EXPECT_NEAR(r->head()->scaleX(), 0.53, 1e-9);
        }
        // Without a picture the name starts at the row's left edge.
        auto name = display::findDescendant(r, "mName");
        if (p.holderFrame) {
            // With a picture the name starts at or after the holder's right edge; the 1 leaves
            // room for rounding.
            EXPECT_GT(name->x(), holder->x() + holder->width() - 1);
        } else {
            EXPECT_LT(name->x(), holder->x() + 20);
        }
        // The pair says whether the claim button is visible and whether the received mark is.
        // Nothing has been claimed today, so the mark is off in each row.
        EXPECT_EQ(claimShown(p.key), std::make_pair(p.claim, false));
    }
}

TEST_F(VipPanel, GradeRowsMarkTheLevelsWithACardAndTakeTheirColour) {
    // No S card at any level, and a list missing altogether, leave their rows out; A taken today shows that card.
    info["vipcardlist"] = {{"card_b_vip3", {2022}}, {"card_a_vip2", {2051}}, {"card_s_vip1", json::array()}};
    // A card id here means that the A claim was taken today and names the card that was given.
    info["acardId"] = 2051;
    ASSERT_TRUE(open());
    const auto& rows = module()->view()->rows();
    int grades = 0;
    // The grade rows are those whose frame is a text, except the one with "DIG"; the other rows
    // have a number there. The comparison adds 1 or 0 to the count.
    for (const auto& r : rows) grades += r["frame"].is_string() && r["frame"] != "DIG";
    EXPECT_EQ(grades, 2);
    EXPECT_FALSE(row("VIP_CONTENT_SCARD2"));
    struct Case {
        const char* key;
        std::vector<Shown> shown;
        uint32_t color;
        const char* head;
        // For B the claim is still open, so the button shows. For A the acardId above makes it
        // taken, so the mark shows instead.
        std::pair<bool, bool> claim;
    } cases[] = {
        {"VIP_CONTENT_BCARD2", {{1, ""}, {1, ""}, {2, ""}}, 0x0066FF, "media/card_head_202_2.png", {true, false}},
        {"VIP_CONTENT_ACARD2", {{1, ""}, {2, ""}, {1, ""}}, 0xAD35FD, "media/card_head_205_1.png", {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto* r = row(c.key);
        ASSERT_TRUE(r);
        EXPECT_EQ(valuesOf(*r), c.shown);
        auto* name = dynamic_cast<display::TextField*>(display::findDescendant(r, "mName").get());
        EXPECT_EQ(static_cast<uint32_t>(name->textColor()), c.color);
        EXPECT_EQ(r->head()->source(), c.head);
        EXPECT_EQ(claimShown(c.key), c.claim);
    }
}

TEST_F(VipPanel, ARendererDrawingAnotherRowKeepsNothingOfTheLastOne) {
    // The renderer is used without a panel, so each row has to be drawn by hand with setData
    // followed by doRefreshData.
    VipItemRenderer r;
    auto name = [&] { return dynamic_cast<display::TextField*>(display::findDescendant(&r, "mName").get()); };
    auto holder = [&] { return display::findDescendant(&r, "imgPos"); };
    ASSERT_TRUE(name() && holder());
    // Colour and position are noted before any data is set, as they are what the renderer must
    // return to later.
    const double artColor = name()->textColor();
    const double artX = name()->x();
    // In a grade row the values are themselves the frames of the cells: 1, 2, 2 gives frames 1, 2,
    // 2 without text. In the number row below, the row's frame 5 is used for values other than
    // zero.
    const json grade = {{"itemName", "B级"}, {"frame", "B"},   {"value1", 1},      {"value2", 2},
                        {"value3", 2},       {"cardId", 2022}, {"claim", "bcard"}, {"gotItem", true}};
    const json number = {{"itemName", "碎片"}, {"frame", 5}, {"value1", 0}, {"value2", "+1"}, {"value3", "+0"}};
    r.setData(grade);
    r.doRefreshData();
    EXPECT_EQ(static_cast<uint32_t>(name()->textColor()), 0x0066FFu);
    EXPECT_TRUE(r.head()->visible());
    EXPECT_EQ(valuesOf(r), (std::vector<Shown>{{1, ""}, {2, ""}, {2, ""}}));
    // The number row has no card, no picture and no claim, so whatever it doesn't reset itself
    // would remain from the grade row.
    r.setData(number);
    r.doRefreshData();
    EXPECT_EQ(name()->textColor(), artColor);
    EXPECT_EQ(textOf(display::findDescendant(&r, "mName")), "碎片");
    EXPECT_FALSE(r.head()->visible());
    EXPECT_FALSE(holder()->visible());
    EXPECT_LT(name()->x(), artX) << "no picture: the name moves to the left edge";
    EXPECT_EQ(valuesOf(r), (std::vector<Shown>{{1, ""}, {5, "+1"}, {1, ""}})) << "+0 is zero";
    // Without a claim in the data neither the button nor the mark may show, although the row
    // before had gotItem set.
    EXPECT_FALSE(display::findDescendant(&r, "button")->visible());
    EXPECT_FALSE(display::findDescendant(&r, "got")->visible());
    // Back to the first row: the name must return from the left edge to its place in the art, and
    // the holder must reappear.
    r.setData(grade);
    r.doRefreshData();
    EXPECT_EQ(name()->x(), artX);
    EXPECT_TRUE(holder()->visible());
    EXPECT_EQ(frameOf(holder().get()), 1);
    // An icon row after a card row: the holder's frame, no head.
    r.setData({{"itemName", "钻石"},
               {"frame", 3},
               {"imgFrame", 2},
               {"value1", "× 50"},
               {"value2", 0},
               {"value3", "× 2"},
               {"claim", "diamond"},
               {"gotItem", false}});
    r.doRefreshData();
    EXPECT_EQ(frameOf(holder().get()), 2);
    EXPECT_FALSE(r.head()->visible());
    EXPECT_EQ(valuesOf(r), (std::vector<Shown>{{3, "× 50"}, {1, ""}, {3, "× 2"}}));
    EXPECT_TRUE(display::findDescendant(&r, "button")->visible());
    EXPECT_FALSE(display::findDescendant(&r, "got")->visible());
}

TEST_F(VipPanel, TodaysClaimsShowTheirReceivedMark) {
    // For these three benefits, true or a number other than 0 says taken and 0 says open. The card
    // claims instead count as taken when the info names the card, as bcardId does; there is no
    // scardId, so the S row stays open.
    info["diamond"] = true;
    info["energy"] = 1;
    info["hamburg"] = 0;
    info["bcardId"] = 2022;
    ASSERT_TRUE(open());
    EXPECT_EQ(claimShown("VIP_CONTENT_DIAMOND"), std::make_pair(false, true));
    EXPECT_EQ(claimShown("VIP_CONTENT_ENERGY"), std::make_pair(false, true));
    EXPECT_EQ(claimShown("VIP_CONTENT_HAMBURG2"), std::make_pair(true, false));
    EXPECT_EQ(claimShown("VIP_CONTENT_BCARD2"), std::make_pair(false, true));
    EXPECT_EQ(claimShown("VIP_CONTENT_SCARD2"), std::make_pair(true, false));
}

TEST_F(VipPanel, ACardHeadOpensThatCard) {
    ASSERT_TRUE(open());
    auto* r = row("VIP_CONTENT_SCARD2");
    ASSERT_TRUE(r);
    // The tap goes to the head itself, not to the row's claim button, and must open the card
    // without claiming it.
    ASSERT_TRUE(ui().tap(*r->head()));
    advance(20);
    // The recorder stands in for the card module and keeps the parameters of each enter, so the
    // test can see which card was asked for.
    auto& shows = recorders["CModuleCardShow"]->enters;
    ASSERT_EQ(shows.size(), 1u);
    // The same card as the picture in the row: the head card_head_206_1 belongs to card 2061.
    EXPECT_EQ(LooseValue::whole(shows[0]["card"]["cardid"]), 2061);
    EXPECT_TRUE(shows[0]["card"].contains("cardtype")) << "a record made from the card table";
}

// The claim rows by kind: the row's key and the route it asks.
struct Claim {
    const char* key;
    const char* route;
};
// The tests that go through the claims use this table, so a new claim row is covered by them only
// once it is listed here.
const Claim CLAIMS[] = {
    {"VIP_CONTENT_DIAMOND", VipMainView::ROUTE_DIAMOND},  {"VIP_CONTENT_ENERGY", VipMainView::ROUTE_ENERGY},
    {"VIP_CONTENT_HAMBURG2", VipMainView::ROUTE_HAMBURG}, {"VIP_CONTENT_BCARD2", VipMainView::ROUTE_BCARD},
    {"VIP_CONTENT_ACARD2", VipMainView::ROUTE_ACARD},     {"VIP_CONTENT_SCARD2", VipMainView::ROUTE_SCARD},
};

TEST_F(VipPanel, RefusedClaimsAnswerByStatusAndLeaveTheRowAsItWas) {
    // One answer of the server and what it leads to. -1 and -3 ask a question whose confirmation
    // opens the shop, -2 only tells, and another status or none shows nothing. An errcode
    // outweighs the status: the fourth answer has status 200 and still gives no reward.
    struct Outcome {
        const char* what;
        json reply;
        const char* box;  // the box shown, or none
        const char* text;
        bool shopping;  // the box's confirmation goes shopping
    } outcomes[] = {
        {"not VIP", {{"status", -1}}, "QuestionBox", "CARD_VIP_A_ERR_MESSAGE1", true},
        {"taken", {{"status", -2}}, "MessageBox", "CARD_VIP_A_ERR_MESSAGE2", false},
        {"no such benefit", {{"status", -3}}, "QuestionBox", "CARD_VIP_A_ERR_MESSAGE3", true},
        {"errcode", {{"errcode", 500}, {"status", 200}, {"errmsg", "忙"}}, nullptr, nullptr, false},
        {"another status", {{"status", 5}}, nullptr, nullptr, false},
        {"no status", {{"code", 200}}, nullptr, nullptr, false},
    };
    for (const auto& claim : CLAIMS) {
        for (const auto& o : outcomes) {
            SCOPED_TRACE(std::string(claim.key) + ": " + o.what);
            // Sets the answer for this outcome, so the claim tapped below gets it in place of the
            // one from the round before.
            scripted().onRequest(claim.route, o.reply);
            ASSERT_TRUE(open());
            // The requests add up over the outcomes on the same route, so the check compares with
            // the number before the tap.
            const size_t before = sentOn(claim.route).size();
            ASSERT_TRUE(tapClaim(claim.key)) << ui().lastFailure();
            advance(20);
            ASSERT_EQ(sentOn(claim.route).size(), before + 1);
            // The claim sends an empty object: neither the level nor the benefit is passed, the
            // route alone says what is claimed.
            EXPECT_EQ(sentOn(claim.route).back(), json::object());
            EXPECT_FALSE(overlayUp());
            EXPECT_EQ(currentDialog(), "") << "no reward";
            if (o.box) {
                EXPECT_EQ(ui().shownMessage(o.box), lang(o.text));
            } else {
                EXPECT_TRUE(ui().shownMessages("QuestionBox").empty());
                EXPECT_TRUE(ui().shownMessages().empty());
            }
            // A refusal must not mark the row as received, or the player couldn't try again.
            EXPECT_EQ(claimShown(claim.key), std::make_pair(true, false)) << "the row keeps its button";
            // The shop's recorder also counts over the whole test, hence the difference.
            const int shopsBefore = recorders["CModuleShop"]->entered();
            if (o.box && std::string(o.box) == "QuestionBox") {
                advance(1200);
                ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
                advance(20);
                EXPECT_EQ(recorders["CModuleShop"]->entered(), shopsBefore + (o.shopping ? 1 : 0));
                EXPECT_FALSE(module()->view()) << "going shopping closes the panel";
            } else if (o.box) {
                // A message is dismissed by tapping it and leaves the panel open; only the
                // question box leads to the shop.
                ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
            }
            close();
        }
    }
}

TEST_F(VipPanel, WithoutVipEveryClaimAsksWithoutARequest) {
    // Info and record both say no VIP here, so the case doesn't depend on which of the two the
    // claim looks at.
    info = vipInfo(-1, 0);
    setLevel(0);
    for (const auto& claim : CLAIMS) {
        SCOPED_TRACE(claim.key);
        ASSERT_TRUE(open());
        ASSERT_TRUE(tapClaim(claim.key));
        advance(20);
        // The refusal comes from the client itself. It uses the text that the server's -1 leads
        // to, but nothing may be sent.
        EXPECT_TRUE(sentOn(claim.route).empty());
        EXPECT_EQ(ui().shownMessage("QuestionBox"), lang("CARD_VIP_A_ERR_MESSAGE1"));
        advance(1200);
        // Cancelling goes nowhere and leaves the panel open, so it is closed by hand before the
        // next claim.
        ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
        close();
    }
}

TEST_F(VipPanel, TheDiamondsShownAreTheRepliesOrElseTheTablesOfTheLevel) {
    // The reply's number comes first: 77 is shown although level 2 has 100 in the table. Without a
    // number the table's value for the level is used, 50 for level 1 and 200 for level 3, and a
    // text such as "x" counts as no number.
    struct Case {
        int level;
        json reply;
        std::string shown;
    } cases[] = {
        {2, {{"status", 200}, {"diamond", 77}}, "× 77"},
        {1, {{"status", 200}}, "× 50"},
        {3, {{"status", 200}}, "× 200"},
        {3, {{"status", 200}, {"diamond", "x"}}, "× 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        setLevel(c.level);
        scripted().onRequest(VipMainView::ROUTE_DIAMOND, c.reply);
        ASSERT_TRUE(open());
        ASSERT_TRUE(tapClaim("VIP_CONTENT_DIAMOND"));
        advance(20);
        // An accepted claim changes the row at once, before the reward box is tapped away.
        EXPECT_EQ(claimShown("VIP_CONTENT_DIAMOND"), std::make_pair(false, true));
        EXPECT_EQ(currentDialog(), "qelt.game.ui.common::RewardBoxItem");
        EXPECT_EQ(dialogText("msg"), lang("CARD_VIP_GETREWARD_OK"));
        advance(1000);
        EXPECT_EQ(dialogText("value"), c.shown);
        // The reward box must be gone before the panel is closed and the next case starts.
        tapThroughDialog();
        EXPECT_EQ(currentDialog(), "");
        close();
    }
}

TEST_F(VipPanel, EnergyAndHamburgersSayTheirAmount) {
    // The amount in the message is the reply's, or else the table's for level 2, which this player
    // has: 20 energy or 10 hamburgers. Hamburgers are given as a card, so their card comes up
    // before the message.
    struct Case {
        const char* key;
        const char* route;
        json reply;
        bool bigCard;
        std::string message;
    } cases[] = {
        {"VIP_CONTENT_ENERGY",
         VipMainView::ROUTE_ENERGY,
         {{"status", 200}, {"energy", 25}},
         false,
         lang("CARD_VIP_ENERGY_OK", {{"value1", 25}})},
        {"VIP_CONTENT_ENERGY",
         VipMainView::ROUTE_ENERGY,
         {{"status", 200}},
         false,
         lang("CARD_VIP_ENERGY_OK", {{"value1", 20}})},
        {"VIP_CONTENT_HAMBURG2",
         VipMainView::ROUTE_HAMBURG,
         {{"status", 200}, {"hamburg", 12}},
         true,
         lang("CARD_VIP_HAMBURG_OK", {{"value1", 12}})},
        {"VIP_CONTENT_HAMBURG2",
         VipMainView::ROUTE_HAMBURG,
         {{"status", 200}},
         true,
         lang("CARD_VIP_HAMBURG_OK", {{"value1", 10}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        scripted().onRequest(c.route, c.reply);
        ASSERT_TRUE(open());
        ASSERT_TRUE(tapClaim(c.key));
        advance(20);
        EXPECT_EQ(claimShown(c.key), std::make_pair(false, true));
        // For hamburgers the order matters: the card is shown first, and the message comes only
        // after it has been tapped away.
        if (c.bigCard) {
            EXPECT_EQ(bigCardShown(), 2001u);
            EXPECT_TRUE(ui().shownMessages().empty()) << "the message waits for the card";
            tapThroughDialog();
        }
        EXPECT_EQ(ui().shownMessage(), c.message);
        ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
        close();
    }
}

TEST_F(VipPanel, ATwoCardClaimShowsEachCardThenItsOwnName) {
    setLevel(3);
    // One id is a number and the other a text, so both forms have to be read from the card list.
    scripted().onRequest(VipMainView::ROUTE_BCARD, json{{"status", 200}, {"cardlist", {2022, "100011"}}});
    ASSERT_TRUE(open());
    ASSERT_TRUE(tapClaim("VIP_CONTENT_BCARD2"));
    advance(20);
    EXPECT_EQ(claimShown("VIP_CONTENT_BCARD2"), std::make_pair(false, true));
    // Each round is a card, then its message. The second card must not come up until the first
    // message is tapped away, so the two never lie over each other.
    for (int id : {2022, 100011}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(bigCardShown(), static_cast<uint32_t>(id));
        EXPECT_TRUE(ui().shownMessages().empty());
        tapThroughDialog();
        EXPECT_EQ(bigCardShown(), 0u) << "the next card waits for the message";
        // The card is looked up anew by its id to find the cardtype, from which the key of the
        // name in the message is made.
        Card card;
        ASSERT_TRUE(card.initWithCardid(id));
        EXPECT_EQ(ui().shownMessage(),
                  lang("CARD_VIP_GET_OK", {{"value1", lang("CARD_NAME_" + card.text("cardtype"))}}));
        ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
        advance(20);
    }
    // Two cards were given, so after two rounds the queue must be empty and no message left.
    EXPECT_EQ(bigCardShown(), 0u);
    EXPECT_TRUE(ui().shownMessages().empty());
}

TEST_F(VipPanel, AClaimAnsweredAfterTheCloseShowsNothing) {
    ASSERT_TRUE(open());
    // No answer is set for the route, so the request is still open when the panel closes.
    ASSERT_TRUE(tapClaim("VIP_CONTENT_DIAMOND"));
    close();
    // True means that a request was waiting for this answer, so the test really covers the late
    // reply.
    EXPECT_TRUE(scripted().reply(VipMainView::ROUTE_DIAMOND, json{{"status", 200}}));
    advance(20);
    EXPECT_EQ(currentDialog(), "");
    EXPECT_FALSE(overlayUp());
}

TEST_F(VipPanel, BuyAndUpgradeGoShoppingOnTheVipPackages) {
    // Analytics calls go out only on a phone's device type; without this the recorder would hear
    // nothing.
    actAsPhone();
    AneRecorder analytics("com.qel.ane.umengame");
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        setLevel(level);
        ASSERT_TRUE(open());
        // The recorder serves both levels, so the event of this round is found by comparing with
        // the count before the tap.
        const size_t before = analytics.argsOf("eventWithLabel").size();
        // Only one of the two buttons is visible at a time: buying at level 0, upgrading from
        // level 1 on. Both have to lead to the same place.
        ASSERT_TRUE(ui().tap(level ? "VipMainView/**/upgradeBtn" : "VipMainView/**/buyBtn"));
        advance(20);
        const auto events = analytics.argsOf("eventWithLabel");
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back(), (json{"EVENT_VIP_BUY", "mainScene"}));
        EXPECT_EQ(recorders["CModuleShop"]->lastEnter(), (json{{"showVip", true}}));
        // Going shopping leaves the module by itself, so the loop needs no close before the next
        // round opens the panel again.
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(ui().find("VipMainView"));
    }
    EXPECT_EQ(recorders["CModuleShop"]->entered(), 2);
}

TEST_F(VipPanel, TheOverviewLiesOverThePanelUntilClosed) {
    actAsPhone();
    AneRecorder analytics("com.qel.ane.umengame");
    auto view = open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(ui().tap("VipMainView/**/briefBtn"));
    advance(20);
    EXPECT_EQ(analytics.argsOf("eventWithLabel").back(), (json{"EVENT_VIP_BRIEF_CLICK", "mainScene"}));
    auto* brief = dynamic_cast<VipBriefView*>(ui().find("VipMainView/VipBriefView"));
    ASSERT_TRUE(brief);
    // The panel is hidden, not removed, so it can return unchanged when the overview closes.
    EXPECT_FALSE(view->clip()->visible());
    // The last child is drawn on top of those before it.
    EXPECT_EQ(view->getChildAt(view->numChildren() - 1).get(), brief) << "above the panel";
    // The overview's own names, the same values, no claims.
    const auto& rows = brief->rows();
    ASSERT_EQ(rows.size(), view->rows().size());
    // The rows keep the panel's order, but several names come from other keys: those ending in 2
    // in the panel, such as VIP_CONTENT_BCARD2, lose the 2 here.
    const std::vector<std::string> keys = {"VIP_CONTENT_DIAMOND", "VIP_CONTENT_ENERGY",   "VIP_CONTENT_BCARD",
                                           "VIP_CONTENT_ACARD",   "VIP_CONTENT_SCARD",    "VIP_CONTENT_HAMBURG",
                                           "VIP_CONTENT_EXPCOIN", "VIP_CONTENT_DIG",      "VIP_CONTENT_LOSER",
                                           "VIP_CONTENT_HERO",    "VIP_CONTENT_FRAGMENT", "VIP_CONTENT_COST"};
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(rows[i]["itemName"], lang(keys[i]));
        // The values must match the panel's row at the same place, so both tables have to be built
        // from the same rows in the same order.
        for (const char* k : {"value1", "value2", "value3", "frame"}) EXPECT_EQ(rows[i][k], view->rows()[i][k]) << k;
        // These keys drive the claim button, the received mark and the picture. The overview has
        // none of them, so its rows must not carry them.
        for (const char* k : {"gotItem", "claim", "imgFrame", "cardId"}) EXPECT_FALSE(rows[i].contains(k)) << k;
    }
    auto* first = dynamic_cast<VipBriefItemRenderer*>(ui().find("VipBriefView/**/VipBriefItemRenderer"));
    ASSERT_TRUE(first);
    EXPECT_EQ(valuesOf(*first), (std::vector<Shown>{{3, "× 50"}, {3, "× 100"}, {3, "× 200"}}));
    EXPECT_FALSE(ui().find("VipBriefView/**/button"));

    ASSERT_TRUE(ui().tap("VipBriefView/**/closeBtn"));
    advance(20);
    EXPECT_FALSE(ui().find("VipBriefView"));
    EXPECT_TRUE(view->clip()->visible());
    // Closing the overview over a panel only goes back to the panel; the module is left by the
    // panel's own button below.
    EXPECT_TRUE(module()->isEnter());
    ASSERT_TRUE(ui().tap("VipMainView/**/closeBtn"));
    advance(20);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(ui().find("VipMainView"));
}

TEST_F(VipPanel, BriefModeShowsTheOverviewAloneAndItsCloseExits) {
    // A list that names no card at any level leaves the grade rows out of the overview too.
    info["vipcardlist"] = {{"card_a_vip3", {2052}}};
    auto view = open(json{{"showBrief", true}});
    ASSERT_TRUE(view);
    // In this mode the panel's clip may be missing or merely not attached; either way it isn't on
    // the screen.
    EXPECT_FALSE(view->clip() && view->clip()->parent()) << "no panel in brief mode";
    EXPECT_FALSE(ui().find("VipMainView/**/benefitList"));
    auto* brief = dynamic_cast<VipBriefView*>(ui().find("VipMainView/VipBriefView"));
    ASSERT_TRUE(brief);
    int grades = 0;
    for (const auto& r : brief->rows()) grades += r["frame"].is_string() && r["frame"] != "DIG";
    // Only the A list names a card, and only at level 3. One level is enough to keep the row,
    // while B and S are left out.
    EXPECT_EQ(grades, 1);
    // There is no panel to go back to, so the same button that returned to the panel in the other
    // mode leaves the module here.
    ASSERT_TRUE(ui().tap("VipBriefView/**/closeBtn"));
    advance(20);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(ui().find("VipMainView"));
}

TEST_F(VipPanel, AMalformedInfoStillShowsThePanelWithWhatItCanRead) {
    // Each field has a type the panel doesn't expect: texts for the status, the time, the list and
    // the flag, and a list for the card id. The panel must open all the same and fall back field
    // by field.
    info = {{"status", "200"}, {"lefttime", "soon"}, {"vipcardlist", "none"}, {"diamond", "yes"}, {"bcardId", {1}}};
    auto view = open();
    ASSERT_TRUE(view);
    EXPECT_EQ(ui().text("VipMainView/**/leftTime"), "--:--:--");
    int grades = 0;
    for (const auto& r : view->rows()) grades += r["frame"].is_string() && r["frame"] != "DIG";
    EXPECT_EQ(grades, 0) << "no card list, no card rows";
    EXPECT_EQ(claimShown("VIP_CONTENT_DIAMOND"), std::make_pair(true, false))
        << "only true or a number other than 0 says taken";
    // A card claim naming no card shows no card.
    scripted().onRequest(VipMainView::ROUTE_HAMBURG, json{{"status", 200}, {"hamburg", "many"}});
    ASSERT_TRUE(tapClaim("VIP_CONTENT_HAMBURG2"));
    advance(20);
    // The unreadable amount doesn't stop the claim: the status is 200, so the hamburger card is
    // shown as usual.
    EXPECT_EQ(bigCardShown(), 2001u);
    tapThroughDialog();
    EXPECT_EQ(ui().shownMessage(), lang("CARD_VIP_HAMBURG_OK", {{"value1", 10}}))
        << "the table's, the reply's is no number";
}

TEST_F(VipPanel, ARefusedInfoShowsNothingAndTheNextEnterAsksAgain) {
    info = json{{"errcode", 500}, {"errmsg", "服务器忙"}};
    // With an errcode in place of the info no panel is made, and the waiting overlay must be gone
    // too.
    EXPECT_FALSE(open());
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(ui().shownMessages().empty());
    EXPECT_FALSE(ui().find("VipMainView"));
    info = vipInfo();
    EXPECT_TRUE(open());
    // Two requests for two enters: the refused answer wasn't kept as if it were the info.
    EXPECT_EQ(sentOn(CModuleVip::ROUTE_INFO).size(), 2u);
    // A second enter while shown stacks nothing.
    CEngine::enterModule(CModuleVip::NAME);
    advance(20);
    EXPECT_EQ(ui().findAll("VipMainView").size(), 1u);
    // Still two: entering again while the panel is shown neither asks the server nor builds a
    // second panel.
    EXPECT_EQ(sentOn(CModuleVip::ROUTE_INFO).size(), 2u);
}

TEST_F(VipPanel, AnInfoAnsweredAfterTheExitShowsNothing) {
    // Entered directly and with no answer set, so that the info request stays open.
    CEngine::enterModule(CModuleVip::NAME);
    advance(20);
    // The overlay covers the wait for the info. Leaving must take it down, as the answer that
    // would normally do so comes too late.
    EXPECT_TRUE(overlayUp());
    close();
    EXPECT_FALSE(overlayUp());
    // True shows that the request was still waiting. Its answer must then be dropped, because a
    // panel built now would belong to a module already left.
    EXPECT_TRUE(scripted().reply(CModuleVip::ROUTE_INFO, vipInfo()));
    advance(20);
    EXPECT_FALSE(ui().find("VipMainView"));
}

TEST_F(VipPanel, ButtonsClickAndCloseTheBackgroundIsSilent) {
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    // Puts three new sounds in the store and clears the current one. Without the clearing, a sound
    // from an earlier step could pass for the one expected next.
    auto renew = [&] {
        for (const char* name : {"s_click", "s_open", "s_close"}) {
            // A minute of silence outlasts the short steps of this test, so the sound doesn't run
            // out before it is checked.
            sounds[name] = platform::sound::Sound::silence(60000);
            store->addSound(name, sounds[name]);
        }
        CSoundManager::getInstance().setCurSound({});
    };
    // Finds the name of the sound started last by comparing the sound objects themselves. It gives
    // "none" if nothing has played since the last renew.
    auto last = [&] {
        for (const auto& [name, sound] : sounds)
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        return std::string("none");
    };
    // The answer "taken" brings up a plain message, which a single tap clears away without leaving
    // the panel.
    scripted().onRequest(VipMainView::ROUTE_ENERGY, json{{"status", -2}});
    ASSERT_TRUE(open());
    renew();
    // The time text is no button, so tapping it must leave the current sound empty.
    ASSERT_TRUE(ui().tap("VipMainView/**/leftTime"));
    EXPECT_EQ(last(), "none");
    ASSERT_TRUE(tapClaim("VIP_CONTENT_ENERGY"));
    EXPECT_EQ(last(), "s_click");
    advance(20);
    ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
    // The tap on the message lies in between, so the sounds are renewed to judge the next button
    // on its own.
    renew();
    ASSERT_TRUE(ui().tap("VipMainView/**/briefBtn"));
    EXPECT_EQ(last(), "s_click");
    advance(20);
    renew();
    ASSERT_TRUE(ui().tap("VipBriefView/**/closeBtn"));
    EXPECT_EQ(last(), "s_close");
    advance(20);
    renew();
    ASSERT_TRUE(ui().tap("VipMainView/**/closeBtn"));
    EXPECT_EQ(last(), "s_close");
}

TEST_F(VipPanel, AVipTwoPlayersPanelLooksRight) {
    // One benefit is already taken, so the picture shows a received mark as well as the claim
    // buttons.
    info["diamond"] = true;
    ASSERT_TRUE(open());
    // Gives the panel half a second of game time before it is compared with the stored picture.
    advance(500);
    expectScreenLikeReference(ui(), "vip_panel.png");
}

TEST_F(VipPanel, TheOverviewLooksRight) {
    // Brief mode shows the overview without the panel behind it, so the picture depends on the
    // overview alone.
    ASSERT_TRUE(open(json{{"showBrief", true}}));
    advance(500);
    expectScreenLikeReference(ui(), "vip_brief.png");
}

}  // namespace
}  // namespace zentrove::test

// The ladder rank list: the first rows, the two tabs and their scrolling, how a
// row is drawn, taps on rows, and the failures of each request.
#include <gtest/gtest.h>

#include "engine/ui/cpu/HeadImageLoader.h"
#include "game/hall/LadderRankSupport.h"
#include "game/ui/hall/HallLadderRankItem.h"
#include "game/ui/hall/HallLadderRankView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

namespace display = platform::display;

constexpr const char* TOP = HallLadderRankView::ROUTE_TOP;
constexpr const char* NEIGHBOURS = HallLadderRankView::ROUTE_NEIGHBOURS;
// Distance from the top of one row to the next: 78 + 10 = 88, so row 12 begins at 1056.
constexpr double ROW_STEP = HallLadderRankView::ROW_H + HallLadderRankView::GAP_Y;

// n rows ranked from `first`, uids 1000 up; the own uid (a number, as the server sends it) at `ownAt`.
Json rows(int n, int first = 1, int ownAt = -1) {
    // Ranks count up and scores count down from 3000, so every row can be told from the others.
    // rows(20, 40, 12) gives ranks 40 to 59, with uid 77 at index 12, whose rank is 52. The
    // default `ownAt` of -1 matches no index and leaves the own uid out.
    Json out = Json::array();
    for (int i = 0; i < n; ++i) {
        out.push_back({{"uid", i == ownAt ? 77 : 1000 + i},
                       {"rank", first + i},
                       {"score", 3000 - i},
                       {"level", 30},
                       {"nickname", "玩家" + std::to_string(first + i)},
                       {"headpic", "card_head_1011.png"},
                       {"viplevel", i % 3}});
    }
    return out;
}

// Drives the real rank module against scripted replies. A route with a handler answers once time
// advances; a route without one leaves its request waiting, which the tests on late replies build
// on.
class LadderRankListScreen : public LadderScreensTest {
protected:
    CModuleHallLadderRank* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHallLadderRank>(CModuleHallLadderRank::NAME);
    }
    // Enters with the top route answering `top`; the view, or none.
    std::shared_ptr<HallLadderRankView> open(const Json& top) {
        // The reply is captured by value because the handler stays in place after this call. It
        // also answers the later request of the top tab with the same rows.
        scripted().onRequest(TOP, [top](const Json&) { return top; });
        CEngine::enterModule(CModuleHallLadderRank::NAME);
        advance(100);
        return module()->view();
    }
    // The renderer showing row `index`, scrolled into view first.
    HallLadderRankItem* rowAt(HallLadderRankView& view, int index) {
        // Moves the list, so a test that checks the scroll position must not call this in between.
        view.list()->scrollToIndex(static_cast<unsigned>(index), 0, 0);
        advance(50);
        for (auto* node : ui().findAll("HallLadderRankView/**/HallLadderRankItem")) {
            auto* item = dynamic_cast<HallLadderRankItem*>(node);
            // Both the index and the visibility must match, so a hidden renderer is not taken for
            // the row. With no match the result is null, which callers assert on before use.
            if (item && item->index() == index && item->visible()) return item;
        }
        return nullptr;
    }
    // Searches inside one row's clip, since the rows share the same child names. The plain pointer
    // is good only as long as the clip keeps that child.
    static display::DisplayObject* part(HallLadderRankItem& item, const char* name) {
        return display::findDescendant(item.clip(), name).get();
    }
};

TEST_F(LadderRankListScreen, EnteringAsksForTheLeadingRowsAndShowsThemInOrderOverTheLobby) {
    // Does not use open(), which advances time and would run past the moment when the overlay is
    // up and no view exists yet.
    scripted().onRequest(TOP, [](const Json&) { return rows(3); });
    CEngine::enterModule(CModuleHallLadderRank::NAME);
    EXPECT_TRUE(overlayUp()) << "the overlay covers the wait";
    EXPECT_FALSE(module()->view());
    advance(100);
    ASSERT_EQ(scripted().sentOn(TOP).size(), 1u);
    EXPECT_EQ(scripted().sentOn(TOP)[0], Json::object()) << "no count: the server's own number of rows";
    EXPECT_FALSE(overlayUp());
    // This shared pointer keeps the view alive after the module is left, so that its missing
    // parent can still be checked at the end.
    auto view = module()->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(onLobby(HallLadderRankView::NAME), 1) << "on the running scene's normal layer";
    EXPECT_EQ(view->currentState(), HallLadderRankView::STATE_TOP);
    for (int i = 0; i < 3; ++i) {
        auto* item = rowAt(*view, i);
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(textOf(part(*item, "nameText")), "玩家" + std::to_string(i + 1));
        EXPECT_EQ(textOf(part(*item, "scoreText")), std::to_string(3000 - i));
    }
    CEngine::exitModule(CModuleHallLadderRank::NAME);
    EXPECT_EQ(onLobby(HallLadderRankView::NAME), 0);
    EXPECT_TRUE(view->parent() == nullptr);
}

TEST_F(LadderRankListScreen, RowsShowMedalsForTheFirstThreeAndTheRankTextForOthers) {
    // The server's order is kept, whatever it is; a rank may come as a text; keys may be missing.
    Json top =
        Json::array({{{"uid", 1}, {"rank", 3}, {"score", 10}, {"nickname", "丙"}, {"viplevel", 1}},
                     {{"uid", 2}, {"rank", "1"}, {"score", 30}, {"nickname", "甲"}},
                     {{"uid", 3}, {"rank", 2}, {"score", 20}, {"nickname", "乙"}, {"viplevel", 0}},
                     {{"uid", 4}, {"rank", 12}, {"score", 5}, {"nickname", "丁"}, {"headpic", "card_head_1011.png"}},
                     {{"uid", 5}},
                     {{"uid", 6}, {"rank", 0}}});
    auto view = open(top);
    ASSERT_TRUE(view);
    // What each row should draw. Ranks 1 to 3, given as number or text, show the medal and
    // background of that frame; the others show the rank text on background 4. Rank 0 gets no
    // medal, although it is below 3. A missing score reads "0", and a missing viplevel gives -1,
    // which differs from a given 0.
    struct Case {
        int index;
        int medal;  // 0: no medal
        std::string rankText;
        int bg;
        std::string score, name;
        int vip;
    } cases[] = {
        {0, 3, "", 3, "10", "丙", 1},
        {1, 1, "", 1, "30", "甲", -1},
        {2, 2, "", 2, "20", "乙", 0},
        {3, 0, lang("LADDER_REWARD_RANK", {{"rank", "12"}}), 4, "5", "丁", -1},
        {4, 0, lang("LADDER_REWARD_RANK", {{"rank", ""}}), 4, "0", "", -1},
        {5, 0, lang("LADDER_REWARD_RANK", {{"rank", "0"}}), 4, "0", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto* item = rowAt(*view, c.index);
        ASSERT_TRUE(item);
        auto* medal = part(*item, "rankMC");
        auto* rankText = part(*item, "rankText");
        ASSERT_TRUE(medal && rankText);
        // Medal and rank text exclude each other. Only the visible one has its content compared,
        // so the empty `rankText` of the medal rows is not an expectation.
        EXPECT_EQ(medal->visible(), c.medal > 0);
        EXPECT_EQ(rankText->visible(), c.medal == 0);
        if (c.medal > 0) EXPECT_EQ(frameOf(medal), c.medal);
        else EXPECT_EQ(textOf(rankText), c.rankText);
        EXPECT_EQ(frameOf(part(*item, "bgMC")), c.bg);
        EXPECT_EQ(textOf(part(*item, "scoreText")), c.score);
        EXPECT_EQ(textOf(part(*item, "nameText")), c.name);
        ASSERT_TRUE(item->head());
        EXPECT_EQ(item->head()->vipLevel(), c.vip);
    }
    // The defaults are written into the rows the list holds.
    EXPECT_EQ(view->rows()[4]["level"], "1");
    EXPECT_EQ(view->rows()[4]["rank"], "");
    EXPECT_EQ(view->rows()[4]["headpic"], "");
    EXPECT_EQ(view->rows()[1]["rank"], "1") << "a given rank stays as given";
}

TEST_F(LadderRankListScreen, MyRankLoadsTheNeighboursOnceAndScrollsToTheOwnRow) {
    auto view = open(rows(30));
    ASSERT_TRUE(view);
    // The own row 12th of 20, far enough down for a scroll and not clamped.
    scripted().onRequest(NEIGHBOURS, [](const Json&) { return rows(20, 40, 12); });
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/myRankButton")) << ui().lastFailure();
    advance(100);
    EXPECT_FALSE(overlayUp());
    ASSERT_EQ(scripted().sentOn(NEIGHBOURS).size(), 1u);
    EXPECT_EQ(scripted().sentOn(NEIGHBOURS)[0], Json::object());
    EXPECT_EQ(view->currentState(), HallLadderRankView::STATE_MINE);
    ASSERT_EQ(view->rows().size(), 20u);
    EXPECT_EQ(view->rows()[0]["rank"], 40);
    // Row 12 begins at 12 * 88 = 1056. The 20 rows are 20 * 88 - 10 = 1750 high and can scroll by
    // 1750 - 520 = 1230, so the position is reached in full.
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), -12 * ROW_STEP) << "the own row at the top, at once";

    // The second tap only scrolls back to it.
    view->list()->scrollToIndex(0, 0, 0);
    advance(50);
    ASSERT_DOUBLE_EQ(scrollY(*view->list()), 0);
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/myRankButton"));
    advance(100);
    EXPECT_EQ(scripted().sentOn(NEIGHBOURS).size(), 1u) << "no second request";
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), -12 * ROW_STEP);

    // The top tab asks for a hundred leading rows and shows the first.
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/topRankButton"));
    advance(100);
    ASSERT_EQ(scripted().sentOn(TOP).size(), 2u);
    EXPECT_EQ(scripted().sentOn(TOP)[1], Json({{"num", 100}}));
    EXPECT_EQ(view->currentState(), HallLadderRankView::STATE_TOP);
    // Still 30 although a hundred were asked for: the handler set by open() answers with its own
    // rows and ignores the count.
    EXPECT_EQ(view->rows().size(), 30u);
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), 0);
    // In the top state the top tab only scrolls to the first row.
    view->list()->scrollToIndex(5, 0, 0);
    // Row 5 lies 440 down, so the tap has a way to go back while the number of requests stays at
    // two.
    advance(50);
    ASSERT_LT(scrollY(*view->list()), 0);
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/topRankButton"));
    advance(100);
    EXPECT_EQ(scripted().sentOn(TOP).size(), 2u);
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), 0);
}

TEST_F(LadderRankListScreen, TheOwnRowNearTheEndScrollsOnlyAsFarAsTheListGoes) {
    auto view = open(rows(5));
    ASSERT_TRUE(view);
    // The own row is the last, index 10, and would need 880 to reach the top.
    scripted().onRequest(NEIGHBOURS, [](const Json&) { return rows(11, 90, 10); });
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/myRankButton"));
    advance(100);
    // 11 rows of 78 with 10 between: 958 high in a window of 520.
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), -(11 * ROW_STEP - HallLadderRankView::GAP_Y - HallLadderRankView::GRID_H));
}

TEST_F(LadderRankListScreen, NeighboursWithoutTheOwnUidShowWithoutAScroll) {
    auto view = open(rows(5));
    ASSERT_TRUE(view);
    // No own row is named, so none of these uids is 77 and there is nothing to scroll to.
    scripted().onRequest(NEIGHBOURS, [](const Json&) { return rows(20, 40); });
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/myRankButton"));
    advance(100);
    EXPECT_EQ(view->currentState(), HallLadderRankView::STATE_MINE);
    EXPECT_EQ(view->rows().size(), 20u);
    EXPECT_EQ(view->mineIndex(), -1);
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), 0);
}

TEST_F(LadderRankListScreen, AFailedTabRequestKeepsTheListTheStateAndTheScroll) {
    // An error reply with a message shows it. One without a message, and a reply without an error
    // code that is no array, fail silently.
    struct Case {
        const char* what;
        Json reply;
        std::string message;
    } cases[] = {
        {"with a message", {{"errcode", 500}, {"errmsg", "排行榜正在结算"}}, "排行榜正在结算"},
        {"without a message", {{"errcode", 500}}, ""},
        {"a reply that is no list", {{"rows", "none"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = open(rows(30));
        ASSERT_TRUE(view);
        // Starts 4 * 88 = 352 down and not at the top, because a list filled again or reset would
        // otherwise look the same as one left alone.
        view->list()->scrollToIndex(4, 0, 0);
        advance(50);
        const double at = scrollY(*view->list());
        ASSERT_LT(at, 0);
        const Json reply = c.reply;
        scripted().onRequest(NEIGHBOURS, [reply](const Json&) { return reply; });
        ASSERT_TRUE(ui().tap("HallLadderRankView/**/myRankButton"));
        advance(100);
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(view->currentState(), HallLadderRankView::STATE_TOP);
        EXPECT_EQ(view->rows().size(), 30u);
        EXPECT_DOUBLE_EQ(scrollY(*view->list()), at);
        EXPECT_EQ(ui().shownMessage(), c.message);
        // Lets the message go before the next case, whose shownMessage() check may expect none.
        advance(1200);
        ui().tapAt(40, 40);
        advance(800);
        CEngine::exitModule(CModuleHallLadderRank::NAME);
        advance(20);
    }
}

TEST_F(LadderRankListScreen, AFailedFirstRequestLeavesTheLobbyTellingTheServersReasonWhenGiven) {
    struct Case {
        const char* what;
        Json reply;
        std::string message;
    } cases[] = {
        {"with a message", {{"errcode", 3}, {"errmsg", "天梯尚未开放"}}, "天梯尚未开放"},
        {"without a message", {{"errcode", 3}}, ""},
        {"a reply that is no list", {{"code", 200}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(open(c.reply));
        // The module leaves by itself when its first request fails, so this loop has no exitModule
        // and the next case can enter at once.
        EXPECT_FALSE(module()->isEnter()) << "the module is left";
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(onLobby(HallLadderRankView::NAME), 0);
        EXPECT_EQ(ui().shownMessage(), c.message);
        advance(1200);
        ui().tapAt(40, 40);
        advance(800);
    }
}

TEST_F(LadderRankListScreen, EnteringWhileEnteredAddsNoSecondList) {
    // The reply waits: entered twice while it does, then once more while shown.
    CEngine::enterModule(CModuleHallLadderRank::NAME);
    advance(50);
    CEngine::enterModule(CModuleHallLadderRank::NAME);
    advance(50);
    // The second entry came while the first request was still waiting, and it must not send
    // another.
    EXPECT_EQ(scripted().sentOn(TOP).size(), 1u);
    ASSERT_TRUE(scripted().reply(TOP, rows(3)));
    advance(50);
    // reply() answers a waiting request and returns false when there is none, which confirms that
    // the two entries left a single wait.
    EXPECT_FALSE(scripted().reply(TOP, rows(3))) << "nothing else waits";
    CEngine::enterModule(CModuleHallLadderRank::NAME);
    advance(100);
    EXPECT_EQ(scripted().sentOn(TOP).size(), 1u);
    EXPECT_EQ(onLobby(HallLadderRankView::NAME), 1);
    EXPECT_FALSE(overlayUp());
}

TEST_F(LadderRankListScreen, AReplyAfterTheModuleLeftShowsNothing) {
    CEngine::enterModule(CModuleHallLadderRank::NAME);
    advance(50);
    CEngine::exitModule(CModuleHallLadderRank::NAME);
    EXPECT_FALSE(overlayUp()) << "the wait is lifted with the module";
    // The result is left unchecked, as the test is about what the screen shows and not whether the
    // request was still there to answer.
    scripted().reply(TOP, rows(3));
    advance(100);
    EXPECT_EQ(onLobby(HallLadderRankView::NAME), 0);
    EXPECT_FALSE(module()->view());

    // The same for a tab's reply after the list closed.
    auto view = open(rows(3));
    ASSERT_TRUE(view);
    // NEIGHBOURS has no handler in this test, so the tap leaves its request open until the reply
    // below.
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/myRankButton"));
    advance(20);
    EXPECT_TRUE(overlayUp()) << "the overlay covers the tab's wait";
    // The overlay takes the taps; the list goes from outside.
    CEngine::exitModule(CModuleHallLadderRank::NAME);
    advance(20);
    EXPECT_FALSE(overlayUp());
    // These rows include the own uid at index 2, so a late reply that was still handled would have
    // rows to fill in and a row to scroll to. `view` keeps the closed list alive meanwhile, so the
    // reply cannot be lost merely because the object is gone.
    scripted().reply(NEIGHBOURS, rows(5, 1, 2));
    advance(100);
    EXPECT_EQ(onLobby(HallLadderRankView::NAME), 0);
}

TEST_F(LadderRankListScreen, ATapOnARowOpensThatPlayersProfile) {
    Json top = rows(3);
    // Only the middle row loses its uid; the first keeps 1000, which the profile must receive.
    top[1].erase("uid");
    auto view = open(top);
    ASSERT_TRUE(view);
    auto* first = rowAt(*view, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(ui().tap(*first)) << ui().lastFailure();
    advance(20);
    auto& profile = *recorders["CModuleUserInfo"];
    ASSERT_EQ(profile.entered(), 1);
    EXPECT_EQ(profile.lastEnter(), Json({{"uid", 1000}}));
    auto* noUid = rowAt(*view, 1);
    ASSERT_TRUE(noUid);
    ASSERT_TRUE(ui().tap(*noUid));
    advance(20);
    // The count stays at the 1 from the first row's tap.
    EXPECT_EQ(profile.entered(), 1) << "a row without a uid opens nothing";
}

TEST_F(LadderRankListScreen, TabsClickAndTheCloseButtonSoundsAsAPanelClosing) {
    ASSERT_TRUE(open(rows(3)));
    scripted().onRequest(NEIGHBOURS, [](const Json&) { return rows(3, 1, 1); });
    // The top tab is tapped while its list is already shown. It sends no request then, but it must
    // still click.
    for (const char* tab : {"topRankButton", "myRankButton"}) {
        renewSounds();
        ASSERT_TRUE(ui().tap(std::string("HallLadderRankView/**/") + tab));
        EXPECT_EQ(lastSound(), "s_click") << tab;
        // Gives the neighbours' reply time to arrive and lift the overlay, which would otherwise
        // take the tap on the close button.
        advance(100);
    }
    renewSounds();
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/closeButton"));
    EXPECT_EQ(lastSound(), "s_close");
}

TEST_F(LadderRankListScreen, TheLeadingPlayersMatchTheReference) {
    // The own row is the fifth, with rank 5. At the top of the list rows 0 to 5 fit the window of
    // 520, the last ending at 5 * 88 + 78 = 518, so the picture holds the three medals and the
    // ranks 4 to 6.
    Json top = rows(8, 1, 4);
    top[4]["nickname"] = "阿兰";
    top[6].erase("rank");
    top[7].erase("headpic");
    ASSERT_TRUE(open(top));
    advance(600);
    expectScreenLikeReference(ui(), "ladder_rank_list.png");
}

}  // namespace
}  // namespace zentrove::test

/*
 * Exercises the ladder lobby from the width of its reward bar to its complete screen, with a
 * scripted server and recorders in place of the modules it opens. The fixture answers requests
 * from its Json members, so a test shapes the server by editing them before open(). Entering the
 * module sends four requests, and the view is built when their replies are in; pushes and claims
 * then redraw parts of it. Time moves only when a test advances it, so most checks come after a
 * settle(). Tests that loop over cases leave the module between rounds, because entering it while
 * the lobby stands builds nothing new.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/module/hall/CModuleHallLadder.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/support/GameUiTest.h"
#include "game/ui/hall/HallLadderIntroView.h"
#include "game/ui/hall/HallLadderRuleView.h"
#include "game/ui/hall/LadderRewardFill.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

namespace display = platform::display;
using View = HallLadderIntroView;

// --- the bar's fill ---

TEST(HallLadderFillTest, TheFillFollowsTheBoxesAndNeverDividesByZero) {
    const std::vector<double> rows = {100, 300, 600, 1000};
    struct Case {
        const char* what;
        double score;
        std::vector<double> rows;
        double x;
        double fill;
    } cases[] = {
        {"half-way from the second box to the third", 450, rows, 60, 340.25 - 60 + 150.0 / 300 * 94.75},
        {"on the second box", 300, rows, 60, 300.125 - 60},
        {"on the first box", 100, rows, 0, 135.125},
        {"the last row reached", 1000, rows, 60, 610},
        {"past the last row", 5000, rows, 60, 610},
        {"no score", 0, rows, 60, 5},
        {"short of the first box", 50, rows, 60, 5 + 0.5 * (105 - 60 - 5)},
        {"past the four boxes but short of a fifth row", 900, {100, 300, 600, 800, 1000}, 60, 610},
        {"two rows of one score, the score on them", 300, {300, 300, 600, 1000}, 60, 135.125 - 60},
        {"two first rows of no score and a score below", -10, {0, 0, 600, 1000}, 60, 105 - 60},
        {"no rows", 450, {}, 60, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double fill = LadderRewardFill::width(c.score, c.rows, c.x);
        // Checked apart from the value, so a division by zero is reported as such and not just as
        // a wrong number.
        EXPECT_TRUE(std::isfinite(fill));
        EXPECT_NEAR(fill, c.fill, 1e-9);
    }
}

// --- the lobby ---

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

// Builds four rows with ids 11 to 14 and scores 100, 300, 600 and 1000, so the box at index i
// claims with id 11 + i. The argument is indexed up to 3 and needs four entries.
Json rewardRows(std::vector<bool> accepted = {false, false, false, false}) {
    Json rows = Json::array();
    const int scores[] = {100, 300, 600, 1000};
    for (int i = 0; i < 4; ++i) rows.push_back({{"id", 11 + i}, {"score", scores[i]}, {"accepted", accepted[i]}});
    return rows;
}

// Fixture with the whole lobby on a scripted server. Its Json members are the server's state, its
// recorders stand in for the modules the lobby opens, and its helpers find parts of the view and
// pass time.
class HallLadderLobbyTest : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked at here before its results are used.
        if (HasFatalFailure()) return;
        // The rank's wording comes with the rank rewards; the same words stand in until they are in the build.
        ASSERT_NO_FATAL_FAILURE(addLanguageTexts({{"LADDER_REWARD_RANK", "第{rank}名"}}));
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "main.bundle", "battle_normal.bundle", "hall.bundle"}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"group_s2.png", "card_head_1011.png", "card_head_1021.png",
                                           "card_head_1031.png", "ladder_reward_tips.png"}));
        // Replaced before a test can tap a button, so the target screens are not opened for real
        // and their entry parameters can be read back.
        for (const char* name : {"CModuleUserInfo", "CModuleBattleDouble", "CModuleHallLadderRank",
                                 "CModuleHallLadderReward", "CModuleCardGroup", "CModuleCardShow"}) {
            recorders[name] = test::replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(recorders[name]) << name;
        }
        // The lobby attaches itself to the normal layer of the running scene, so one has to be
        // pushed before the module is entered.
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        CEngine::setData("CDataUserInfo", {{"level", 20}, {"battlewin", 4}, {"battletotal", 7}});
        // The handlers capture this and read the member when a request comes in. A test may
        // therefore change top, mine, deny or rewards after SetUp, even with the lobby open, and
        // the next request gets the new value.
        scripted().onRequest(CModuleHallLadder::ROUTE_TOP, [this](const Json&) { return top; });
        scripted().onRequest(CModuleHallLadder::ROUTE_MY_SCORE, [this](const Json&) { return mine; });
        scripted().onRequest(CModuleHallLadder::ROUTE_DENY, [this](const Json&) { return deny; });
        scripted().onRequest(CModuleHallLadder::ROUTE_REWARD, [this](const Json&) { return rewards; });
        // Keeps what was sent besides answering, so a test can check the claimed id and that a tap
        // sent no claim.
        scripted().onRequest(View::ROUTE_ACCEPT, [this](const Json& msg) {
            accepted.push_back(msg);
            return acceptReply;
        });
        settle(100);
    }
    // The module is left while the scenes and the scripted server of the base class still exist.
    void TearDown() override {
        CEngine::exitModule(CModuleHallLadder::NAME);
        GameUiTest::TearDown();
    }

    CModuleHallLadder* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHallLadder>(CModuleHallLadder::NAME);
    }
    // Gives a raw pointer that is null before the lobby is built and after it is gone. It does not
    // keep the view alive, so tests fetch it anew and do not store it across an exit.
    View* view() { return module() ? module()->view().get() : nullptr; }
    // Passes time in frames of 20 ms instead of one jump, so steps that need several frames can
    // follow each other. The time is rounded up to whole frames: 300 ms are 15 frames, 50 ms would
    // be 3.
    void settle(double ms = 300) {
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    // Waits up to 50 frames, one second, for the view to be on the stage, then settles. It fails
    // fatally if nothing shows, which is why callers wrap it.
    void open() {
        CEngine::enterModule(CModuleHallLadder::NAME);
        for (int i = 0; i < 50 && !(view() && view()->stage()); ++i) advance(20);
        ASSERT_TRUE(view() && view()->stage()) << "the lobby did not show";
        settle(200);
    }
    // The network overlay counts its waits; a depth above 0 means at least one request still holds
    // it up.
    bool loadingUp() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
        return m && m->depth() > 0;
    }
    // Taps a part by its name in the view. A missing part or a failed tap is recorded as a failure
    // with that name, and false lets the caller stop through ASSERT_TRUE.
    bool tapPart(const std::string& name) {
        auto p = view() ? view()->part(name) : nullptr;
        const bool ok = p && ui().tap(*p);
        if (!ok) ADD_FAILURE() << "tap " << name << ": " << ui().lastFailure();
        settle(200);
        return ok;
    }
    std::shared_ptr<display::MovieClip> boxClip(int i) {
        return std::dynamic_pointer_cast<display::MovieClip>(view()->box(i).clip);
    }
    // The animated clip nested inside a box. Its frame tells how far the animation is, while the
    // frame of boxClip() tells whether the box is drawn open.
    std::shared_ptr<display::MovieClip> boxMC(int i) {
        return std::dynamic_pointer_cast<display::MovieClip>(display::findDescendant(view()->box(i).clip, "boxMC"));
    }
    std::vector<int> statuses() {
        std::vector<int> out;
        for (int i = 0; i < View::BOXES; ++i) out.push_back(view()->box(i).status);
        return out;
    }
    // A box without a movie clip gives 0, which cannot be mistaken for a real frame because those
    // count from 1.
    std::vector<int> frames() {
        std::vector<int> out;
        for (int i = 0; i < View::BOXES; ++i) out.push_back(boxClip(i) ? boxClip(i)->currentFrame() : 0);
        return out;
    }
    double barX() { return view()->part("progressBar")->x(); }
    // Counts the views on the starter scene's layer and not through the module, so a second lobby
    // that the module has lost track of would still be found.
    int lobbyViews() {
        int n = 0;
        auto& layer = starter->normalLayer();
        for (int i = 0; i < layer.numChildren(); ++i)
            if (dynamic_cast<View*>(layer.getChildAt(i).get())) ++n;
        return n;
    }
    int sentCount(const std::string& route) { return static_cast<int>(scripted().sentOn(route).size()); }
    // Empty both when nothing is queued and when the dialog has been closed but is still the
    // queue's current one.
    std::string currentDialog() {
        auto d = QELDialogQueue::o().currentDialog();
        return d && !d->closed() ? d->qualifiedClassName() : "";
    }

    Json top = Json::array({{{"uid", 900001},
                             {"rank", 1},
                             {"score", 3000},
                             {"level", 60},
                             {"nickname", "天梯1"},
                             {"headpic", "card_head_1011.png"},
                             {"viplevel", 3}},
                            {{"uid", 900002},
                             {"rank", 2},
                             {"score", 2985},
                             {"level", 60},
                             {"nickname", "天梯2"},
                             {"headpic", "card_head_1021.png"},
                             {"viplevel", 0}},
                            {{"uid", 900003},
                             {"rank", 3},
                             {"score", 2970},
                             {"level", 59},
                             {"nickname", "天梯3"},
                             {"headpic", "card_head_1031.png"},
                             {"viplevel", 1}}});
    // The score of 450 lies between the second and third row of rewardRows(): two boxes are
    // reached, the third is 150 short and the fourth 550. Many expected values below follow from
    // this.
    Json mine = {
        {"code", 200}, {"score", 450}, {"rank", 12}, {"times", {{"num", 3}, {"total", 10}}}, {"ladderBadge", 22}};
    Json deny = {{"code", 200}, {"groupid", 2}, {"dayText", "今日禁用阵营：炎族"}};
    // The two card areas lie side by side. The second starts at 420, 250 and is 120 by 170, so a
    // tap at 480, 300 falls into it and means card 2061.
    Json tips = {
        {"pic", "ladder_reward_tips.png"},
        {"x", 180},
        {"y", 110},
        {"cardTips", Json::array({{{"x", 230}, {"y", 250}, {"weight", 120}, {"height", 170}, {"cardid", 2051}},
                                  {{"x", 420}, {"y", 250}, {"weight", 120}, {"height", 170}, {"cardid", 2061}}})}};
    // Copies tips while the fixture is constructed, so tips has to be declared above it. Changing
    // tips later does not reach this reply; a test has to change rewards itself.
    Json rewards = {{"code", 200}, {"rewardList", rewardRows()}, {"tips", tips}};
    // Null until a test sets it, so a test that expects a claim has to give the answer first.
    Json acceptReply;
    std::vector<Json> accepted;
    std::map<std::string, std::shared_ptr<test::RecordingModule>> recorders;
    std::shared_ptr<QCpuLayerScene> starter;
};

TEST_F(HallLadderLobbyTest, TheFourRequestsGoAtOnceAndTheLobbyShowsOnlyWhenAllAreIn) {
    // Holds back one of the four replies. The lobby must neither show with three nor lift the
    // network overlay, whichever reply is the late one.
    scripted().holdRequests(CModuleHallLadder::ROUTE_DENY);
    CEngine::enterModule(CModuleHallLadder::NAME);
    settle(200);
    EXPECT_EQ(scripted().routesSent(),
              (std::vector<std::string>{CModuleHallLadder::ROUTE_TOP, CModuleHallLadder::ROUTE_MY_SCORE,
                                        CModuleHallLadder::ROUTE_DENY, CModuleHallLadder::ROUTE_REWARD}));
    EXPECT_EQ(scripted().sentOn(CModuleHallLadder::ROUTE_TOP).front(), Json({{"num", 3}}));
    EXPECT_EQ(view(), nullptr) << "three of four replies make no lobby";
    EXPECT_TRUE(loadingUp());
    // The own record is already stored although the view does not exist yet, so storing it does
    // not depend on the lobby being complete.
    EXPECT_EQ(LooseValue::whole(CEngine::getData("CDataLadderMyScore")["score"]), 450) << "the record is stored";

    ASSERT_TRUE(scripted().reply(CModuleHallLadder::ROUTE_DENY, deny));
    settle(200);
    ASSERT_TRUE(view() && view()->stage());
    EXPECT_FALSE(loadingUp());
    EXPECT_EQ(view()->parent(), &starter->normalLayer()) << "over the running scene";
}

TEST_F(HallLadderLobbyTest, TheLobbyShowsTheTopThreeTheOwnRecordAndTheDenyGroup) {
    // The third row loses its score and nickname to show the two defaults: a missing name is drawn
    // as an empty text and a missing score as 0.
    top[2].erase("score");
    top[2].erase("nickname");
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->text("introText"), lang("HALL_LADDER_TIP"));
    EXPECT_EQ(view()->text("timeText"), lang("HALL_LADDER_TIME"));
    const char* names[] = {"天梯1", "天梯2", ""};
    const char* scores[] = {"3000", "2985", "0"};
    for (int i = 0; i < 3; ++i) {
        auto item = view()->part("item" + std::to_string(i + 1));
        ASSERT_TRUE(item);
        auto name = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(item, "rankNameText"));
        auto score = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(item, "rankScoreText"));
        ASSERT_TRUE(name && score);
        EXPECT_EQ(name->text(), names[i]);
        EXPECT_EQ(score->text(), scores[i]) << "a missing score reads 0";
        ASSERT_TRUE(view()->head(i));
        EXPECT_EQ(view()->head(i)->parent()->name(), "rankHeadPos");
    }
    EXPECT_EQ(view()->head(0)->vipLevel(), 3);
    EXPECT_EQ(view()->head(0)->source(), "media/card_head_1011.png");
    EXPECT_EQ(view()->text("myScoreText"), "450");
    // The wording added in SetUp, with the rank 12 of the reply put in its placeholder.
    EXPECT_EQ(view()->text("myRankText"), "第12名");
    EXPECT_EQ(view()->text("progressText"), "3/10");
    // 4 wins of 7 are 57.14 percent, shown with one decimal.
    EXPECT_EQ(view()->text("rateText"), "57.1%");
    EXPECT_EQ(view()->text("scoreText"), "450积分");
    EXPECT_EQ(view()->badge()->ladderBadge(), 22);
    EXPECT_EQ(view()->text("denyGroupText"), lang("GROUP_NAME_2"));
    ASSERT_TRUE(view()->groupPicture());
    EXPECT_EQ(view()->groupPicture()->source(), "media/group_s2.png");
    EXPECT_DOUBLE_EQ(view()->groupPicture()->scaleX(), 53.0 / 94);
    EXPECT_EQ(view()->text("dayText"), "今日禁用阵营：炎族");
}

TEST_F(HallLadderLobbyTest, AFactionWithoutANameStillShowsTheLobby) {
    // Group 9 has no wording here. The missing name must not break off the drawing, since the own
    // record comes after the group.
    deny = {{"code", 200}, {"groupid", 9}};
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->text("denyGroupText"), "");
    EXPECT_EQ(view()->text("myScoreText"), "450");
    EXPECT_EQ(view()->text("progressText"), "3/10") << "the record is drawn past the group";
}

TEST_F(HallLadderLobbyTest, WithoutTheRanksWordingTheBareRankShows) {
    // Takes away the wording SetUp added; the number itself then has to appear and not an empty
    // text or the key.
    ASSERT_NO_FATAL_FAILURE(addLanguageTexts({}, "LADDER_REWARD_RANK"));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->text("myRankText"), "12");
    EXPECT_EQ(view()->text("progressText"), "3/10");
}

TEST_F(HallLadderLobbyTest, TheWinRateHasOneDecimal) {
    struct Case {
        int win, total;
        const char* shown;
    } cases[] = {{4, 7, "57.1%"}, {0, 0, "0.0%"}, {1, 3, "33.3%"}, {7, 7, "100.0%"}};
    for (const auto& c : cases) {
        // The totals are set before the lobby is opened, and each round leaves the module again,
        // so each rate comes from a newly built view. A total of 0 must give 0.0% and not a
        // division by zero.
        CEngine::setData("CDataUserInfo", {{"level", 20}, {"battlewin", c.win}, {"battletotal", c.total}});
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(view()->text("rateText"), c.shown) << c.win << "/" << c.total;
        CEngine::exitModule(CModuleHallLadder::NAME);
        settle(100);
    }
}

TEST_F(HallLadderLobbyTest, ARecordWithoutRankReadsOutOfRankAndNoDayTextTakesThePanelAway) {
    deny.erase("dayText");
    struct Case {
        const char* what;
        Json rank;
    } cases[] = {{"absent", nullptr}, {"empty", ""}, {"zero", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mine = {{"score", 450}};
        // The null case leaves the key out instead of sending null, so a missing rank is covered
        // besides an empty one and 0.
        if (!c.rank.is_null()) mine["rank"] = c.rank;
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_EQ(view()->text("myRankText"), lang("LADDER_OUTOFRANK"));
        // Without dayText the panel is removed from the view, so even looking it up by name gives
        // null.
        EXPECT_EQ(view()->part("dayPanel"), nullptr);
        EXPECT_EQ(view()->text("progressText"), "0/0") << "no count keeps the art's text";
        CEngine::exitModule(CModuleHallLadder::NAME);
        settle(100);
    }
}

TEST_F(HallLadderLobbyTest, ARankOfThreeOrBetterAsksForTheTopThreeAfterEveryChange) {
    struct Case {
        // The rank may come as a number or as text, so "2" counts as second place. Empty, null and
        // 0 mean no rank and must not pass for "three or better", although 0 is smaller than 3.
        Json rank;
        bool asks;
    } cases[] = {{1, true}, {3, true}, {"2", true}, {4, false}, {"", false}, {nullptr, false}, {0, false}};
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank.dump());
        const int before = sentCount(CModuleHallLadder::ROUTE_TOP);
        // A nickname that differs per case is put on the server before the push. It reaches the
        // screen only if the top three were really asked for again, so the shown name proves the
        // refresh and not just the request.
        top[0]["nickname"] = "新王" + c.rank.dump();
        Json change = {{"score", 520}};
        change["rank"] = c.rank;
        scripted().push("hall.ladderIntroChange", change);
        settle(200);
        EXPECT_EQ(view()->text("myScoreText"), "520");
        // Compares with the count before the push, as one lobby serves all cases and the number of
        // requests keeps growing.
        EXPECT_EQ(sentCount(CModuleHallLadder::ROUTE_TOP) - before, c.asks ? 1 : 0);
        auto name = std::dynamic_pointer_cast<display::TextField>(
            display::findDescendant(view()->part("item1"), "rankNameText"));
        EXPECT_EQ(name->text() == "新王" + c.rank.dump(), c.asks);
    }
    // A failed refresh keeps the three shown.
    scripted().onRequest(CModuleHallLadder::ROUTE_TOP, Json{{"errcode", 500}, {"errmsg", "busy"}});
    scripted().push("hall.ladderIntroChange", {{"rank", 1}});
    settle(200);
    // topRow counts from 0, so row 1 is second place; it must still hold the row from before the
    // failed request.
    EXPECT_EQ(LooseValue::text(view()->topRow(1)["nickname"]), "天梯2");
}

TEST_F(HallLadderLobbyTest, TheBarFillsToTheScoreAndTheBoxesShowTheirStates) {
    rewards["rewardList"] = rewardRows({true, false, false, false});
    ASSERT_NO_FATAL_FAILURE(open());
    // The same sum as in the fill test, with the bar's real x. Fill, mask width and marker have to
    // agree on it, or the marker would stand beside the end of the bar.
    const double expected = 340.25 - barX() + 150.0 / 300 * 94.75;
    EXPECT_NEAR(view()->fill(), expected, 1e-9);
    auto mask = display::findDescendant(view()->part("progressBar"), "maskMC");
    ASSERT_TRUE(mask);
    EXPECT_NEAR(mask->width(), expected, 1e-6);
    EXPECT_NEAR(view()->markerX(), expected, 1e-6);
    // With 450 points the accepted first row is open, the second is reached and waits to be
    // claimed, and the rows at 600 and 1000 are closed.
    EXPECT_EQ(statuses(), (std::vector<int>{View::BOX_STATUS_OPEN, View::BOX_STATUS_NEED_OPEN, View::BOX_STATUS_CLOSE,
                                            View::BOX_STATUS_CLOSE}));
    // Only the open box stands on frame 2. A reached box shares frame 1 with the closed ones and
    // differs from them by its inner clip playing.
    EXPECT_EQ(frames(), (std::vector<int>{2, 1, 1, 1}));
    EXPECT_TRUE(boxMC(1)->isPlaying()) << "a reached box plays";
    EXPECT_FALSE(boxMC(2)->isPlaying());
    EXPECT_EQ(boxMC(2)->currentFrame(), 1);
    EXPECT_EQ(LooseValue::whole(view()->box(1).rewardid), 12);
    for (int i = 0; i < 4; ++i) {
        auto name =
            std::dynamic_pointer_cast<display::TextField>(display::findDescendant(view()->box(i).clip, "boxName"));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), lang("HALL_LADDER_REWARD_BOX" + std::to_string(i + 1)));
    }

    // The record changes by push: the bar follows.
    scripted().push("hall.ladderIntroChange", {{"score", 1000}});
    settle(100);
    // 1000 reaches the last row, so the bar is full at 610 and the three rows not yet accepted
    // become claimable. The push carries no rewards; the rows from the opening are judged again by
    // the new score.
    EXPECT_DOUBLE_EQ(view()->fill(), 610);
    EXPECT_EQ(statuses(), (std::vector<int>{View::BOX_STATUS_OPEN, View::BOX_STATUS_NEED_OPEN,
                                            View::BOX_STATUS_NEED_OPEN, View::BOX_STATUS_NEED_OPEN}));
}

TEST_F(HallLadderLobbyTest, AClaimRedrawsTheBarAndShowsTheReward) {
    // 700 points reach the third box as well, so a second claimable box is playing while the one
    // at index 1 is claimed.
    mine["score"] = 700;
    rewards["rewardList"] = rewardRows({true, false, false, false});
    acceptReply = {{"code", 200},
                   {"rewardList", rewardRows({true, true, false, false})},
                   {"rewardPopInfo", Json::array({{{"name", "coin"}, {"value", 10000}}})}};
    ASSERT_NO_FATAL_FAILURE(open());
    // Steps until the third box's clip is between frames 5 and 10. Only from there can a restart
    // be told from ordinary playing, since the check after the claim expects frame 2 at most.
    for (int i = 0; i < 24 && !(boxMC(2)->currentFrame() >= 5 && boxMC(2)->currentFrame() <= 10); ++i) advance(33);
    ASSERT_GE(boxMC(2)->currentFrame(), 5) << "the third box plays before the claim";
    ASSERT_TRUE(ui().tap(*view()->box(1).clip)) << ui().lastFailure();
    // Single milliseconds keep the clips almost still between the claim and the checks; a settle()
    // here would let the restarted clip run past frame 2.
    for (int i = 0; i < 5 && accepted.empty(); ++i) advance(1);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0], Json({{"rewardid", 12}}));
    advance(1);
    EXPECT_EQ(frames(), (std::vector<int>{2, 2, 1, 1}));
    EXPECT_EQ(view()->box(1).status, View::BOX_STATUS_OPEN);
    EXPECT_LE(boxMC(2)->currentFrame(), 2) << "the other reached box plays from its start again";
    EXPECT_TRUE(boxMC(2)->isPlaying());
    EXPECT_FALSE(loadingUp());
    settle(600);
    EXPECT_EQ(currentDialog(), "qelt.game.ui.common::RewardBoxItem");

    // The claimed box no longer reacts.
    settle(1000);
    // A tap in the corner closes the reward dialog, which would otherwise lie over the box tapped
    // next.
    ui().tapAt(40, 40);
    settle(700);
    ASSERT_EQ(currentDialog(), "");
    ASSERT_TRUE(ui().tap(*view()->box(1).clip)) << ui().lastFailure();
    settle(200);
    // An open box neither sends a second claim nor shows the tip about missing points.
    EXPECT_EQ(accepted.size(), 1u);
    EXPECT_FALSE(view()->tipShown());
}

TEST_F(HallLadderLobbyTest, ARefusedClaimShowsTheServersWordsAndKeepsTheBoxes) {
    struct Case {
        Json reply;
        std::string shown;
    } cases[] = {{{{"errcode", 409}, {"errmsg", "奖励已经领取过了"}}, "奖励已经领取过了"}, {{{"errcode", 203}}, ""}};
    ASSERT_NO_FATAL_FAILURE(open());
    for (const auto& c : cases) {
        acceptReply = c.reply;
        // The first box is reached and not accepted, so the tap does send a claim. The states are
        // compared with those before it, because a refusal must not draw the box open.
        const auto before = statuses();
        ASSERT_TRUE(ui().tap(*view()->box(0).clip)) << ui().lastFailure();
        settle(1200);
        EXPECT_EQ(statuses(), before);
        EXPECT_EQ(ui().shownMessage(), c.shown);
        EXPECT_FALSE(loadingUp());
        // The message has to be tapped away before the next round, or it would take the tap meant
        // for the box.
        if (!c.shown.empty()) {
            ASSERT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
            settle(400);
        }
    }
    // Both rounds sent a claim, so the refused box stayed claimable.
    EXPECT_EQ(accepted.size(), 2u);
}

TEST_F(HallLadderLobbyTest, ABoxNotReachedShowsWhatIsShortForThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ui().tap(*view()->box(2).clip)) << ui().lastFailure();
    settle(100);
    ASSERT_TRUE(view()->tipShown());
    // The tip names the box and the missing points: 600 - 450 = 150 here, 1000 - 450 = 550 for the
    // fourth box below.
    EXPECT_EQ(view()->text("tipText"), "开启" + lang("HALL_LADDER_REWARD_BOX3") + "只差150积分");
    EXPECT_DOUBLE_EQ(view()->part("openBoxTip")->x(), view()->box(2).clip->x() - 29.5);
    ASSERT_TRUE(view()->tipCatcherShown());
    auto bar = std::dynamic_pointer_cast<display::DisplayObjectContainer>(view()->part("scoreRewardBar"));
    // The catcher is the bar's first child and so lies behind the boxes: a tap on a box still
    // reaches the box, a tap elsewhere closes the tip. It has to begin at the screen's corner
    // although the bar itself stands elsewhere.
    auto catcher = bar->getChildAt(0);
    EXPECT_EQ(catcher->name(), "openBoxTipCatcher") << "at the back of the bar";
    const auto origin = catcher->localToGlobal({0, 0});
    EXPECT_DOUBLE_EQ(origin.x, 0);
    EXPECT_DOUBLE_EQ(origin.y, 0);
    EXPECT_EQ(accepted.size(), 0u);

    // Opened again 2 s later, it stays 3 s from then.
    settle(2000);
    ASSERT_TRUE(ui().tap(*view()->box(3).clip)) << ui().lastFailure();
    settle(100);
    EXPECT_EQ(view()->text("tipText"), "开启" + lang("HALL_LADDER_REWARD_BOX4") + "只差550积分");
    // By now about 2.7 s have passed since the second tap but well over 3 s since the first, so a
    // timer left from the first tap would already have hidden the tip. Another 400 ms pass the
    // second limit.
    settle(2600);
    EXPECT_TRUE(view()->tipShown()) << "the second tap restarted the 3000 ms";
    settle(400);
    EXPECT_FALSE(view()->tipShown());
    EXPECT_FALSE(view()->tipCatcherShown());

    // A tap beside it closes it at once.
    ASSERT_TRUE(ui().tap(*view()->box(2).clip)) << ui().lastFailure();
    settle(100);
    ASSERT_TRUE(view()->tipShown());
    ASSERT_TRUE(ui().tapAt(8, 300)) << ui().lastFailure();
    settle(100);
    EXPECT_FALSE(view()->tipShown());
    EXPECT_FALSE(view()->tipCatcherShown());
    EXPECT_EQ(recorders["CModuleUserInfo"]->entered(), 0) << "the catcher took the tap";
}

TEST_F(HallLadderLobbyTest, TheTipsOverlayShowsCardsAndClosesOnATapBesideThem) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapPart("introButton"));
    auto overlay = view()->tipsOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parent(), view());
    EXPECT_EQ(view()->getChildIndex(overlay.get()), view()->numChildren() - 1) << "on top of the lobby";
    auto pic = std::dynamic_pointer_cast<QCpuImageLoader>(display::findDescendant(overlay, "ladderTipsPicture"));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->source(), "media/ladder_reward_tips.png");
    EXPECT_DOUBLE_EQ(pic->x(), 180);
    EXPECT_DOUBLE_EQ(pic->y(), 110);

    ASSERT_TRUE(ui().tapAt(480, 300)) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(recorders["CModuleCardShow"]->entered(), 1);
    EXPECT_EQ(LooseValue::whole(recorders["CModuleCardShow"]->lastEnter()["card"]["cardid"]), 2061);
    // Only a tap beside the cards closes the overlay; it must still be there when the player comes
    // back from a card.
    EXPECT_EQ(overlay->parent(), view()) << "a card leaves the overlay open";

    // This point lies outside both card areas, so it closes the overlay and enters no further
    // card.
    ASSERT_TRUE(ui().tapAt(100, 600)) << ui().lastFailure();
    settle(100);
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(recorders["CModuleCardShow"]->entered(), 1);
    ASSERT_TRUE(tapPart("introButton"));
    // Closing only detaches the overlay. The next tap on the button attaches the same object
    // again, so pointers to it stay usable.
    EXPECT_EQ(view()->tipsOverlay(), overlay) << "made once";
    EXPECT_EQ(overlay->parent(), view());
}

TEST_F(HallLadderLobbyTest, AFailedRewardListLeavesTheBarEmptyAndNoTips) {
    // The second reply succeeds and even carries tips, but has no rewardList. It has to be treated
    // like the error: without the list the tips are not used either.
    const Json cases[] = {{{"errcode", 500}, {"errmsg", "busy"}}, {{"code", 200}, {"tips", tips}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump());
        rewards = c;
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_FALSE(loadingUp());
        // The four boxes are drawn closed and the lobby opens without a message, so the reward
        // list is the one request of the four whose failure does not stop the entry.
        EXPECT_EQ(statuses(), (std::vector<int>(4, View::BOX_STATUS_CLOSE)));
        EXPECT_DOUBLE_EQ(view()->fill(), 0);
        EXPECT_EQ(ui().shownMessage(), "");
        ASSERT_TRUE(tapPart("introButton"));
        EXPECT_EQ(view()->tipsOverlay(), nullptr) << "no tips, no overlay";
        ASSERT_TRUE(ui().tap(*view()->box(2).clip)) << ui().lastFailure();
        settle(100);
        EXPECT_FALSE(view()->tipShown()) << "a box without a row does nothing";
        EXPECT_EQ(accepted.size(), 0u);
        CEngine::exitModule(CModuleHallLadder::NAME);
        settle(100);
    }
}

// Each of the other three requests is needed: if one fails, the module is left, the overlay lifted
// and the server's message shown. A reply with only an errcode leaves the message empty.
TEST_F(HallLadderLobbyTest, AFailedEssentialRequestClosesTheLobbyWithTheServersWords) {
    struct Case {
        const char* route;
        Json reply;
        std::string shown;
    } cases[] = {
        {CModuleHallLadder::ROUTE_TOP, {{"errcode", 500}, {"errmsg", "排行榜维护中"}}, "排行榜维护中"},
        {CModuleHallLadder::ROUTE_MY_SCORE, {{"errcode", 202}}, ""},
        {CModuleHallLadder::ROUTE_DENY, {{"errcode", 500}, {"errmsg", "稍后再试"}}, "稍后再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        scripted().onRequest(c.route, c.reply);
        CEngine::enterModule(CModuleHallLadder::NAME);
        settle(1300);
        EXPECT_EQ(view(), nullptr);
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(loadingUp());
        EXPECT_EQ(lobbyViews(), 0);
        EXPECT_EQ(ui().shownMessage(), c.shown);
        if (!c.shown.empty()) {
            ASSERT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
            settle(400);
        }
        // Puts the working handlers back, as the fixed error reply would otherwise fail the next
        // case on the wrong route.
        scripted().onRequest(CModuleHallLadder::ROUTE_TOP, [this](const Json&) { return top; });
        scripted().onRequest(CModuleHallLadder::ROUTE_MY_SCORE, [this](const Json&) { return mine; });
        scripted().onRequest(CModuleHallLadder::ROUTE_DENY, [this](const Json&) { return deny; });
    }
}

TEST_F(HallLadderLobbyTest, EnteringAgainAddsNoSecondLobbyAndLateRepliesAfterTheExitBuildNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    CEngine::enterModule(CModuleHallLadder::NAME);
    settle(300);
    EXPECT_EQ(lobbyViews(), 1);
    EXPECT_EQ(sentCount(CModuleHallLadder::ROUTE_TOP), 1);
    CEngine::exitModule(CModuleHallLadder::NAME);
    settle(100);
    EXPECT_EQ(lobbyViews(), 0);
    EXPECT_TRUE(CEngine::getData("CDataLadderMyScore").is_null()) << "the record is forgotten with the lobby";

    // Entered while waiting: one set of requests; left before the replies: nothing shows.
    scripted().holdRequests(CModuleHallLadder::ROUTE_REWARD);
    CEngine::enterModule(CModuleHallLadder::NAME);
    CEngine::enterModule(CModuleHallLadder::NAME);
    settle(200);
    // The count covers the whole test: one request from the first lobby and one from the two
    // entries just made, so the repeated entry sent nothing.
    EXPECT_EQ(sentCount(CModuleHallLadder::ROUTE_REWARD), 2);
    CEngine::exitModule(CModuleHallLadder::NAME);
    EXPECT_FALSE(loadingUp());
    // This answers a request whose module has already been left. The reply must be dropped, or a
    // lobby would appear that nobody entered.
    ASSERT_TRUE(scripted().reply(CModuleHallLadder::ROUTE_REWARD, rewards));
    settle(200);
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(lobbyViews(), 0);
}

TEST_F(HallLadderLobbyTest, ALobbyWhoseSceneWasTakenOffOpensAgainOnTheNextEntry) {
    auto hall = std::make_shared<QCpuLayerScene>("hallScene");
    QELDirector::o().pushScene(hall);
    settle(100);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(view()->parent(), &hall->normalLayer());
    // The scene goes away with the lobby on it while the module still counts as entered. The next
    // entry must not stop at that flag; it has to see that its view is gone.
    QELDirector::o().popScene();
    settle(100);
    ASSERT_TRUE(module()->isEnter()) << "the lobby's module stays entered";
    CEngine::enterModule(CModuleHallLadder::NAME);
    for (int i = 0; i < 50 && !(view() && view()->stage()); ++i) advance(20);
    ASSERT_TRUE(view() && view()->stage()) << "no new lobby";
    EXPECT_EQ(view()->parent(), &starter->normalLayer());
    // The new lobby asks the server again instead of drawing the replies of the lost one.
    EXPECT_EQ(sentCount(CModuleHallLadder::ROUTE_TOP), 2);
}

TEST_F(HallLadderLobbyTest, TheButtonsEnterTheirModules) {
    ASSERT_NO_FATAL_FAILURE(open());
    struct Case {
        const char* button;
        const char* module;
        Json params;
    } cases[] = {{"startButton", "CModuleBattleDouble", {{"type", 2}}},
                 {"rankButton", "CModuleHallLadderRank", nullptr},
                 {"rewardButton", "CModuleHallLadderReward", nullptr},
                 {"cardBtn", "CModuleCardGroup", nullptr},
                 {"item2", "CModuleUserInfo", {{"uid", 900002}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tapPart(c.button));
        ASSERT_EQ(recorders[c.module]->entered(), 1);
        EXPECT_EQ(recorders[c.module]->lastEnter(), c.params);
    }
    EXPECT_TRUE(module()->isEnter()) << "the lobby stays under what it opened";

    ASSERT_TRUE(tapPart("ruleBtn"));
    // The rules are not a child of the lobby but lie on the root's layer above it, so they are
    // searched for there by type. The shared pointer lets parent() be read after they have been
    // closed.
    auto& above = QCpuRootNode::o().aboveLayer();
    std::shared_ptr<HallLadderRuleView> rules;
    for (int i = 0; i < above.numChildren(); ++i)
        if (auto r = std::dynamic_pointer_cast<HallLadderRuleView>(above.getChildAt(i))) rules = r;
    ASSERT_TRUE(rules);
    auto text = std::dynamic_pointer_cast<display::TextField>(rules->part("ruleText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), lang("HALL_LADDER_RULE"));
    ASSERT_TRUE(ui().tap(*rules->part("confirmButton"))) << ui().lastFailure();
    settle(100);
    EXPECT_EQ(rules->parent(), nullptr);

    ASSERT_TRUE(tapPart("closeButton"));
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(lobbyViews(), 0);
}

TEST_F(HallLadderLobbyTest, TheLobbyLooksRight) {
    rewards["rewardList"] = rewardRows({true, false, false, false});
    ASSERT_NO_FATAL_FAILURE(open());
    // The reached second box keeps playing, so the time passed here decides which of its frames is
    // compared; changing the wait can change the picture.
    settle(1500);
    test::expectScreenLikeReference(ui(), "hall_ladder.png");
}

}  // namespace
}  // namespace zentrove

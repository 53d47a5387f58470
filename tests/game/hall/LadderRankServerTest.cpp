// The rank list and the season rewards against the simulated server: its board
// drives the list and the own row's scroll, its season rows the slots' order.
#include <gtest/gtest.h>

#include "engine/utils/LooseValue.h"
#include "game/hall/LadderRankSupport.h"
#include "game/ui/card/CardView.h"
#include "game/ui/hall/HallLadderRankView.h"
#include "game/ui/hall/HallLadderRewardView.h"
#include "game/ui/hall/HallLadderSeasonRewardView.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::test {
namespace {

// Checks the ladder's rank list and rewards against a simulated server that the whole suite
// shares. Each test first enters with a uid and a score, so that the server's board and the
// client's own data speak of the same player. It then opens a module, taps its way through the
// screen and compares what is shown with the server's replies. Because the server outlives a
// single test, both tests set their score back to 0 as their last step.
class LadderRankServer : public LadderScreensTest {
protected:
    static void SetUpTestSuite() { startSharedServer(); }
    // Keeps SetUp from calling scripted(), so the requests of these tests are answered by the
    // simulated server.
    bool scriptedServer() const override { return false; }

    // Enters as the uid the client's own uid is, with that ladder score.
    void enterWithScore(int uid, int score) {
        // SetUp has stored the uid "77". It is replaced by the uid entered below, or the own row
        // could not be matched with a row of the server. The client holds it as text while enter
        // takes a number.
        CEngine::setData(CDataAuth::NAME, Json{{"uid", std::to_string(uid)}, {"token", "t"}});
        ASSERT_EQ(enter(uid)["code"], 200);
        ASSERT_EQ(ask("main.ladderHandler._testSetScore", {{"score", score}})["code"], 200);
    }
    template <class M>
    M* moduleAs(const char* name) {
        return CEngine::sharedEngine().moduleManager().getModuleAs<M>(name);
    }
};

TEST_F(LadderRankServer, TheBoardsRowsFillTheListAndTheOwnRowIsFoundAmongTheNeighbours) {
    ASSERT_NO_FATAL_FAILURE(enterWithScore(8951, 2001));
    const int rank = ask("main.ladderHandler.getMyScore", Json::object())["rank"].get<int>();
    // With a rank above 6 there are at least five players above the own row, which the index 5
    // expected below depends on.
    ASSERT_GT(rank, 6);
    CEngine::enterModule(CModuleHallLadderRank::NAME);
    auto* module = moduleAs<CModuleHallLadderRank>(CModuleHallLadderRank::NAME);
    ASSERT_TRUE(waitFor([&] { return module->view() != nullptr; }));
    auto view = module->view();
    ASSERT_GT(view->rows().size(), 150u) << "every row of the board without a count";
    EXPECT_EQ(view->rows()[0]["nickname"], "天梯1");
    EXPECT_EQ(view->rows()[0]["rank"], 1);

    ASSERT_TRUE(ui().tap("HallLadderRankView/**/myRankButton"));
    ASSERT_TRUE(waitFor([&] { return view->currentState() == HallLadderRankView::STATE_MINE && !overlayUp(); }));
    ASSERT_EQ(view->rows().size(), 11u);
    EXPECT_EQ(view->mineIndex(), 5) << "the numeric uid of the server's row equals the client's text uid";
    EXPECT_EQ(view->rows()[5]["rank"], rank);
    advance(50);
    // Five rows down, clamped to the end of eleven rows of 78 with 10 between in a window of 520.
    const double end = 11 * 88 - 10 - HallLadderRankView::GRID_H;
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), -std::min(5.0 * 88, end));

    ASSERT_TRUE(ui().tap("HallLadderRankView/**/topRankButton"));
    ASSERT_TRUE(waitFor([&] { return view->currentState() == HallLadderRankView::STATE_TOP && !overlayUp(); }));
    EXPECT_EQ(view->rows().size(), 100u);
    EXPECT_DOUBLE_EQ(scrollY(*view->list()), 0);
    ASSERT_TRUE(ui().tap("HallLadderRankView/**/closeButton"));
    EXPECT_EQ(onLobby(HallLadderRankView::NAME), 0);
    ask("main.ladderHandler._testSetScore", {{"score", 0}});
}

TEST_F(LadderRankServer, TheServersSeasonRowsFillTheSlotsInRankOrder) {
    ASSERT_NO_FATAL_FAILURE(enterWithScore(8952, 1500));
    CEngine::enterDataModule(CDataLadderMyScore::NAME);
    // The server's own reply is stored before the rewards are entered, so the rank text has a
    // record to show when the screen opens.
    CEngine::setData(CDataLadderMyScore::NAME, ask("main.ladderHandler.getMyScore", Json::object()));
    CEngine::enterModule(CModuleHallLadderReward::NAME);
    auto* module = moduleAs<CModuleHallLadderReward>(CModuleHallLadderReward::NAME);
    ASSERT_TRUE(module->view());
    // Read as loose text, since the expected line needs the rank as text whether the record holds
    // a number or a string.
    const auto rank = LooseValue::text(CEngine::getData(CDataLadderMyScore::NAME)["rank"]);
    EXPECT_EQ(ui().text("HallLadderRewardView/**/myRankText"), lang("LADDER_REWARD_RANK", {{"rank", rank}}));
    ASSERT_TRUE(ui().tap("HallLadderRewardView/**/seasonButton"));
    ASSERT_TRUE(waitFor([&] { return module->view()->season() != nullptr; }));
    auto season = module->view()->season();
    const char* amounts[] = {"x 300", "x 200", "x 30000", "x 20000", "x 10000", "x 5000"};
    for (int k = 1; k <= 6; ++k) {
        // Slots are named from reward1 to reward6 while the amounts count from 0, so reward3 is
        // compared with amounts[2], "x 30000".
        auto slot = platform::display::findDescendant(season->clip(), "reward" + std::to_string(k));
        EXPECT_EQ(textOf(platform::display::findDescendant(slot, "rewardText").get()), amounts[k - 1]) << k;
    }
    ASSERT_TRUE(season->cardView()->cardinfo());
    EXPECT_EQ(season->cardView()->cardinfo()->cardid(), 2061);
    ask("main.ladderHandler._testSetScore", {{"score", 0}});
}

}  // namespace
}  // namespace zentrove::test

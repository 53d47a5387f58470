// The card draw after a battle: free first pick, the cost question, the 3D
// flips, leaving with the reveal, the no-diamond case, the recovery after a
// reconnection, the share offer for rare cards and the exit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/getCard/CModuleGetCard.h"
#include "game/support/GameUiTest.h"
#include "game/ui/card/BigCardManager.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "game/ui/cardShow/CardSharePicture.h"
#include "game/ui/getCard/GetCardMainView.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/Quad.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// A tap on a card sends the draw request, a reconnection asks for the cards already drawn, and the
// exit reports completion.
constexpr const char* DRAW = CModuleGetCard::ROUTE_DRAW;
constexpr const char* DRAWN = CModuleGetCard::ROUTE_DRAWN;
constexpr const char* COMPLETE = CModuleGetCard::ROUTE_COMPLETE;
constexpr const char* LEAVE_QUESTION = "确定要离开吗？\n你还有翻卡机会！";

// Opens the draw screen over a plain starter scene, with recorders in place of the shop and the
// share module. Tests tap by position 0 to 2, answer the waiting requests by hand and inspect the
// positions after the flips.
class GetCardScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        test::GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        // The wrapper makes a fatal failure inside the helper end the set-up as well.
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card.bundle", "cardshow.bundle", "getCard.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The shop has its own tests; here only how the draw enters it counts.
        recorders["CModuleShop"] = test::replaceWithRecorder(modules, "CModuleShop");
        ASSERT_TRUE(recorders["CModuleShop"]);
        ASSERT_EQ(modules.getModule("CModuleShareWeibo"), nullptr)
            << "CModuleShareWeibo is built now: test with the real one";
        recorders["CModuleShareWeibo"] = test::registerRecorder(modules, "CModuleShareWeibo");
        ASSERT_TRUE(recorders["CModuleShareWeibo"]);
        // The cost is static and survives both a visit and a test, so it is cleared to keep one
        // test's reply out of the next.
        CModuleGetCard::againDiamond = 0;
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"diamond", 888}, {"coin", 10}});
        // Completion gets a standing answer. The draw and the recovery get none, so they wait
        // until a test replies, which lets it act while a request is open.
        scripted().onRequest(COMPLETE, json{{"code", 200}});
        // This scene lies under the draw's own, so a test can tell that leaving popped back to it.
        starter = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(starter);
        advance(10);
    }

    CModuleGetCard* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleGetCard>(CModuleGetCard::NAME);
    }
    // Null while there is no module or no view. The raw pointer does not keep the view alive, so
    // fetch it again after an exit or a new entry.
    GetCardMainView* view() { return module() ? module()->view().get() : nullptr; }
    // The view is dereferenced unchecked: call this only after enter() has succeeded and before
    // the module leaves.
    const GetCardMainView::Position& at(int p) { return view()->position(p); }

    // Enters the module and turns the loop until its screen is shown.
    void enter(const json& params = nullptr) {
        CEngine::enterModule(CModuleGetCard::NAME, params);
        // Waits at most 100 steps of 10 ms, one second in all. Three turns left is the sign of a
        // fresh screen.
        for (int i = 0; i < 100 && !(view() && view()->turnsLeft() == 3); ++i) advance(10);
        ASSERT_TRUE(view()) << "the draw screen did not show";
        ASSERT_EQ(view()->turnsLeft(), 3);
    }
    // Messages keep the order in which they were sent, so index 1 is the second request of that
    // route, counted over all visits of the test.
    std::vector<json> sentOf(const std::string& route) {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == route) out.push_back(s.msg);
        return out;
    }
    // Positions count from 0 while the backs are named from 1: position 2 is cardback3. False
    // means the tap was not taken, as happens during a flip.
    bool tapBack(int p) { return ui().tap("GetCardMainView/**/cardback" + std::to_string(p + 1)); }
    // Answers the waiting draw and runs every flip to its end.
    void answerDraw(const json& reply) {
        // Fails when no draw is waiting, so a tap that sent nothing is noticed here and not later.
        ASSERT_TRUE(scripted().reply(DRAW, reply));
        settle();
    }
    // Moves on in steps of 50 ms, rounding up to a whole step: 2950 takes exactly 59 steps, while
    // 2960 would run to 3000.
    void settle(double ms = 2000) {
        for (double t = 0; t < ms; t += 50) advance(50);
    }
    // The marker keeps a missing text field apart from one that is present but empty.
    std::string tip() { return ui().text("GetCardMainView/**/tipsTxt").value_or("<none>"); }
    std::string diamonds() { return ui().text("GetCardMainView/**/diomandTxt").value_or("<none>"); }
    // Empty when no question is open; tests rely on that to show that nothing was asked.
    std::string question() { return ui().shownMessage("QuestionBox"); }
    // The position shows that entry, fully turned.
    void expectFaceUp(int p, const json& entry) {
        // Three images share a position: the flat back from the layout, the 3D back that turns
        // away and the 3D face that turns in. After a full flip just the face may be left visible,
        // at angle 0. Whether the card was drawn or merely revealed is told by opened, which
        // callers check themselves.
        SCOPED_TRACE("position " + std::to_string(p));
        const auto& pos = at(p);
        EXPECT_TRUE(pos.faceUp);
        EXPECT_EQ(pos.entry, entry);
        ASSERT_TRUE(pos.face3d);
        EXPECT_TRUE(pos.face3d->gpuTexture());
        EXPECT_DOUBLE_EQ(pos.face3d->rotationY(), 0);
        ASSERT_TRUE(pos.back3d);
        EXPECT_FALSE(pos.back3d->visible());
        EXPECT_FALSE(pos.back->visible());
    }
    void expectFaceDown(int p) {
        SCOPED_TRACE("position " + std::to_string(p));
        // A 3D face is created when a position is turned, so its absence shows that no flip has
        // begun here.
        const auto& pos = at(p);
        EXPECT_FALSE(pos.faceUp);
        EXPECT_FALSE(pos.opened);
        EXPECT_FALSE(pos.face3d);
        EXPECT_TRUE(pos.back->visible());
    }
    // The first entry is the card drawn for the tapped position; the others are kept for the
    // reveal on leaving. The number is the cost of the next draw, not the player's balance.
    static json drawReply(const json& cards, int diamond) {
        return {{"code", 200}, {"cards", cards}, {"diamond", diamond}};
    }

    std::map<std::string, std::shared_ptr<test::RecordingModule>> recorders;
    std::shared_ptr<QCpuGpuScene> starter;
};

TEST_F(GetCardScreen, TheScreenShowsTheFreeTipTheDiamondsAndTheDefaultBackgroundUnderAVeil) {
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(tip(), "您有一次免费抽卡的机会！");
    EXPECT_EQ(diamonds(), "888");
    ASSERT_TRUE(view()->background());
    // The name used when the entry parameters give no background.
    EXPECT_EQ(view()->background()->path(), "battleground_1_0.gtx");
    ASSERT_TRUE(view()->veil());
    EXPECT_DOUBLE_EQ(view()->veil()->alpha(), 0.3);
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    // bgMC is emptied so the GPU background shows through.
    auto* bg = dynamic_cast<platform::display::DisplayObjectContainer*>(ui().find("GetCardMainView/**/bgMC"));
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->numChildren(), 0);
    EXPECT_TRUE(scripted().sent().empty()) << "nothing is asked on entering";
}

TEST_F(GetCardScreen, TheBattlesBackgroundIsShownWhenGivenAndOtherParametersAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(enter({{"bgImageName", "battleground_3_1.gtx"}, {"type", "story"}, {"info", {{"a", 1}}}}));
    EXPECT_EQ(view()->background()->path(), "battleground_3_1.gtx");
}

// Follows two draws: position 1 is sent as index 2, its reply reports a cost of 20, and the next
// tap quotes that 20 before index 3 is sent. The second reply raises the cost to 40, which shows
// in the tip.
TEST_F(GetCardScreen, TheFirstTapDrawsWithoutAQuestionAndTheSecondAsksWithTheReportedCost) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(1));
    EXPECT_EQ(question(), "");
    ASSERT_EQ(sentOf(DRAW), (std::vector<json>{{{"index", 2}}}));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({30051, 2001, 2021}, 20)));
    expectFaceUp(1, 30051);
    EXPECT_TRUE(at(1).opened);
    EXPECT_EQ(view()->turnsLeft(), 2);
    EXPECT_EQ(module()->drawCount(), 1);
    EXPECT_EQ(CModuleGetCard::againDiamond, 20);
    EXPECT_EQ(tip(), "只需20晶钻就能再抽一次，试试手气吧！");

    ASSERT_TRUE(tapBack(2));
    EXPECT_EQ(question(), "再次抽卡需要花费20晶钻,是否继续?");
    EXPECT_EQ(sentOf(DRAW).size(), 1u) << "nothing is asked before the cost is confirmed";
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    ASSERT_EQ(sentOf(DRAW).size(), 2u);
    EXPECT_EQ(sentOf(DRAW)[1], (json{{"index", 3}}));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({"coin:500", 2001, 2021}, 40)));
    expectFaceUp(2, "coin:500");
    EXPECT_EQ(view()->turnsLeft(), 1);
    EXPECT_EQ(tip(), "只需40晶钻就能再抽一次，试试手气吧！");
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 0) << "a reward string offers no share";
}

TEST_F(GetCardScreen, CancellingTheCostQuestionSendsNothingAndLeavesTheCardFaceDown) {
    // A leftover cost that differs from the reply's 30, so the question below proves that the
    // reported cost replaced it.
    CModuleGetCard::againDiamond = 7;
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(0));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({30051, 2001, 2021}, 30)));
    ASSERT_TRUE(tapBack(2));
    EXPECT_EQ(question(), "再次抽卡需要花费30晶钻,是否继续?");
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    settle(500);
    EXPECT_EQ(sentOf(DRAW).size(), 1u);
    expectFaceDown(2);
    EXPECT_EQ(view()->turnsLeft(), 2);
}

// The cost is static and outlives the visit, while the draw count belongs to the visit. The
// question depends on the count, so a known cost of 55 does not bring it up on the first tap.
TEST_F(GetCardScreen, TheCostOfTheLastVisitIsKeptButEveryVisitStartsWithAFreeDraw) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(0));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({30051, 2001, 2021}, 55)));
    CEngine::exitModule(CModuleGetCard::NAME);
    advance(100);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(CModuleGetCard::againDiamond, 55);
    EXPECT_EQ(module()->drawCount(), 0);
    ASSERT_TRUE(tapBack(0));
    EXPECT_EQ(question(), "");
    // One draw from each visit; the record of sent messages is not cleared in between.
    EXPECT_EQ(sentOf(DRAW).size(), 2u);
}

TEST_F(GetCardScreen, TheFlipTurnsTheBackAwayInHalfASecondThenTheFaceInWithAnOvershoot) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(0));
    // Replies directly, since answerDraw() would run on past the flip that is to be observed.
    ASSERT_TRUE(scripted().reply(DRAW, drawReply({2001, 2021, 2031}, 20)));
    // Small steps find the face at most 5 ms after it appears, so the angles measured below are
    // close to the nominal times. The wait ends after one second.
    for (int i = 0; i < 200 && !at(0).face3d; ++i) advance(5);
    const auto& pos = at(0);
    ASSERT_TRUE(pos.face3d) << "the face texture never came";
    ASSERT_TRUE(pos.back3d);
    ASSERT_TRUE(view()->backTexture());
    // The pointers are compared: the back is the view's one shared texture, not a copy for this
    // position.
    EXPECT_EQ(pos.back3d->gpuTexture(), view()->backTexture()) << "the back image shows the shared texture";
    EXPECT_FALSE(pos.back->visible());
    EXPECT_DOUBLE_EQ(pos.back3d->x(), pos.back->x());
    EXPECT_DOUBLE_EQ(pos.back3d->y(), pos.back->y());
    EXPECT_DOUBLE_EQ(pos.face3d->x(), pos.back->x());
    EXPECT_DOUBLE_EQ(pos.face3d->y(), pos.back->y());
    // The turning axis runs through the middle of the card, so it turns in place instead of
    // swinging round its left edge.
    EXPECT_DOUBLE_EQ(pos.face3d->centerX(), view()->backTexture()->width() / 2);
    // The face starts edge-on, which hides it until the back has turned away.
    EXPECT_DOUBLE_EQ(pos.face3d->rotationY(), -90);
    // Taps on the backs are held while it turns.
    EXPECT_FALSE(tapBack(1));
    // The held tap must not have been queued as a second draw either.
    EXPECT_EQ(sentOf(DRAW).size(), 1u);

    // Half of the 500 ms turn. A circular ease-in gives 90 * (1 - sqrt(1 - 0.25)), about 12
    // degrees, where a linear turn would already stand at 45.
    advance(250);
    const double quarter = pos.back3d->rotationY();
    EXPECT_GT(quarter, 0);
    EXPECT_LT(quarter, 30) << "a circular ease-in starts slowly";
    EXPECT_DOUBLE_EQ(pos.face3d->rotationY(), -90) << "the face waits for the back";
    // 550 ms in total, past the end of the first half: the back stands edge-on at 90 and is
    // hidden.
    advance(300);
    EXPECT_DOUBLE_EQ(pos.back3d->rotationY(), 90);
    EXPECT_FALSE(pos.back3d->visible());
    double most = -90;
    // Samples 700 ms of the second half. The largest angle is recorded because the end value of 0
    // alone would not show the overshoot.
    for (int i = 0; i < 14; ++i) {
        advance(50);
        most = std::max(most, pos.face3d->rotationY());
    }
    EXPECT_GT(most, 5) << "the face overshoots before it settles";
    EXPECT_DOUBLE_EQ(pos.face3d->rotationY(), 0);
    EXPECT_EQ(view()->flipsRunning(), 0);
    EXPECT_TRUE(tapBack(1)) << "taps come back once the flip has ended";
}

TEST_F(GetCardScreen, LeavingWithThreeTurnsLeftAsksThenRevealsTheStockListAndExitsThreeSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(ui().tap("GetCardMainView/**/completeBtn"));
    EXPECT_EQ(question(), LEAVE_QUESTION);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    // Stops 50 ms before the exit, while the view still exists for the position checks; the 60 ms
    // further down carry the clock to 3010.
    settle(2950);
    // With no draw made there is no server list, so the stock cards fill the positions from left
    // to right.
    expectFaceUp(0, 50039);
    expectFaceUp(1, 20061);
    expectFaceUp(2, 30051);
    for (int p = 0; p < 3; ++p) EXPECT_FALSE(at(p).opened) << "a shown card is not drawn";
    EXPECT_EQ(view()->turnsLeft(), 0);
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 0) << "revealed cards offer no share, 50039 included";
    EXPECT_TRUE(module()->isEnter());
    EXPECT_TRUE(sentOf(DRAW).empty());
    advance(60);
    EXPECT_FALSE(module()->isEnter()) << "the module leaves 3000 ms after the confirmation";
    EXPECT_EQ(sentOf(COMPLETE).size(), 1u);
}

// The reply's first entry, 2001, went to the tapped position 1. The closed positions are then
// filled from left to right with the list read backwards: 2031 to position 0 and 2021 to position
// 2.
TEST_F(GetCardScreen, LeavingAfterOneTurnRevealsTheLastListFromItsEnd) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(1));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({2001, 2021, 2031}, 20)));
    ASSERT_TRUE(ui().tap("GetCardMainView/**/completeBtn"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    // Long enough for the flips yet short of the 3000 ms exit, after which the positions could not
    // be read.
    settle(2000);
    expectFaceUp(0, 2031);
    expectFaceUp(1, 2001);
    expectFaceUp(2, 2021);
}

TEST_F(GetCardScreen, CancellingTheLeaveQuestionKeepsTheScreen) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(ui().tap("GetCardMainView/**/completeBtn"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    // Longer than the 3000 ms leave delay, so a timer started in spite of the cancel would have
    // fired by now.
    settle(4000);
    EXPECT_TRUE(module()->isEnter());
    for (int p = 0; p < 3; ++p) expectFaceDown(p);
    EXPECT_TRUE(sentOf(COMPLETE).empty());
}

TEST_F(GetCardScreen, LeavingAfterThreeTurnsExitsAtOnceAndTellsTheServerOnce) {
    ASSERT_NO_FATAL_FAILURE(enter());
    for (int p = 0; p < 3; ++p) {
        ASSERT_TRUE(tapBack(p));
        // The first draw is free and asks nothing; the later ones must have their cost confirmed.
        if (p > 0) {
            ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
        }
        ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({2001 + p * 10, 2041, 2051}, 20 * (p + 1))));
    }
    EXPECT_EQ(view()->turnsLeft(), 0);
    // Shared pointers are kept to the back and the faces so that their disposal can still be
    // checked when the view has gone.
    auto texture = view()->backTexture();
    std::vector<std::shared_ptr<platform::display::Texture>> faces;
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(at(p).back3d->gpuTexture(), texture) << "one back texture for every flip";
        faces.push_back(at(p).face3d->gpuTexture());
        EXPECT_NE(faces.back(), texture);
    }
    ASSERT_TRUE(ui().tap("GetCardMainView/**/completeBtn"));
    EXPECT_EQ(question(), "");
    // No time has passed since the tap: with no turn left there is neither a question nor a reveal
    // to wait for.
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(sentOf(COMPLETE), (std::vector<json>{json::object()}));
    advance(100);
    EXPECT_EQ(QELDirector::o().runningScene(), starter) << "the draw's scene is popped";
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->disposed()) << "the back texture goes with the screen";
    for (const auto& face : faces) EXPECT_TRUE(face->disposed()) << "each face image takes its own texture along";
    CEngine::exitModule(CModuleGetCard::NAME);
    EXPECT_EQ(sentOf(COMPLETE).size(), 1u) << "an exit when not entered sends nothing";
}

// Error code 2002 leads to the recharge question instead of the server's text. The refused draw
// uses up neither a turn nor the free pick, so the second tap sends its request without asking
// about a cost.
TEST_F(GetCardScreen, NoDiamondsShowTheRechargeQuestionAndTheCardStaysFaceDownForAnotherTap) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(0));
    ASSERT_NO_FATAL_FAILURE(answerDraw({{"errcode", 2002}, {"errmsg", "晶钻不足"}}));
    EXPECT_EQ(question(), CToolLanguage::o().getLanguageString("NO_DIAMOND_TIP"));
    expectFaceDown(0);
    EXPECT_EQ(view()->turnsLeft(), 3);
    EXPECT_EQ(module()->drawCount(), 0);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    ASSERT_EQ(recorders["CModuleShop"]->entered(), 1);
    EXPECT_EQ(recorders["CModuleShop"]->lastEnter(), (json{{"showRecharge", true}}));
    ASSERT_TRUE(tapBack(0));
    EXPECT_EQ(question(), "") << "no draw has been made yet: still no cost question";
    EXPECT_EQ(sentOf(DRAW).size(), 2u);
}

// Any other code, here 500, shows the server's own message in the ordinary message box, and the
// turn is kept.
TEST_F(GetCardScreen, AnotherRefusalShowsTheServersMessageAndTheCardStaysFaceDown) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(2));
    ASSERT_NO_FATAL_FAILURE(answerDraw({{"errcode", 500}, {"errmsg", "抽卡已结束"}}));
    EXPECT_EQ(ui().shownMessage(), "抽卡已结束");
    expectFaceDown(2);
    EXPECT_EQ(view()->turnsLeft(), 3);
}

TEST_F(GetCardScreen, RechargeOpensTheShopOnItsRechargePageOverTheDraw) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(ui().tap("GetCardMainView/**/rechargeBtn"));
    ASSERT_EQ(recorders["CModuleShop"]->entered(), 1);
    EXPECT_EQ(recorders["CModuleShop"]->lastEnter(), (json{{"showRecharge", true}}));
    EXPECT_TRUE(module()->isEnter());
}

// The recovery reply lists the cards by position, with 0 for one not drawn: {0, 2021, 0} turns
// position 1 and takes the turns from 3 to 2. This differs from a draw reply, whose first entry
// belongs to the tapped position.
TEST_F(GetCardScreen, AfterAReconnectionTheServersDrawsAreTurnedOverAndMarkedOpened) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    ASSERT_EQ(sentOf(DRAWN), (std::vector<json>{json::object()}));
    ASSERT_TRUE(scripted().reply(DRAWN, {{"code", 200}, {"cards", {0, 2021, 0}}}));
    settle();
    expectFaceDown(0);
    expectFaceUp(1, 2021);
    expectFaceDown(2);
    EXPECT_TRUE(at(1).opened) << "a position the recovery turns counts as drawn";
    EXPECT_EQ(view()->turnsLeft(), 2);
    // The reveal leaves the recovered card alone and fills the two others.
    ASSERT_TRUE(ui().tap("GetCardMainView/**/completeBtn"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    settle();
    expectFaceUp(0, 50039);
    expectFaceUp(1, 2021);
    expectFaceUp(2, 20061);
    EXPECT_EQ(view()->turnsLeft(), 0);
}

TEST_F(GetCardScreen, TheRecoveryDoesNotTurnAPositionAlreadyFaceUpNorCountItAgain) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(0));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({2001, 2021, 2031}, 20)));
    // A new flip would create another face image, so comparing this pointer later shows whether
    // the position was turned again.
    auto face = at(0).face3d;
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    ASSERT_TRUE(scripted().reply(DRAWN, {{"code", 200}, {"cards", {2001, 0, 30051}}}));
    settle();
    EXPECT_EQ(at(0).face3d, face) << "position 0 is not turned again";
    expectFaceUp(0, 2001);
    expectFaceUp(2, 30051);
    EXPECT_TRUE(at(2).opened);
    // Three turns less the draw at position 0 and the recovered card at position 2.
    EXPECT_EQ(view()->turnsLeft(), 1) << "two cards turned, each counted once";
    // A second reconnection with the same answer changes nothing.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    ASSERT_TRUE(scripted().reply(DRAWN, {{"code", 200}, {"cards", {2001, 0, 30051}}}));
    settle();
    EXPECT_EQ(view()->turnsLeft(), 1);
    // The reveal turns only the position still face down, with the last list's last entry.
    ASSERT_TRUE(ui().tap("GetCardMainView/**/completeBtn"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    settle();
    // The list is still {2001, 2021, 2031} from the draw; the recovery reply did not replace it,
    // so its last entry fills the one closed position.
    expectFaceUp(1, 2031);
    EXPECT_EQ(view()->turnsLeft(), 0);
}

// Two replies report the same card. The recovery comes first, turns position 1 and counts it; the
// late draw reply must neither build a new face nor lower the turns from 2 to 1.
TEST_F(GetCardScreen, ADrawAnsweredAfterTheRecoveryTurnedItsPositionIsNotTurnedAgain) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(1));
    // The connection went while the draw waited; the recovery turns what the server drew.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    ASSERT_TRUE(scripted().reply(DRAWN, {{"code", 200}, {"cards", {0, 2021, 0}}}));
    settle();
    auto face = at(1).face3d;
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({2021, 2001, 2031}, 20)));
    EXPECT_EQ(at(1).face3d, face);
    EXPECT_EQ(view()->turnsLeft(), 2);
}

// Card 2051 has rarity 4. Turned by the recovery it counts as drawn and offers the share, unlike
// the cards revealed on leaving.
TEST_F(GetCardScreen, ARareCardTheRecoveryTurnsIsTheDrawnCardAndOffersTheShare) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    ASSERT_TRUE(scripted().reply(DRAWN, {{"code", 200}, {"cards", {0, 0, 2051}}}));
    settle();
    expectFaceUp(2, 2051);
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 1);
}

// The recovery treats errors as the draw does: 2002 brings the recharge question, another code the
// server's message. No position is turned in either case.
TEST_F(GetCardScreen, RecoveryFailuresShowTheRechargeQuestionOrTheServersMessage) {
    ASSERT_NO_FATAL_FAILURE(enter());
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    ASSERT_TRUE(scripted().reply(DRAWN, {{"errcode", 2002}, {"errmsg", "x"}}));
    advance(10);
    EXPECT_EQ(question(), CToolLanguage::o().getLanguageString("NO_DIAMOND_TIP"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    ASSERT_TRUE(scripted().reply(DRAWN, {{"errcode", 500}, {"errmsg", "奖励不存在"}}));
    advance(10);
    EXPECT_EQ(ui().shownMessage(), "奖励不存在");
    for (int p = 0; p < 3; ++p) expectFaceDown(p);
}

// The drawn entry is JSON because the server sends either a numeric card id or a reward string.
struct ShareCase {
    json drawn;
    bool shared;
};

class GetCardShare : public GetCardScreen, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(GetCardShare, OnlyADrawnCardAboveRarityThreeOffersTheShare) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(0));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({GetParam().drawn, 2001, 2021}, 20)));
    // Gives the share a further second after the flip, so that a late offer is caught in the
    // negative cases too.
    settle(1000);
    auto& share = *recorders["CModuleShareWeibo"];
    if (!GetParam().shared) {
        EXPECT_EQ(share.entered(), 0);
        return;
    }
    ASSERT_EQ(share.entered(), 1);
    Card card;
    // The conversion to a number is reached by the shared cases alone, and those hold card ids;
    // reward strings have returned above.
    ASSERT_TRUE(card.initWithCardid(GetParam().drawn.get<int>()));
    const json& p = share.lastEnter();
    EXPECT_EQ(p.value("style", 0), 3);
    EXPECT_EQ(p.value("defaultTxt", std::string()), CardSharePicture::shareText(card));
    // Looks for the card's name separately, because the comparison above would also pass if the
    // text builder left the name out.
    EXPECT_NE(p.value("defaultTxt", std::string())
                  .find(CToolLanguage::o().getLanguageString("CARD_NAME_" + card.text("cardtype"))),
              std::string::npos);
    EXPECT_TRUE(p.contains("image"));
    EXPECT_EQ(ui().find("GetCardMainView/**/CardShowView"), nullptr) << "the details view goes after the snapshot";
}

// Rarities 3 and 4 lie on either side of the limit. Reward strings have no rarity and must be
// refused without being read as a card.
INSTANTIATE_TEST_SUITE_P(Rarities, GetCardShare,
                         ::testing::Values(ShareCase{2051, true},         // rarity 4
                                           ShareCase{2061, true},         // rarity 5
                                           ShareCase{2021, false},        // rarity 3
                                           ShareCase{30051, false},       // rarity 1
                                           ShareCase{"coin:500", false},  // a reward string
                                           ShareCase{"fragment:1", false}));

TEST_F(GetCardScreen, RepliesAndFacesThatArriveAfterTheExitDoNothing) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tapBack(0));
    CEngine::exitModule(CModuleGetCard::NAME);
    // The server still accepts the reply to the open request; what must not happen is that the
    // module acts on it. The reply holds the rare 2051, so a handler still at work would show up
    // as a share offer as well as a draw count.
    ASSERT_TRUE(scripted().reply(DRAW, drawReply({2051, 2001, 2021}, 20)));
    settle(500);
    EXPECT_EQ(module()->drawCount(), 0);
    EXPECT_EQ(recorders["CModuleShareWeibo"]->entered(), 0);
    auto* overlay = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isEnter()) << "the wait of the draw ends with the module";
}

TEST_F(GetCardScreen, ExitingInTheMiddleOfAFlipAndTheLeaveTimerLeavesNothingRunning) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(ui().tap("GetCardMainView/**/completeBtn"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    // The back alone needs 500 ms to turn, so after 300 ms no flip can have finished, and the 3000
    // ms leave timer is still pending.
    advance(300);
    CEngine::exitModule(CModuleGetCard::NAME);
    settle(4000);
    // The one message comes from the explicit exit. The 4000 ms that follow run past the moment
    // when the timer would have fired.
    EXPECT_EQ(sentOf(COMPLETE).size(), 1u) << "the leave timer died with the screen";
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {

// Gives the picture comparison a suite name of its own, so it can be selected or left out by a
// test filter.
class GetCardScreenshot : public GetCardScreen {};

TEST_F(GetCardScreenshot, TheDrawWithTwoCardsTurnedMatchesTheReference) {
    std::vector<std::string> media = {"gtxWindows/battleground_3_1.gtx", "card_big_placeholder.jpg",
                                      "card_small_placeholder.jpg"};
    // The big pictures of both cards to be drawn are needed as well, or their faces could not
    // appear as in the reference.
    for (int id : {2051, 2071})
        for (const auto& f : BigCardManager::preloadListOf(id)) media.push_back(f);
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    bool held = false;
    // The placeholder arrives through a callback, so the clock is turned for up to one second
    // until it is there, before the screen opens.
    CardPlaceHolder::loadHolder([&held] { held = true; });
    for (int i = 0; i < 100 && !held; ++i) advance(10);
    ASSERT_TRUE(held);
    ASSERT_NO_FATAL_FAILURE(enter({{"bgImageName", "battleground_3_1.gtx"}}));
    ASSERT_TRUE(tapBack(0));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({2051, 2001, 2021}, 20)));
    ASSERT_TRUE(tapBack(2));
    // The second draw costs 20 by the first reply, so its question has to be confirmed before the
    // request goes out.
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    ASSERT_NO_FATAL_FAILURE(answerDraw(drawReply({2071, 2051, 2021}, 50)));
    expectFaceUp(0, 2051);
    expectFaceUp(2, 2071);
    // An open question would lie over the screen and spoil the comparison. The middle card,
    // cardback2, stays face down so the picture holds both states.
    EXPECT_EQ(ui().shownMessage("QuestionBox"), "");
    EXPECT_TRUE(ui().visible("GetCardMainView/**/cardback2"));
    EXPECT_TRUE(ui().visible("GetCardMainView/**/completeBtn"));
    EXPECT_TRUE(ui().visible("GetCardMainView/**/rechargeBtn"));
    test::expectScreenLikeReference(ui(), "card_draw.png");
}

}  // namespace
}  // namespace zentrove

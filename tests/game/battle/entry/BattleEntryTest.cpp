/*
 * Runs battles from entering CModuleBattle to leaving it, against scripted server answers and a
 * clock moved by hand. The battle module fetches the duel and shows the opening gate in the
 * loading module, the gate leads to the ready module, which loads the assets and builds the
 * screen, and the server's duel start puts that screen on the stage. The tests step through this
 * with startBattle and pushDuelStart and look at the modules, the scene stack, the routes sent and
 * the timers. Two records feed a battle: getDuelReply answers the fetch, duel goes out with pushes
 * and reloads. Modules, loaders and guide scripts are shared objects, so a test that plays several
 * battles has to leave one before it starts the next.
 */
#include <algorithm>

#include "engine/asset/AssetGroupManager.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/QELSoundLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/CModuleBattleLoading.h"
#include "game/module/battle/CModuleBattleReady.h"
#include "game/support/ScriptedHttp.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/beforeguide/level1/BattleGuideController.h"
#include "game/ui/battle/command/BattleNetController.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/SBattleGateView.h"
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"
#include "game/ui/battle/newLevelGuide/StoryLevelController.h"
#include "game/ui/battle/newLevelGuide/level1/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level2/BattleGuideController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/bundle/BitmapFont.h"
#include "platform/display/gpu/bundle/BundleClip.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

constexpr const char* GET_DUEL = "battle.battleHandler.getDuel";
constexpr const char* READY_DUEL = "battle.battleHandler.readyDuel";
constexpr const char* READY_ROUND = "battle.battleHandler.readyRound";
constexpr const char* RELOAD_DUEL = "battle.battleHandler.reloadDuel";
// Commands sent by the server arrive on this one route; the subroute field inside the message
// tells them apart.
constexpr const char* PUSH = "battle.onBattleCommand";

class BattleEntry : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so a failed base set-up
        // has to be noticed here before the art is loaded.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBattleArt());
        // The result module is replaced by a recorder, which lets the tests count when it is
        // entered and left without running its screen.
        account = record("CModuleBattleAccount");
        CEngine::enterDataModule(CSystemSetting::NAME);
        auto& s = scripted();
        // The answer is read when the request arrives, so a test can still change getDuelReply
        // after the set-up.
        s.onRequest(GET_DUEL, [this](const json&) { return getDuelReply; });
        s.onRequest(READY_DUEL, json::object());
        s.onRequest(READY_ROUND, json::object());
        // The reload carries message index 50 and the duel as it stands at that moment. A push
        // meant to count after a reload therefore uses a higher index, such as 60.
        s.onRequest(RELOAD_DUEL, [this](const json&) {
            return json{{"subroute", "onReloadDuel"}, {"duelid", "d-7"}, {"msgIndex", 50}, {"duel", duel}};
        });
        advance(10);
    }
    void TearDown() override {
        // A test that stops at a failed assertion may leave the battle entered; it has to be left
        // before the base class takes down what it runs on.
        if (auto* b = battle(); b && b->isEnter()) CEngine::exitModule(CModuleBattle::NAME);
        EntryTest::TearDown();
    }

    static CModuleBattle* battle() { return module<CModuleBattle>(CModuleBattle::NAME); }
    static CModuleBattleLoading* loading() { return module<CModuleBattleLoading>(CModuleBattleLoading::NAME); }
    static CModuleBattleReady* ready() { return module<CModuleBattleReady>(CModuleBattleReady::NAME); }
    template <class T>
    static T* module(const char* name) {
        return CEngine::sharedEngine().moduleManager().getModuleAs<T>(name);
    }

    void setAnimation(bool on) {
        // The whole settings record is read, changed and written back, so the other settings keep
        // their values.
        json s = CEngine::getData(CSystemSetting::NAME);
        s["animation"] = on;
        CEngine::setData(CSystemSetting::NAME, s);
    }

    // Enters the battle and runs until the ready module has finished its assets.
    void startBattle(const json& params, bool waitAssets = true) {
        CEngine::enterModule(CModuleBattle::NAME, params);
        // The limit is 3000 steps of 5 ms, 15 seconds of virtual time, which is longer than the
        // ten-second cap on the assets: even a battle whose files hang gets through. Without
        // waitAssets the loop stops as soon as the ready module is in, while the files are still
        // loading.
        for (int i = 0; i < 3000 && !(ready()->isEnter() && (!waitAssets || ready()->assetsFinished())); ++i)
            advance(5);
        ASSERT_TRUE(ready()->isEnter()) << "the opening gate enters the ready module";
        if (waitAssets) {
            ASSERT_TRUE(ready()->assetsFinished());
        }
    }

    // The server's duel-start command.
    void pushDuelStart(int msgIndex = 1) {
        // The duel is copied into the message at the time of the call, so a test has to change it
        // beforehand. The short advance afterwards lets the command be handled.
        scripted().push(
            PUSH,
            {{"subroute", "onDuelStart"}, {"duelid", "d-7"}, {"msgIndex", msgIndex}, {"duel", duel}, {"startTime", 0}});
        advance(5);
    }

    // Keeps the order of sending, which the tests of the opening sequence compare; requests of
    // other handlers are left out.
    std::vector<std::string> battleRoutes() {
        std::vector<std::string> out;
        for (const auto& s : scripted().sent())
            if (s.route.rfind("battle.", 0) == 0) out.push_back(s.route);
        return out;
    }

    // The screen exists for a while before it is put on the stage, so being shown is judged by its
    // parent and not by the pointer alone.
    bool cpuShown(const std::shared_ptr<QCpuGpuScene>& scene) {
        auto* v = ready()->currentView();
        return v && scene && v->parent() == &scene->cpuScene->normalLayer();
    }

    // The build's movie art of the entry duel (bgid 6, battlefield 2), less the files named.
    void copyMovieArt(const std::vector<std::string>& except = {}) {
        // The field is a single file, while each of the ten atlases needs its description and its
        // picture, which makes 21 files. Exceptions are matched by full name, so one half of an
        // atlas can be left out.
        std::vector<std::string> files = {"gtxWindows/B_bg_2.gtx"};
        for (const char* atlas :
             {"B_s_renqishi_1", "B_h_shoujiang_1", "B_s_airenqiangbing_1", "B_h_airenjiang_1", "B_s_rengongjianbing_1",
              "B_h_renjiangnv_1", "B_s_renbubing_2", "B_h_renjiangnan_2", "B_s_shourenqibing_2", "B_h_zuanshijiang_2"})
            for (const char* ext : {".xml", ".png"}) files.push_back(std::string(atlas) + ext);
        std::erase_if(files, [&](const std::string& f) { return std::count(except.begin(), except.end(), f) > 0; });
        ASSERT_NO_FATAL_FAILURE(copyMedia(files));
    }

    // The pushed duel and the fetched one are separate copies. Changing the battle type in one
    // does not change it in the other.
    json duel = entryDuel();
    json getDuelReply = json{{"duel", entryDuel()}};
    std::shared_ptr<RecordingModule> account;
};

// The day picture, ending in _0, is used from 6:00 to 17:59 and the night picture, ending in _1,
// outside those hours; row 2 gives its _0 picture at night too. The id may be text or a number. A
// random 0.55 gives index 5, the sixth row, and 0.99 gives index 9, the last of ten.
TEST_F(BattleEntry, BackgroundRowByIdAndTimeOfDayOrARandomRow) {
    struct Case {
        json params;
        int hour, minute;
        double random;
        const char* image;
        const char* anim;
    };
    const Case cases[] = {
        {{{"bgid", "3"}}, 5, 59, 0.0, "battleground_3_1.gtx", "B_bg_1"},
        {{{"bgid", "3"}}, 6, 0, 0.0, "battleground_3_0.gtx", "B_bg_1"},
        {{{"bgid", 3}}, 17, 59, 0.0, "battleground_3_0.gtx", "B_bg_1"},
        {{{"bgid", "3"}}, 18, 0, 0.0, "battleground_3_1.gtx", "B_bg_1"},
        {{{"bgid", "2"}}, 23, 0, 0.0, "battleground_2_0.gtx", "B_bg_1"},
        {{{"bgid", "2"}}, 12, 0, 0.0, "battleground_2_0.gtx", "B_bg_1"},
        {{{"bgid", 6}}, 12, 0, 0.0, "battleground_6_0.gtx", "B_bg_2"},
        // No such row, or none asked: the row at floor(random x 10).
        {{{"bgid", "77"}}, 12, 0, 0.55, "battleground_6_0.gtx", "B_bg_2"},
        {json::object(), 20, 0, 0.99, "battleground_10_1.gtx", "B_bg_1"},
        {json::object(), 12, 0, 0.0, "battleground_1_0.gtx", "B_bg_3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.dump() + " at " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        at(c.hour, c.minute);
        randoms = {c.random};
        json params = c.params;
        // The names are written into the parameters passed in, so each case works on its own copy.
        battle()->chooseBackground(params);
        EXPECT_EQ(params.value("bgImageName", ""), c.image);
        EXPECT_EQ(params.value("animBgName", ""), c.anim);
    }
}

TEST_F(BattleEntry, EnteringWithoutParametersRecordsThemAndTheBackground) {
    // 0.35 x 10 rounds down to index 3, the fourth row, hence battleground_4.
    randoms = {0.35};
    CEngine::enterModule("CModuleBattleAccount");
    // The battle is entered with null. An object has to be made of it, or there would be nowhere
    // to record the background chosen.
    ASSERT_NO_FATAL_FAILURE(startBattle(nullptr));
    EXPECT_EQ(account->exits.size(), 1u) << "the previous result screen closes first";
    ASSERT_NE(BattleParams::params(), nullptr);
    EXPECT_EQ(BattleParams::params()->value("bgImageName", ""), "battleground_4_0.gtx");
    EXPECT_EQ(BattleParams::params()->value("animBgName", ""), "B_bg_3");
    EXPECT_EQ(battleRoutes().front(), GET_DUEL);
    // Leaving the battle module takes the loading and ready modules with it and clears the shared
    // parameters, so nothing of this battle leaks into the next.
    CEngine::exitModule(CModuleBattle::NAME, {{"changeToNormalMusic", true}});
    EXPECT_EQ(BattleParams::params(), nullptr);
    EXPECT_FALSE(loading()->isEnter());
    EXPECT_FALSE(ready()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), base);
}

TEST_F(BattleEntry, ArenaTakesTheTypeOfTheDuelRecordBeforeTheScreen) {
    // The fetched record says 8 while the battle is entered with 0; the record has to win, because
    // later steps read the type from the parameters.
    getDuelReply["duel"]["battleType"] = 8;
    CEngine::enterModule(CModuleBattle::NAME, {{"battleType", 0}});
    // Stops at the first step at which the ready module is in. Running on until the assets are
    // finished would build the screen and hide the order being checked.
    for (int i = 0; i < 2000 && !ready()->isEnter(); ++i) advance(5);
    ASSERT_TRUE(ready()->isEnter());
    EXPECT_EQ(BattleParams::battleType(), 8);
    EXPECT_EQ(ready()->currentView(), nullptr) << "the type is there before the screen is built";
}

TEST_F(BattleEntry, FailedDuelFetchLeavesSilently) {
    // Takes the place of the successful answer registered in the set-up.
    scripted().onRequest(GET_DUEL, json{{"errcode", 500}});
    CEngine::enterModule(CModuleBattle::NAME, {{"battleType", 2}});
    advance(100);
    EXPECT_FALSE(battle()->isEnter());
    EXPECT_FALSE(loading()->isEnter());
    EXPECT_FALSE(CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading")->isEnter())
        << "the overlay goes";
    EXPECT_EQ(QELDirector::o().runningScene(), base) << "no gate was shown";
    // Leaves time for a gate or a delayed step that survived the failure to enter the ready module
    // after all.
    advance(3000);
    EXPECT_FALSE(ready()->isEnter());
    EXPECT_EQ(BattleParams::params(), nullptr);
}

// Before the duel start the screen is built and linked with its GPU part and the net controller
// but has no place on the stage; the stopped gate lies on the layer above and covers the wait. The
// duel start then removes the gate and places both parts of the screen.
TEST_F(BattleEntry, GateOnThePushedSceneHoldsThenTheDuelStartPlacesTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}));
    auto scene = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    ASSERT_TRUE(scene);
    EXPECT_NE(scene, base);
    EXPECT_TRUE(QELDialogQueue::doNotDisturb);
    auto* gate = loading()->gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->parent(), &scene->gpuScene->aboveLayer());
    EXPECT_TRUE(gate->stopped());
    ASSERT_NE(ready()->currentView(), nullptr);
    EXPECT_FALSE(ready()->currentView()->visible()) << "built hidden";
    EXPECT_EQ(ready()->currentView()->battleGpuView, ready()->battleGpuView());
    EXPECT_EQ(ready()->battleGpuView()->battleView(), ready()->currentView());
    EXPECT_EQ(ready()->battleNetController()->battleView(), ready()->currentView());
    // The queue was held while the assets loaded. It has to be free by now, since the duel start
    // arrives through it.
    EXPECT_FALSE(ready()->battleNetController()->isQueueBusy());
    EXPECT_EQ(sentCount(READY_DUEL), 1);
    // The timer is armed once the server has been told that the client is ready, and it covers the
    // wait for the duel start.
    EXPECT_TRUE(ready()->readyTimerPending());
    EXPECT_FALSE(cpuShown(scene));

    pushDuelStart();
    EXPECT_FALSE(loading()->isEnter()) << "the duel start leaves the loading module";
    EXPECT_TRUE(cpuShown(scene));
    EXPECT_EQ(ready()->battleGpuView()->parent(), &scene->gpuScene->normalLayer());
    EXPECT_FALSE(ready()->readyTimerPending());
    // Longer than the ready time-out, so a timer that was not cancelled would have closed the
    // connection by now.
    advance(11000);
    EXPECT_TRUE(scripted().connected()) << "no time-out after the duel start";
}

TEST_F(BattleEntry, CommandsPushedWhileTheAssetsLoadWaitForTheScreen) {
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}, false));
    ASSERT_FALSE(ready()->assetsFinished());
    // A busy queue is what keeps early commands: the duel start needs a screen to place, and none
    // has been built yet.
    ASSERT_TRUE(ready()->battleNetController()->isQueueBusy());
    pushDuelStart();
    EXPECT_EQ(ready()->currentView(), nullptr);
    EXPECT_TRUE(loading()->isEnter()) << "the duel start waits in the busy queue";
    for (int i = 0; i < 2000 && !ready()->assetsFinished(); ++i) advance(5);
    ASSERT_TRUE(ready()->assetsFinished());
    // One more step gives the freed queue time to run the command it kept.
    advance(5);
    EXPECT_FALSE(loading()->isEnter()) << "run once the screen exists";
    auto scene = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    EXPECT_TRUE(cpuShown(scene));
}

TEST_F(BattleEntry, NoDuelStartWithinTenSecondsShowsTheScreenAndForcesAReload) {
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}));
    auto scene = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    auto* view = ready()->currentView();
    ASSERT_NE(view, nullptr);
    // The timer started somewhere inside startBattle, which moves in steps of 5 ms, so its exact
    // end is not known here. Checking 20 ms before and 20 ms after the nominal end leaves room for
    // that.
    advance(CModuleBattleReady::READY_TIMEOUT_MS - 20);
    EXPECT_TRUE(scripted().connected());
    EXPECT_FALSE(cpuShown(scene));
    advance(40);
    EXPECT_TRUE(cpuShown(scene)) << "the screen is shown anyway";
    EXPECT_FALSE(loading()->isEnter());
    // The rows, built out of view when the screen reached the stage, are put back in place.
    ASSERT_EQ(view->myCardViewList().size(), 2u);
    for (const auto& card : view->myCardViewList()) {
        EXPECT_DOUBLE_EQ(card->y(), BattleView::MyCardNormalY);
        EXPECT_TRUE(card->visible());
    }
    for (const auto& card : view->oppoCardViewList()) EXPECT_DOUBLE_EQ(card->y(), BattleView::OppoCardNormalY);
    // Closing the connection is how the reload is forced: the reconnection that follows makes the
    // command queue ask for the whole duel again.
    EXPECT_FALSE(scripted().connected()) << "the connection is closed";
    EXPECT_FALSE(ready()->readyTimerPending());
    // The reconnection (as the connection service makes it) announces itself; the command queue reloads the duel.
    bool connected = false;
    CRemoteCall::o().init("127.0.0.1", 1, "", [&] { connected = true; });
    for (int i = 0; i < 10 && !connected; ++i) advance(1);
    ASSERT_TRUE(connected);
    // Counted beforehand so that the check below measures only the request caused by the
    // reconnection event.
    const int reloadsBefore = sentCount(RELOAD_DUEL);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_EQ(sentCount(RELOAD_DUEL), reloadsBefore + 1);
    EXPECT_TRUE(ready()->isEnter()) << "the reload keeps the battle";
    // The server's own duel start, late, does not leave the queue waiting for a gate that has gone.
    pushDuelStart(60);
    advance(100);
    EXPECT_FALSE(ready()->battleNetController()->isQueueBusy());
    EXPECT_EQ(sentCount(READY_DUEL), 1) << "ready is not told twice";
}

// A resumed duel is already running on the server, so no duel start is waited for. The client
// reloads the duel, reports the round and then itself as ready, and places the screen without a
// push.
TEST_F(BattleEntry, ResumedDuelReloadsReadiesAndArmsNoTimer) {
    ASSERT_NO_FATAL_FAILURE(startBattle({{"recovery", true}}));
    std::vector<std::string> afterFetch;
    for (const auto& r : battleRoutes())
        if (r != GET_DUEL) afterFetch.push_back(r);
    // Guards the iterator range below, which would run past the end if fewer than three routes had
    // been sent.
    ASSERT_GE(afterFetch.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(afterFetch.begin(), afterFetch.begin() + 3),
              (std::vector<std::string>{RELOAD_DUEL, READY_ROUND, READY_DUEL}));
    EXPECT_FALSE(ready()->readyTimerPending());
    auto scene = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    EXPECT_TRUE(cpuShown(scene)) << "the duel-start step ran at once";
    advance(15000);
    EXPECT_TRUE(scripted().connected()) << "no ready time-out for a resumed duel";
    EXPECT_EQ(sentCount(READY_DUEL), 1);
}

TEST_F(BattleEntry, CardPicturesAndTheMovieListFollowTheCardsAndTheAnimationSwitch) {
    ASSERT_NO_FATAL_FAILURE(copyMovieArt());
    // The battle without animation comes first, so the loader has nothing loaded yet when the
    // lists are compared; the second battle then has to load the same list.
    for (bool animation : {false, true}) {
        SCOPED_TRACE(animation);
        setAnimation(animation);
        // Background 6 brings the animated field B_bg_2, which is the last entry of the movie list
        // expected below.
        ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}, {"bgid", "6"}}));
        const auto& pics = ready()->preloadedPictures();
        auto row = [](int id) {
            // The table holds its ids as text, so the number is converted before comparing. An id
            // that is not found gives a null value, which the caller checks before reading fields.
            auto table = JsonManager::o().getJson("cardbase");
            for (const auto& r : *table)
                if (r.value("cardid", "") == std::to_string(id)) return r;
            return json();
        };
        // Own cards of rarity 2, 4 and 3 (the empty slot is skipped), then the opponent's thumbnails.
        std::vector<std::string> expected;
        for (int id : {2031, 2051, 2021}) {
            const json r = row(id);
            ASSERT_TRUE(r.is_object()) << id;
            expected.push_back(r["thumbnail"]);
            expected.push_back(r["originpic"]);
            expected.push_back("group_" + r["groupid"].get<std::string>() + ".png");
            expected.push_back("elemental_" + r["elementalid"].get<std::string>() + ".png");
        }
        // The border picture belongs after the four pictures of its card. The first goes in at 4;
        // the second at 9, because the border just inserted has moved the rest by one: 4 + 1 + 4.
        // The third is simply added at the end.
        expected.insert(expected.begin() + 4, "bigCardBorder_1.png");
        expected.insert(expected.begin() + 9, "bigCardBorder_4.png");
        expected.push_back("bigCardBorder_3.png");
        // Of the opponent's cards only the thumbnail is wanted, so they add one entry each.
        expected.push_back(row(2001)["thumbnail"]);
        expected.push_back(row(2061)["thumbnail"]);
        EXPECT_EQ(pics, expected);
        // Soldier and hero of each own card for the left, of each opponent card for the right, then the field.
        const std::vector<std::string> movie = {"B_s_renqishi_1.xml",
                                                "B_h_shoujiang_1.xml",
                                                "B_s_airenqiangbing_1.xml",
                                                "B_h_airenjiang_1.xml",
                                                "B_s_rengongjianbing_1.xml",
                                                "B_h_renjiangnv_1.xml",
                                                "B_s_renbubing_2.xml",
                                                "B_h_renjiangnan_2.xml",
                                                "B_s_shourenqibing_2.xml",
                                                "B_h_zuanshijiang_2.xml",
                                                "B_bg_2.gtx"};
        EXPECT_EQ(ready()->movieAssets(), movie);
        auto& loader = BattleMovieLoadController::o();
        EXPECT_EQ(loader.assets(), movie) << "the list goes to the movie's loader";
        EXPECT_EQ(ready()->movieAssetsLoading(), animation) << "listed always, loaded only with the animation on";
        EXPECT_EQ(loader.hasLoaded(), animation);
        auto* store = CEngine::assetManager().get();
        // The asset store is asked as well, since the loader's flag alone would not show that the
        // files really became textures.
        EXPECT_EQ(store->getTextureAtlas("B_s_renqishi_1") != nullptr, animation);
        EXPECT_EQ(store->getTexture("B_bg_2") != nullptr, animation);
        // Left inside the loop, so that the second battle starts with the movie files released.
        CEngine::exitModule(CModuleBattle::NAME);
        advance(100);
        EXPECT_FALSE(loader.hasLoaded()) << "released with the battle";
        EXPECT_FALSE(store->getTextureAtlas("B_s_renqishi_1"));
        EXPECT_FALSE(store->getTexture("B_bg_2"));
    }
}

TEST_F(BattleEntry, MovieArtThatFailsToLoadStillEndsTheAssetStepAndLeavesTheMovieOff) {
    setAnimation(true);
    // The left soldiers' atlas is missing.
    ASSERT_NO_FATAL_FAILURE(copyMovieArt({"B_s_renqishi_1.xml"}));
    // The virtual clock counts microseconds; the result is in milliseconds, like the limits it is
    // compared with.
    const double entered = static_cast<double>(vclock().nowMicros()) / 1000.0;
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}, {"bgid", "6"}}));
    EXPECT_LT(static_cast<double>(vclock().nowMicros()) / 1000.0 - entered, 5000) << "well before the cap";
    // Loading was started, so this flag stays true, while hasLoaded needs the complete set. One
    // missing file therefore switches the movie off without stopping the battle.
    EXPECT_TRUE(ready()->movieAssetsLoading());
    EXPECT_FALSE(BattleMovieLoadController::o().hasLoaded());
    EXPECT_TRUE(
        logHas("[ERROR] [BattleMovieLoadController] files not loaded: B_s_renqishi_1.xml; the hits play "
               "without the battle movie"));
    EXPECT_NE(ready()->currentView(), nullptr) << "the battle goes on";
}

// The voice list depends on the level, and its order is part of the check. A level outside the
// table of tutorials, such as 2-1-1, gives an empty list.
TEST_F(BattleEntry, TutorialVoicesOfTheFirstStoryLevels) {
    struct Case {
        const char* level;
        std::vector<std::string> voices;
    };
    const Case cases[] = {
        {"1-4-1", {"otherSound/guide/guide11.mp3", "otherSound/guide/guide13.mp3", "otherSound/guide/guide14.mp3"}},
        {"1-5-1", {"otherSound/guide/guide15.mp3"}},
        {"1-1-1",
         {"otherSound/guide/guide1.mp3", "otherSound/guide/guide2.mp3", "otherSound/guide/guide3.mp3",
          "otherSound/guide/guide4.mp3"}},
        {"2-1-1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const double entered = static_cast<double>(vclock().nowMicros()) / 1000.0;
        // No voice file is copied in this test, so each load fails. A failed file has to count as
        // finished, or the asset step would last until the cap.
        ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 1}, {"level", c.level}}));
        EXPECT_EQ(ready()->guideVoices(), c.voices);
        // Missing voice files still end the asset step well before the cap.
        EXPECT_LT(static_cast<double>(vclock().nowMicros()) / 1000.0 - entered, 5000);
        CEngine::exitModule(CModuleBattle::NAME);
        advance(100);
    }
}

TEST_F(BattleEntry, DigitFontIsRegisteredByTheFirstBattleOnly) {
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}));
    EXPECT_TRUE(ready()->fontRegistered());
    // The font is found by name in a registry outside the battle, so it stays there when the
    // battle is left.
    auto font = platform::gpu::BitmapFont::get("gateEndFont");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), 120);
    EXPECT_EQ(font->lineHeight(), 120);
    for (char d = '0'; d <= '9'; ++d) {
        const auto* g = font->glyph(static_cast<uint32_t>(d));
        ASSERT_NE(g, nullptr) << d;
        ASSERT_TRUE(g->texture);
        // The advance equals the width of the picture, so the digits stand side by side without a
        // gap or an overlap.
        EXPECT_DOUBLE_EQ(g->xAdvance, g->texture->width());
    }
    EXPECT_EQ(font->glyph('a'), nullptr);
    CEngine::exitModule(CModuleBattle::NAME);
    advance(100);
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}));
    // The same pointer proves that the font was not registered a second time, which would have put
    // a new object in its place.
    EXPECT_EQ(platform::gpu::BitmapFont::get("gateEndFont"), font) << "the second battle reuses the font";
}

// With notPop the scene stays on the stack for the module that comes next, while the ready module
// still drops its screen and controller. Without it the battle's scene is popped as well.
TEST_F(BattleEntry, LeavingWithNotPopKeepsTheSceneStackElsePopsAndCleansUp) {
    for (bool notPop : {true, false}) {
        SCOPED_TRACE(notPop);
        ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}));
        pushDuelStart();
        auto battleScene = QELDirector::o().runningScene();
        ASSERT_NE(battleScene, base);
        // A weak pointer, so that the test itself does not keep the screen alive; at the end it
        // shows whether anything else does.
        std::weak_ptr<BattleView> view = ready()->currentViewPtr();
        CEngine::exitModule(CModuleBattle::NAME, {{"notPop", notPop}});
        advance(1000);
        EXPECT_FALSE(ready()->isEnter());
        EXPECT_EQ(ready()->currentView(), nullptr);
        EXPECT_EQ(ready()->battleNetController(), nullptr);
        EXPECT_FALSE(QELDialogQueue::doNotDisturb);
        if (notPop) {
            EXPECT_EQ(QELDirector::o().runningScene(), battleScene) << "the result module owns the stack";
            // The test pops the scene in place of the result module, so that the next round starts
            // from the base scene again.
            QELDirector::o().popScene();
            advance(1000);
        } else {
            EXPECT_EQ(QELDirector::o().runningScene(), base);
        }
        // This handle keeps the scene, and through its layers possibly the screen, so it has to go
        // before the weak pointer is checked.
        battleScene.reset();
        advance(100);
        EXPECT_TRUE(view.expired());
    }
}

TEST_F(BattleEntry, LeavingBeforeTheDuelStartCancelsBothTimers) {
    // Left while the assets load: the cap does not build a screen later.
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}, false));
    ASSERT_FALSE(ready()->assetsFinished());
    CEngine::exitModule(CModuleBattle::NAME, {{"changeToNormalMusic", true}});
    // Runs past the moment at which the cap would have ended the asset step, built a screen and
    // told the server that the client is ready.
    advance(CModuleBattleReady::ASSET_CAP_MS + 1000);
    EXPECT_EQ(ready()->currentView(), nullptr);
    EXPECT_EQ(sentCount(READY_DUEL), 0);
    // Left while waiting for the duel start: no time-out closes the connection.
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}}));
    ASSERT_TRUE(ready()->readyTimerPending());
    CEngine::exitModule(CModuleBattle::NAME, {{"changeToNormalMusic", true}});
    // Checked without moving the clock: leaving has to cancel the timer itself, not wait for it to
    // run out and be ignored.
    EXPECT_FALSE(ready()->readyTimerPending());
    advance(CModuleBattleReady::READY_TIMEOUT_MS + 1000);
    EXPECT_TRUE(scripted().connected());
    EXPECT_EQ(QELDirector::o().runningScene(), base);
}

TEST_F(BattleEntry, AssetCapBuildsTheScreenAtTenSecondsAndALateFinishChangesNothing) {
    ScriptedHttp http;
    // Requests are accepted but not answered, so the background's download stays open and only the
    // cap can end the asset step.
    http.hold();
    CEngine::enterDataModule("CDataPublicConfig");
    // The address has to be in place before the battle starts, because the background is asked for
    // during its asset step.
    CEngine::setData("CDataPublicConfig", {{"RESOUNRCE_SERVER", http.base() + "/"}});
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 2}, {"bgid", "5"}}, false));
    const double entered = static_cast<double>(vclock().nowMicros()) / 1000.0;
    ASSERT_TRUE(pumpUntil([&] { return http.requestCount() >= 1; }, 1, 10)) << "the background is asked for";
    const double waited = static_cast<double>(vclock().nowMicros()) / 1000.0 - entered;
    // The time already spent waiting for the request is taken off, so the clock stops 50 ms before
    // the cap. With 30 ms waited and a cap of 10000 that is an advance of 9920; the 100 ms that
    // follow then cross the cap.
    advance(CModuleBattleReady::ASSET_CAP_MS - waited - 50);
    EXPECT_FALSE(ready()->assetsFinished());
    EXPECT_EQ(ready()->currentView(), nullptr);
    EXPECT_EQ(sentCount(READY_DUEL), 0);
    advance(100);
    ASSERT_TRUE(ready()->assetsFinished()) << "the cap ends the asset step";
    auto* view = ready()->currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sentCount(READY_DUEL), 1);
    pushDuelStart();
    // The held download times out, and the background task finishes late.
    advance(125000);
    // The same screen and a single ready message show that the late end of the download did not
    // run the finishing step again.
    EXPECT_EQ(ready()->currentView(), view);
    EXPECT_EQ(sentCount(READY_DUEL), 1);
    EXPECT_TRUE(scripted().connected());
}

}  // namespace

// The type and the level decide together. Type 7 opens the training screens for known 0-x levels,
// type 1 the story screens, and any other pairing falls back to the plain screen; for 1-7-1 the
// saved guide progress counts too, so a player who has passed it gets the plain battle.
TEST_F(BattleEntry, TutorialScreenFollowsTypeLevelAndGuideProgress) {
    struct Case {
        json params;
        bool guide171Passed;
        const char* notBuilt;  // the tutorial screen logged as not built yet; none: no such line
        const char* view;      // the class of the battle screen shown
    };
    const Case cases[] = {
        {{{"battleType", 7}, {"level", "0-3-0"}}, false, nullptr, "beforeguide.level3.BattleGuideView"},
        // A type given as text is still the type.
        {{{"battleType", "7"}, {"level", "0-6-0"}}, false, nullptr, "beforeguide.level6.BattleGuideView"},
        // A training level of another battle type is a plain battle.
        {{{"battleType", 1}, {"level", "0-1-0"}}, false, nullptr, "BattleView"},
        {{{"battleType", 7}, {"level", "0-9-0"}}, false, nullptr, "BattleView"},
        {{{"battleType", 7}, {"level", "1-1-1"}}, false, nullptr, "BattleView"},
        {{{"battleType", 1}, {"level", "1-4-1"}}, false, nullptr, "newLevelGuide.level4.BattleGuideView"},
        {{{"battleType", 1}, {"level", "1-7-1"}}, false, nullptr, "levelguide.level7.BattleGuideView"},
        {{{"battleType", 1}, {"level", "1-7-1"}}, true, nullptr, "BattleView"},
        {{{"battleType", 1}, {"level", "2-1-1"}}, false, nullptr, "BattleView"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.dump() + (c.guide171Passed ? " after battle1-7-1" : ""));
        // Guide progress is shared state. It is cleared before each row, and the one guide is
        // marked as passed only where the row asks for it.
        GuideService::reset();
        if (c.guide171Passed) GuideService::inst().updateGuide2("battle1-7-1");
        // The duel record's type is the one the battle runs as.
        getDuelReply["duel"]["battleType"] = c.params["battleType"];
        // Only lines written by this battle may be searched, so the log of the earlier rows is
        // removed first.
        clearLog();
        ASSERT_NO_FATAL_FAILURE(startBattle(c.params));
        ASSERT_NE(ready()->currentView(), nullptr);
        // The class name is compared as text, which lets the table cover many screens without
        // including their headers.
        EXPECT_EQ(ready()->currentView()->className(), c.view);
        std::vector<std::string> chosen;
        for (const auto& line : logLines())
            if (line.find("CModuleBattleReady: the tutorial screen ") != std::string::npos) chosen.push_back(line);
        if (c.notBuilt) {
            ASSERT_EQ(chosen.size(), 1u);
            EXPECT_NE(chosen[0].find(std::string(" ") + c.notBuilt + "/BattleGuideView"), std::string::npos)
                << chosen[0];
        } else {
            EXPECT_TRUE(chosen.empty()) << chosen.front();
        }
        CEngine::exitModule(CModuleBattle::NAME, {{"notPop", 0}});
        advance(100);
        EXPECT_FALSE(ready()->isEnter());
        EXPECT_EQ(QELDirector::o().runningScene(), base) << "a flag given as a number still pops the battle scene";
    }
}

// A story level through the ready module: its voices loaded under their names, its script bound to the screen
// and reacting on my turn; leaving the battle unbinds the script, takes the guide clip off the screen and the
// popup layer, releases the voices, and a later tap on the shared clip or a bus event reaches nothing.
TEST_F(BattleEntry, StoryScriptBoundWhileTheBattleRunsAndDroppedWhenItIsLeft) {
    // The guide clips are taken from this bundle, so it has to be loaded before a script asks for
    // its hint.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle"}));
    struct Case {
        const char* level;
        std::vector<int> voices;
        // The level's script is a shared object that outlives the battle, which is why its
        // listening state can still be checked after leaving.
        newLevelGuide::LevelGuideController* controller;
        const char* viewClass;
        bool tapCard;  // my turn starts with a tap card on the popup layer, else a pointer on the screen
        int frame;
        const char* voice;
    };
    const Case cases[] = {
        {"1-1-1",
         {1, 2, 3, 4},
         &newLevelGuide::level1::BattleGuideController::o(),
         "newLevelGuide::level1::BattleGuideView",
         false,
         1,
         "guide1"},
        {"1-2-1",
         {5, 6, 7},
         &newLevelGuide::level2::BattleGuideController::o(),
         "newLevelGuide::level2::BattleGuideView",
         true,
         11,
         "guide5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        std::vector<std::string> files;
        for (int n : c.voices) files.push_back("otherSound/guide/guide" + std::to_string(n) + ".mp3");
        // The voice files are really copied here, because the test looks at the sounds they become
        // and not only at their names.
        ASSERT_NO_FATAL_FAILURE(copyMedia(files));
        getDuelReply["duel"]["battleType"] = 1;
        // Both records need the story type: the fetch decides how the battle starts, and the
        // pushes made by playToMyFirstTurn carry the other one.
        duel["battleType"] = 1;
        ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 1}, {"level", c.level}}));
        auto store = AssetGroupManager::o().defaultGpuAsset();
        for (int n : c.voices) EXPECT_TRUE(store->getSound("guide" + std::to_string(n))) << n;
        ASSERT_EQ(ready()->levelGuideController(), c.controller);
        ASSERT_TRUE(ready()->currentView());
        EXPECT_EQ(ready()->currentView()->className(), c.viewClass);
        // The list of cases holds the general controller type; the cast reaches listening(), which
        // belongs to the story controllers.
        auto* story = dynamic_cast<newLevelGuide::StoryLevelController*>(c.controller);
        ASSERT_TRUE(story);
        EXPECT_TRUE(story->listening());
        EXPECT_EQ(c.controller->battleView().get(), ready()->currentView());

        ASSERT_NO_FATAL_FAILURE(playToMyFirstTurn(duel));
        // The clip comes from the guide manager and not from the screen, so this handle stays
        // usable after the battle has gone and can be asked for its parent.
        auto clip = GuideManager::inst().getGuideAsset("battleGuideNew");
        ASSERT_TRUE(clip);
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
        ASSERT_TRUE(reel);
        EXPECT_EQ(reel->currentFrame(), c.frame);
        if (c.tapCard) EXPECT_EQ(clip->parent(), &QCpuRootNode::o().aboveLayer());
        else EXPECT_EQ(clip->parent(), ready()->currentView());
        // Kept to the end of the round, so that the last check can tell whether another voice-over
        // has taken its place.
        const auto voice = newLevelGuide::GuideController::current();
        ASSERT_TRUE(voice && voice->soundChannel) << "the voice-over was loaded and plays";
        EXPECT_EQ(CSoundManager::getInstance().curSound().sound, store->getSound(c.voice));

        CEngine::exitModule(CModuleBattle::NAME);
        advance(100);
        EXPECT_FALSE(ready()->isEnter());
        EXPECT_EQ(ready()->levelGuideController(), nullptr);
        EXPECT_FALSE(story->listening());
        EXPECT_FALSE(clip->parent()) << "no hint is left over the next screen";
        for (int n : c.voices) EXPECT_FALSE(store->getSound("guide" + std::to_string(n))) << "released: " << n;
        // Ends the voice-over before the probes below, so that nothing of this level goes on
        // sounding into the next one.
        voice->stop();

        // What the left battle still had on the shared clip and the bus answers nobody.
        platform::display::MouseEvent click(platform::display::MouseEvent::CLICK, 480, 320, false);
        clip->dispatchEvent(click);
        // These two events drive the script during a battle. With no listener left they must
        // neither put the hint back nor start a voice.
        CEventBus::sharedBus().dispatchEventWith("KBattlePlayerStartChoose");
        CEventBus::sharedBus().dispatchEventWith("KBattleSoliderNumChanged", false, 3);
        advance(500);
        EXPECT_FALSE(clip->parent());
        EXPECT_EQ(newLevelGuide::GuideController::current(), voice) << "no voice-over started after leaving";
    }
}

// A training level through the ready module and the command queue: its script bound while the battle runs (the
// turn's drama), the won duel's gate playing the level's end drama before the result, and leaving the battle
// unbinding the script, so a drama that ends late and the bus reach nothing.
TEST_F(BattleEntry, TrainingScriptRunsToTheResultAndIsDroppedWhenLeft) {
    ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle"}));
    // The drama module is replaced by a recorder, so a drama ends only when the test calls the
    // callback it was given.
    auto drama = record("CModuleDRAMA");
    auto dramaIds = [&] {
        std::vector<int> out;
        // The ids are listed in the order of entering; a drama entered without an id shows up as
        // -1 and makes the comparison fail.
        for (const auto& p : drama->enters) out.push_back(p.value("dramaID", -1));
        return out;
    };
    getDuelReply["duel"]["battleType"] = 7;
    duel["battleType"] = 7;
    ASSERT_NO_FATAL_FAILURE(startBattle({{"battleType", 7}, {"level", "0-1-0"}}));
    ASSERT_EQ(ready()->levelGuideController(), &beforeguide::level1::BattleGuideController::o());
    ASSERT_NO_FATAL_FAILURE(playToMyFirstTurn(duel));
    ASSERT_EQ(dramaIds(), std::vector<int>{467});
    // The callback of the turn's drama is kept unused, to be called after the battle has been
    // left.
    const json turnDrama = drama->lastEnter().value("callback", json());

    // The end of the duel is built on a copy, so the record used by the other messages stays as it
    // was.
    json end = duel;
    end["player2"]["life"] = 0;
    scripted().push(PUSH, {{"subroute", "onDuelEnd"},
                           {"duelid", "d-7"},
                           {"msgIndex", 3},
                           {"duel", end},
                           {"duelEnd", {{"win", true}, {"reward", json::object()}}}});
    // Waits for the second drama with a limit of 20 seconds of virtual time, since the gate has to
    // play before the drama is entered.
    for (int i = 0; i < 2000 && drama->entered() < 2; ++i) advance(10);
    ASSERT_EQ(dramaIds(), (std::vector<int>{467, 471}));
    EXPECT_NE(ui().find("SBattleGateEndView"), nullptr);
    // Three more seconds pass without the callback, so a result that came by a timer instead of
    // the end of the drama would be caught.
    advance(3000);
    EXPECT_EQ(account->entered(), 0) << "the result waits for the end drama";
    // The call returns true while the function behind the reference still exists. The same call on
    // the turn's callback, made after leaving, returns false.
    ASSERT_TRUE(ParamRef::call(drama->lastEnter().value("callback", json())));
    advance(100);
    EXPECT_EQ(account->entered(), 1);

    CEngine::exitModule(CModuleBattle::NAME);
    advance(100);
    EXPECT_EQ(ready()->levelGuideController(), nullptr);
    EXPECT_FALSE(beforeguide::level1::BattleGuideController::o().listening());
    EXPECT_FALSE(ParamRef::call(turnDrama)) << "the turn's drama ends into nothing";
    // The event that started the turn's drama is sent again; the count of two below shows that the
    // script no longer answers it.
    CEventBus::sharedBus().dispatchEventWith("KBattlePlayerStartChoose");
    advance(500);
    EXPECT_EQ(drama->entered(), 2);
    auto clip = GuideManager::inst().getGuideAsset("battleGuideBefore");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->parent()) << "no hint is left over the next screen";
}

// The module asks the server to create a duel under an overlay that blocks input and enters the
// battle only on success. A refusal shows the server's text if there is one, and an answer that
// comes after the module was left is ignored.
TEST_F(BattleEntry, SingleDuelIsCreatedThenTheBattleEntered) {
    auto messages = [this] { return ui().shownMessages(); };
    struct Case {
        const char* name;
        json reply;  // null: no answer before the module is left
        bool battle;
        const char* message;
    };
    const Case cases[] = {
        {"created", json::object(), true, nullptr},
        {"refused with a message", {{"errcode", 500}, {"errmsg", "no duel now"}}, false, "no duel now"},
        {"refused without a message", {{"errcode", 500}}, false, nullptr},
        {"left before the answer", nullptr, false, nullptr},
    };
    // The battle is a recorder here, so entering it starts no fetch and no gate, and only the
    // hand-over is tested.
    auto battleRec = record(CModuleBattle::NAME);
    auto overlay = record("CModuleNetworkLoading");
    size_t exitsWhenTheBattleCame = 0;
    // Notes how many times the overlay had been left at the moment the battle was entered; the
    // final count alone would not tell the order.
    battleRec->whenEntered = [&](const json&) { exitsWhenTheBattleCame = overlay->exits.size(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = messages().size();
        battleRec->enters.clear();
        overlay->enters.clear();
        overlay->exits.clear();
        CEngine::enterModule("CModuleBattleSingle");
        advance(10);
        EXPECT_EQ(overlay->enters.size(), 1u);
        // Requests add up over the loop, so the expected count is the position of the case plus
        // one: 1 for the first, 4 for the last.
        ASSERT_EQ(sentCount("main.battleHandler.createSingleDuel"), static_cast<int>(&c - cases) + 1);
        if (c.reply.is_null()) {
            CEngine::exitModule("CModuleBattleSingle");
            EXPECT_EQ(overlay->exits.size(), 1u) << "the overlay goes with the module";
            // The answer is sent although the module has gone. Whether it still finds a receiver
            // is left open, and the checks below require that it enters no battle and shows no
            // message.
            scripted().reply("main.battleHandler.createSingleDuel", json::object());
        } else {
            ASSERT_TRUE(scripted().reply("main.battleHandler.createSingleDuel", c.reply));
        }
        advance(10);
        auto* single = module<CModuleBase>("CModuleBattleSingle");
        ASSERT_NE(single, nullptr);
        EXPECT_FALSE(single->isEnter());
        ASSERT_EQ(battleRec->enters.size(), c.battle ? 1u : 0u);
        if (c.battle) {
            EXPECT_TRUE(battleRec->enters[0].is_null() || battleRec->enters[0].empty()) << battleRec->enters[0].dump();
            EXPECT_EQ(exitsWhenTheBattleCame, 0u) << "input stays blocked until the battle holds its own wait";
            // The recorder has to be left as well, so that the next case starts with no battle
            // entered.
            CEngine::exitModule(CModuleBattle::NAME);
        }
        // Its own wait, and only that, is lifted once.
        ASSERT_EQ(overlay->exits.size(), 1u);
        // The overlay is entered with a token and has to be left with the same one, so that a wait
        // held by another module is not lifted by mistake.
        ASSERT_TRUE(overlay->enters[0].contains("hold")) << overlay->enters[0].dump();
        EXPECT_EQ(overlay->exits[0].value("hold", json()), overlay->enters[0]["hold"]);
        const auto shown = messages();
        // Takes the messages added by this case. The smaller of the two sizes is used because the
        // list may have become shorter in the meantime, and starting past its end would be
        // invalid.
        std::vector<std::string> added(shown.begin() + static_cast<long>(std::min(before, shown.size())), shown.end());
        if (c.message) {
            EXPECT_EQ(added, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(added.empty());
        }
        advance(10);
    }
}

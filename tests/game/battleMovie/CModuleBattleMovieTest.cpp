// The battle movie module: it pushes the movie's scene over the battle's, and
// its exit (a tap, or the movie's own end) clears the movie's clock, pops the
// scene and calls the caller back exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/battleMovie/MovieStageFixture.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BitmapFont.h"
#include "platform/tween/TweenLib.h"

namespace zentrove::test {
namespace {

using json = Json;

// A side of the round: soldiers committed and the card's movie ids.
json side(int soldiers, const char* soldierid, const char* heroid, int blastid, int power) {
    // Only the fields set here reach the movie. There is no crit entry, which the plain hit test
    // relies on when it expects none.
    return {
        {"soldierNum", soldiers},
        {"card",
         {{"soldierid", soldierid}, {"heroid", heroid}, {"blastid", blastid}, {"power", power}, {"power_actual", 0}}}};
}

// What the caller saw when it was called back.
struct CallbackProbe {
    // Counts over the whole test, so a late second call still shows after the first was checked.
    int calls = 0;
    // This and the next flag are noted inside the callback, because the order of the exit's steps
    // can no longer be seen once it has returned.
    bool sceneWasPopped = false;
    bool moduleStillEntered = false;
};

class MovieModuleTest : public MovieStageFixture {
protected:
    // The base fixture provides the battle scene that the tests later expect to find running
    // again.
    void SetUp() override {
        MovieStageFixture::SetUp();
        if (HasFatalFailure()) return;
        startBattle(29);
    }

    static CModuleBattleMovie* module() {
        // The module object can be fetched whether or not a movie is running; isEnter() tells the
        // two apart.
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleBattleMovie>(CModuleBattleMovie::NAME);
    }

    // Enters the movie as operation playback does, with a callback that notes what it saw.
    void enterWithCallback(const json& roundParams) {
        // The handle is kept in a fixture member so that it outlives this function, as the
        // callback comes much later. The parameters carry only a reference to it.
        callback = ParamRef::callback([this](const Json&) {
            ++probe.calls;
            probe.sceneWasPopped = QELDirector::o().runningScene() == battle;
            probe.moduleStillEntered = module()->isEnter();
        });
        CEngine::enterModule(CModuleBattleMovie::NAME,
                             {{"params", roundParams}, {"callback", ParamRef::ref(callback)}});
    }
    // The left side wins with three soldiers against two. This is the opposite of the sample
    // movie's winner, so leftWin() tells which of the two is playing.
    json plainHit() const {
        return {{"round", {{"myChoose", side(3, "1", "1001", 1, 6)}, {"oppoChoose", side(2, "5", "1003", 2, 4)}}},
                {"win", true}};
    }
    // Turns the movie's frames until the test holds; false when it never did within the time.
    bool runUntil(const std::function<bool()>& done, double maxMs = 60000) {
        // The condition is tested before each 33 ms step and once more after the last, so a change
        // made by the final step still counts. With maxMs 3000 that is 91 steps, or 3003 ms.
        for (double t = 0; t < maxMs; t += 33) {
            if (done()) return true;
            advance(33);
        }
        return done();
    }

    // GoogleTest builds a new fixture object for each test, so the count and flags start fresh.
    CallbackProbe probe;
};

TEST_F(MovieModuleTest, APlainHitPlaysOverTheBattleAndCallsBackOnceAfterItsSceneIsPopped) {
    enterWithCallback(plainHit());
    auto* m = module();
    ASSERT_TRUE(m->isEnter());
    ASSERT_TRUE(m->view());
    EXPECT_EQ(m->roundParams(), plainHit());
    auto scene = std::dynamic_pointer_cast<QELLayerScene>(QELDirector::o().runningScene());
    ASSERT_TRUE(scene) << "the movie runs on a GPU scene of its own";
    EXPECT_EQ(m->view()->parent(), &scene->normalLayer());
    const auto& stack = QELDirector::o().sceneStack();
    // Must be an ASSERT: the size is unsigned, and size() - 2 on a shorter stack would wrap round
    // to a huge index.
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2], battle) << "the battle's scene waits beneath, undisposed";
    // Weak pointers watch the view and the scene without keeping them alive, so expired() below
    // can prove that they were let go.
    std::weak_ptr<BattleMovieRootView> view = m->view();
    std::weak_ptr<QELLayerScene> sceneGone = scene;
    // The local strong pointer has to go too, or the test itself would keep the scene alive and
    // the later check would fail.
    scene.reset();
    EXPECT_TRUE(view.lock()->leftWin());
    EXPECT_EQ(view.lock()->hasCrit(), 0) << "no crit given, none played";

    ASSERT_TRUE(runUntil([&] { return probe.calls > 0; })) << "the movie ends by itself";
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.sceneWasPopped) << "called back once the battle's scene shows again";
    EXPECT_TRUE(probe.moduleStillEntered) << "from inside the exit";
    EXPECT_FALSE(m->isEnter());
    EXPECT_TRUE(sceneGone.expired()) << "nothing holds the movie's scene";
    EXPECT_TRUE(view.expired()) << "the root view went with its scene";
    EXPECT_EQ(QELDirector::o().runningScene(), battle);
    EXPECT_TRUE(m->roundParams().is_null());
    // Long enough for a leftover timer or tween of the ended movie to call back a second time.
    advance(20000);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(MovieModuleTest, ATapOnTheRunningMovieEndsItWithTheSameSingleCallback) {
    enterWithCallback(plainHit());
    auto view = module()->view();
    ASSERT_TRUE(runUntil([&] { return view->skipEnabled(); }, 3000)) << "an arena battle offers the skip at once";
    EXPECT_EQ(probe.calls, 0);
    // Gives up the test's own hold on the view before the tap that ends the movie.
    view.reset();
    ASSERT_TRUE(ui().tapAt(480, 320));
    // No frame is turned after the tap, so the exit and its callback must both happen while the
    // tap is handled.
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.sceneWasPopped);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), battle);
    // A second tap lands on the battle; the overlay's own end never comes.
    ui().tapAt(480, 320);
    advance(30000);
    EXPECT_EQ(probe.calls, 1);
}

TEST_F(MovieModuleTest, EnteredWithoutACallbackItPlaysTheSampleMovieAndCallsNothing) {
    // Round parameters without a callback are not kept either.
    CEngine::enterModule(CModuleBattleMovie::NAME, {{"params", plainHit()}});
    auto* m = module();
    ASSERT_TRUE(m->view());
    EXPECT_TRUE(m->roundParams().is_null());
    // The parameters passed above say the left side wins and give no crit. The opposite values
    // here show that they were dropped in favour of the sample.
    EXPECT_FALSE(m->view()->leftWin()) << "the sample: the right side wins";
    EXPECT_EQ(m->view()->hasCrit(), 1);
    EXPECT_EQ(m->view()->blastType(), 1);
    ASSERT_TRUE(runUntil([&] { return !m->isEnter(); })) << "the sample movie ends by itself";
    EXPECT_EQ(QELDirector::o().runningScene(), battle);
    // No callback reference may be left registered after an entry that gave none.
    EXPECT_EQ(ParamRef::registered(), 0u);
}

TEST_F(MovieModuleTest, LeavingStopsOnlyTheMoviesOwnTweensAndClocks) {
    // Work of the battle screen beneath: a tween of the application's library and one on the GPU clock.
    auto libQuad = std::make_shared<platform::gpu::Quad>(10, 10, 0xFF0000);
    auto gpuQuad = std::make_shared<platform::gpu::Quad>(10, 10, 0x00FF00);
    battle->gpuScene->normalLayer().addChild(libQuad);
    battle->gpuScene->normalLayer().addChild(gpuQuad);
    // The two battle tweens run on different clocks, the library's and the renderer's juggler, so
    // that an exit clearing either one would be noticed.
    platform::TweenLib::to(libQuad, 3, {.props = {{"x", 300}}});
    auto* renderer = platform::gpu::GpuRenderer::current();
    ASSERT_NE(renderer, nullptr);
    auto gpuTween = std::make_shared<platform::Tween>(gpuQuad, 3);
    gpuTween->animate("x", 300);
    renderer->juggler().add(gpuTween);

    enterWithCallback(plainHit());
    // Waits until the movie has put work on its clock; otherwise the later check for an empty
    // clock would prove little.
    ASSERT_TRUE(runUntil([&] { return BattleMovieClock::juggler().size() > 0; }, 2000))
        << "the movie runs its work on its own clock";
    auto movieQuad = std::make_shared<platform::gpu::Quad>(10, 10, 0x0000FF);
    // This quad is on no stage, so only the movie's clock can move it. Its tween lasts 5 s and the
    // movie is left about 1 s in, so it is caught halfway.
    BattleMovieClock::tween(movieQuad, 5, {.props = {{"x", 500}}});
    advance(1000);
    CEngine::exitModule(CModuleBattleMovie::NAME);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(BattleMovieClock::juggler().size(), 0u) << "every movie tween and delayed call is gone";
    // Read after the exit and compared again 3 s later. By then a surviving tween would be about 4
    // s into its 5 and would have moved on, while both 3 s battle tweens have reached 300.
    const double stoppedAt = movieQuad->x();
    EXPECT_LT(stoppedAt, 500);
    advance(3000);
    EXPECT_DOUBLE_EQ(movieQuad->x(), stoppedAt);
    EXPECT_DOUBLE_EQ(libQuad->x(), 300) << "the application's tweens go on";
    EXPECT_DOUBLE_EQ(gpuQuad->x(), 300) << "the GPU clock's tweens go on";
}

TEST_F(MovieModuleTest, AnExitWithoutAMovieDoesNothing) {
    CEngine::exitModule(CModuleBattleMovie::NAME);
    EXPECT_EQ(QELDirector::o().runningScene(), battle);
    EXPECT_FALSE(module()->isEnter());
}

TEST_F(MovieModuleTest, AnEnterWhileAMovieRunsEndsThatMovieFirst) {
    enterWithCallback(plainHit());
    CallbackProbe second;
    // The handle is a local that must last until the exit below, since the second callback comes
    // only then.
    auto next = ParamRef::callback([&second](const Json&) { ++second.calls; });
    CEngine::enterModule(CModuleBattleMovie::NAME, {{"params", plainHit()}, {"callback", ParamRef::ref(next)}});
    EXPECT_EQ(probe.calls, 1) << "the first caller is called back";
    EXPECT_EQ(second.calls, 0);
    ASSERT_TRUE(module()->view());
    // The movie, the battle and one scene below it make three. A first movie left on the stack
    // would make four.
    EXPECT_EQ(QELDirector::o().sceneStack().size(), 3u) << "one movie scene over the battle";
    CEngine::exitModule(CModuleBattleMovie::NAME);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(QELDirector::o().runningScene(), battle);
}

TEST_F(MovieModuleTest, TheTestEntryListsEveryAtlasOfTheTable) {
    const auto run = CModuleBattleMovie::testRunFiles();
    EXPECT_EQ(run, (std::vector<std::string>{"B_bg.gtx", "B_others.xml", "B_s_dead.xml", "B_minusAtlas.xml"}));
    // Soldiers come first, then heroes, each id with side 1 before side 2. Soldier n on side s is
    // at (n - 1) * 2 + (s - 1), so soldier 19 on side 1 is at 36. Heroes start at 38, so 1013 on
    // side 1 is at 38 + 24 = 62, and the battlefield comes last at 68.
    const auto duel = CModuleBattleMovie::testDuelFiles();
    // Soldiers 1 to 19 and heroes 1001 to 1015, each for both sides, and the battlefield.
    ASSERT_EQ(duel.size(), 19u * 2 + 15u * 2 + 1u);
    struct Pick {
        size_t at;
        const char* file;
    };
    for (const Pick& p : {Pick{0, "B_s_renbubing_1.xml"}, Pick{1, "B_s_renbubing_2.xml"},
                          Pick{3, "B_s_rengongjianbing_2.xml"}, Pick{36, "B_s_jixierenfeibing_1.xml"},
                          Pick{37, "B_s_jixierenfeibing_2.xml"}, Pick{38, "B_h_renjiangnan_1.xml"},
                          Pick{62, "B_h_renfanv_1.xml"}, Pick{67, "B_h_jinglingnv_2.xml"}, Pick{68, "B_bg_1.gtx"}}) {
        SCOPED_TRACE(p.at);
        EXPECT_EQ(duel[p.at], p.file);
    }
}

TEST_F(MovieModuleTest, TheTestEntryLoadsBehindTheOverlayThenPlaysTheSampleWithItsFontOnce) {
    // Cleared first, so that the parameters found further down must have been set by the test
    // entry itself.
    BattleParams::clear();
    CModuleBattleMovie::enterTestBattleMovie();
    auto* overlay =
        CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->entered()) << "input is held while the atlases load";
    ASSERT_NE(BattleParams::params(), nullptr);
    EXPECT_EQ((*BattleParams::params())["animBgName"], "B_bg_1");
    // Checked before any pumping, so the font has to be registered by the entry call and not by
    // the end of the load.
    EXPECT_TRUE(CModuleBattleMovie::testFontRegistered());
    auto font = platform::gpu::BitmapFont::get("gateEndFont");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size(), 120);
    // Pumped rather than advanced, because the movie waits for the load queue to finish.
    ASSERT_TRUE(pumpUntil([] { return module()->isEnter(); }, 5, 20)) << "the movie starts once the queue is done";
    EXPECT_FALSE(overlay->entered());
    EXPECT_TRUE(module()->roundParams().is_null()) << "the sample movie";
    EXPECT_FALSE(module()->view()->leftWin());
    CEngine::exitModule(CModuleBattleMovie::NAME);
    // A second run of the entry keeps the font it made.
    CModuleBattleMovie::enterTestBattleMovie();
    // Compares the pointers, so a newly built font of the same name and size would fail.
    EXPECT_EQ(platform::gpu::BitmapFont::get("gateEndFont"), font);
    // The second run must reach its movie as well, which shows that the kept font does not stop
    // the entry.
    ASSERT_TRUE(pumpUntil([] { return module()->isEnter(); }, 5, 20));
}

}  // namespace
}  // namespace zentrove::test

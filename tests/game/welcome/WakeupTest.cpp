// The wake-up opening: its loading, its particles and sound, the dialog's four
// parts with their stops, touches and 3 s waits, the hand-over to the first
// tutorial and the clean-up on exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/module/welcome/CModuleWakeup.h"
#include "game/support/GameUiTest.h"
#include "game/ui/welcome/WakeupView.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/bundle/ParticleSystem.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;
namespace fs = std::filesystem;

namespace {

// One frame at 30 frames a second, about 33.3 ms. msUntilPlaying adds it once per frame, so a
// measured wait is exact only to a frame, and the tests compare it with a tolerance of FRAME_MS +
// 1.
constexpr double FRAME_MS = 1000.0 / 30;
// The shipped dialog's last frame.
constexpr int LAST_FRAME = 140;

// Runs the real wake-up module and its view, but puts a recorder in the place of the first
// tutorial, so a hand-over shows up as a count in firstGuide->entered(). The particle, texture and
// sound files are copied for every test. The dialog's bundle is not: a test that wants the dialog
// ships it itself, and the one about the missing dialog depends on its absence.
class Wakeup : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base class only returns from its own SetUp, so it has to be asked
        // about here before the engine is used.
        if (HasFatalFailure()) return;
        auto& modules = CEngine::sharedEngine().moduleManager();
        // Replaced before any test enters the wake-up, so that each hand-over reaches the recorder
        // and not the real tutorial.
        firstGuide = replaceWithRecorder(modules, "CModuleFirstGuide");
        ASSERT_TRUE(firstGuide);
        ASSERT_NO_FATAL_FAILURE(
            copyMedia({CModuleWakeup::PARTICLE_FILE, CModuleWakeup::TEXTURE_FILE, CModuleWakeup::SOUND_FILE}));
    }

    // The dialog's bundle in the application folder, not loaded: the view loads it when it needs it.
    void shipDialogBundle() {
        const fs::path built = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle" / WakeupView::BUNDLE;
        const fs::path here = appDir() / "asset/bundle";
        fs::create_directories(here);
        ASSERT_TRUE(fs::exists(built)) << "the build has no " << WakeupView::BUNDLE;
        // copy_file without options reports an error when the target exists, so a second call in
        // the same folder must skip the copy.
        if (!fs::exists(here / WakeupView::BUNDLE)) fs::copy_file(built, here / WakeupView::BUNDLE);
    }

    CModuleWakeup* wakeup() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleWakeup>(CModuleWakeup::NAME);
    }
    // Null until the loading has finished and again after the exit. The tests use that as the sign
    // of both, and must fetch the pointer anew after anything that may end the module.
    WakeupView* view() { return wakeup() ? wakeup()->view().get() : nullptr; }
    // Null when there is no view, when the view has no dialog yet, or when the dialog is not a
    // timeline clip.
    platform::display::TimelineClip* reel() {
        return view() ? dynamic_cast<platform::display::TimelineClip*>(view()->dialog().get()) : nullptr;
    }
    // The value -1 stands for no clip, so a comparison with a stop's frame fails instead of
    // reading through a null pointer.
    int frameShown() { return reel() ? reel()->currentFrame() : -1; }

    // Entered, its files loaded and its dialog up; a fatal failure otherwise.
    void enterAndShow() {
        ASSERT_NO_FATAL_FAILURE(shipDialogBundle());
        CEngine::enterModule(CModuleWakeup::NAME);
        // Loading ends on a later turn, so this polls for the clip in 10 ms steps and gives up
        // after 300 of them, 3 s of test time.
        for (int i = 0; i < 300 && !reel(); ++i) advance(10);
        ASSERT_TRUE(reel()) << "the dialog never came";
    }
    // Frames turned until the view waits for a touch; -1 when it does not within the limit.
    int framesUntilWaiting(int limit = 200) {
        // The question comes before the frame is turned, so a view that already waits gives 0 and
        // the clip is not moved on. The default limit of 200 is more than the whole dialog up to
        // LAST_FRAME.
        for (int i = 0; i < limit; ++i) {
            if (view() && view()->clickable()) return i;
            ui().frame();
        }
        return -1;
    }
    // Milliseconds (to a frame) until the view stops waiting by itself.
    double msUntilPlaying(double limitMs = 6000) {
        double ms = 0;
        // At the last stop the wait ends with the view itself gone, which the null check turns
        // into a normal end. A full wait is 90 frames, 90 x 33.3 = 3000 ms. A wait that never ends
        // stops near limitMs and so fails the callers' comparison with 3000.
        while (view() && view()->clickable() && ms < limitMs) {
            ui().frame();
            ms += FRAME_MS;
        }
        return ms;
    }
    // An ASSERT in a helper leaves only the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The default point lies beside the dialog's
    // box.
    void tapScreen(double x = 480, double y = 200) { ASSERT_TRUE(ui().tapAt(x, y)) << ui().lastFailure(); }

    std::shared_ptr<RecordingModule> firstGuide;
};

TEST_F(Wakeup, LoadsItsGroupBehindTheBlankOverlayAndShowsItsSceneWhenLoaded) {
    ASSERT_NO_FATAL_FAILURE(shipDialogBundle());
    // Kept to prove that the wake-up pushes a scene of its own and does not draw into the one that
    // was running.
    const auto before = QELDirector::o().runningScene();
    CEngine::enterModule(CModuleWakeup::NAME);
    auto* blank = CEngine::sharedEngine().moduleManager().getModule(CModuleBlankLoading::NAME);
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->isEnter()) << "the overlay is up while the files load";
    EXPECT_FALSE(view());
    // The view must not exist before the files are there, so its arrival marks the end of loading,
    // and by then the overlay must be down.
    for (int i = 0; i < 300 && !view(); ++i) advance(10);
    ASSERT_TRUE(view());
    EXPECT_FALSE(blank->isEnter());
    auto scene = wakeup()->scene();
    ASSERT_TRUE(scene);
    EXPECT_NE(scene, before);
    EXPECT_EQ(QELDirector::o().runningScene(), scene);
    EXPECT_EQ(view()->parent(), &scene->normalLayer());
    auto store = AssetGroupManager::o().defaultGpuAsset();
    ASSERT_TRUE(store);
    // The particle settings and the texture share one name, and the store keeps them apart by
    // kind.
    EXPECT_TRUE(store->getXml("ghostfire"));
    EXPECT_TRUE(store->getTexture("ghostfire"));
    EXPECT_TRUE(store->getSound("sfx_op"));
}

TEST_F(Wakeup, TheGhostFireStartsFaintAtTheCentreAndBrightensOverTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    auto particles = view()->particles();
    ASSERT_TRUE(particles);
    EXPECT_EQ(particles->parent(), view());
    // The source is given in the particle system's own unscaled coordinates: with a scale of 2,
    // (240, 160) lies 480 across and 320 down from its origin.
    EXPECT_EQ(particles->settings().sourceX, 240);
    EXPECT_EQ(particles->settings().sourceY, 160);
    EXPECT_EQ(particles->scaleX(), 2);
    EXPECT_EQ(particles->scaleY(), 2);
    EXPECT_TRUE(particles->isEmitting());
    // Some frames may have passed while enterAndShow polled, so the start is checked as a range
    // from 0.3 up to 0.45 and not as an exact value.
    EXPECT_LT(particles->alpha(), 0.45) << "it starts near 0.3";
    EXPECT_GE(particles->alpha(), 0.3);
    advance(1000);
    // An even climb from 0.3 to 1 in 2 s stands at 0.65 after 1 s. The wide bounds leave room for
    // the frames already spent before the measurement.
    EXPECT_GT(particles->alpha(), 0.5);
    EXPECT_LT(particles->alpha(), 0.9);
    advance(1100);
    // At least 2100 ms have passed, more than the 2 s of the climb, so the end value must be
    // reached exactly.
    EXPECT_DOUBLE_EQ(particles->alpha(), 1);
    EXPECT_GT(particles->numParticles(), 10) << "the frame clock animates it";
    // The sound loops as long as anyone will listen.
    const auto& sound = CSoundManager::getInstance().curSound();
    EXPECT_EQ(sound.sound, CSoundManager::soundByName("sfx_op"));
    EXPECT_EQ(sound.loops, CSoundManager::LOOP_FOREVER);
}

TEST_F(Wakeup, EachPartStopsAtItsFrameAndATouchPlaysTheNext) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    struct Stop {
        int frame;
        unsigned step;
        double x, y;  // where the finger lands: on the dialog's box too
    };
    // Each row gives the frame where a part ends, the step the view reports while it waits there,
    // and the place of the touch. The places vary so that touches on the dialog's box and outside
    // it both count.
    for (const Stop& s :
         {Stop{43, 0, 480, 200}, Stop{76, 1, 480, 540}, Stop{107, 2, 40, 40}, Stop{LAST_FRAME, 3, 300, 520}}) {
        SCOPED_TRACE(s.frame);
        ASSERT_GE(framesUntilWaiting(), 0);
        EXPECT_EQ(frameShown(), s.frame);
        EXPECT_EQ(view()->step(), s.step);
        EXPECT_TRUE(view()->waiting());
        // Two further frames tell a clip that has stopped from one that is only passing through
        // this frame.
        ui().frame();
        ui().frame();
        EXPECT_EQ(frameShown(), s.frame) << "it holds there";
        EXPECT_FALSE(reel()->isPlaying());
        ASSERT_NO_FATAL_FAILURE(tapScreen(s.x, s.y));
        // The fourth touch ends the module and view() is null from then on, so the view may be
        // asked only after the first three.
        if (s.step < 3) {
            EXPECT_FALSE(view()->clickable());
            EXPECT_FALSE(view()->waiting());
            EXPECT_EQ(view()->step(), s.step) << "the step changes when the part has played";
        }
    }
    // The fourth touch hands over.
    EXPECT_FALSE(wakeup()->isEnter());
    EXPECT_EQ(firstGuide->entered(), 1);
    EXPECT_FALSE(view());
    EXPECT_EQ(QCpuRootNode::o().aboveLayer().numChildren(), 0) << "the dialog is gone";
}

TEST_F(Wakeup, WithoutTouchesEveryStopWaitsThreeSecondsThenHandsOverOnce) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    for (int stop : {43, 76, 107, LAST_FRAME}) {
        SCOPED_TRACE(stop);
        ASSERT_GE(framesUntilWaiting(), 0);
        EXPECT_EQ(frameShown(), stop);
        // No touch is made in this test, so only the timer can end the wait. At LAST_FRAME it ends
        // because the view goes away.
        const double waited = msUntilPlaying();
        EXPECT_NEAR(waited, 3000, FRAME_MS + 1);
    }
    EXPECT_FALSE(wakeup()->isEnter());
    EXPECT_EQ(firstGuide->entered(), 1);
    // More than three whole waits of 3 s, enough for a timer left running to show itself as a
    // second entry.
    advance(10000);
    EXPECT_EQ(firstGuide->entered(), 1) << "exactly once";
}

TEST_F(Wakeup, OnlyAFingerThatLiftsAdvances) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    struct Case {
        int stop;
        double x, y;  // beside the dialog (the GPU stage hears it), then on its box
    };
    // The first case touches beside the dialog and the second touches its box, because the two
    // places are heard by different display trees.
    for (const Case& c : {Case{43, 480, 200}, Case{76, 480, 540}}) {
        SCOPED_TRACE(c.stop);
        ASSERT_GE(framesUntilWaiting(), 0);
        ASSERT_EQ(frameShown(), c.stop);
        ui().mouseDown(c.x, c.y);
        // The finger stays down for 500 ms, well inside the 3 s wait, so a change seen here could
        // come only from the press and not from the timer.
        advance(500);
        EXPECT_TRUE(view()->clickable()) << "a touch that only begins does nothing";
        EXPECT_EQ(frameShown(), c.stop);
        EXPECT_TRUE(view()->waiting()) << "nor does it stop the wait";
        ui().mouseUp(c.x, c.y);
        EXPECT_FALSE(view()->clickable());
        EXPECT_FALSE(view()->waiting());
    }
    ASSERT_GE(framesUntilWaiting(), 0);
    EXPECT_EQ(frameShown(), 107);
    // Lifts at 43 and at 76 have each played one part, so the third stop is reached with step 2.
    EXPECT_EQ(view()->step(), 2u) << "one lift, one part";
    // A finger that lands beside the dialog and lifts on it is heard on both trees: still one part.
    ui().mouseDown(480, 200);
    ui().mouseUp(480, 540);
    ASSERT_GE(framesUntilWaiting(), 0);
    EXPECT_EQ(frameShown(), LAST_FRAME);
    EXPECT_EQ(view()->step(), 3u);
    // Had the lift been counted again at a later stop, the dialog would not still be waiting at
    // LAST_FRAME with nothing handed over.
    EXPECT_EQ(firstGuide->entered(), 0);
}

TEST_F(Wakeup, TouchesBeforeTheFirstStopOrWhileAPartPlaysChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    // Before frame 43.
    for (int i = 0; i < 10; ++i) ui().frame();
    // Makes sure the first part is still playing; at frame 43 the taps below would be real answers
    // to a stop.
    ASSERT_LT(frameShown(), 43);
    ASSERT_NO_FATAL_FAILURE(tapScreen());
    ASSERT_NO_FATAL_FAILURE(tapScreen());
    EXPECT_EQ(view()->step(), 0u);
    ASSERT_GE(framesUntilWaiting(), 0);
    EXPECT_EQ(frameShown(), 43) << "the first part plays to its end";
    // Measuring the wait also lets it run out, which starts the second part for the next half of
    // the test.
    EXPECT_NEAR(msUntilPlaying(), 3000, FRAME_MS + 1) << "and its wait is not shortened";
    // While the second part plays.
    for (int i = 0; i < 5; ++i) ui().frame();
    // Between the stops at 43 and 76 the second part is certainly under way, which is the state
    // the next tap needs.
    ASSERT_GT(frameShown(), 43);
    ASSERT_LT(frameShown(), 76);
    ASSERT_NO_FATAL_FAILURE(tapScreen());
    EXPECT_EQ(view()->step(), 0u);
    ASSERT_GE(framesUntilWaiting(), 0);
    EXPECT_EQ(frameShown(), 76);
    EXPECT_EQ(view()->step(), 1u);
    EXPECT_NEAR(msUntilPlaying(), 3000, FRAME_MS + 1);
}

TEST_F(Wakeup, ATouchJustBeforeTheTimerCancelsItAndTheNextWaitIsWhole) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    ASSERT_GE(framesUntilWaiting(), 0);
    // Leaves 50 ms of the 3000 ms wait, so the tap and the timer fall close together.
    advance(2950);
    ASSERT_TRUE(view()->clickable());
    ASSERT_NO_FATAL_FAILURE(tapScreen());
    EXPECT_FALSE(view()->waiting());
    // Where the old timer would have fired, the second part plays on undisturbed.
    advance(100);
    // 2950 + 100 ms is past the old deadline. The second part runs 33 frames, about 1.1 s, so
    // after 100 ms the view must still be playing with step 0.
    EXPECT_EQ(view()->step(), 0u);
    EXPECT_FALSE(view()->clickable());
    EXPECT_FALSE(view()->autoAdvance());
    ASSERT_GE(framesUntilWaiting(), 0);
    EXPECT_EQ(frameShown(), 76);
    EXPECT_NEAR(msUntilPlaying(), 3000, FRAME_MS + 1);
}

TEST_F(Wakeup, ExitTakesEverythingAwayAndNothingCallsBackLater) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    ASSERT_GE(framesUntilWaiting(), 0);
    // Weak pointers, so that the test itself does not keep the objects alive. After the exit they
    // may be destroyed or still held elsewhere, and the checks below accept both but demand that a
    // survivor is detached.
    const std::weak_ptr<platform::gpu::ParticleSystem> particles = view()->particles();
    const std::weak_ptr<platform::display::DisplayObject> dialog = view()->dialog();
    const auto scene = wakeup()->scene();
    auto* gpu = platform::gpu::GpuRenderer::current();
    ASSERT_TRUE(gpu);
    ASSERT_TRUE(gpu->juggler().contains(particles.lock().get()));
    // Without an armed wait, the silence checked at the end would prove nothing.
    ASSERT_TRUE(view()->waiting());

    CEngine::exitModule(CModuleWakeup::NAME);
    EXPECT_FALSE(wakeup()->view());
    EXPECT_NE(QELDirector::o().runningScene(), scene) << "its scene is popped";
    if (auto p = particles.lock()) {
        EXPECT_FALSE(p->isEmitting());
        EXPECT_EQ(p->numParticles(), 0);
        EXPECT_FALSE(p->parent());
        // The juggler drives both the particle animation and the tweens on it, so both kinds of
        // entry have to be gone.
        EXPECT_FALSE(gpu->juggler().contains(p.get()));
        EXPECT_FALSE(gpu->juggler().containsTweens(p.get()));
    }
    if (auto d = dialog.lock()) {
        EXPECT_FALSE(d->parent());
    }
    auto store = AssetGroupManager::o().defaultGpuAsset();
    EXPECT_FALSE(store->getXml("ghostfire"));
    EXPECT_FALSE(store->getTexture("ghostfire"));
    EXPECT_FALSE(store->getSound("sfx_op"));
    EXPECT_FALSE(AssetGroupManager::o().loadedAsset(CModuleWakeup::PARTICLE_FILE));
    // The wait had been armed: it never fires.
    advance(10000);
    EXPECT_EQ(firstGuide->entered(), 0);
    EXPECT_FALSE(wakeup()->isEnter());
}

TEST_F(Wakeup, LeftWhileLoadingItLiftsTheOverlayAndShowsNothing) {
    ASSERT_NO_FATAL_FAILURE(shipDialogBundle());
    const auto before = QELDirector::o().runningScene();
    CEngine::enterModule(CModuleWakeup::NAME);
    // The exit follows the entry with no turn between them, so the load is still on its way when
    // the module is left.
    CEngine::exitModule(CModuleWakeup::NAME);
    EXPECT_FALSE(CEngine::sharedEngine().moduleManager().getModule(CModuleBlankLoading::NAME)->isEnter());
    // As long as enterAndShow allows for a complete load, so a late load callback would have had
    // time to bring up a view.
    advance(3000);
    EXPECT_FALSE(view());
    EXPECT_EQ(QELDirector::o().runningScene(), before);
    EXPECT_FALSE(AssetGroupManager::o().defaultGpuAsset()->getXml("ghostfire"));
}

TEST_F(Wakeup, WithoutItsDialogTheFirstTutorialStartsAtOnce) {
    // The order matters: the first round needs the bundle file to be absent, and the second puts
    // one there.
    for (bool loadedWithoutTheClass : {false, true}) {
        SCOPED_TRACE(loadedWithoutTheClass ? "a loaded file without the clip" : "no file");
        if (loadedWithoutTheClass) {
            // Another bundle under the dialog's file name, already loaded: asking it again never calls back.
            const fs::path here = appDir() / "asset/bundle";
            fs::create_directories(here);
            // A valid bundle that loads without error but does not contain the dialog's clip, so
            // the failure lies in the class lookup and not in the file.
            fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/demo.bundle", here / WakeupView::BUNDLE,
                          fs::copy_options::overwrite_existing);
            auto done = std::make_shared<bool>(false);
            CClass::loadBundle({WakeupView::BUNDLE}, nullptr, [done] { *done = true; });
            for (int i = 0; i < 300 && !*done; ++i) advance(10);
            ASSERT_TRUE(*done);
        }
        // Cleared in each round; otherwise the line logged in the first round would satisfy the
        // check in the second.
        clearLog();
        const int before = firstGuide->entered();
        CEngine::enterModule(CModuleWakeup::NAME);
        // Waits on the recorder's count, because no dialog will ever appear. The count carries
        // over between rounds, hence the comparison with before.
        for (int i = 0; i < 300 && firstGuide->entered() == before; ++i) advance(10);
        EXPECT_EQ(firstGuide->entered(), before + 1);
        EXPECT_FALSE(wakeup()->isEnter());
        EXPECT_FALSE(view());
        bool logged = false;
        for (const auto& l : logLines()) logged = logged || l.find("qel.zentrove.opendialog") != std::string::npos;
        EXPECT_TRUE(logged) << "the missing clip is named in the log";
    }
}

TEST_F(Wakeup, TheFirstGuideStateShowsItOnlyWhenTheSwitchIsOn) {
    ASSERT_NO_FATAL_FAILURE(shipDialogBundle());
    struct Case {
        const char* what;
        json table;  // null: the shipped table
        bool wakeUp;
    };
    for (const Case& c : {Case{"shipped", nullptr, true}, Case{"false", {{"water_di_da", false}}, false},
                          Case{"unset", {{"eye_open", true}}, false}, Case{"true", {{"water_di_da", true}}, true}}) {
        SCOPED_TRACE(c.what);
        // The null table leaves the shipped one in force, so that case has to come first, before
        // any putTable changes it.
        if (!c.table.is_null()) putTable("xdataDic", c.table);
        const int guidesBefore = firstGuide->entered();
        CEngine::enterState("CStateFirstGuide");
        EXPECT_EQ(wakeup()->isEnter(), c.wakeUp);
        // The state goes either to the wake-up or straight to the tutorial: the count grows by 0
        // with the switch on and by 1 with it off.
        EXPECT_EQ(firstGuide->entered() - guidesBefore, c.wakeUp ? 0 : 1);
        // The wake-up and the state are both left, so that the next round's enterState starts
        // afresh.
        CEngine::exitModule(CModuleWakeup::NAME);
        CEngine::exitState("CStateFirstGuide");
    }
}

TEST_F(Wakeup, ScreenshotOfTheFirstStop) {
    ASSERT_NO_FATAL_FAILURE(enterAndShow());
    ASSERT_GE(framesUntilWaiting(), 0);
    ASSERT_EQ(frameShown(), 43);
    // Still inside the 3 s wait, so the clip holds frame 43. With the roughly 1.4 s played before
    // it, the particles' 2 s climb is over and the picture has its full brightness.
    advance(1500);
    TempDir dir;
    const auto shot = dir.path() / "wakeup_dialog.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "wakeup_dialog.png";
    const auto pair = shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
}

}  // namespace

// The first-login opening: the film, the guide character's drama and the
// story brief with its skip button, shaped by the three switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/module/guide/CModuleFirstGuide.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/TextIntroduceView.h"
#include "platform/Runtime.h"
#include "platform/display/TimelineClip.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

constexpr const char* INTRO_TEXT = "QELRootNode/**/TextIntroduceView/**/contentTxt";

// The drama module and the gaming state are replaced by recorders. Neither runs for real: a test
// sees that they were entered, and ends the drama itself by calling the callback handed to it.
class FirstGuide : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on with a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles(
            {"guide.bundle", "guidepig.bundle", "drama.bundle", "gameopening.bundle", "mainbg_day.bundle"}));
        auto& engine = CEngine::sharedEngine();
        drama = test::replaceWithRecorder(engine.moduleManager(), "CModuleDRAMA");
        gaming = test::replaceWithRecorder<CStateBase>(engine.stateManager(), "CStateGaming");
        ASSERT_TRUE(drama && gaming);
        device = test::PhoneDevice::install("Android");
        ane = std::make_unique<test::AneRecorder>("com.qel.ane.umengame");
        scripted().onRequest(GuideService::ROUTE_OVER, json{{"code", 200}});
        // An empty list makes a player who has passed no guide. It is loaded before a test enters
        // the module, so isGuide answers from known progress.
        scripted().onRequest(GuideService::ROUTE_GET, json{{"guides", json::array()}});
        bool loaded = false;
        GuideService::inst().getUserGuideInfo([&] { loaded = true; });
        advance(1);
        ASSERT_TRUE(loaded);
        CEngine::exitModule("CModuleNetworkLoading");
    }
    void TearDown() override {
        // The module goes first, while the recorders and the guide singletons are still there,
        // since leaving it hides the brief that GuideManager holds. Resetting the singletons
        // afterwards keeps progress out of the next test.
        CEngine::exitModule(CModuleFirstGuide::NAME);
        ane.reset();
        device.reset();
        GuideManager::reset();
        GuideService::reset();
        GameUiTest::TearDown();
    }
    // Call it before enter(), as the switches decide which course the opening takes. The third
    // one, water_di_da, stays off in all these tests.
    void switches(bool eyeOpen, bool pigSpeak) {
        putTable("xdataDic", json{{"water_di_da", false}, {"eye_open", eyeOpen}, {"pig_speak", pigSpeak}});
    }
    CModuleFirstGuide& module() {
        return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleFirstGuide>(CModuleFirstGuide::NAME);
    }
    // Null when the module has no clip, and also when the clip is of another type, so tests check
    // it before use.
    platform::display::TimelineClip* clip() {
        return dynamic_cast<platform::display::TimelineClip*>(module().clip().get());
    }
    int overGuideSent() const {
        int n = 0;
        // The comparison adds 1 for a matching route and 0 otherwise. The cast is there because
        // scripted() cannot be called on a const fixture.
        for (const auto& s : const_cast<FirstGuide*>(this)->scripted().sent()) n += s.route == GuideService::ROUTE_OVER;
        return n;
    }
    // Keeps the first argument of each recorded event call in call order, so comparing the vectors
    // also checks the sequence.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& a : ane->argsOf("event")) out.push_back(a.at(0).get<std::string>());
        return out;
    }
    static bool introShown() {
        // The view may not exist before the brief has started, hence the null check ahead of
        // visible().
        const auto& view = GuideManager::inst().introduce();
        return view && view->visible();
    }
    double frameRate() const { return platform::Runtime::current()->frameRate(); }
    // Enters the module through its state (the wake-up off) and turns the loop until its classes are there.
    void enter() {
        CEngine::changeState("CStateFirstGuide");
        advance(100);
    }

    std::shared_ptr<test::RecordingModule> drama;
    std::shared_ptr<test::RecordingState> gaming;
    std::unique_ptr<test::PhoneDevice::Installed> device;
    std::unique_ptr<test::AneRecorder> ane;
};

TEST_F(FirstGuide, TheShippedSwitchesShowTheStillFrameThenTheBriefAndPassTheGuideOnce) {
    switches(false, false);
    enter();
    EXPECT_EQ(module().clip(), nullptr) << "the still frame is removed at once";
    EXPECT_EQ(drama->entered(), 0);
    ASSERT_TRUE(ui().visible("QELRootNode/**/skipBtn")) << ui().whyNotVisible("QELRootNode/**/skipBtn");
    EXPECT_TRUE(introShown());
    EXPECT_TRUE(ui().visible(INTRO_TEXT)) << ui().whyNotVisible(INTRO_TEXT);
    EXPECT_EQ(gaming->entered(), 0);
    // Asked while the brief is still running, to show that starting it does not pass the guide.
    // The same question after the wait must give true.
    EXPECT_FALSE(GuideService::inst().isGuide(CModuleFirstGuide::GUIDE, 1));
    // The brief scrolls and is held; its end passes the guide and leaves.
    pumpUntil([&] { return gaming->entered() > 0; }, 100, 60);
    EXPECT_EQ(gaming->entered(), 1);
    EXPECT_TRUE(GuideService::inst().isGuide(CModuleFirstGuide::GUIDE, 1));
    EXPECT_EQ(overGuideSent(), 1);
    // Neither the film nor the drama event appears, since both switches are off.
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_BEGIN_QIANYAN"}));
    EXPECT_DOUBLE_EQ(frameRate(), 30);
}

TEST_F(FirstGuide, TheFilmRunsAtFortyFiveFramesUntilTheMusicAndStopsAtItsEnd) {
    switches(true, false);
    enter();
    // Borrowed from the module and valid only while the module keeps its clip. The later wait for
    // the film's end therefore asks module().clip() and not this pointer.
    auto* film = clip();
    ASSERT_NE(film, nullptr);
    EXPECT_TRUE(film->isPlaying());
    EXPECT_DOUBLE_EQ(frameRate(), 45);
    // Frames 400 and 421 bracket the point where the rate falls from 45 back to 30. The comparison
    // is >= because one turn of the loop may move the film on by more than one frame.
    pumpUntil([&] { return film->currentFrame() >= 400; }, 10, 60);
    EXPECT_DOUBLE_EQ(frameRate(), 45);
    pumpUntil([&] { return film->currentFrame() >= 421; }, 10, 60);
    EXPECT_DOUBLE_EQ(frameRate(), 30);
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_REG_HEROINTRO"}));
    EXPECT_FALSE(ui().visible("QELRootNode/**/skipBtn")) << "no brief before the film's end";
    pumpUntil([&] { return module().clip() == nullptr; }, 10, 60);
    EXPECT_TRUE(ui().visible("QELRootNode/**/skipBtn"));
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_REG_HEROINTRO", "EVENT_BEGIN_QIANYAN"}));
}

TEST_F(FirstGuide, TheDramaPlaysOverTheStillFrameAndTheBriefFollowsItsEnd) {
    switches(false, true);
    enter();
    ASSERT_EQ(drama->entered(), 1);
    EXPECT_EQ(drama->lastEnter().value("dramaID", ""), "494");
    ASSERT_NE(clip(), nullptr);
    // With the film off the clip is set to its end frame at once and stays as the picture behind
    // the drama, unlike the run without a drama, where it is already gone.
    EXPECT_EQ(clip()->currentFrame(), CModuleFirstGuide::FILM_END);
    EXPECT_FALSE(ui().visible("QELRootNode/**/skipBtn"));
    // Stands for the end of the drama. No time passes before the next checks, so the clip must go
    // and the brief must appear within this call.
    ASSERT_TRUE(ParamRef::call(drama->lastEnter()["callback"]));
    EXPECT_EQ(module().clip(), nullptr);
    EXPECT_TRUE(ui().visible("QELRootNode/**/skipBtn"));
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_REG_PIGSTORY", "EVENT_BEGIN_QIANYAN"}));
}

// With both switches on the film halts at FILM_END, waits for the drama's callback, then runs on
// to its last frame, and only then does the brief begin.
TEST_F(FirstGuide, AfterTheDramaTheFilmPlaysToItsLastFrameBeforeTheBrief) {
    switches(true, true);
    enter();
    auto* film = clip();
    ASSERT_NE(film, nullptr);
    pumpUntil([&] { return drama->entered() > 0; }, 10, 60);
    ASSERT_EQ(drama->entered(), 1);
    EXPECT_EQ(film->currentFrame(), CModuleFirstGuide::FILM_END);
    EXPECT_FALSE(film->isPlaying());
    ASSERT_TRUE(ParamRef::call(drama->lastEnter()["callback"]));
    EXPECT_TRUE(film->isPlaying());
    EXPECT_FALSE(ui().visible("QELRootNode/**/skipBtn"));
    pumpUntil([&] { return module().clip() == nullptr; }, 10, 60);
    EXPECT_TRUE(ui().visible("QELRootNode/**/skipBtn"));
    // EVENT_TUTORIAL_ANIMATION comes after the start of the brief. The drama over the still frame,
    // checked at the same point, does not send it.
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_REG_HEROINTRO", "EVENT_REG_PIGSTORY", "EVENT_BEGIN_QIANYAN",
                                                  "EVENT_TUTORIAL_ANIMATION"}));
}

TEST_F(FirstGuide, SkipPassesTheGuideOnceStopsTheBriefAndLeavesOnce) {
    switches(false, false);
    enter();
    // Puts the tap in the middle of the brief, so there is a running scroll to stop.
    advance(2000);
    ASSERT_TRUE(ui().tap("QELRootNode/**/skipBtn")) << ui().lastFailure();
    EXPECT_EQ(gaming->entered(), 1);
    EXPECT_FALSE(introShown());
    EXPECT_TRUE(GuideService::inst().isGuide(CModuleFirstGuide::GUIDE, 1));
    EXPECT_FALSE(ui().tap("QELRootNode/**/skipBtn")) << "the button left with the module";
    // Gives a callback that was left pending time to run. It would show as a second entry into the
    // gaming state or a second ROUTE_OVER.
    advance(30000);
    EXPECT_EQ(gaming->entered(), 1) << "the stopped brief never calls back";
    EXPECT_EQ(overGuideSent(), 1);
    // Step 1 is passed and step 2 is not, so the skip moved the guide on by exactly one.
    EXPECT_FALSE(GuideService::inst().isGuide(CModuleFirstGuide::GUIDE, 2));
}

TEST_F(FirstGuide, LeftInMidFilmItPutsTheStageRateBackAndNothingFollows) {
    switches(true, true);
    enter();
    ASSERT_NE(clip(), nullptr);
    advance(1000);
    ASSERT_DOUBLE_EQ(frameRate(), 45);
    CEngine::exitModule(CModuleFirstGuide::NAME);
    EXPECT_DOUBLE_EQ(frameRate(), 30);
    // Looked up by name in the layer itself, because the module that owned the clip has been left.
    EXPECT_EQ(QCpuRootNode::o().aboveLayer().getChildByName(CModuleFirstGuide::CLIP_NAME), nullptr);
    // Film, drama and brief would each have moved on in this time if leaving had not stopped them.
    advance(20000);
    EXPECT_EQ(drama->entered(), 0);
    EXPECT_EQ(gaming->entered(), 0);
    EXPECT_DOUBLE_EQ(frameRate(), 30);
}

// Leaving is not skipping: the text disappears in both cases, but here the guide is not passed and
// the server hears nothing.
TEST_F(FirstGuide, LeftDuringTheBriefItsTextGoesAndTheGuideStaysUnpassed) {
    switches(false, false);
    enter();
    ASSERT_TRUE(introShown());
    CEngine::exitModule(CModuleFirstGuide::NAME);
    EXPECT_FALSE(introShown());
    EXPECT_FALSE(ui().visible("QELRootNode/**/skipBtn"));
    advance(30000);
    EXPECT_EQ(gaming->entered(), 0);
    EXPECT_EQ(overGuideSent(), 0);
}

}  // namespace

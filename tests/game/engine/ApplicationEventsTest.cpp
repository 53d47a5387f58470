// The game's share of the application events: the focus switch and the
// analytics calls around activation, and the back key's exit flow.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/event/CEventBus.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/module/lengjing/LengJingExit.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/support/GameUiTest.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove {
namespace {

// Events go in through the runtime's own SDL handler, so the tests cover the way from window event
// to bus, analytics and exit flow.
class AppEvents : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the bundles would be loaded into a half-built game.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    }
    void TearDown() override {
        // The switch is static and outlives the fixture; left on, it would carry over into the
        // next test.
        CModuleLocalNotification::SWITCH_ACITIVITY = false;
        LengJingExit::reset();
        GameUiTest::TearDown();
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        rt().handleSdlEvent(e);
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        rt().handleSdlEvent(e);
    }
};

TEST_F(AppEvents, ActivationClearsTheSwitchAndResumesAnalyticsBeforeAnnouncingIt) {
    auto device = test::PhoneDevice::install("Android Linux");
    test::AneRecorder ane("com.qel.ane.umengame");
    std::vector<std::string> seen;
    // The listeners note the switch and the call counts at the moment of dispatch, because the end
    // state alone could not show what came first.
    auto onAct = platform::listener([&] {
        seen.push_back(std::string("KActivate switch ") + (CModuleLocalNotification::SWITCH_ACITIVITY ? "on" : "off"));
        seen.push_back("resumes " + std::to_string(ane.argsOf("onResume").size()));
    });
    auto onDeact = platform::listener(
        [&] { seen.push_back("KDeactivate pauses " + std::to_string(ane.argsOf("onPause").size())); });
    CEventBus::sharedBus().addEventListener("KActivate", onAct);
    CEventBus::sharedBus().addEventListener("KDeactivate", onDeact);
    focus(false);
    EXPECT_EQ(ane.argsOf("onPause").size(), 1u) << "analytics pauses last, after the announcement";
    CModuleLocalNotification::SWITCH_ACITIVITY = true;  // e.g. the SDK's login held the screen
    focus(true);
    EXPECT_FALSE(CModuleLocalNotification::SWITCH_ACITIVITY);
    // On losing focus the listener still counts 0 pauses, though one is recorded once focus()
    // returns, so the pause follows the announcement. On gaining it the switch is already off and
    // 1 resume is counted, so both come before.
    EXPECT_EQ(seen, (std::vector<std::string>{"KDeactivate pauses 0", "KActivate switch off", "resumes 1"}));
}

TEST_F(AppEvents, TheBackKeyStartsTheExitFlowAndTheMenuKeyDoesNothing) {
    // The menu key has to go first: after the back key the question is already on the top layer,
    // and these checks could no longer tell the two keys apart.
    key(SDLK_MENU);
    advance(100);
    EXPECT_FALSE(LengJingExit::questionShown());
    EXPECT_EQ(QCpuRootNode::o().topLayer().numChildren(), 0);
    key(SDLK_AC_BACK);
    advance(100);
    EXPECT_FALSE(rt().quitRequested()) << "the back key never leaves directly";
    // The desktop channel has no exit dialog: the client asks itself, on the top layer.
    EXPECT_TRUE(LengJingExit::questionShown());
    EXPECT_GT(QCpuRootNode::o().topLayer().numChildren(), 0);
    EXPECT_NE(ui().find("QuestionBox"), nullptr);
}

}  // namespace
}  // namespace zentrove

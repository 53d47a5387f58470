// The wait overlays: blocker at once, spinner after the delay, counted
// nesting, the two overlays apart, and what presses reach while one is up.
#include <gtest/gtest.h>

#include <set>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/loading/LoadingHold.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/loading/NetworkLoadingView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;

class Overlay : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"loading.bundle", "msgbox.bundle"}));
    }
    static CModuleNetworkLoading& net() {
        return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    }
    static CModuleNetworkLoading& blank() {
        return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleBlankLoading::NAME);
    }
    static bool onLoadLayer(const platform::display::DisplayObjectPtr& node) {
        return node && node->parent() == &QCpuRootNode::o().loadLayer();
    }
    static bool blockerUp(CModuleNetworkLoading& m) { return onLoadLayer(m.blocker()); }
    static bool spinnerUp(CModuleNetworkLoading& m) { return onLoadLayer(m.spinner()); }
    static int loadLayerChildren() { return QCpuRootNode::o().loadLayer().numChildren(); }
};

TEST_F(Overlay, BothModulesAreRegistered) {
    auto& mm = CEngine::sharedEngine().moduleManager();
    EXPECT_NE(mm.getModuleAs<CModuleNetworkLoading>("CModuleNetworkLoading"), nullptr);
    EXPECT_NE(mm.getModuleAs<CModuleBlankLoading>("CModuleBlankLoading"), nullptr);
}

// The blocker comes at once; the spinner exactly when the delay has passed.
TEST_F(Overlay, TheSpinnerComesAfterItsDelayOnTheVirtualClock) {
    struct Row {
        const char* what;
        json params;
        double delay;
    };
    for (const Row& r :
         {Row{"absent", nullptr, 500}, Row{"no key", json::object(), 500}, Row{"1000", {{"blanktime", 1000}}, 1000},
          Row{"0", {{"blanktime", 0}}, 0}, Row{"not a number", {{"blanktime", "fast"}}, 500}}) {
        SCOPED_TRACE(r.what);
        CEngine::enterModule(CModuleNetworkLoading::NAME, r.params);
        EXPECT_TRUE(blockerUp(net()));
        if (r.delay == 0) {
            EXPECT_TRUE(spinnerUp(net())) << "blanktime 0 shows the spinner with the blocker";
            EXPECT_EQ(net().timerId(), 0u);
        } else {
            EXPECT_FALSE(spinnerUp(net()));
            EXPECT_NE(net().timerId(), 0u);
            advance(r.delay - 10);
            EXPECT_FALSE(spinnerUp(net()));
            advance(20);
            EXPECT_TRUE(spinnerUp(net()));
            EXPECT_EQ(net().timerId(), 0u);
        }
        // Spinner above the blocker.
        EXPECT_GT(QCpuRootNode::o().loadLayer().getChildIndex(net().spinner().get()),
                  QCpuRootNode::o().loadLayer().getChildIndex(net().blocker().get()));
        CEngine::exitModule(CModuleNetworkLoading::NAME);
        EXPECT_FALSE(blockerUp(net()));
        EXPECT_FALSE(spinnerUp(net()));
        EXPECT_FALSE(net().entered());
        EXPECT_FALSE(net().isEnter());
    }
}

TEST_F(Overlay, TheBlockerIsATransparentDesignSizedPicture) {
    CEngine::enterModule(CModuleNetworkLoading::NAME);
    auto bmp = net().blocker();
    ASSERT_TRUE(bmp && bmp->bitmapData());
    EXPECT_EQ(bmp->bitmapData()->width(), 960);
    EXPECT_EQ(bmp->bitmapData()->height(), 640);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{480, 320}, std::pair{959, 639}})
        EXPECT_EQ(bmp->bitmapData()->getPixel32(x, y) >> 24, 0u) << x << "," << y;
    // Made once and shown again on the next enter.
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    CEngine::enterModule(CModuleNetworkLoading::NAME);
    EXPECT_EQ(net().blocker(), bmp);
    EXPECT_TRUE(blockerUp(net()));
}

TEST_F(Overlay, AnExitWithinTheDelayShowsNoSpinnerAtAll) {
    CEngine::enterModule(CModuleNetworkLoading::NAME);
    advance(300);
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    EXPECT_EQ(net().timerId(), 0u);
    advance(2000);
    EXPECT_EQ(net().spinner(), nullptr) << "the spinner was never due";
    EXPECT_EQ(loadLayerChildren(), 0);
}

// Counted nesting: an inner wait's exit leaves the outer wait's blocker up.
TEST_F(Overlay, AnInnerWaitNeverLiftsTheOuterBlocker) {
    CEngine::enterModule(CModuleNetworkLoading::NAME);
    advance(200);
    // The nested enter's own delay is ignored; the first enter's timer stands.
    const auto timer = net().timerId();
    CEngine::enterModule(CModuleNetworkLoading::NAME, {{"blanktime", 0}});
    EXPECT_FALSE(spinnerUp(net()));
    EXPECT_EQ(net().timerId(), timer);
    EXPECT_EQ(net().depth(), 2);
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    EXPECT_TRUE(blockerUp(net())) << "the outer wait still blocks";
    EXPECT_TRUE(net().isEnter());
    advance(299);
    EXPECT_FALSE(spinnerUp(net()));
    advance(2);
    EXPECT_TRUE(spinnerUp(net())) << "the outer wait's spinner at 500 ms from its own enter";
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    EXPECT_FALSE(blockerUp(net()));
    EXPECT_FALSE(spinnerUp(net()));
    // One exit too many changes nothing and does not fail; the next wait works normally.
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    EXPECT_EQ(net().depth(), 0);
    CEngine::enterModule(CModuleNetworkLoading::NAME);
    EXPECT_EQ(net().depth(), 1);
    EXPECT_TRUE(blockerUp(net()));
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    EXPECT_FALSE(blockerUp(net()));
}

TEST_F(Overlay, ExitAllEndsTheWaitWhateverTheDepth) {
    for (int i = 0; i < 3; ++i) CEngine::enterModule(CModuleNetworkLoading::NAME);
    CEngine::enterModule(CModuleBlankLoading::NAME);
    CModuleNetworkLoading::exitAll();
    EXPECT_FALSE(blockerUp(net()));
    EXPECT_EQ(net().depth(), 0);
    EXPECT_TRUE(blockerUp(blank())) << "the other overlay is not touched";
    advance(1000);
    EXPECT_FALSE(spinnerUp(net()));
    CModuleBlankLoading::exitAll();
    EXPECT_FALSE(blockerUp(blank()));
    EXPECT_EQ(loadLayerChildren(), 0);
}

// Each owner's wait is its own: only its hold lifts it, once; exits by name and exitAll lift only the waits
// entered by name.
TEST_F(Overlay, AHoldIsLiftedByItsOwnerOnlyAndOnce) {
    LoadingHold first = LoadingHold::enter();
    LoadingHold second = LoadingHold::enter(CModuleNetworkLoading::NAME, {{"blanktime", 0}});
    EXPECT_TRUE(first.held());
    EXPECT_NE(first.id(), second.id());
    EXPECT_EQ(net().holds(), 2);
    EXPECT_FALSE(spinnerUp(net())) << "the first wait's delay stands";
    CEngine::enterModule(CModuleNetworkLoading::NAME);
    EXPECT_EQ(net().depth(), 3);

    // Exits by name take the pool's wait and then nothing.
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    CModuleNetworkLoading::exitAll();
    EXPECT_EQ(net().holds(), 2);
    EXPECT_TRUE(blockerUp(net()));
    EXPECT_TRUE(net().isEnter());
    // Another owner's id is not an exit by name: it lifts nothing else.
    CEngine::exitModule(CModuleNetworkLoading::NAME, {{"hold", first.id() + second.id() + 100}});
    EXPECT_EQ(net().holds(), 2);

    first.exit();
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(blockerUp(net())) << "the second owner still waits";
    first.exit();
    CEngine::exitModule(CModuleNetworkLoading::NAME, {{"hold", 0}});
    EXPECT_EQ(net().holds(), 1) << "a second exit of the same hold lifts nothing";
    {
        LoadingHold moved = std::move(second);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(blockerUp(net()));
    }
    EXPECT_FALSE(blockerUp(net())) << "a hold that goes lifts its wait";
    EXPECT_FALSE(spinnerUp(net()));
    EXPECT_EQ(net().depth(), 0);
    EXPECT_FALSE(net().isEnter());

    // A hold replaced by another lifts its own wait.
    LoadingHold held = LoadingHold::enter(CModuleBlankLoading::NAME);
    EXPECT_TRUE(blockerUp(blank()));
    EXPECT_FALSE(blockerUp(net()));
    held = LoadingHold::enter();
    EXPECT_FALSE(blockerUp(blank()));
    EXPECT_TRUE(blockerUp(net()));
    held.exit();
    EXPECT_EQ(loadLayerChildren(), 0);
}

TEST_F(Overlay, AnExitBeforeAnyEnterLeavesTheNextEnterWorking) {
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    CEngine::exitModule(CModuleBlankLoading::NAME);
    EXPECT_EQ(loadLayerChildren(), 0);
    CEngine::enterModule(CModuleNetworkLoading::NAME);
    EXPECT_TRUE(blockerUp(net()));
    advance(510);
    EXPECT_TRUE(spinnerUp(net()));
}

TEST_F(Overlay, TheTwoOverlaysHaveTheirOwnBlockersAndSpinners) {
    CEngine::enterModule(CModuleNetworkLoading::NAME, {{"blanktime", 1000}});
    // The twin ignores its parameters: its delay is always 500 ms.
    CEngine::enterModule(CModuleBlankLoading::NAME, {{"blanktime", 0}});
    EXPECT_NE(net().blocker(), blank().blocker());
    EXPECT_EQ(loadLayerChildren(), 2);
    EXPECT_FALSE(spinnerUp(blank()));
    advance(510);
    EXPECT_TRUE(spinnerUp(blank()));
    EXPECT_FALSE(spinnerUp(net()));
    advance(500);
    EXPECT_TRUE(spinnerUp(net()));
    EXPECT_NE(net().spinner(), blank().spinner());
    EXPECT_EQ(loadLayerChildren(), 4);
    CEngine::exitModule(CModuleBlankLoading::NAME);
    EXPECT_FALSE(blockerUp(blank()));
    EXPECT_FALSE(spinnerUp(blank()));
    EXPECT_TRUE(blockerUp(net()));
    EXPECT_TRUE(spinnerUp(net()));
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    EXPECT_EQ(loadLayerChildren(), 0);
}

// The spinner is the loading bundle's clip, and it turns from frame to frame.
TEST_F(Overlay, TheSpinnerIsTheSpinningLoadingClip) {
    CEngine::enterModule(CModuleNetworkLoading::NAME, {{"blanktime", 0}});
    advance(20);
    auto view = net().spinner();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name(), "NetworkLoadingView");
    ASSERT_EQ(view->numChildren(), 1);
    EXPECT_EQ(view->getChildAt(0), view->clip());
    auto* clip = dynamic_cast<platform::display::MovieClip*>(view->clip().get());
    ASSERT_NE(clip, nullptr) << "popup.load is a clip";
    EXPECT_GT(clip->totalFrames(), 1);
    ASSERT_NE(ui().find("NetworkLoadingView/**/wheel"), nullptr);
    std::set<double> angles;
    for (int i = 0; i < 8; ++i) {
        angles.insert(ui().find("NetworkLoadingView/**/wheel")->rotation());
        ui().frame();
    }
    EXPECT_GE(angles.size(), 4u) << "the wheel turns";
    // Shown again after an exit, it is the same view with its one clip.
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    CEngine::enterModule(CModuleNetworkLoading::NAME, {{"blanktime", 0}});
    EXPECT_EQ(net().spinner(), view);
    EXPECT_EQ(view->numChildren(), 1);
}

// While an overlay is up no press reaches the dialogs or the stage beneath it;
// a question on the top layer still takes them.
TEST_F(Overlay, PressesStopAtTheOverlayButTheTopLayerStillTakesThem) {
    auto below = QuestionBox::popWithData("below");
    int stagePresses = 0;
    auto onStage = platform::listener([&] { ++stagePresses; });
    screen().stage().addEventListener(platform::display::MouseEvent::MOUSE_DOWN, onStage);
    for (const char* m : {CModuleNetworkLoading::NAME, CModuleBlankLoading::NAME}) {
        SCOPED_TRACE(m);
        CEngine::enterModule(m);
        // The driver sees the button covered and presses nothing; a press where it lies reaches the overlay.
        EXPECT_FALSE(ui().tap("QuestionBox/**/confirmBtn"));
        EXPECT_NE(ui().lastFailure().find(".blocker"), std::string::npos) << ui().lastFailure();
        ASSERT_NE(ui().find("QuestionBox/**/confirmBtn"), nullptr);
        const auto at = test::UiDriver::screenCentre(*ui().find("QuestionBox/**/confirmBtn"));
        EXPECT_TRUE(ui().tapAt(at.x, at.y));
        for (auto [x, y] : {std::pair{5.0, 5.0}, std::pair{480.0, 320.0}, std::pair{955.0, 635.0}}) ui().tapAt(x, y);
        EXPECT_EQ(stagePresses, 0);
        EXPECT_NE(below->parent(), nullptr) << "the question below the overlay took no press";
        CEngine::exitModule(m);
    }
    int confirms = 0;
    CEngine::enterModule(CModuleNetworkLoading::NAME, {{"blanktime", 0}});
    auto top = QuestionBox::popWithData("top", [&] { ++confirms; });
    top->setName("exitQuestion");
    QCpuRootNode::o().topLayer().addChild(top);
    ASSERT_TRUE(ui().tap("exitQuestion/**/confirmBtn"));
    EXPECT_EQ(confirms, 1);
    CEngine::exitModule(CModuleNetworkLoading::NAME);
    // With the overlay down the question below answers again.
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_EQ(below->parent(), nullptr);
    screen().stage().removeEventListener(platform::display::MouseEvent::MOUSE_DOWN, onStage);
}

}  // namespace
}  // namespace zentrove

/*
 * Plays the life of the hub module from the outside: it is entered, covered by other scenes, left
 * and logged out while the tests set the hour with at() and let time pass with advance(). The hour
 * picks the art bundle, so the checks follow three things together: the view on the layer, the use
 * count of its bundle and the scene the director runs. Art arrives some time after the enter,
 * which is why most tests go through enterHub() and the ones about early leaving call enterModule
 * themselves. Modules around the hub are watched through the recorders in rec, which list their
 * enters.
 */
#include <cmath>
#include <numbers>

#include "engine/event/CEventBus.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CStateManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/data/auth/AuthManager.h"
#include "game/mainScene/hub/HubFixture.h"
#include "game/ui/mainScene/MainSceneUserInfo.h"
#include "game/ui/mainScene/bg/BgEarth.h"
#include "game/ui/mainScene/bg/MainSceneBg.h"
#include "game/ui/mainScene/menu/BtnItem.h"
#include "platform/display/Shape.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

using HubModule = HubTest;

TEST_F(HubModule, FirstBuildTakesTheArtOfTheLocalHourWithoutAFade) {
    struct Case {
        int hour, minute;
        const char* time;
        const char* asset;
    };
    // The rows sit on both edges of the day: 5:59 is still night and 6:00 is day, while 18:00 is
    // already night. Day therefore covers 6:00 up to and including 17:59. The night art has no
    // suffix in its name, the day art ends in _day.
    const Case cases[] = {{12, 0, "day", "mainSceneGpu_day"},
                          {18, 0, "night", "mainSceneGpu"},
                          {5, 59, "night", "mainSceneGpu"},
                          {6, 0, "day", "mainSceneGpu_day"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        at(c.hour, c.minute);
        ASSERT_NO_FATAL_FAILURE(enterHub());
        EXPECT_EQ(CModuleMainSceneGpu::crtTime(), c.time);
        EXPECT_EQ(CModuleMainSceneGpu::crtGpuAsset(), c.asset);
        EXPECT_EQ(view()->asset(), c.asset);
        EXPECT_EQ(viewsOnLayer().size(), 1u);
        // The login phase ended with the arrival: overlay down, the card check after the push.
        EXPECT_FALSE(CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading")->isEnter());
        EXPECT_EQ(rec["CModuleCardCountsCheck"]->enters.size(), 1u);
        // Five seconds is longer than a whole switch, which holds for 1 s and fades for 3 s, so a
        // switch begun by mistake would show up as a second view at some point before this or
        // leave its traces in the checks that follow.
        advance(5000);
        EXPECT_EQ(viewsOnLayer().size(), 1u) << "no switch without a change of the time of day";
        // Leaving resets the time of day to an empty string but not the asset name. Code that asks
        // whether a hub is shown must not go by crtGpuAsset().
        CEngine::exitModule(CModuleMainSceneGpu::NAME);
        EXPECT_EQ(CModuleMainSceneGpu::crtTime(), "");
        EXPECT_EQ(CModuleMainSceneGpu::crtGpuAsset(), c.asset) << "keeps its last value";
        EXPECT_EQ(hub()->gpuView(), nullptr);
        EXPECT_EQ(QELDirector::o().runningScene(), base);
        // The recorder lives on through all rows, so its list is emptied here; otherwise the
        // second row would count two enters where it expects one.
        rec["CModuleCardCountsCheck"]->enters.clear();
    }
}

// The old and the new view share the layer during the switch. The test turns the planet first, so
// that a rotation carried over can be told from the start value a fresh view would have.
TEST_F(HubModule, CrossingSixPmWhileAwaySwitchesWithTheFade) {
    at(17, 59);
    ASSERT_NO_FATAL_FAILURE(enterHub());
    MainSceneGpu* dayView = view();
    ui().drag("MainSceneGpu", -150, 0);
    advance(2000);
    // Read after two seconds, when the drag's throw has come to rest, since this exact value is
    // compared with the new view's later.
    const double rotation = dayView->getRotation();
    ASSERT_NE(rotation, MainSceneGpu::START_ROTATION) << "the drag turned the planet";
    // count() gives no value when nobody uses a bundle, so value_or(0) turns that into a number
    // that fails the check below.
    const int dayUses = GpuBundleManager::o().count("mainSceneGpu_day").value_or(0);
    ASSERT_GE(dayUses, 1);

    // A feature screen over the hub; the clock passes 18:00; back to the hub.
    auto feature = std::make_shared<QCpuLayerScene>("Feature");
    QELDirector::o().pushScene(feature);
    advance(10);
    at(18, 1);
    QELDirector::o().popScene();
    // Steps of one millisecond end the wait right at the switch, at most 100 ms on. The fade times
    // below count from this moment, so a coarser step would shift them all.
    for (int i = 0; i < 100 && view() == dayView; ++i) advance(1);
    ASSERT_NE(view(), dayView);
    EXPECT_EQ(CModuleMainSceneGpu::crtTime(), "night");
    EXPECT_EQ(view()->asset(), "mainSceneGpu");

    // The new view lies under the old one and is handed the old rotation; its
    // scroll distance is measured from its own start value.
    auto views = viewsOnLayer();
    // The layer lists its views from bottom to top: the new one at index 0 is covered by the old
    // one until the old background has faded.
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0], view());
    EXPECT_EQ(views[1], dayView);
    EXPECT_DOUBLE_EQ(view()->getRotation(), rotation);
    advance(MainSceneGpu::ROTATE_SECONDS * 1000 + 100);
    // One pixel of scroll is a tenth of a degree, pi/1800 in radians, so a difference of rotation
    // divided by k is a distance in pixels.
    const double k = std::numbers::pi / 1800;
    EXPECT_NEAR(view()->horizontalScrollPosition(), 368 + (MainSceneGpu::START_ROTATION - rotation) / k, 1e-6);

    // Background alpha: 1 until 1000 ms, then linearly to 0 over 3 s.
    auto bg = dayView->backgroundLayers();
    ASSERT_TRUE(bg);
    EXPECT_DOUBLE_EQ(bg->alpha(), 1.0);
    // Brings the time since the switch to 950 ms, whatever the turn took. This needs
    // ROTATE_SECONDS * 1000 to be no more than 850, or the step would be negative.
    advance(1000 - (MainSceneGpu::ROTATE_SECONDS * 1000 + 100) - 50);
    EXPECT_DOUBLE_EQ(bg->alpha(), 1.0);
    // Now 2500 ms after the switch, 1500 ms into the fade of 3000 ms: 1 - 1500/3000 = 0.5.
    advance(50 + 1500);
    EXPECT_NEAR(bg->alpha(), 0.5, 0.05);
    EXPECT_DOUBLE_EQ(dayView->userInfo()->alpha(), 1.0) << "only the background fades";
    ASSERT_EQ(viewsOnLayer().size(), 2u);
    // 4100 ms in all, just past the end of the fade at 4000 ms, when the old view leaves the
    // layer.
    advance(1600);
    views = viewsOnLayer();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0], view());
    // No value means no use is left at all. A view that went without giving back its use would
    // leave a count here and keep the art in memory.
    EXPECT_FALSE(GpuBundleManager::o().count("mainSceneGpu_day").has_value()) << "the day art released completely";
    EXPECT_FALSE(GpuBundleManager::o().getBundle("mainSceneGpu_day"));
}

// 9:00 and 17:59 both fall in the day, so the return finds the same art and must neither build a
// view nor take a second use of the bundle.
TEST_F(HubModule, ComingBackAtTheSameTimeOfDayKeepsViewAndBundleUse) {
    at(9, 0);
    ASSERT_NO_FATAL_FAILURE(enterHub());
    MainSceneGpu* v = view();
    const auto uses = GpuBundleManager::o().count("mainSceneGpu_day");
    auto feature = std::make_shared<QCpuLayerScene>("Feature");
    QELDirector::o().pushScene(feature);
    advance(10);
    at(17, 59);
    QELDirector::o().popScene();
    advance(5000);
    EXPECT_EQ(view(), v);
    EXPECT_EQ(viewsOnLayer().size(), 1u);
    EXPECT_EQ(GpuBundleManager::o().count("mainSceneGpu_day"), uses);
}

// The hour changes from day to night between two logins. Unlike a return from a feature screen,
// this must build the night view directly, without the old view fading above it.
TEST_F(HubModule, LogInAgainBuildsAFreshSceneAndViewOfTheNewMoment) {
    at(11, 0);
    ASSERT_NO_FATAL_FAILURE(enterHub());
    const auto firstScene = hub()->scene();
    // Held weakly: the old view must be gone, and a new one may reuse its memory.
    const std::weak_ptr<MainSceneGpu> firstView = hub()->gpuViewPtr();
    CEngine::exitModule(CModuleMainSceneGpu::NAME);
    EXPECT_EQ(QELDirector::o().runningScene(), base);
    at(20, 0);
    ASSERT_NO_FATAL_FAILURE(enterHub());
    EXPECT_NE(hub()->scene(), firstScene);
    EXPECT_TRUE(firstView.expired()) << "the first view is let go at the exit";
    ASSERT_NE(hub()->gpuViewPtr(), nullptr);
    EXPECT_FALSE(view()->isDisposed());
    EXPECT_EQ(view()->asset(), "mainSceneGpu");
    EXPECT_EQ(viewsOnLayer().size(), 1u);
    advance(5000);
    EXPECT_EQ(viewsOnLayer().size(), 1u) << "no fade after a new login";
    // The new view works: a drag turns its planet.
    const double before = view()->getRotation();
    ASSERT_TRUE(ui().drag("MainSceneGpu", 120, 0));
    advance(2000);
    EXPECT_NE(view()->getRotation(), before);
}

// The module is entered without enterHub(), which would wait for the art. Leaving in between must
// close the overlay, and the load that ends later must find nothing to show.
TEST_F(HubModule, LeavingBeforeTheArtHasComeTakesTheLoadingOverlayDown) {
    auto* overlay = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
    ASSERT_NE(overlay, nullptr);
    // The test needs a load still under way; with the art already in memory there would be no gap
    // between enter and view in which to leave.
    ASSERT_FALSE(GpuBundleManager::o().getBundle("mainSceneGpu_day")) << "the day art is still to be read";
    CEngine::enterModule(CModuleMainSceneGpu::NAME);
    ASSERT_TRUE(overlay->isEnter());
    ASSERT_FALSE(hub()->gpuView());
    CEngine::exitModule(CModuleMainSceneGpu::NAME);
    EXPECT_FALSE(overlay->isEnter());
    advance(1000);
    EXPECT_FALSE(overlay->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), base) << "the late art pushes nothing";
    EXPECT_FALSE(hub()->gpuView());
    // The next enter works as usual.
    ASSERT_NO_FATAL_FAILURE(enterHub());
    EXPECT_FALSE(overlay->isEnter());
}

// Right after landing the menu takes its taps: once its items have flown out (0.5 s), the press at the system
// menu item meets that item, not the switcher or anything else, and its tap opens the system menu.
TEST_F(HubModule, TheSystemMenuOpensByTapRightAfterLanding) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    advance(BtnItem::FLY_SECONDS * 1000 + 100);
    auto* item = ui().find("MainSceneGpu/**/spr_ms_menu_cd");
    ASSERT_TRUE(item && UiDriver::isShown(*item));
    const auto c = UiDriver::screenCentre(*item);
    auto* gpu = screen().gpu();
    ASSERT_EQ(screen().stage().targetAt(c.x, c.y), &screen().stage()) << "nothing classic over the hub";
    // The hit can be a picture deep inside the item, so the loop climbs the parents until it meets
    // the item or ends at null, which fails the check.
    const platform::display::DisplayObject* hit = gpu->stage().hitTest(gpu->screenToStage(c.x, c.y), true);
    while (hit && hit != item) hit = hit->parent();
    EXPECT_EQ(hit, item) << "the press meets the item itself";
    ASSERT_TRUE(ui().tap("MainSceneGpu/**/spr_ms_menu_cd"));
    EXPECT_EQ(rec["CModuleMenu"]->entered(), 1);
}

TEST_F(HubModule, LeavingWhileTheArtLoadsGivesBackTheHubsUseOfIt) {
    at(12, 0);
    ASSERT_FALSE(GpuBundleManager::o().count("mainSceneGpu_day").has_value());
    CEngine::enterModule(CModuleMainSceneGpu::NAME);
    // The use is counted from the moment the load starts, before any view exists, so the exit has
    // to give it back without a view to do so.
    ASSERT_EQ(GpuBundleManager::o().count("mainSceneGpu_day"), 1);
    CEngine::exitModule(CModuleMainSceneGpu::NAME);
    advance(1000);
    EXPECT_FALSE(GpuBundleManager::o().count("mainSceneGpu_day").has_value());
    EXPECT_FALSE(GpuBundleManager::o().getBundle("mainSceneGpu_day")) << "dropped once its load ended";
    // Entered again and left normally: one use while shown, none after.
    ASSERT_NO_FATAL_FAILURE(enterHub());
    EXPECT_EQ(GpuBundleManager::o().count("mainSceneGpu_day"), 1);
    CEngine::exitModule(CModuleMainSceneGpu::NAME);
    advance(1000);
    EXPECT_FALSE(GpuBundleManager::o().count("mainSceneGpu_day").has_value());
}

TEST_F(HubModule, HideFirstChargeBtnWithAndWithoutAView) {
    hub()->hideFirstChargeBtn();  // no view yet: nothing happens
    ASSERT_NO_FATAL_FAILURE(enterHub());
    hub()->hideFirstChargeBtn();
    EXPECT_FALSE(view()->isDisposed());
}

// The channel's logout report.
class HubLogout : public HubTest {};

TEST_F(HubLogout, OverTwoFeatureScreensEndsOnTheLoginState) {
    AuthManager::setUidAndToken("101", "tok");
    CEngine::changeState("CStateGaming");
    // Waits up to two seconds for the art; the state change does not put the hub's scene up at
    // once.
    for (int i = 0; i < 200 && !(hub()->scene() && QELDirector::o().runningScene() == hub()->scene()); ++i) advance(10);
    ASSERT_EQ(QELDirector::o().runningScene(), hub()->scene());
    auto f1 = std::make_shared<QCpuLayerScene>("Feature1");
    auto f2 = std::make_shared<QCpuLayerScene>("Feature2");
    QELDirector::o().pushScene(f1);
    advance(10);
    QELDirector::o().pushScene(f2);
    advance(10);
    auto dialog = std::make_shared<platform::display::Shape>();
    // Stands for a dialog left open above all scenes. Popping scenes would not remove it, so the
    // logout has to empty this layer too.
    QCpuRootNode::o().aboveLayer().addChild(dialog);
    ASSERT_TRUE(scripted().connected());

    CEventBus::sharedBus().dispatchEventWith(CModuleMainSceneGpu::LOGOUT_EVENT);
    advance(10);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    EXPECT_EQ(QCpuRootNode::o().aboveLayer().numChildren(), 0);
    EXPECT_FALSE(scripted().connected());
    EXPECT_EQ(AuthManager::getUid(), "0") << "no stored login";
    EXPECT_FALSE(hub()->isEnter());
    EXPECT_EQ(hub()->gpuView(), nullptr);
    // The whole stack is searched, as a feature screen buried under another scene would not show
    // in runningScene().
    for (const auto& s : QELDirector::o().sceneStack()) {
        EXPECT_NE(s, f1);
        EXPECT_NE(s, f2);
    }
}

// An open CModuleMenu makes the hub ignore the report: connection, module and feature screen all
// stay as they were.
TEST_F(HubLogout, WhileTheSystemMenuIsOpenNothingHappens) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    auto feature = std::make_shared<QCpuLayerScene>("Feature1");
    QELDirector::o().pushScene(feature);
    advance(10);
    CEngine::enterModule("CModuleMenu");
    CEventBus::sharedBus().dispatchEventWith(CModuleMainSceneGpu::LOGOUT_EVENT);
    advance(10);
    EXPECT_EQ(QELDirector::o().runningScene(), feature);
    EXPECT_TRUE(scripted().connected());
    EXPECT_TRUE(hub()->isEnter());
    // Closed again, the same report logs out.
    CEngine::exitModule("CModuleMenu");
    CEventBus::sharedBus().dispatchEventWith(CModuleMainSceneGpu::LOGOUT_EVENT);
    advance(10);
    EXPECT_FALSE(scripted().connected());
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
}

}  // namespace

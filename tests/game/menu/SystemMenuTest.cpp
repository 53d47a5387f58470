// The system menu: its entries, the settings query, the screens it opens, its
// place on the scene stack and the logout it performs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/data/auth/AuthManager.h"
#include "game/menu/SystemMenuFixture.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/lengjing/LengJingListener.h"
#include "game/module/login/CModuleLogin.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/ui/loading/NetworkLoadingView.h"
#include "game/ui/menu/SystemView.h"
#include "game/ui/menu/TutorialView.h"
#include "platform/web/UrlOpener.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

// Runs the menu with its bundle already loaded, over the recorded playing state. A test calls
// openMenu, taps an entry by its path below MenuView, and then reads the result from the scene
// stack, the overlay's depth, the server's list of sent requests or the recorders. The switches
// that the menu reads are statics, so they are written before openMenu. Tests that loop leave the
// menu at the end of a turn, so that the next openMenu builds a new view instead of finding the
// old one.
class SystemMenu : public SystemMenuFixture {
protected:
    void SetUp() override {
        SystemMenuFixture::SetUp();
        // A fatal assertion returns just from the function it stands in, so the base SetUp can
        // come back half done. Without this check the bundle would be loaded into a fixture that
        // was not built.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({CModuleMenu::BUNDLE}));
    }
    void TearDown() override {
        // The device goes before the base class tears down. Left to the destructor, it would
        // outlive the engine fixture it was installed in.
        device.reset();
        SystemMenuFixture::TearDown();
    }
    // The handle that install returns is kept in a member because the device has to stay beyond
    // this call, until TearDown or another actAs drops it. Tests call this before openMenu, so
    // that the menu is built and tapped on the chosen device.
    void actAs(const std::string& manufacturer) {
        PlatformServices::reset();
        device = PhoneDevice::install(manufacturer);
    }
    std::unique_ptr<PhoneDevice::Installed> device;
};

TEST_F(SystemMenu, TheCodeEntriesFollowTheServerSwitchAndMoreAppsNeverShows) {
    // The second turn shows that a newly opened menu reads the switch again: with true both code
    // entries are visible, and with false the same two are hidden while the seven entries listed
    // below stay.
    for (bool valid : {true, false}) {
        SCOPED_TRACE(valid ? "switch on" : "switch off");
        BreakFruitManager::isValid = valid;
        ASSERT_TRUE(openMenu());
        for (const char* name :
             {"closeBtn", "systemBtn", "galleryBtn", "achievementBtn", "tutorialBtn", "weiboBtn", "quitBtn"})
            EXPECT_TRUE(ui().visible(entry(name))) << name;
        EXPECT_EQ(ui().visible(entry("dhmBtn")), valid);
        EXPECT_EQ(ui().visible(entry("sbmBtn")), valid);
        EXPECT_FALSE(ui().visible(entry("moreAppsBtn")));
        // An entry that does not exist would pass the visibility check above as well, so this one
        // proves that the button is in the tree.
        EXPECT_TRUE(ui().find(entry("moreAppsBtn"))) << "hidden, not missing";
        ASSERT_TRUE(ui().tap(entry("closeBtn")));
        advance(10);
        ASSERT_FALSE(menu()->isEnter());
    }
}

TEST_F(SystemMenu, TheCodeEntriesOpenTheirBoxesOverTheMenu) {
    // SetUp brings in the menu's bundle only, so the message box bundle is loaded here, before a
    // box is opened.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    auto& server = scripted();
    advance(10);
    BreakFruitManager::isValid = true;
    struct Case {
        const char* button;
        const char* box;
        const char* route;  // asked at once, or null
    } cases[] = {{"dhmBtn", "DHMBox", nullptr}, {"sbmBtn", "SBMBox", "main.dhmHandler.getSBM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(openMenu());
        EXPECT_FALSE(ui().find(c.box));
        // The server's list grows over the whole test, so the requests are counted from here. With
        // n sent before the tap, dhmBtn must leave n and sbmBtn must leave n + 1.
        const size_t sentBefore = server.sent().size();
        ASSERT_TRUE(ui().tap(entry(c.button)));
        advance(10);
        auto* box = ui().find(c.box);
        ASSERT_TRUE(box);
        EXPECT_TRUE(UiDriver::isShown(*box));
        if (c.route) {
            ASSERT_EQ(server.sent().size(), sentBefore + 1);
            EXPECT_EQ(server.sent().back().route, c.route);
        } else {
            EXPECT_EQ(server.sent().size(), sentBefore) << "nothing is sent before a code is typed";
        }
        EXPECT_EQ(QELDirector::o().runningScene(), menu()->scene()) << "the menu stays beneath";
        // The box is searched from the root and not below MenuView, so it is taken down by hand
        // before the menu is left. Otherwise the check at the top of a turn, that no box is there
        // yet, would not start from a clear screen.
        static_cast<QCpuNode*>(box)->removeFromParent(true);
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

TEST_F(SystemMenu, EntriesCarryTheirLabelsFromTheLanguageTable) {
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(ui().text(entry("titleTxt")), "系统菜单");
    EXPECT_EQ(ui().text(entry("quitBtn/**/label")), "注销");
    EXPECT_EQ(ui().text(entry("systemBtn/**/label")), "设置");
}

TEST_F(SystemMenu, CloseTakesItsSceneDownAndTheNextEnterBuildsAFreshOne) {
    // Holding the first view and its scene in shared pointers keeps both alive after the close.
    // The view can then still be asked for its stage, and the later comparisons cannot be misled
    // by a new object that was given the old one's address.
    const auto first = openMenu();
    ASSERT_TRUE(first);
    const auto firstScene = menu()->scene();
    EXPECT_EQ(QELDirector::o().runningScene(), firstScene);
    // Taken with the menu open, so withMenu - 1 after the close means that exactly one scene went:
    // the menu's own.
    const size_t withMenu = QELDirector::o().sceneStack().size();
    EXPECT_EQ(first->name(), "MenuView");

    ASSERT_TRUE(ui().tap(entry("closeBtn")));
    advance(10);
    EXPECT_FALSE(menu()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), playingScene) << "the screen beneath is shown again";
    EXPECT_EQ(QELDirector::o().sceneStack().size(), withMenu - 1);
    EXPECT_EQ(first->stage(), nullptr);
    EXPECT_FALSE(menu()->view());

    // The disposed view no longer hears the logout.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_Logout);
    // The playing state is still the current one here, so a view that went on listening after its
    // close would have left it and recorded an exit.
    EXPECT_EQ(playing->exits.size(), 0u);

    const auto second = openMenu();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_NE(menu()->scene(), firstScene);
    EXPECT_EQ(QELDirector::o().runningScene(), menu()->scene());
    EXPECT_TRUE(ui().visible(entry("closeBtn")));
}

// The playing state's scene is on top and the menu has none. An exit that popped the running scene
// without asking whether the menu was entered would take the hub down instead.
TEST_F(SystemMenu, ExitWhenNotEnteredTakesNothingDown) {
    CEngine::enterState(playing->name());
    const size_t before = QELDirector::o().sceneStack().size();
    CEngine::exitModule(CModuleMenu::NAME);
    EXPECT_EQ(QELDirector::o().runningScene(), playingScene);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), before);
}

TEST_F(SystemMenu, TheSettingsQueryWaitsBehindTheOverlayAndAFailureShowsNothing) {
    struct Case {
        const char* name;
        json reply;
        bool settingsOpened;
    } cases[] = {
        {"failure", {{"errcode", 500}, {"errmsg", "绑定信息获取失败"}}, false},
        {"success", {{"weiboStatus", 1}, {"qqStatus", 0}, {"weiboNickname", "微博君"}, {"qqNickname", ""}}, true},
    };
    auto& server = scripted();
    advance(10);
    ASSERT_TRUE(server.connected());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openMenu());
        // The layer's children are counted before the tap, so the check after the reply holds
        // whatever else already lies there. For the failure case it shows that errmsg is not put
        // on the screen.
        const int aboveBefore = QCpuRootNode::o().aboveLayer().numChildren();
        const size_t sentBefore = server.sent().size();
        ASSERT_TRUE(ui().tap(entry("systemBtn")));
        ASSERT_EQ(server.sent().size(), sentBefore + 1);
        EXPECT_EQ(server.sent().back().route, MenuView::ROUTE_BIND_INFO);
        // The query carries an empty object as its body, not null.
        EXPECT_EQ(server.sent().back().msg, json::object());
        EXPECT_EQ(overlay()->depth(), 1) << "the wait is covered";
        // The reply is given by hand instead of being prepared with onRequest. That leaves a
        // stretch between request and answer in which the overlay's depth can be seen at 1.
        ASSERT_TRUE(server.reply(MenuView::ROUTE_BIND_INFO, c.reply));
        advance(10);
        EXPECT_EQ(overlay()->depth(), 0) << "and uncovered by the reply";
        EXPECT_EQ(QCpuRootNode::o().aboveLayer().numChildren(), aboveBefore) << "no message box";
        EXPECT_EQ(QELDirector::o().runningScene(), menu()->scene()) << "the menu stays";
        auto view = menu()->view();
        ASSERT_TRUE(view);
        // A cast of a null pointer gives null, so the failure case, where no such child exists,
        // needs no branch of its own: settings is null and must match settingsOpened being false.
        auto* settings = dynamic_cast<SystemView*>(view->getChildByName(SystemView::LAYER_NAME).get());
        EXPECT_EQ(settings != nullptr, c.settingsOpened);
        if (settings) {
            // The child with the highest index is drawn last. With n children, the settings must
            // be at n - 1 to cover the menu's own entries.
            EXPECT_EQ(view->getChildAt(view->numChildren() - 1).get(), settings) << "on top of the menu";
            EXPECT_EQ(settings->weiboState(), 1u);
            EXPECT_EQ(settings->qqState(), 0u);
        }
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

TEST_F(SystemMenu, AReplyAfterTheMenuClosedStillEndsItsWait) {
    auto& server = scripted();
    advance(10);
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(ui().tap(entry("systemBtn")));
    ASSERT_EQ(overlay()->depth(), 1);
    // The menu is left between the request and its reply. The overlay is shared with other
    // screens, so a wait that ended only while the menu was alive would keep the depth at 1 and
    // cover whatever comes next.
    CEngine::exitModule(CModuleMenu::NAME);
    ASSERT_TRUE(server.reply(MenuView::ROUTE_BIND_INFO, json{{"weiboStatus", 0}}));
    advance(10);
    EXPECT_EQ(overlay()->depth(), 0);
    // Searched from the root, since there is no menu view left to ask for a child.
    EXPECT_FALSE(ui().find("SystemView")) << "nothing opens for a menu that is gone";
}

TEST_F(SystemMenu, GalleryAchievementsAndHelpOpenTheirScreenAndCountTheClick) {
    actAs("iOS");
    AneRecorder analytics("com.qel.ane.umengame");
    struct Case {
        const char* button;
        const char* screen;  // null: a view laid over the menu
        const char* event;
    } cases[] = {
        {"galleryBtn", "CModuleHandbook", "EVENT_GALLERY_CLICK"},
        {"achievementBtn", "CModuleAchViewerGpu", "EVENT_ACHIEVEMENT_CLICK"},
        {"tutorialBtn", nullptr, "EVENT_TUTORIAL_CLICK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(openMenu());
        // The recorder gathers the events of all turns. Counting from here proves that a tap
        // reports its click once, and back() below is then the event of this turn.
        const size_t eventsBefore = analytics.argsOf("event").size();
        ASSERT_TRUE(ui().tap(entry(c.button)));
        advance(10);
        const auto events = analytics.argsOf("event");
        ASSERT_EQ(events.size(), eventsBefore + 1);
        EXPECT_EQ(events.back(), json::array({c.event}));
        if (c.screen) {
            // This total covers the whole test. It can be 1 because a screen is opened in a single
            // turn of the loop.
            EXPECT_EQ(screen(c.screen).enters.size(), 1u);
            EXPECT_EQ(QELDirector::o().runningScene(), sceneOf(c.screen)) << "pushed over the menu";
            // Leaving the recorder runs its whenExited, which pops the scene it pushed if that
            // scene is still the running one. The menu was entered all along, so its scene has to
            // come up again without another enter.
            CEngine::exitModule(c.screen);
            EXPECT_EQ(QELDirector::o().runningScene(), menu()->scene()) << "and back to the menu";
        } else {
            auto view = menu()->view();
            ASSERT_TRUE(view);
            auto help = view->getChildAt(view->numChildren() - 1);
            EXPECT_EQ(help->name(), TutorialView::LAYER_NAME) << "the help list on top of the menu";
            EXPECT_TRUE(dynamic_cast<TutorialView*>(help.get()));
        }
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

// The flag is turned while the achievement screen covers the menu, and the same menu is looked at
// again afterwards. Starting with true, the mark is shown first and hidden on return; starting
// with false, it is the other way round. A mark set just when the view is built would fail in both
// turns.
TEST_F(SystemMenu, TheAchievementMarkFollowsTheFlagWhenTheMenuComesBack) {
    for (bool waitingBefore : {true, false}) {
        SCOPED_TRACE(waitingBefore ? "reward taken meanwhile" : "reward came meanwhile");
        AchDataManager::hasNewAch = waitingBefore;
        ASSERT_TRUE(openMenu());
        EXPECT_EQ(ui().visible(entry("achNewIcon")), waitingBefore);
        ASSERT_TRUE(ui().tap(entry("achievementBtn")));
        advance(10);
        ASSERT_EQ(QELDirector::o().runningScene(), sceneOf("CModuleAchViewerGpu"));
        AchDataManager::hasNewAch = !waitingBefore;
        CEngine::exitModule("CModuleAchViewerGpu");
        advance(10);
        EXPECT_EQ(ui().visible(entry("achNewIcon")), !waitingBefore);
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

// The fixture's settings supply the address and set platform.openUrl to record, so the address
// lands in a list. Comparing the whole list also proves that the page was opened once.
TEST_F(SystemMenu, TheMicroblogEntryOpensTheConfiguredPageInTheBrowser) {
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(ui().tap(entry("weiboBtn")));
    EXPECT_EQ(platform::web::UrlOpener::recorded(),
              std::vector<std::string>{"https://weibo.example/zentrove-official"});
}

TEST_F(SystemMenu, QuitDoesNothingOffAndroid) {
    auto& server = scripted();
    advance(10);
    // The proxy and the user listener are set up as in the logout tests below. That nothing
    // happens is then due to the device and not to a logout that had no one to report to.
    GameProxy::getInstance().init();
    GameProxy::getInstance().setuserListener(std::make_shared<LengJingListener>());
    const auto& logouts = heard(CEventConsts::KEvent_Darura_Logout);
    for (const char* device : {"iOS", "Windows"}) {
        SCOPED_TRACE(device);
        actAs(device);
        ASSERT_TRUE(openMenu());
        ASSERT_TRUE(ui().tap(entry("quitBtn")));
        // On Android the SDK is asked 10 ms after the tap. Waiting 100 ms leaves room for a
        // delayed logout to show itself.
        advance(100);
        EXPECT_EQ(overlay()->depth(), 0);
        EXPECT_TRUE(logouts.empty());
        EXPECT_TRUE(menu()->isEnter());
        EXPECT_TRUE(server.connected());
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

// The menu's art as it ships: in the application folder, not loaded before the first enter.
using SystemMenuArt = SystemMenuFixture;

// No time passes between the two enters, so the second arrives while the first still waits for the
// art. If both were carried out, two scenes would lie on the stack: the count must be before + 1,
// and a single close must bring the playing scene back. openMenu is not used, as it would wait for
// the view.
TEST_F(SystemMenuArt, TheFirstEnterLoadsTheArtAndASecondEnterMeanwhileShowsOneMenu) {
    ASSERT_NO_FATAL_FAILURE(shipMenuBundle());
    CEngine::enterState(playing->name());
    const size_t before = QELDirector::o().sceneStack().size();
    CEngine::enterModule(CModuleMenu::NAME);
    CEngine::enterModule(CModuleMenu::NAME);
    EXPECT_FALSE(menu()->view()) << "the art is still loading";
    EXPECT_EQ(overlay()->depth(), 0) << "no overlay while it loads";
    for (int i = 0; i < 50 && !menu()->view(); ++i) advance(10);
    ASSERT_TRUE(menu()->view());
    EXPECT_TRUE(ui().visible(entry("closeBtn")));
    EXPECT_EQ(QELDirector::o().sceneStack().size(), before + 1);
    ASSERT_TRUE(ui().tap(entry("closeBtn")));
    advance(10);
    EXPECT_EQ(QELDirector::o().runningScene(), playingScene) << "one close takes the one menu down";
    EXPECT_FALSE(ui().find("MenuView"));
}

TEST_F(SystemMenuArt, AnExitBeforeTheArtArrivesShowsNothingLater) {
    ASSERT_NO_FATAL_FAILURE(shipMenuBundle());
    CEngine::enterState(playing->name());
    CEngine::enterModule(CModuleMenu::NAME);
    CEngine::exitModule(CModuleMenu::NAME);
    // Time enough for the load to finish after the exit. Checking at once would prove nothing,
    // since the view could not be there yet.
    advance(200);
    EXPECT_FALSE(menu()->view());
    EXPECT_EQ(QELDirector::o().runningScene(), playingScene);
}

// No art in the application folder: nothing may cover the hub without a way to close it.
TEST_F(SystemMenuArt, MissingArtLeavesTheHubUncoveredAndALaterEnterStillShowsTheMenu) {
    CEngine::enterState(playing->name());
    const size_t before = QELDirector::o().sceneStack().size();
    CEngine::enterModule(CModuleMenu::NAME);
    advance(200);
    EXPECT_TRUE(logHas("[WARN] CModuleMenu: no menu.main in menu.bundle"));
    EXPECT_FALSE(menu()->view());
    // The failed enter has to be undone, because the second half of the test enters the same
    // module again and expects the menu to come.
    EXPECT_FALSE(menu()->isEnter()) << "a menu that never came is not left entered";
    EXPECT_EQ(QELDirector::o().runningScene(), playingScene);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), before);

    ASSERT_NO_FATAL_FAILURE(shipMenuBundle());
    CEngine::enterModule(CModuleMenu::NAME);
    for (int i = 0; i < 50 && !menu()->view(); ++i) advance(10);
    ASSERT_TRUE(menu()->view()) << "the art is there now";
    ASSERT_TRUE(ui().tap(entry("closeBtn")));
    advance(10);
    EXPECT_EQ(QELDirector::o().runningScene(), playingScene);
}

TEST_F(SystemMenuArt, ALogoutWhileTheArtLoadsIsStillPerformed) {
    // The logout leads to the login screen, so the bundles for it are loaded beforehand. The
    // menu's own bundle is just put into the folder, which keeps its load pending when the logout
    // arrives.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"login.bundle", "loading.bundle", "msgbox.bundle", "guide.bundle"}));
    ASSERT_NO_FATAL_FAILURE(shipMenuBundle());
    auto& server = scripted();
    advance(10);
    AuthManager::setUidAndToken("78", "tok-78");
    CEngine::enterState(playing->name());
    CEngine::enterModule(CModuleMenu::NAME);
    ASSERT_FALSE(menu()->view());
    // No advance follows before the checks: the state change, the closed connection and the
    // cleared token must all be done by the time the dispatch returns.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_Logout);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    EXPECT_EQ(playing->exits.size(), 1u);
    EXPECT_FALSE(menu()->isEnter());
    EXPECT_FALSE(server.connected());
    EXPECT_TRUE(AuthManager::getToken().is_null());
    advance(300);
    EXPECT_FALSE(ui().find("MenuView")) << "the art that arrives later builds no menu";
    // Heard once: the next report finds neither a menu nor a waiting enter.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_Logout);
    EXPECT_EQ(playing->exits.size(), 1u);
}

// The logout through the real channel stand-in and the real login screen.
class SystemMenuLogout : public SystemMenu {
protected:
    void SetUp() override {
        SystemMenu::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"login.bundle", "loading.bundle", "msgbox.bundle", "guide.bundle"}));
        // With the proxy initialised and the game's listener set, these tests can start the logout
        // from the quit entry or from GameProxy::logout instead of dispatching the event
        // themselves.
        GameProxy::getInstance().init();
        GameProxy::getInstance().setuserListener(std::make_shared<LengJingListener>());
    }
    CModuleLogin* login() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLogin>(CModuleLogin::NAME);
    }
};

TEST_F(SystemMenuLogout, AndroidQuitShowsTheSpinnerThenLogsOutOnceToTheLoginScreen) {
    actAs("Android");
    auto& server = scripted();
    advance(10);
    ASSERT_TRUE(server.connected());
    AuthManager::setUidAndToken("77", "tok-77");
    const auto& logouts = heard(CEventConsts::KEvent_Darura_Logout);
    ASSERT_TRUE(openMenu());
    // View and scene are kept because the menu lets go of both on logout. The view is asked for
    // its stage later, and the scene is looked for in the stack.
    const auto view = menu()->view();
    const auto menuScene = menu()->scene();

    // The entry's action itself: a tap through the input path takes a frame, longer than the 10 ms.
    ASSERT_TRUE(ui().find(entry("quitBtn")));
    view->onQuit();
    EXPECT_EQ(overlay()->depth(), 1);
    ASSERT_TRUE(overlay()->spinner()) << "the spinner at once";
    EXPECT_TRUE(overlay()->spinner()->stage());
    // The steps add up to 9, then 11, then 12 ms, on either side of the 10 ms delay. At 9 nothing
    // may have been reported and the menu must still be entered.
    advance(9);
    EXPECT_TRUE(logouts.empty()) << "the SDK is asked 10 ms later";
    EXPECT_TRUE(menu()->isEnter());
    advance(2);
    advance(1);
    ASSERT_EQ(logouts.size(), 1u);

    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    EXPECT_EQ(playing->exits.size(), 1u);
    EXPECT_FALSE(menu()->isEnter());
    EXPECT_EQ(view->stage(), nullptr) << "the menu is gone";
    EXPECT_EQ(overlay()->depth(), 0);
    EXPECT_FALSE(server.connected());
    // After a logout the uid is the text "0", while the token is null and not an empty text.
    EXPECT_EQ(AuthManager::getUid(), "0");
    EXPECT_TRUE(AuthManager::getToken().is_null());

    for (int i = 0; i < 50 && !login()->view(); ++i) advance(10);
    ASSERT_TRUE(login()->view());
    const auto loginView = login()->view();
    EXPECT_EQ(QELDirector::o().runningScene(), login()->scene());
    // The whole stack is walked and not just its top, since a scene left beneath the login screen
    // would stay unseen until something was popped. The casts to IScene give both sides of the
    // comparison the same pointer type.
    for (const auto& scene : QELDirector::o().sceneStack()) {
        EXPECT_NE(scene, std::static_pointer_cast<IScene>(playingScene)) << "the playing screen is gone";
        EXPECT_NE(scene, std::static_pointer_cast<IScene>(menuScene)) << "the menu is gone";
    }

    // A second report finds no menu: nothing is done again.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_Logout);
    advance(50);
    EXPECT_EQ(login()->view(), loginView);
    EXPECT_EQ(playing->exits.size(), 1u);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
}

// The menu's scene is not the running one when the logout comes, because the achievement screen
// lies over it. Popping the top scene would therefore miss the menu, and its own scene has to be
// taken out of the stack. The logout is called on the proxy, so no device has to be chosen.
TEST_F(SystemMenuLogout, ALogoutUnderAScreenOpenedFromTheMenuLeavesNoMenuBehind) {
    auto& server = scripted();
    advance(10);
    ASSERT_TRUE(openMenu());
    const auto view = menu()->view();
    ASSERT_TRUE(ui().tap(entry("achievementBtn")));
    advance(10);
    ASSERT_EQ(QELDirector::o().runningScene(), sceneOf("CModuleAchViewerGpu"));
    GameProxy::getInstance().logout();
    advance(10);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    EXPECT_EQ(view->stage(), nullptr);
    EXPECT_FALSE(server.connected());
    EXPECT_FALSE(menu()->scene());
    EXPECT_FALSE(ui().find("MenuView")) << "no menu is left on any scene";
}

}  // namespace

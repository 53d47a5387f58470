// The way back to the login screen from a later phase of the start chain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCallEvent.h"
#include "engine/module/CStateBase.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/auth/AuthManager.h"
#include "game/module/login/CModuleLogin.h"
#include "game/support/GameUiTest.h"
#include "game/ui/login/LoginView.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

// The login state as far as this routine sees it: entering it shows the login screen.
class NotLoginStandIn : public CStateBase {
public:
    NotLoginStandIn() : CStateBase("CStateNotLogin") {}
    int enters = 0;

protected:
    void onEnter(const Params& p) override {
        CStateBase::onEnter(p);
        ++enters;
        CEngine::enterModule(CModuleLogin::NAME);
    }
};

// A later phase with a scene of its own, which its exit pops.
class LaterPhase : public CStateBase {
public:
    LaterPhase() : CStateBase("CStateTestLaterPhase") {}
    std::shared_ptr<QCpuLayerScene> scene;
    int exits = 0;

protected:
    void onEnter(const Params& p) override {
        CStateBase::onEnter(p);
        scene = std::make_shared<QCpuLayerScene>("LaterScene");
        QELDirector::o().pushScene(scene);
    }
    void onExit(const Params& p) override {
        CStateBase::onExit(p);
        ++exits;
        QELDirector::o().popScene();
    }
};

// Counts the overlay's enters and exits.
class OverlayCounter : public CModuleBase {
public:
    explicit OverlayCounter(const std::string& name) : CModuleBase(name) {}
    int exits = 0;

protected:
    void onExit(const Params& p) override {
        CModuleBase::onExit(p);
        ++exits;
    }
};

class ReturnToLogin : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"login.bundle", "loading.bundle", "msgbox.bundle", "guide.bundle"}));
        auto& engine = CEngine::sharedEngine();
        if (!engine.stateManager().hasState("CStateNotLogin")) {
            notLogin = std::make_shared<NotLoginStandIn>();
            ASSERT_TRUE(engine.stateManager().Register(notLogin));
        }
        later = std::make_shared<LaterPhase>();
        ASSERT_TRUE(engine.stateManager().Register(later));
        for (const char* name : {"CModuleNetworkLoading", "CModuleBlankLoading"}) {
            if (engine.moduleManager().getModule(name)) continue;
            auto o = std::make_shared<OverlayCounter>(name);
            ASSERT_TRUE(engine.moduleManager().Register(o));
            overlays.push_back(o);
        }
    }
    CModuleLogin* login() { return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLogin>(CModuleLogin::NAME); }
    std::shared_ptr<NotLoginStandIn> notLogin;
    std::shared_ptr<LaterPhase> later;
    std::vector<std::shared_ptr<OverlayCounter>> overlays;
};

}  // namespace

TEST_F(ReturnToLogin, LeavesTheLaterPhaseForAFreshLoginScreenWithoutTheToken) {
    auto& server = scripted();
    advance(10);
    ASSERT_TRUE(server.connected());
    const auto& closed = heard(CRemoteCallEvent::CLOSED);
    AuthManager::setUidAndToken("77", "tok-77");

    // The login screen is shown, then a later phase covers it.
    CEngine::enterState("CStateNotLogin");
    advance(10);
    ASSERT_NE(login(), nullptr);
    ASSERT_TRUE(login()->isEnter());
    const auto oldView = login()->view();
    ASSERT_TRUE(oldView);
    CEngine::enterState(later->name());
    // Waits nested in the later phase.
    CEngine::enterModule("CModuleNetworkLoading");
    CEngine::enterModule("CModuleNetworkLoading");
    CEngine::enterModule("CModuleBlankLoading");
    ASSERT_EQ(QELDirector::o().runningScene(), later->scene);
    const size_t stackBefore = QELDirector::o().sceneStack().size();

    CModuleLogin::returnToLogin();
    advance(10);

    EXPECT_FALSE(server.connected()) << "the socket is closed";
    EXPECT_TRUE(closed.empty()) << "quietly: no close event for the reconnect logic";
    EXPECT_EQ(AuthManager::getUid(), "0");
    EXPECT_TRUE(AuthManager::getToken().is_null());
    EXPECT_EQ(later->exits, 1);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    for (const auto& o : overlays) EXPECT_GE(o->exits, 1) << o->name();
    EXPECT_EQ(QCpuRootNode::o().loadLayer().numChildren(), 0) << "no blocker or spinner is left";
    if (notLogin) {
        EXPECT_EQ(notLogin->enters, 2);
    }
    ASSERT_TRUE(login()->isEnter());
    const auto newView = login()->view();
    ASSERT_TRUE(newView);
    EXPECT_NE(newView, oldView) << "a new login screen was built";
    EXPECT_EQ(oldView->stage(), nullptr) << "the old login screen is gone";
    EXPECT_EQ(QELDirector::o().runningScene(), login()->scene());
    EXPECT_EQ(QELDirector::o().sceneStack().size(), stackBefore - 1)
        << "the later scene and the old login scene went, the new login scene came";
}

TEST_F(ReturnToLogin, FromTheLoginStateItselfShowsOneLoginScreen) {
    scripted();
    advance(10);
    AuthManager::setUidAndToken("5", "t5");
    CEngine::enterState("CStateNotLogin");
    advance(10);
    const size_t stackBefore = QELDirector::o().sceneStack().size();
    const auto oldView = login()->view();

    CModuleLogin::returnToLogin();
    advance(10);

    EXPECT_EQ(QELDirector::o().sceneStack().size(), stackBefore) << "the old screen was replaced, not stacked";
    ASSERT_TRUE(login()->view());
    EXPECT_NE(login()->view(), oldView);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    EXPECT_TRUE(AuthManager::getToken().is_null());
}

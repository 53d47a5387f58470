// The way back to the login screen from a later phase of the start chain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CStateBase.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/CRemoteCallEvent.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/auth/AuthManager.h"
#include "game/module/login/CModuleLogin.h"
#include "game/support/GameUiTest.h"
#include "game/ui/login/LoginView.h"
#include "support/RecordingModule.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

// Puts the client into the login state, or into a later phase on top of it, calls
// CModuleLogin::returnToLogin and checks what is left. The fixture registers recording states and
// modules, so the tests can count enters and exits while real scenes go on and off the director's
// stack. The uid, the token, the old view and the stack size are set or noted before the return,
// because the checks afterwards compare against them. Advancing the clock after a state change and
// after the return lets pending work run.
class ReturnToLogin : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"login.bundle", "loading.bundle", "msgbox.bundle", "guide.bundle"}));
        auto& engine = CEngine::sharedEngine();
        // A state that is registered already is kept, and notLogin then stays null, so a check on
        // its counts has to test the pointer first.
        if (!engine.stateManager().hasState("CStateNotLogin")) {
            // The login state as far as this routine sees it: entering it shows the login screen.
            notLogin = test::registerRecorder<CStateBase>(engine.stateManager(), "CStateNotLogin");
            ASSERT_TRUE(notLogin);
            // Gives the tests a login view; entering the recorder by itself would show no screen
            // to compare before and after the return.
            notLogin->whenEntered = [](const Params&) { CEngine::enterModule(CModuleLogin::NAME); };
        }
        // A later phase with a scene of its own, which its exit pops.
        later = test::registerRecorder<CStateBase>(engine.stateManager(), "CStateTestLaterPhase");
        ASSERT_TRUE(later);
        later->whenEntered = [this](const Params&) {
            laterScene = std::make_shared<QCpuLayerScene>("LaterScene");
            QELDirector::o().pushScene(laterScene);
        };
        // Balances the push made on entering. popScene takes no scene, so laterScene has to be on
        // top when the phase exits.
        later->whenExited = [](const Params&) { QELDirector::o().popScene(); };
        for (const char* name : {"CModuleNetworkLoading", "CModuleBlankLoading"}) {
            // The recorders made here are what goes into overlays, so a module that was registered
            // before is not covered by the exit checks.
            if (engine.moduleManager().getModule(name)) continue;
            auto o = test::registerRecorder(engine.moduleManager(), name);
            ASSERT_TRUE(o);
            overlays.push_back(o);
        }
    }
    CModuleLogin* login() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLogin>(CModuleLogin::NAME);
    }
    std::shared_ptr<test::RecordingState> notLogin;
    std::shared_ptr<test::RecordingState> later;
    std::shared_ptr<QCpuLayerScene> laterScene;
    std::vector<std::shared_ptr<test::RecordingModule>> overlays;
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
    ASSERT_EQ(QELDirector::o().runningScene(), laterScene);
    // Counts the login scene with the later scene above it. The return takes two off and puts one
    // on, so a stack of 2 would end at 1.
    const size_t stackBefore = QELDirector::o().sceneStack().size();

    CModuleLogin::returnToLogin();
    advance(10);

    EXPECT_FALSE(server.connected()) << "the socket is closed";
    EXPECT_TRUE(closed.empty()) << "quietly: no close event for the reconnect logic";
    EXPECT_EQ(AuthManager::getUid(), "0");
    EXPECT_TRUE(AuthManager::getToken().is_null());
    EXPECT_EQ(later->exits.size(), 1u);
    EXPECT_EQ(CEngine::sharedEngine().stateManager().currentStateName(), "CStateNotLogin");
    // At least one exit, not exactly one: CModuleNetworkLoading was entered twice, and the number
    // of exits that undo this is left open.
    for (const auto& o : overlays) EXPECT_GE(o->exits.size(), 1u) << o->name();
    EXPECT_EQ(QCpuRootNode::o().loadLayer().numChildren(), 0) << "no blocker or spinner is left";
    if (notLogin) {
        // One enter came from the test's own enterState and the second from the return.
        EXPECT_EQ(notLogin->enters.size(), 2u);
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
    // Here no later scene lies on top: one login scene goes and one comes, so the size must come
    // out unchanged, unlike the drop of one in the test above.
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

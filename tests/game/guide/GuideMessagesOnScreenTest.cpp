// The guide service's and the unlocks' messages reach the player through the
// common boxes when nobody replaces them.
#include <gtest/gtest.h>

#include <string>

#include "engine/asset/JsonManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/TextField.h"
#include "support/ScriptedServer.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

class GuideMessagesOnScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure inside the base set-up ends just that function, so it is asked for here
        // before the bundle is loaded into a half-built game.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    }
    void TearDown() override {
        // Both services are singletons, so what a test loaded or unlocked is dropped here, before
        // the base takes the game down.
        GuideService::reset();
        ButtonService::reset();
        GameUiTest::TearDown();
    }
    // The text of the message field of the topmost box of the given class, if any.
    std::string topText(const std::string& className) {
        // Later children lie on top, so the search runs from the last index down. A box of the
        // class without a msg field is passed over, and an empty string means that none was found.
        auto& layer = QCpuRootNode::o().aboveLayer();
        for (int i = layer.numChildren() - 1; i >= 0; --i) {
            auto child = layer.getChildAt(i);
            auto* dialog = dynamic_cast<QELDialogBase*>(child.get());
            const std::string name = dialog ? dialog->qualifiedClassName() : child->className();
            if (name != className) continue;
            if (auto* t = msgIn(*child)) return t->text();
        }
        return "";
    }
    // Depth first, the node itself included: the first text field named msg wins, and null comes
    // back from a leaf or a branch without one.
    static TextField* msgIn(DisplayObject& node) {
        if (auto* t = dynamic_cast<TextField*>(&node); t && t->name() == "msg") return t;
        if (!node.isContainer()) return nullptr;
        for (const auto& c : static_cast<DisplayObjectContainer&>(node).children())
            if (auto* t = msgIn(*c)) return t;
        return nullptr;
    }
};

TEST_F(GuideMessagesOnScreen, AFailedGuideLoadShowsTheServersMessageInAMessageBox) {
    scripted().onRequest(GuideService::ROUTE_GET, Json{{"errcode", 500}, {"errmsg", "服务器繁忙"}});
    bool failed = false;
    GuideService::inst().getUserGuideInfo(nullptr, [&](const Json&) { failed = true; });
    advance(50);
    ASSERT_TRUE(failed);
    EXPECT_EQ(topText("MessageBox"), "服务器繁忙");
}

TEST_F(GuideMessagesOnScreen, APackageUnlockAtItsLevelQueuesARewardMessage) {
    const auto dic = JsonManager::o().getJson("xdataDic");
    // The expected text is read from the same dictionary, so the key is checked first; rewording
    // the entry does not break the test.
    ASSERT_TRUE(dic && dic->contains("package_10131_desc"));
    ButtonService::inst().init();
    ButtonService::inst().showUnlockInfo(11);
    advance(50);
    EXPECT_EQ(topText("qelt.game.ui.common::RewardBoxMsg"), (*dic)["package_10131_desc"].get<std::string>());
}

}  // namespace

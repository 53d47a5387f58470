// The level-up listener with the real hub: closing the box shows the
// buildings the new level unlocks.
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/mainScene/hub/HubFixture.h"
#include "game/module/levelListener/CModuleLevelListener.h"
#include "support/UiDriver.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

// Runs the level-up listener together with the entered hub scene and watches one building node.
// Level 3 is set after the module is entered and becomes its baseline, so the later step to 4
// counts as a rise and queues the box. The building must stay hidden until a tap has closed that
// box.
class LevelListenerOnHub : public HubTest {
protected:
    void setLevel(int level) {
        CEngine::setData("CDataUserInfo",
                         {{"uid", 101}, {"level", level}, {"coin", 10}, {"diamond", 1}, {"energy", 5}});
    }
    // Also false when the node does not exist, so the test first asserts that the node is there;
    // otherwise "not shown" would prove nothing.
    bool shown(const char* building) {
        auto* node = ui().find(std::string("MainSceneGpu/**/") + building);
        return node && UiDriver::isShown(*node);
    }
};

TEST_F(LevelListenerOnHub, ClosingTheBoxShowsTheBuildingOfTheNewLevel) {
    ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 4}}, 3));
    CEngine::enterModule(CModuleLevelListener::NAME);
    setLevel(3);
    ASSERT_NO_FATAL_FAILURE(enterHub());
    advance(100);
    ASSERT_TRUE(ui().find("MainSceneGpu/**/spr_ms_xs"));
    EXPECT_FALSE(shown("spr_ms_xs")) << "tasks open at level 4";

    setLevel(4);
    // Waits up to 50 times 100 ms for a dialog that accepts taps. Running out does not fail by
    // itself; the checks below do that.
    for (int i = 0; i < 50 && !(QELDialogQueue::o().currentDialog() && QELDialogQueue::o().currentDialog()->tapArmed());
         ++i)
        advance(100);
    ASSERT_TRUE(QELDialogQueue::o().currentDialog());
    EXPECT_EQ(QELDialogQueue::o().currentDialog()->qualifiedClassName(), "qelt.game.ui.common::RewardBoxPLevelupBig");
    EXPECT_TRUE(QELDialogQueue::o().currentDialog()->tapArmed());
    EXPECT_FALSE(shown("spr_ms_xs")) << "not before the box closes";
    ui().tapAt(40, 40);
    advance(100);
    // A closed dialog may still be the current one for a while, so both states are accepted.
    EXPECT_TRUE(QELDialogQueue::o().currentDialog() == nullptr || QELDialogQueue::o().currentDialog()->closed());
    EXPECT_TRUE(shown("spr_ms_xs"));
    CEngine::exitModule(CModuleLevelListener::NAME);
}

}  // namespace

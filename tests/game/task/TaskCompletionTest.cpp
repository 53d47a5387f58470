// The server's word that a bounty task is done: the starting task opens the
// hero choice in place of a completion box; other completions are not shown yet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/heroCard/CModuleChooseHero.h"
#include "game/module/task/CModuleTask.h"
#include "game/support/GameUiTest.h"
#include "support/RecordingModule.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// Pushes completion bodies at the task module and watches whether the hero choice is entered and
// whether the finished list ends up empty. The first fixture puts a recorder in place of the hero
// choice, so the trigger is tested without its screen. The derived fixture swaps the real module
// back in and follows the same push through the hero list request to the running scene. The order
// of set-up matters: the server comes first, then the task module, then the hero choice.
json completion(const json& taskid) {
    return {{"taskid", taskid}, {"orderid", 7}, {"coin", 0}, {"diamond", 0}, {"vxticket", 0}};
}

class TaskCompletionPush : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        // The result is unused; the call is here so that the scripted server is in place before
        // the task module is made below.
        scripted();
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The module hears the push from its making on: made again over the scripted server.
        modules.unregister(CModuleTask::NAME);
        task = std::make_shared<CModuleTask>();
        ASSERT_TRUE(modules.Register(std::static_pointer_cast<CModuleBase>(task)));
        // The recorder counts enters and keeps the last enter data, which is all the push tests
        // need from the hero choice.
        hero = test::replaceWithRecorder(modules, CModules::CHOOSE_HERO);
        ASSERT_TRUE(hero);
        scene = std::make_shared<QCpuLayerScene>("Starter");
        QELDirector::o().pushScene(scene);
        advance(10);
    }
    void push(const json& body) {
        scripted().push(CModuleTask::PUSH_COMPLETE, body);
        advance(30);
    }

    std::shared_ptr<CModuleTask> task;
    std::shared_ptr<test::Recording<CModuleBase>> hero;
    std::shared_ptr<QCpuLayerScene> scene;
};

TEST_F(TaskCompletionPush, TheStartingTasksCompletionOpensTheHeroChoiceWithoutACallback) {
    // The starting id counts both as a number and as a string.
    for (const json& id : {json(21), json("21")}) {
        SCOPED_TRACE(id.dump());
        // The recorder keeps its count through both rounds, so the check is on the difference.
        const int before = hero->entered();
        push(completion(id));
        ASSERT_EQ(hero->entered(), before + 1);
        EXPECT_TRUE(hero->lastEnter().is_null()) << hero->lastEnter().dump();
        EXPECT_TRUE(task->finishedTasks().empty());
    }
}

TEST_F(TaskCompletionPush, OtherCompletionsAreTakenOffTheListWithoutOpeningTheHeroChoice) {
    // Three bodies carry other ids, 1, 3 and "5". The last two hold 21 but not as the "taskid" of
    // an object, so they must not pass for the starting task.
    for (const json& body : {completion(1), completion(3), completion("5"), json("21"), json::array({21})}) {
        SCOPED_TRACE(body.dump());
        push(body);
        EXPECT_EQ(hero->entered(), 0);
        EXPECT_TRUE(task->finishedTasks().empty());
    }
    // Nothing waits, so the caller's continuation runs at once.
    int called = 0;
    task->showCompleteTask([&called] { ++called; });
    // No time is advanced after the call, so a continuation put off to a later frame would fail
    // here.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(hero->entered(), 0);
}

// With the real hero choice: the push leads to its list request and screen.
class TaskCompletionOpensHeroChoice : public TaskCompletionPush {
protected:
    void SetUp() override {
        TaskCompletionPush::SetUp();
        if (HasFatalFailure()) return;
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The base set-up left a recorder under this name; it goes first so that the real module
        // can take its place.
        modules.unregister(CModules::CHOOSE_HERO);
        ASSERT_TRUE(modules.Register(std::static_pointer_cast<CModuleBase>(std::make_shared<CModuleChooseHero>())));
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card.bundle", "cardshow.bundle", "chooseHero.bundle"}));
    }
};

TEST_F(TaskCompletionOpensHeroChoice, TheStartingTasksCompletionShowsTheOfferedHeroes) {
    push(completion(21));
    // Waits for the list request, at most 50 steps of 10, and stops as soon as one is waiting to
    // be answered.
    for (int i = 0; i < 50 && scripted().waitingCount() == 0; ++i) advance(10);
    ASSERT_TRUE(scripted().reply(CModuleChooseHero::ROUTE_LIST,
                                 {{"code", 200},
                                  {"heroList", json::array({{{"cardid", 2051}, {"desc", "甲"}},
                                                            {{"cardid", 2061}, {"desc", "乙"}},
                                                            {{"cardid", 2071}, {"desc", "丙"}}})}}));
    for (int i = 0; i < 50; ++i) advance(10);
    auto* m = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleChooseHero>(CModules::CHOOSE_HERO);
    ASSERT_TRUE(m && m->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), m->scene());
    EXPECT_EQ(ui().text("CChooseHeroView/**/descTxt").value_or("<none>"), "乙");
}

}  // namespace
}  // namespace zentrove

// The task module's calls the campaign makes: the starting and first tasks,
// the current tasks and showing them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/task/CModuleTask.h"
#include "game/support/GameUiTest.h"
#include "platform/display/TextField.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::TextField;

// Drives the task module against scripted replies and compares its lists as whole JSON arrays, so
// the order of tasks counts as much as their content. A case scripts a route, makes the call and
// then advances time, since a reply comes only as time passes. The fixture puts a scene up first
// and wraps the calls that show the loading overlay in one helper, which checks the overlay on
// both sides of the reply and hands back the number of callbacks. The rules for what is shown are
// also tested on their own, through a static function fed with plain arrays.
json task(int id, const std::string& name) { return {{"taskid", id}, {"name", name}}; }

class TaskCalls : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it is asked for
        // here before the engine is touched.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "task.bundle"}));
        scene = std::make_shared<QCpuLayerScene>("Starter");
        QELDirector::o().pushScene(scene);
        advance(10);
    }
    CModuleTask& tasks() {
        return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleTask>(CModuleTask::NAME);
    }
    bool overlayUp() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
        return m && m->depth() > 0;
    }
    // Runs a call, checks the overlay is up until the reply and gives how often it called back.
    int run(const std::function<void(CModuleTask::Callback)>& call) {
        int called = 0;
        call([&called] { ++called; });
        EXPECT_TRUE(overlayUp());
        // Still zero straight after the call: a callback made before the reply has come fails
        // here, even if the total is right later.
        EXPECT_EQ(called, 0);
        advance(30);
        EXPECT_FALSE(overlayUp());
        return called;
    }
    std::shared_ptr<QCpuLayerScene> scene;
};

TEST_F(TaskCalls, PublishedTaskReplacesTheNewTasks) {
    struct Case {
        const char* route;
        void (CModuleTask::*call)(CModuleTask::Callback);
    } cases[] = {{CModuleTask::ROUTE_QISHI_TASK, &CModuleTask::giveQISHITask},
                 {CModuleTask::ROUTE_FIRST_TASK, &CModuleTask::giveFirstTask}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        scripted().onRequest(c.route, json{{"task", task(21, "起始")}});
        scripted().onRequest(CModuleTask::ROUTE_GET_TASKS, json{{"newTasks", json::array({task(3, "a")})}});
        tasks().initData();
        // Fills both lists with task 3 first, so replacing can be told from appending: an append
        // would leave two new tasks, not one.
        tasks().getDailyTask([](const json&) {});
        advance(30);
        ASSERT_EQ(tasks().newTasks().size(), 1u);
        EXPECT_EQ(run([&](CModuleTask::Callback cb) { (tasks().*c.call)(cb); }), 1);
        EXPECT_EQ(tasks().newTasks(), json::array({task(21, "起始")}));
        // The current list does not get it.
        EXPECT_EQ(tasks().currentTasks(), json::array({task(3, "a")}));
        // A failure keeps the list and still calls back.
        scripted().onRequest(c.route, json{{"errcode", 500}, {"errmsg", "x"}});
        EXPECT_EQ(run([&](CModuleTask::Callback cb) { (tasks().*c.call)(cb); }), 1);
        EXPECT_EQ(tasks().newTasks(), json::array({task(21, "起始")}));
    }
    // Without a callback.
    scripted().onRequest(CModuleTask::ROUTE_QISHI_TASK, json{{"task", task(21, "b")}});
    // The name "b" differs from the one the loop left behind, so the list can only match if this
    // call replaced it too.
    tasks().giveQISHITask();
    advance(30);
    EXPECT_EQ(tasks().newTasks(), json::array({task(21, "b")}));
}

TEST_F(TaskCalls, RequireTasksDropsTheLastStartingTask) {
    // Task 21 comes twice and only the later one, "s2", is dropped: four entries in, three out,
    // the rest in their order. The entry whose id is the string "4" is kept with its id still a
    // string.
    scripted().onRequest(CModuleTask::ROUTE_REQUIRE_TASKS,
                         json::array({task(21, "s1"), task(3, "a"), task(21, "s2"), {{"taskid", "4"}}}));
    EXPECT_EQ(run([&](CModuleTask::Callback cb) { tasks().requireTasks(cb); }), 1);
    EXPECT_EQ(tasks().currentTasks(), json::array({task(21, "s1"), task(3, "a"), {{"taskid", "4"}}}));
    // A failure leaves the list and calls back.
    scripted().onRequest(CModuleTask::ROUTE_REQUIRE_TASKS, json{{"errcode", 500}});
    EXPECT_EQ(run([&](CModuleTask::Callback cb) { tasks().requireTasks(cb); }), 1);
    // Three is the count left by the good reply, so the error body was not taken for a list.
    EXPECT_EQ(tasks().currentTasks().size(), 3u);
}

TEST(TaskPresentation, OnePerTaskIdTheLastWinningAndMarkedNew) {
    // Ids go in as 3, 5, 3, "21" and come out as "21", 3, 5. The starting task moves to the front,
    // and the second task 3 wins with the name "new".
    const json current = json::array({task(3, "old"), task(5, "five"), task(3, "new"), {{"taskid", "21"}}});
    // The id is a string here and a number in the current list; task 3 must still be marked new,
    // so ids are matched across both forms.
    const json fresh = json::array({{{"taskid", "3"}}});
    const json shown = CModuleTask::currentPresentation(current, fresh);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].value("taskid", json()), "21");
    EXPECT_EQ(shown[0]["isNew"], false);
    EXPECT_EQ(shown[1]["name"], "new");
    EXPECT_EQ(shown[1]["isNew"], true);
    EXPECT_EQ(shown[2]["name"], "five");
    EXPECT_EQ(shown[2]["isNew"], false);
}

TEST_F(TaskCalls, ShowCurrentTasksCallsBackWhenClosed) {
    int called = 0;
    tasks().showCurrentTaskFromLocal([&called] { ++called; });
    EXPECT_EQ(called, 1) << "nothing to show: at once";
    EXPECT_EQ(ui().find("NewTaskBox"), nullptr);

    // Two tasks share id 3, so the box lists 丙, the later of them, then 乙; 甲 is not shown.
    scripted().onRequest(CModuleTask::ROUTE_REQUIRE_TASKS, json::array({task(3, "甲"), task(5, "乙"), task(3, "丙")}));
    tasks().requireTasks([] {});
    advance(30);
    tasks().showCurrentTaskFromLocal([&called] { ++called; });
    advance(30);
    // Still one: with a box on screen the callback waits until the box is tapped away.
    EXPECT_EQ(called, 1);
    // The current list is emptied when the box is shown, not when it closes, so the same tasks are
    // not there to be shown twice.
    EXPECT_TRUE(tasks().currentTasks().empty());
    auto* list = dynamic_cast<TextField*>(ui().find("NewTaskBox/**/msg"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(), CToolLanguage::o().getLanguageString("TASK_NEW_TITLE") + "\n丙\n乙");
    ASSERT_TRUE(ui().tap("NewTaskBox/**/msg")) << ui().lastFailure();
    advance(30);
    EXPECT_EQ(called, 2);
}

}  // namespace
}  // namespace zentrove

// The start of a story battle: the request, its outcomes, the battle's
// parameters and the retry that repeats the same start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/story/StoryChallenge.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/LockButtonView.h"
#include "support/RecordingModule.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// Runs StoryChallenge::start() against a scripted server, with recorders in place of the battle
// and the difficulty choice. A test sets reply, starts, and then compares the recorders, the
// events and the boxes on screen.
class StoryChallengeStart : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "guide.bundle", "guidepig.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        battle = test::replaceWithRecorder(modules, "CModuleBattle");
        chooser = test::replaceWithRecorder(modules, "CModuleDifficultChoose");
        ASSERT_TRUE(battle && chooser);
        for (const char* d : {"CDataUserInfo", "CDataStory"}) CEngine::enterDataModule(d);
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 12}, {"energy", 2}, {"firstBuyEnergy", 1}});
        // The handler reads reply when the request arrives, so a test picks the outcome by
        // assigning reply before start().
        scripted().onRequest(StoryChallenge::ROUTE, [this](const json&) { return reply; });
        // A scene for the battle start to work on; the tutorial test also puts its clip into the
        // above layer of this scene.
        scene = std::make_shared<QCpuLayerScene>("ChapterStandIn");
        QELDirector::o().pushScene(scene);
        advance(10);
    }
    std::vector<json> requests() {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == StoryChallenge::ROUTE) out.push_back(s.msg);
        return out;
    }
    // The overlay counts as up while its depth is above 0. A missing module counts as down.
    bool overlayUp() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
        return m && m->depth() > 0;
    }

    json reply = {{"code", 200}};
    std::shared_ptr<test::Recording<CModuleBase>> battle, chooser;
    std::shared_ptr<QCpuLayerScene> scene;
};

TEST(StoryChallengeLevel, ChapterLevelAndDifficultyJoinedByDashes) {
    // The parts are joined without padding, so a level may take two digits, as in "8-10-3".
    EXPECT_EQ(StoryChallenge::battleLevel(1, 3, 2), "1-3-2");
    EXPECT_EQ(StoryChallenge::battleLevel(8, 10, 3), "8-10-3");
}

TEST_F(StoryChallengeStart, Outcomes) {
    // Success enters the battle and leaves the difficulty choice. Code 2003 offers energy instead
    // of the server's text and raises no failure event. Code 500 shows the text and raises the
    // event, while 201 raises the event without any box.
    struct Case {
        std::string name;
        json reply;
        bool battle;
        std::string message;  // the message box; "" for none
        bool energyPrompt;
        size_t failEvents;
    } cases[] = {
        {"success", {{"code", 200}}, true, "", false, 0},
        {"no energy", {{"errcode", 2003}, {"errmsg", "体力不足"}}, false, "", true, 0},
        {"server error", {{"errcode", 500}, {"errmsg", "关卡未开放"}}, false, "关卡未开放", false, 1},
        {"client code", {{"errcode", 201}}, false, "", false, 1},
    };
    // A reference to a list that grows as events arrive, so its size before and after a start
    // tells how many that start raised.
    const auto& failures = heard(CEventConsts::KEvent_Battle_Loading_Fail);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t failsBefore = failures.size();
        // The recorders count over the whole loop; each row compares against the totals it began
        // with.
        const int battlesBefore = battle->entered(), chooserExits = chooser->exited();
        reply = c.reply;
        StoryChallenge::start(1, 3, 2);
        // The reply has not been handled yet at this point: the overlay and the hold on dialogs
        // begin with start() itself.
        EXPECT_TRUE(overlayUp());
        EXPECT_TRUE(QELDialogQueue::doNotDisturb);
        advance(50);
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(battle->entered() - battlesBefore, c.battle ? 1 : 0);
        EXPECT_EQ(chooser->exited() - chooserExits, c.battle ? 1 : 0);
        EXPECT_EQ(failures.size() - failsBefore, c.failEvents);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_EQ(ui().find("QuestionBox") != nullptr, c.energyPrompt);
        // The failure paths hand the dialogs back; the battle keeps them held.
        EXPECT_EQ(QELDialogQueue::doNotDisturb, c.battle);
        // A box left open would be found again by the next row. It is closed by its cancel button
        // if it has one that can be tapped, otherwise by a tap on the box.
        for (const char* box : {"MessageBox", "QuestionBox"})
            if (ui().find(box)) {
                EXPECT_TRUE(ui().tap(std::string(box) + "/**/cancelBtn") || ui().tap(box)) << ui().lastFailure();
            }
        // A battle leaves the dialogs held, so the hold is lifted by hand before the next row.
        QELDialogQueue::o().SetDoNotDisturbMode(false);
        advance(100);
    }
}

TEST_F(StoryChallengeStart, BattleParametersAndTheRetryRepeatTheSameStart) {
    StoryChallenge::start(1, 3, 2);
    advance(50);
    ASSERT_EQ(battle->entered(), 1);
    // A copy, because the retry below enters the battle again and replaces the recorder's last
    // parameters.
    const json params = battle->lastEnter();
    EXPECT_EQ(params.value("level", json()), "1-3-2");
    EXPECT_EQ(params.value("battleType", json()), 1);
    // Row 1_3_2's background.
    EXPECT_EQ(params.value("bgid", json()), "1");
    ASSERT_TRUE(ParamRef::isRef(params.value("onRetry", json())));
    // Calling the reference acts as the retry button would: it starts the same chapter, level and
    // difficulty again with a request of its own.
    ASSERT_TRUE(ParamRef::call(params["onRetry"]));
    advance(50);
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (json{{"chapterId", 1}, {"levelId", 3}, {"hardType", 2}}));
    // Both requests must be equal, so the retry keeps the values of the first start.
    EXPECT_EQ(sent[1], sent[0]);
    ASSERT_EQ(battle->entered(), 2);
    EXPECT_EQ(battle->lastEnter().value("level", json()), "1-3-2");
}

TEST_F(StoryChallengeStart, SuccessTakesTheTutorialClipAwayAndLiftsTheLock) {
    auto clip = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_TRUE(clip);
    // The clip hangs in the scene's above layer, outside anything the battle start is given, and
    // has to be found and removed from there.
    scene->aboveLayer().addChild(clip);
    GuideManager::inst().manuLock(100, 100, 80, 40);
    // Makes sure the lock is really up; otherwise the check that it is gone would prove nothing.
    ASSERT_TRUE(GuideManager::inst().lockView()->gesture().visible());
    StoryChallenge::start(1, 1, 1);
    advance(50);
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_FALSE(GuideManager::inst().lockView()->gesture().visible());
    EXPECT_EQ(battle->entered(), 1);
}

}  // namespace
}  // namespace zentrove

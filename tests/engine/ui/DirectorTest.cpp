/*
 * Drives the scene director inside a booted engine and checks what ends up on the two display
 * roots, the classic one and the GPU one. The director keeps a stack of scenes; the tests push,
 * pop, replace, remove and drop entries, then read scene parents, the state of the GPU renderer
 * and disposal counts. A scene can be classic, GPU, or a pair with one half in each tree. The
 * classic half of a pair leaves its root at once while the GPU half waits for the next frame, so
 * several tests step a frame between a change and its check.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/appconfig/CToolAssert.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/TouchEvent.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

// One total for all CountedScene objects of a test: it tells how many disposals took place, not
// which scene they hit.
int g_disposed = 0;

// The hook runs on disposal and not on mere detaching, so a scene that is only covered by another
// leaves the count alone.
class CountedScene : public QCpuLayerScene {
protected:
    void onDispose() override { ++g_disposed; }
};

// SetUp clears this once per test, so a test that loops over several cases has to zero it again
// itself.
int g_gpuDisposed = 0;

// A GPU view that counts the GPU library's disposal reaching it.
class CountedGpuView : public platform::gpu::GpuSprite {
public:
    void dispose() override {
        // Counts first, then hands on to the base class so the view is still disposed as usual.
        ++g_gpuDisposed;
        GpuSprite::dispose();
    }
};

// A scene of neither tree.
class OtherScene : public IScene {
public:
    // Keeps one entry per call, so a test sees both how often the scene was taken down and whether
    // disposal was asked for.
    void removeFromParent(bool dispose) override { takenDown.push_back(dispose); }
    bool isGpuScene() const override { return false; }
    std::vector<bool> takenDown;
};

class Director : public test::UiTest {
protected:
    // A failed boot leaves SetUp at the ASSERT, and the test body is then skipped, so no test runs
    // with gpu still null.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui().bootEngine());
        g_disposed = 0;
        g_gpuDisposed = 0;
        gpu = screen().gpu();
    }
    // Looks the director up on each call instead of keeping a reference, so a test may call
    // QELDirector::reset() and carry on with the current one.
    QELDirector& d() { return QELDirector::o(); }
    QCpuLayer& normal() { return QCpuRootNode::o().normalLayer(); }
    void nextFrame() { ui().frame(); }
    platform::gpu::GpuRenderer* gpu = nullptr;
};

TEST_F(Director, StartsWithAnEmptyClassicSceneAndTheGpuStopped) {
    ASSERT_EQ(d().sceneStack().size(), 1u);
    EXPECT_FALSE(gpu->isStarted());
    // Stopped and suspended are two separate states: after boot the renderer is stopped but not
    // suspended.
    EXPECT_FALSE(gpu->renderingSuspended());
    // Null although the bottom scene is itself a classic one: it is on display, but not reported
    // as the current classic scene.
    EXPECT_EQ(d().currentCpuScene(), nullptr);
    EXPECT_EQ(d().currentGpuScene(), nullptr);
    EXPECT_EQ(normal().numChildren(), 1);
}

TEST_F(Director, APairOverTheBottomShowsBothHalvesAndDetachesTheBottom) {
    auto bottom = d().runningScene();
    auto pair = std::make_shared<QCpuGpuScene>();
    int completed = 0;
    d().pushScene(pair, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(gpu->isStarted());
    EXPECT_EQ(pair->cpuScene->parent(), &normal());
    EXPECT_EQ(pair->gpuScene->parent(), QELRootNode::o().get());
    // Index 0 is the lowest place, so anything else on the GPU root is drawn above the scene.
    EXPECT_EQ(QELRootNode::o()->getChildIndex(pair->gpuScene.get()), 0);
    EXPECT_EQ(std::dynamic_pointer_cast<QCpuScene>(bottom)->parent(), nullptr);
    EXPECT_EQ(d().currentCpuScene(), pair->cpuScene);
    EXPECT_EQ(d().currentGpuScene(), pair->gpuScene);
}

TEST_F(Director, AClassicSceneOverAPairTakesTheGpuHalfOnTheNextFrame) {
    auto pair = std::make_shared<QCpuGpuScene>();
    d().pushScene(pair);
    auto menu = std::make_shared<CountedScene>();
    // The classic half goes and the renderer stops within this call. The GPU half is only flagged
    // through shouldBeRemove, and the next frame acts on the flag.
    d().pushScene(menu);
    EXPECT_FALSE(gpu->isStarted());
    EXPECT_EQ(pair->cpuScene->parent(), nullptr);
    EXPECT_NE(pair->gpuScene->parent(), nullptr);  // still there for this frame
    EXPECT_TRUE(pair->shouldBeRemove);
    nextFrame();
    EXPECT_EQ(pair->gpuScene->parent(), nullptr);
    EXPECT_EQ(g_disposed, 0);
    d().popScene();
    EXPECT_TRUE(gpu->isStarted());
    EXPECT_EQ(pair->cpuScene->parent(), &normal());
    EXPECT_NE(pair->gpuScene->parent(), nullptr);
    EXPECT_EQ(g_disposed, 1);  // the popped classic scene
    EXPECT_EQ(menu->parent(), nullptr);
}

// The covered half is drawn one more frame; a press in that frame must not reach the scene under the new one.
TEST_F(Director, APairCoveredByAnotherTakesNoPressWhileItsGpuHalfLingers) {
    auto below = std::make_shared<QCpuGpuScene>();
    d().pushScene(below);
    // Large enough that a tap at (100, 100) falls on it.
    auto pad = std::make_shared<platform::gpu::Quad>(960, 640, 0x336699);
    int began = 0;
    auto onTouch = platform::listener([&](platform::Event& e) {
        auto* t = static_cast<platform::gpu::TouchEvent&>(e).getTouch(pad.get());
        // Counting only the BEGAN phase makes one tap add one, whatever other phases it goes
        // through.
        if (t && t->phase == platform::gpu::TouchPhase::BEGAN) ++began;
    });
    pad->addEventListener(platform::gpu::TouchEvent::TOUCH, onTouch);
    below->gpuScene->normalLayer().addChild(pad);
    nextFrame();
    ASSERT_TRUE(ui().tapAt(100, 100));
    ASSERT_EQ(began, 1);

    auto above = std::make_shared<QCpuGpuScene>();
    d().pushScene(above);
    ASSERT_NE(below->gpuScene->parent(), nullptr);  // still drawn for this frame
    // No frame is stepped before this tap on purpose: the lower half is still attached, so its
    // absence from the tree cannot be what keeps the press out.
    ASSERT_TRUE(ui().tapAt(100, 100));
    EXPECT_EQ(began, 1);

    d().popScene();
    nextFrame();
    ASSERT_TRUE(ui().tapAt(100, 100));
    // The pop makes the lower pair the running one again, so its pad takes presses once more and
    // the count goes from 1 to 2.
    EXPECT_EQ(began, 2);
}

TEST_F(Director, PushAndPopBeforeTheNextFrameKeepsTheGpuHalf) {
    auto pair = std::make_shared<QCpuGpuScene>();
    d().pushScene(pair);
    d().pushScene(std::make_shared<QCpuLayerScene>());
    d().popScene();
    // Showing the pair again clears the flag but leaves the frame listener that the second push
    // added, hence two listeners below. On the next frame that listener finds the flag cleared,
    // leaves the GPU half in place and goes away itself, which brings the count back to one.
    EXPECT_FALSE(pair->shouldBeRemove);
    EXPECT_EQ(QCpuRootNode::o().listenerCount(DisplayEvents::ENTER_FRAME), 2u);  // the hub's and the pending one
    nextFrame();
    EXPECT_NE(pair->gpuScene->parent(), nullptr);
    EXPECT_EQ(QCpuRootNode::o().listenerCount(DisplayEvents::ENTER_FRAME), 1u);
}

TEST_F(Director, PopWithOnlyTheBottomAsserts) {
    int completed = 0;
    // A refused pop does not call its callback, and the stack keeps its last scene. Pushing null
    // is refused in the same way.
    EXPECT_ASSERTS_IN_DEBUG(d().popScene([&] { ++completed; }));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(d().sceneStack().size(), 1u);
    EXPECT_ASSERTS_IN_DEBUG(d().pushScene(nullptr));
    EXPECT_EQ(d().sceneStack().size(), 1u);
}

TEST_F(Director, RemoveSceneBelowTheTopLeavesTheDisplay) {
    auto a = std::make_shared<CountedScene>(), b = std::make_shared<CountedScene>(),
         c = std::make_shared<CountedScene>();
    d().pushScene(a);
    d().pushScene(b);
    d().pushScene(c);
    int completed = 0;
    // With the stack at bottom, a, b, c this takes out b, leaving c running. Unlike dropScene,
    // removeScene does not dispose the scene it takes from under the top.
    d().removeScene(b, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(d().runningScene(), c);
    EXPECT_EQ(c->parent(), &normal());
    EXPECT_EQ(g_disposed, 0);
    d().popScene();
    // The pop goes from c straight to a, which shows that b has really left the stack.
    EXPECT_EQ(d().runningScene(), a);
    EXPECT_EQ(a->parent(), &normal());
    // A scene that was never pushed changes nothing, yet the callback still runs, so a caller
    // waiting on it is not left hanging.
    d().removeScene(std::make_shared<CountedScene>(), [&] { ++completed; });
    EXPECT_EQ(completed, 2);
    d().removeScene(a);  // the running one is popped
    EXPECT_EQ(d().sceneStack().size(), 1u);
}

// A classic scene that counts its own disposals.
class OwnCountedScene : public QCpuLayerScene {
public:
    int disposed = 0;

protected:
    void onDispose() override { ++disposed; }
};

// One row of the drop table. Scenes are written as letters so that a whole stack fits in a string:
// "-ab" is the empty bottom scene, then a, then b on top. The last letter of stackAfter is
// therefore the same scene as runningAfter.
struct DropCase {
    const char* what;
    bool aAlone;             // a replaced the bottom scene: the stack is a alone; else bottom, a, b
    char drop;               // 'a', 'b', or 'x' (a scene never pushed)
    const char* stackAfter;  // bottom first; '-' is the empty bottom scene
    char runningAfter;
    const char* disposedAfter;  // which of a, b, x were disposed
};

// In the second row the stack bottom, a, b loses a: b keeps running, and a is disposed although it
// was not on display. In the last row a is the only entry, so it stays and is not disposed, which
// leaves the director a scene to run.
const DropCase kDropCases[] = {
    {"the running scene is popped", false, 'b', "-a", 'a', "b"},
    {"a scene under the top is taken out and disposed", false, 'a', "-b", 'b', "a"},
    {"a scene not on the stack is left alone", false, 'x', "-ab", 'b', ""},
    {"the last scene of the stack stays", true, 'a', "a", 'a', ""},
};

TEST_F(Director, DropSceneTakesAnOwnersSceneAwayWhereverItStands) {
    for (const auto& c : kDropCases) {
        SCOPED_TRACE(c.what);
        // The rows share one booted engine, so the layer and the director are put back by hand;
        // otherwise scenes of the previous row would still be on display.
        normal().removeChildren();
        QELDirector::reset();
        auto bottom = d().runningScene();
        std::map<char, std::shared_ptr<OwnCountedScene>> scenes;
        for (char n : {'a', 'b', 'x'}) scenes[n] = std::make_shared<OwnCountedScene>();
        // Uses at() because operator[] would quietly add an empty entry for a letter that is not
        // in the map.
        auto sceneOf = [&](char n) -> QELDirector::ScenePtr { return n == '-' ? bottom : scenes.at(n); };
        if (c.aAlone) {
            d().replaceScene(scenes['a']);
        } else {
            d().pushScene(scenes['a']);
            d().pushScene(scenes['b']);
        }
        for (auto& [n, s] : scenes) s->disposed = 0;  // the replaced bottom is no scene of these

        int completed = 0;
        // Captured inside the callback, since a check after the call could not tell whether
        // completion came before or after the change.
        QELDirector::ScenePtr runningAtCompletion;
        EXPECT_NO_THROW(d().dropScene(scenes.at(c.drop), [&] {
            ++completed;
            runningAtCompletion = d().runningScene();
        }));

        // Holds for each row, also for those where the drop changes nothing.
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(runningAtCompletion, sceneOf(c.runningAfter)) << "called after the change";
        std::vector<QELDirector::ScenePtr> expected;
        // Reads the string from the bottom up, so "-b" becomes the bottom scene followed by b. The
        // comparison below is by pointer, not by content.
        for (const char* n = c.stackAfter; *n; ++n) expected.push_back(sceneOf(*n));
        EXPECT_EQ(d().sceneStack(), expected);
        EXPECT_EQ(d().runningScene(), sceneOf(c.runningAfter));
        EXPECT_EQ(scenes.at(c.runningAfter)->parent(), &normal()) << "the running scene is on display";
        for (auto& [n, s] : scenes) {
            // For "b" this expects one disposal of b and none of a or x; an empty string expects
            // none at all. Exactly one is asked for, so a double disposal fails too.
            const bool disposed = std::string(c.disposedAfter).find(n) != std::string::npos;
            EXPECT_EQ(s->disposed, disposed ? 1 : 0) << n;
            if (n != c.runningAfter) {
                EXPECT_EQ(s->parent(), nullptr) << n << " is not on display";
            }
        }
    }
}

TEST_F(Director, DropSceneOfNoneOnlyCompletes) {
    int completed = 0;
    // Null is accepted here, unlike in pushScene and replaceScene, so an owner that holds no scene
    // can call this without checking first.
    d().dropScene(nullptr, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(d().sceneStack().size(), 1u);
}

TEST_F(Director, APairDroppedFromUnderTheTopHasItsGpuHalfDisposedOnTheNextFrame) {
    auto pair = std::make_shared<QCpuGpuScene>();
    pair->gpuScene->normalLayer().addChild(std::make_shared<CountedGpuView>());
    d().pushScene(pair);
    auto menu = std::make_shared<CountedScene>();
    d().pushScene(menu);
    nextFrame();  // the covered pair's GPU half has left the GPU root
    // The frame before this detached the covered GPU half without disposing it. The drop must
    // therefore get a half disposed that no longer has a parent, and that happens on the following
    // frame.
    d().dropScene(pair);
    EXPECT_EQ(d().runningScene(), menu);
    EXPECT_EQ(menu->parent(), &normal());
    nextFrame();
    EXPECT_EQ(g_gpuDisposed, 1);
    EXPECT_EQ(g_disposed, 0) << "the scene on top is kept";
    EXPECT_EQ(pair->gpuScene->parent(), nullptr);
    EXPECT_FALSE(gpu->isStarted()) << "a classic scene still runs";
}

// The director is the only owner of a pushed pair: once it lets go, the pair object goes at once, but its GPU
// half must still leave the GPU root on the next frame, disposed, or it stays drawn over every later scene.
TEST_F(Director, APairNobodyHoldsStillHasItsGpuHalfTakenDownOnTheNextFrame) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; the
        // director comes in as the argument.
        void (*takeDown)(QELDirector&);
    };
    const Case cases[] = {
        {"replaced", [](QELDirector& d) { d.replaceScene(std::make_shared<QCpuGpuScene>()); }},
        {"popped", [](QELDirector& d) { d.popScene(); }},
        {"dropped by its owner",
         [](QELDirector& d) {
             // The local pointer dies when the lambda returns, so nobody outside the director
             // holds the pair by the time the frame is stepped.
             auto owned = d.runningScene();
             d.dropScene(owned);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_gpuDisposed = 0;
        auto below = std::make_shared<QCpuGpuScene>();
        d().pushScene(below);
        // Weak, so that watching the half does not keep it alive. The inner scope ends the test's
        // own hold on the pair right after the push.
        std::weak_ptr<QELLayerScene> gpuHalf;
        {
            auto pair = std::make_shared<QCpuGpuScene>();
            pair->gpuScene->aboveLayer().addChild(std::make_shared<CountedGpuView>());
            gpuHalf = pair->gpuScene;
            d().pushScene(pair);
        }
        c.takeDown(d());
        nextFrame();
        auto half = gpuHalf.lock();
        // Both outcomes are fine: the half has been freed, or something still holds it but it is
        // off the root.
        EXPECT_TRUE(!half || half->parent() == nullptr) << "the GPU half is still on the GPU root";
        EXPECT_EQ(g_gpuDisposed, 1);
        EXPECT_EQ(QCpuRootNode::o().listenerCount(DisplayEvents::ENTER_FRAME), 1u) << "nothing left waiting";
        while (d().sceneStack().size() > 1) d().popScene();
        // Lets the GPU halves taken down by the pops above leave the root, so the next case does
        // not start with listeners still waiting.
        nextFrame();
    }
}

TEST_F(Director, ReplaceOnAStackOfOneDisposesTheBottom) {
    auto gpuScene = std::make_shared<QELLayerScene>();
    // The bottom entry may be replaced although it may not be popped: one scene goes out as
    // another comes in, so the size stays 1.
    d().replaceScene(gpuScene);
    EXPECT_EQ(d().sceneStack().size(), 1u);
    EXPECT_TRUE(gpu->isStarted());
    EXPECT_EQ(d().currentCpuScene(), nullptr);
    EXPECT_EQ(d().currentGpuScene(), gpuScene);
    EXPECT_EQ(gpuScene->parent(), QELRootNode::o().get());
    auto next = std::make_shared<CountedScene>();
    d().replaceScene(next);
    // No frame is needed here: a scene that is GPU only leaves its root within the call, unlike
    // the GPU half of a pair.
    EXPECT_EQ(gpuScene->parent(), nullptr);
    EXPECT_FALSE(gpu->isStarted());
}

TEST_F(Director, AGpuScenePoppedGoesAtOnceAndIsDisposedWithItsSubtree) {
    auto scene = std::make_shared<QELLayerScene>();
    scene->normalLayer().addChild(std::make_shared<CountedGpuView>());
    d().pushScene(scene);
    EXPECT_EQ(scene->parent(), QELRootNode::o().get());
    d().popScene();
    EXPECT_EQ(scene->parent(), nullptr);
    // Disposing the scene reaches the view inside its layer. The view stays a child of that layer,
    // which is why one child is still found after the second push.
    EXPECT_EQ(g_gpuDisposed, 1);
    EXPECT_FALSE(gpu->isStarted());
    // A disposed scene stays valid and can be shown again.
    d().pushScene(scene);
    EXPECT_EQ(scene->parent(), QELRootNode::o().get());
    EXPECT_EQ(scene->normalLayer().numChildren(), 1);
}

TEST_F(Director, APairTakenDownAgainBeforeTheFrameGoesWithTheLastFlag) {
    auto pair = std::make_shared<QCpuGpuScene>();
    pair->gpuScene->normalLayer().addChild(std::make_shared<CountedGpuView>());
    d().pushScene(pair);
    d().pushScene(std::make_shared<QCpuLayerScene>());  // takes the pair down, keeping it
    d().popScene();                                     // shows it again
    // The earlier cover asked to keep the pair and this pop asks to dispose it. Both fall before
    // the same frame, and the later request is the one carried out.
    d().popScene();                                     // takes it down for good
    EXPECT_EQ(pair->cpuScene->parent(), nullptr);
    EXPECT_NE(pair->gpuScene->parent(), nullptr);
    EXPECT_EQ(g_gpuDisposed, 0);
    nextFrame();
    EXPECT_EQ(pair->gpuScene->parent(), nullptr);
    EXPECT_EQ(g_gpuDisposed, 1);  // the popped pair's GPU half is disposed, not only detached
    EXPECT_EQ(QCpuRootNode::o().listenerCount(DisplayEvents::ENTER_FRAME), 1u);
    nextFrame();
    // A further frame disposes nothing more, so the pending work was done once and forgotten.
    EXPECT_EQ(g_gpuDisposed, 1);
}

TEST_F(Director, ReplaceDisposesTheSceneItTakesDown) {
    auto first = std::make_shared<CountedScene>();
    d().pushScene(first);
    auto second = std::make_shared<CountedScene>();
    int completed = 0;
    d().replaceScene(second, [&] {
        ++completed;
        EXPECT_EQ(second->parent(), &normal());  // shown before onComplete
        EXPECT_EQ(first->parent(), nullptr);
    });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(g_disposed, 1);
    // The bottom scene and the second one: a replacement swaps the top entry and leaves those
    // below it alone.
    EXPECT_EQ(d().sceneStack().size(), 2u);
    EXPECT_EQ(d().runningScene(), second);
    EXPECT_ASSERTS_IN_DEBUG(d().replaceScene(nullptr));
    EXPECT_EQ(d().runningScene(), second);
}

TEST_F(Director, ASceneOfNeitherTreeRunsTheGpuAndIsShownNowhere) {
    auto other = std::make_shared<OtherScene>();
    auto menu = std::make_shared<CountedScene>();
    d().pushScene(menu);
    d().pushScene(other);
    // The renderer starts although isGpuScene() answers false for this scene, so that answer alone
    // does not decide it.
    EXPECT_TRUE(gpu->isStarted());
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_EQ(g_disposed, 0);
    EXPECT_EQ(d().currentCpuScene(), nullptr);
    EXPECT_EQ(d().currentGpuScene(), nullptr);
    d().onDeactivate();
    d().onActivate();
    EXPECT_TRUE(gpu->isStarted());
    d().popScene();
    // A single true: the scene was taken down once, by the pop, with disposal asked for. The
    // deactivation in between did not take it down.
    EXPECT_EQ(other->takenDown, std::vector<bool>{true});
    EXPECT_FALSE(gpu->isStarted());
    EXPECT_EQ(menu->parent(), &normal());
}

TEST_F(Director, ActivationBringsBackTheRunningScenesState) {
    d().onDeactivate();
    EXPECT_TRUE(gpu->renderingSuspended());
    // Activation lifts the suspension in any case but starts the renderer only if the running
    // scene needs it: not for the classic scene here, but for the pair pushed below.
    d().onActivate();
    EXPECT_FALSE(gpu->isStarted());  // a classic scene runs
    EXPECT_FALSE(gpu->renderingSuspended());
    d().pushScene(std::make_shared<QCpuGpuScene>());
    d().onDeactivate();
    EXPECT_FALSE(gpu->isStarted());
    d().onActivate();
    EXPECT_TRUE(gpu->isStarted());
}

TEST_F(Director, LayerScenesHaveTheirLayersAndRefuseInsertion) {
    QCpuLayerScene cpu;
    EXPECT_EQ(cpu.numChildren(), 2);
    EXPECT_NE(dynamic_cast<QCpuModalLayer*>(&cpu.aboveLayer()), nullptr);
    // The layers have fixed places, so inserting a child is refused. In the GPU scene an insertion
    // at 0 would move the debug layer from index 4 to 5.
    EXPECT_ASSERTS_IN_DEBUG(cpu.addChildAt(std::make_shared<Sprite>(), 0));
    QELLayerScene gpuScene;
    EXPECT_EQ(gpuScene.numChildren(), 5);
    EXPECT_EQ(gpuScene.getChildIndex(&gpuScene.debugLayer()), 4);
    EXPECT_ASSERTS_IN_DEBUG(gpuScene.addChildAt(std::make_shared<Sprite>(), 0));
    EXPECT_FALSE(cpu.isGpuScene());
    EXPECT_TRUE(gpuScene.isGpuScene());
    // A pair counts as a GPU scene although it also has a classic half.
    EXPECT_TRUE(QCpuGpuScene().isGpuScene());
}

}  // namespace

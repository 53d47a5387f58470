/*
 * Checks the CPU and GPU node classes through a simulated screen: when parameters apply, in which
 * order disposal runs, which sound a button plays and which layer takes a press. The disposal
 * tests point a shared trace at a local vector, and traced nodes append their names to it as they
 * go. The sound tests add a layer to the stage, click its buttons through the screen and read the
 * effect slot and the channel count. The GPU tests set up a renderer first, hang their nodes below
 * its root and then ask hit tests or touch counters who received the point.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/appconfig/CToolAssert.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/SoundStore.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "engine/ui/cpu/QCpuModalLayer.h"
#include "engine/ui/cpu/QCpuNode.h"
#include "engine/ui/func/CSystemEvent.h"
#include "engine/ui/gpu/QELDebugLayer.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/ui/gpu/QELModalLayer.h"
#include "engine/ui/gpu/QELSprite.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/gpu/Quad.h"
#include "platform/sound/SoundSystem.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;

namespace {

// Borrowed, not owned: it points at a vector on the running test's stack. It has to be null again
// before that vector goes out of scope, because a node disposed later would otherwise write into
// it. While it is null, disposal records nothing.
std::vector<std::string>* g_trace = nullptr;

// A node that makes its lifecycle visible: it counts initialisations and logs disposals.
class TracedNode : public QCpuNode {
public:
    explicit TracedNode(const std::string& name, Params p = nullptr) : QCpuNode(name, std::move(p)) {}
    int initialized = 0;
    // Starts as true, so a false value can only come from onInitialize having seen a hidden node.
    bool visibleAtInit = true;

protected:
    void onInitialize() override {
        // A counter rather than a flag, so that a second initialisation on a later arrival would
        // show.
        ++initialized;
        visibleAtInit = visible();
    }
    void onDispose() override {
        // The name is read at disposal, so a node renamed by its parameters is traced under the
        // new name.
        if (g_trace) g_trace->push_back(name());
    }
};

// On disposal it leaves its parent and puts a newcomer there in its place.
class LeavingNode : public TracedNode {
public:
    using TracedNode::TracedNode;

protected:
    // Changes the parent's child list while the parent may be walking it. The parent is fetched
    // before the node leaves, since leaving clears it. The newcomer goes to the end: [a, leaving,
    // b] becomes [a, leaving, b, newcomer] and then [a, b, newcomer].
    void onDispose() override {
        TracedNode::onDispose();
        auto* p = parent();
        if (!p) return;
        p->addChild(std::make_shared<TracedNode>("newcomer"));
        removeFromParent();
    }
};

// A layer whose content (made at initialisation) carries click handlers before the walk.
class ButtonsLayer : public QCpuLayer {
public:
    explicit ButtonsLayer(std::vector<std::string> names) : _names(std::move(names)) {}
    // Kept in the order of the names, so a test can click a button by index without searching the
    // display list.
    std::vector<std::shared_ptr<Sprite>> buttons;
    using QCpuLayer::addClickSound;
    using QCpuLayer::addOpenSound;

protected:
    // The buttons are 40 wide and 50 apart, so button 1 covers x 50 to 90 and a click in the
    // centre of one never lands on its neighbour. The name is set before the button joins the
    // layer, because the sound is chosen by name.
    void onInitialize() override {
        for (size_t i = 0; i < _names.size(); ++i) {
            auto b = std::make_shared<Sprite>();
            b->setName(_names[i]);
            // The fill gives an otherwise empty sprite an area that a press can hit.
            b->graphics().beginFill(0xFFFFFF, 1);
            b->graphics().drawRect(0, 0, 40, 40);
            b->setX(static_cast<double>(i) * 50);
            b->addEventListener(MouseEvent::CLICK, noop);
            buttons.push_back(b);
            addChild(b);
        }
    }

private:
    std::vector<std::string> _names;
    // The view's own handler, registered before the walk.
    Listener noop = listener([] {});
};

// Fixture with the three button sounds registered, so that a click has something to play.
class Nodes : public test::UiTest {
protected:
    // The button sounds in the store; what a click played is told by the effect
    // slot (the newest effect) and by the channels that sound.
    void SetUp() override {
        // The base fixture is set up first; the sounds are added on top of it.
        UiTest::SetUp();
        for (const char* name : {"s_click", "s_open", "s_close"}) buttonSounds[name] = store.add(name, 60000);
    }
    // Finds the registered sound that is the same object as the one in the effect slot. The answer
    // is "none" when the slot holds something other than the three button sounds.
    std::string lastEffect() const {
        for (const auto& [name, sound] : buttonSounds) {
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        }
        return "none";
    }
    test::SoundStore store;
    // The handles returned by the store, kept because lastEffect compares against them.
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> buttonSounds;
    // Presses and releases at one point in the object's centre. Going through the screen instead
    // of dispatching CLICK directly includes hit testing and bubbling, so something lying over the
    // object would take the click.
    void click(DisplayObject& o) {
        auto c = test::UiDriver::screenCentre(o);
        screen().mouseDown(c.x, c.y);
        screen().mouseUp(c.x, c.y);
    }
};

// Constructor parameters are only stored; they take effect when the node first reaches the stage,
// which is why the name is still "first" before addChild.
TEST_F(Nodes, ParametersApplyOnFirstArrivalOnly) {
    auto n = std::make_shared<TracedNode>("first", Params{{"visible", "false"}, {"name", "renamed"}, {"alpha", 0.5}});
    EXPECT_TRUE(n->visible());
    EXPECT_EQ(n->name(), "first");
    screen().stage().addChild(n);
    EXPECT_FALSE(n->visible());
    EXPECT_FALSE(n->visibleAtInit);  // parameters come before onInitialize
    EXPECT_EQ(n->name(), "renamed");
    EXPECT_DOUBLE_EQ(n->alpha(), 0.5);
    // Set against the stored "false": if the second arrival applied the parameters again, the node
    // would be hidden once more.
    n->setVisible(true);
    screen().stage().removeChild(n);
    screen().stage().addChild(n);
    EXPECT_EQ(n->initialized, 1);
    EXPECT_TRUE(n->visible());
}

// Unlike constructor parameters, setParams works at once, here on a node that has never been on a
// stage.
TEST_F(Nodes, AMissingParameterIsLoggedAndTheRestStillApplies) {
    auto n = std::make_shared<QCpuNode>("n");
    // Emptied so that the exact comparison below also proves that nothing but the one warning was
    // logged.
    clearLog();
    n->setParams({{"nosuch", 1}, {"x", 12}, {"mouseEnabled", "false"}});
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"[DEBUG] Warning: The parameter nosuch does not exist on [object QCpuNode]"}));
    EXPECT_EQ(n->x(), 12);
    EXPECT_FALSE(n->mouseEnabled());
    // Only the exact texts become booleans; the parameters are kept.
    struct Case {
        Json value;
        bool visible;
        std::string name;
    };
    for (const Case& c : {Case{"true", true, "n"}, Case{"false", false, "n"}, Case{true, true, "n"}}) {
        // Starts from the opposite value, so the check passes only if setParams really assigned
        // something.
        n->setVisible(!c.visible);
        n->setParams({{"visible", c.value}});
        EXPECT_EQ(n->visible(), c.visible) << c.value;
        // The conversion touches the property alone: params() still returns the text "false", not
        // a boolean.
        EXPECT_EQ(n->params(), (Params{{"visible", c.value}}));
    }
    n->setParams({{"name", "True"}});
    EXPECT_EQ(n->name(), "True");  // other texts are assigned unchanged
}

// Children go before their parent, so a1 precedes a and top comes last. The plain Sprite is no
// traced node and leaves no entry, yet the walk passes through it to reach deep.
TEST_F(Nodes, DisposalWalksTheSubtreeInIndexOrderThenTheNodeItself) {
    std::vector<std::string> trace;
    g_trace = &trace;
    auto top = std::make_shared<TracedNode>("top");
    auto a = std::make_shared<TracedNode>("a");
    auto plain = std::make_shared<Sprite>();
    auto deep = std::make_shared<TracedNode>("deep");
    auto b = std::make_shared<TracedNode>("b");
    a->addChild(std::make_shared<TracedNode>("a1"));
    plain->addChild(deep);
    top->addChild(a);
    top->addChild(plain);
    top->addChild(b);
    top->dispose();
    EXPECT_EQ(trace, (std::vector<std::string>{"a1", "a", "deep", "b", "top"}));
    EXPECT_EQ(top->numChildren(), 3);  // children stay attached
    trace.clear();
    screen().stage().addChild(top);
    // Passing true combines leaving the parent with disposal. The node was disposed once already,
    // and the call still disposes it again.
    top->removeFromParent(true);
    EXPECT_EQ(top->parent(), nullptr);
    EXPECT_EQ(trace.back(), "top");
    g_trace = nullptr;
}

// The child list shifts during the walk: when "leaving" goes, b moves from index 2 to index 1. A
// walk that merely counted up over the live list would step over b and reach the newcomer instead.
TEST_F(Nodes, DisposalTakesTheChildrenAsTheyStandWhenItReachesThem) {
    std::vector<std::string> trace;
    g_trace = &trace;
    auto top = std::make_shared<TracedNode>("top");
    top->addChild(std::make_shared<TracedNode>("a"));
    top->addChild(std::make_shared<LeavingNode>("leaving"));
    top->addChild(std::make_shared<TracedNode>("b"));
    top->dispose();
    // The sibling after the one that left is still disposed; the newcomer is not.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "leaving", "b", "top"}));
    // Three children, plus the newcomer, minus the one that left, makes three again.
    ASSERT_EQ(top->numChildren(), 3);
    EXPECT_EQ(top->getChildAt(2)->name(), "newcomer");
    // A second disposal walks again, now over the children it finds then.
    trace.clear();
    top->dispose();
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "newcomer", "top"}));
    // Without a parent, removeFromParent(true) still disposes.
    trace.clear();
    auto lone = std::make_shared<TracedNode>("lone");
    lone->removeFromParent(true);
    EXPECT_EQ(trace, std::vector<std::string>{"lone"});
    g_trace = nullptr;
}

// Wrong arguments are tolerated. Removing a child that belongs to another parent hands it back and
// leaves it where it is, and adding null returns null without changing the child count.
TEST_F(Nodes, ChildOperationsForgiveStrangersAndAbsentChildren) {
    auto mine = std::make_shared<QCpuNode>();
    auto other = std::make_shared<Sprite>();
    auto stranger = std::make_shared<Sprite>();
    other->addChild(stranger);
    EXPECT_EQ(mine->removeChild(stranger), stranger);
    EXPECT_EQ(stranger->parent(), other.get());
    EXPECT_EQ(mine->addChild(nullptr), nullptr);
    EXPECT_EQ(mine->addChildAt(nullptr, 0), nullptr);
    EXPECT_EQ(mine->numChildren(), 0);
    int heard = 0;
    // The listener is passed as a temporary and still hears the first ping; the second ping shows
    // that it was dropped after one call.
    mine->addOnceListener("ping", listener([&] { ++heard; }));
    mine->dispatchEventWith("ping");
    mine->dispatchEventWith("ping");
    EXPECT_EQ(heard, 1);
}

// A name with lower-case "close" at its start or end gives the close sound. The match is
// case-sensitive, so "Close" gets the ordinary click sound just like "ok".
TEST_F(Nodes, ButtonSoundsGoByName) {
    auto layer = std::make_shared<ButtonsLayer>(std::vector<std::string>{"btn_close", "closeNow", "Close", "ok"});
    screen().stage().addChild(layer);
    std::vector<std::string> expect{"s_close", "s_close", "s_click", "s_click"};
    for (size_t i = 0; i < layer->buttons.size(); ++i) {
        // Read anew for each button, because sounds from earlier clicks are still playing. Only
        // the difference tells how many sounds this click started.
        const int before = platform::sound::SoundSystem::playingChannels();
        click(*layer->buttons[i]);
        EXPECT_EQ(lastEffect(), expect[i]) << layer->buttons[i]->name();
        EXPECT_EQ(platform::sound::SoundSystem::playingChannels(), before + 1) << layer->buttons[i]->name();
    }
    // A second wiring does not double the sound; a different sound adds to it.
    layer->addClickSound(*layer->buttons[3]);
    int before = platform::sound::SoundSystem::playingChannels();
    click(*layer->buttons[3]);
    EXPECT_EQ(platform::sound::SoundSystem::playingChannels(), before + 1);
    // The button now has two different sounds, so one click must start two channels.
    layer->addOpenSound(*layer->buttons[3]);
    before = platform::sound::SoundSystem::playingChannels();
    click(*layer->buttons[3]);
    EXPECT_EQ(platform::sound::SoundSystem::playingChannels(), before + 2);
    EXPECT_EQ(lastEffect(), "s_open");  // wired after the click sound, so heard after it
}

TEST_F(Nodes, TheGpuLayerScenesDebugLayerLetsTouchesThrough) {
    // The renderer takes a factory for its root object. The root made here is a container, which
    // is what permits the static cast further down.
    auto& g = screen().createGpuRenderer([] { return std::make_shared<gpu::GpuSprite>(); }, Rectangle{0, 0, 960, 640});
    g.start();
    advance(20);
    auto scene = std::make_shared<QELLayerScene>();
    // Covers the whole stage, so a touch that gets through the debug layer must land on it.
    auto content = std::make_shared<gpu::Quad>(960, 640);
    scene->normalLayer().addChild(content);
    std::static_pointer_cast<DisplayObjectContainer>(g.root())->addChild(scene);
    scene->debugLayer().setDebugText("fps 30");
    auto label = scene->debugLayer().debugLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->fontName(), "Verdana");
    EXPECT_EQ(label->fontSize(), 41);
    EXPECT_EQ(label->color(), 0xFF0000);
    EXPECT_EQ(label->y(), 30);
    // On the label itself, over every plain layer: the touch reaches the content.
    EXPECT_EQ(g.stage().hitTest({520, 50}, true), content.get());
}

// Both layers arrive on the stage together and the button lies inside both. One playing channel,
// with no earlier click in this test, shows that the button was not given its sound twice.
TEST_F(Nodes, ANestedLayerWiresItsOwnButtons) {
    auto outer = std::make_shared<ButtonsLayer>(std::vector<std::string>{});
    auto inner = std::make_shared<ButtonsLayer>(std::vector<std::string>{"inner"});
    inner->setY(100);
    outer->addChild(inner);
    screen().stage().addChild(outer);
    click(*inner->buttons[0]);
    EXPECT_EQ(lastEffect(), "s_click");
    EXPECT_EQ(platform::sound::SoundSystem::playingChannels(), 1);
}

// A press on the button runs the button's own handler and bubbles up to the modal layer, where it
// ends: the holder, the stage hub and the GPU tree hear nothing. The click that follows is not
// held back and reaches the hub.
TEST_F(Nodes, AModalLayerStopsPressesForBothTreesButLetsClicksPass) {
    // The GPU side used below comes with the booted engine, so the test ends here if booting
    // fails.
    ASSERT_TRUE(ui().bootEngine());
    auto gpuTarget = std::make_shared<gpu::Quad>(960, 640);
    int touches = 0;
    auto onTouch = listener([&] { ++touches; });
    gpuTarget->addEventListener(gpu::TouchEvent::TOUCH, onTouch);
    screen().gpu()->start();
    screen().gpu()->root()->isContainer();
    std::static_pointer_cast<DisplayObjectContainer>(screen().gpu()->root())->addChild(gpuTarget);

    auto modal = std::make_shared<QCpuModalLayer>();
    auto button = std::make_shared<Sprite>();
    button->graphics().beginFill(0xFFFFFF, 1);
    button->graphics().drawRect(0, 0, 50, 50);
    int downs = 0, clicks = 0, stageDowns = 0, stageClicks = 0;
    auto d = listener([&] { ++downs; });
    auto c = listener([&] { ++clicks; });
    button->addEventListener(MouseEvent::MOUSE_DOWN, d);
    button->addEventListener(MouseEvent::CLICK, c);
    modal->addChild(button);
    auto hubDown = CSystemEvent::mouseFn([&](MouseEvent&) { ++stageDowns; });
    auto hubClick = CSystemEvent::mouseFn([&](MouseEvent&) { ++stageClicks; });
    CSystemEvent::addStageMouseDown(hubDown);
    CSystemEvent::addStageClick(hubClick);
    auto holder = std::make_shared<Sprite>();
    int laterDowns = 0, holderDowns = 0;
    auto later = listener([&] { ++laterDowns; });
    auto onHolder = listener([&] { ++holderDowns; });
    holder->addEventListener(MouseEvent::MOUSE_DOWN, onHolder);
    holder->addChild(modal);
    screen().stage().addChild(holder);
    // Added once the modal layer is on the stage, so the layer's own handler already stands ahead
    // of it. A zero count then shows that the press is stopped even for later listeners on the
    // same object, not just for its parents.
    modal->addEventListener(MouseEvent::MOUSE_DOWN, later);  // after the barrier
    ui().tapAt(10, 10);
    EXPECT_EQ(laterDowns, 0);
    EXPECT_EQ(holderDowns, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stageDowns, 0);
    EXPECT_EQ(stageClicks, 1);
    EXPECT_EQ(touches, 0);
    // Outside the modal layer's content a press reaches the stage and the GPU tree beneath.
    ui().tapAt(300, 300);
    // The point (300, 300) is off the 50 by 50 button, and the CPU modal layer has no area beyond
    // its content.
    EXPECT_EQ(stageDowns, 1);
    EXPECT_EQ(touches, 2);  // began and ended
}

// In contrast to the CPU modal layer, this one has an area of its own the size of the stage: it
// reports a width of 960 although its only child is 50 wide.
TEST_F(Nodes, AGpuModalLayerCatchesTouchesOverTheStage) {
    auto& g = screen().createGpuRenderer([] { return std::make_shared<gpu::GpuSprite>(); }, Rectangle{0, 0, 960, 640});
    g.start();
    advance(20);
    auto root = std::static_pointer_cast<DisplayObjectContainer>(g.root());
    auto beneath = std::make_shared<gpu::Quad>(960, 640);
    auto modal = std::make_shared<QELModalLayer>();
    auto child = std::make_shared<gpu::Quad>(50, 50);
    modal->addChildTo(child, 100, 100);
    root->addChild(beneath);
    // Added after the quad and so above it; otherwise the quad would take the touches.
    root->addChild(modal);
    EXPECT_EQ(modal->width(), 960);
    EXPECT_EQ(g.stage().hitTest({500, 500}, true), modal.get());
    // The child covers 100 to 150 on both axes, so a child still wins over the layer's own area.
    EXPECT_EQ(g.stage().hitTest({120, 120}, true), child.get());
    modal->setTouchable(false);
    EXPECT_EQ(g.stage().hitTest({500, 500}, true), beneath.get());
    modal->setTouchable(true);
    // Made touchable again first, so that invisibility alone explains the next result.
    modal->setVisible(false);
    EXPECT_EQ(g.stage().hitTest({500, 500}, true), beneath.get());
    EXPECT_EQ(modal->hitTest({500, 500}, false), modal.get());  // not a touch: the area still counts
    EXPECT_EQ(modal->hitTest({961, 500}, false), nullptr);
}

// Bringing the last child to the front leaves it in place, and a node that is no child is ignored.
// Only then does a move from index 0 to index 1.
TEST_F(Nodes, BringToFrontAndTheDebugLabel) {
    auto& g = screen().createGpuRenderer([] { return std::make_shared<QELNode>(); }, Rectangle{0, 0, 960, 640});
    advance(20);
    auto root = std::static_pointer_cast<QELNode>(g.root());
    auto a = std::make_shared<QELNode>("a"), b = std::make_shared<QELNode>("b");
    auto stranger = std::make_shared<QELNode>("s");
    root->addChild(a);
    root->addChild(b);
    root->bringtofront(b);
    root->bringtofront(stranger);
    EXPECT_EQ(root->getChildIndex(b.get()), 1);
    a->bringMetofrount();
    EXPECT_EQ(root->getChildIndex(a.get()), 1);
    // The name argument has no effect: the layer carries its class name.
    auto debug = std::make_shared<QELDebugLayer>("ignored", Params{{"x", 5}});
    EXPECT_EQ(debug->name(), "QELDebugLayer");
    root->addChild(debug);
    EXPECT_FALSE(debug->touchable());
    debug->setDebugText("fps 30");
    EXPECT_TRUE(debug->visible());
    EXPECT_EQ(debug->debugLabel()->text(), "fps 30");
    EXPECT_EQ(debug->debugLabel()->x(), 500);
    debug->setDebugText("");
    EXPECT_FALSE(debug->visible());

    // The same rule as for CPU nodes: y stays 0 until the sprite arrives on the stage and becomes
    // 7 there.
    auto sprite = std::make_shared<QELSprite>("s", Params{{"y", 7}});
    EXPECT_EQ(sprite->y(), 0);
    root->addChild(sprite);
    EXPECT_EQ(sprite->y(), 7);
    EXPECT_TRUE(sprite->isInitialized());
}

}  // namespace

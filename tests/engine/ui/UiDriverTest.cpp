/*
 * Drives a scene with one classic and one GPU button through the test driver and checks that it
 * presses what a player could press and refuses the rest. Nodes are looked up by path; the driver
 * then judges whether the node's centre can be reached and sends real input, which comes back
 * through listeners that count clicks or record touch phases. A refused tap must leave those
 * counters alone and explain itself in lastFailure(). The later tests cover text patterns,
 * dragging, typing and reading text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Quad.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;

namespace {

// Boots the engine and pushes a fresh scene for each test, with confirmBtn in the classic tree at
// (100, 500) and gpuBtn in the GPU tree at (600, 200). Tests compare confirmed and gpuPhases with
// what they pressed.
class UiDriverTest : public test::UiTest {
protected:
    // Wider than the 960 px scene on purpose of the checks: (1136 - 960) / 2 = 88 px stay free on
    // either side, so screen positions differ from scene positions by 88 in x.
    std::pair<int, int> windowSize() const override { return {1136, 640}; }
    void SetUp() override {
        UiTest::SetUp();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against a scene that was not built.
        ASSERT_TRUE(ui().bootEngine());
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);

        confirm = std::make_shared<Sprite>();
        confirm->setName("confirmBtn");
        confirm->graphics().beginFill(0x3366FF, 1);
        confirm->graphics().drawRect(0, 0, 120, 40);
        confirm->addEventListener(MouseEvent::CLICK, onConfirm);
        scene->cpuScene->normalLayer().addChildTo(confirm, 100, 500);

        gpuBtn = std::make_shared<QELNode>("gpuBtn");
        gpuBtn->addChild(std::make_shared<gpu::Quad>(80, 80, 0xFF8800));
        gpuBtn->addEventListener(gpu::TouchEvent::TOUCH, onGpuTouch);
        scene->gpuScene->normalLayer().addChildTo(gpuBtn, 600, 200);
    }
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<Sprite> confirm;
    std::shared_ptr<QELNode> gpuBtn;
    int confirmed = 0;
    std::vector<std::string> gpuPhases;
    // Both listeners are built with the fixture, so they exist by the time SetUp registers them.
    Listener onConfirm = listener([this] { ++confirmed; });
    Listener onGpuTouch = listener([this](Event& e) {
        // An event without a touch on gpuBtn gives null here and records nothing.
        if (auto* t = static_cast<gpu::TouchEvent&>(e).getTouch(gpuBtn.get())) gpuPhases.push_back(t->phase);
    });
};

TEST_F(UiDriverTest, TapsAClassicAndAGpuButtonThroughTheRealInput) {
    ASSERT_NE(ui().find("QELRootNode/**/confirmBtn"), nullptr);
    EXPECT_EQ(ui().find("QELRootNode/**/confirmBtn"), confirm.get());
    EXPECT_EQ(ui().find("QELRootNode/**/gpuBtn"), gpuBtn.get());
    // The 80 px quad at (600, 200) has its centre at (640, 240) in the scene; the 88 px margin is
    // added on screen.
    auto c = test::UiDriver::screenCentre(*gpuBtn);
    EXPECT_EQ(c, (Point{88 + 640, 240}));  // the GPU tree is shown at the viewport
    EXPECT_TRUE(ui().tap("QELRootNode/**/confirmBtn"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(gpuPhases.empty());
    EXPECT_TRUE(ui().tap("QELRootNode/**/gpuBtn"));
    // A tap is one press and one release, with no phase recorded between them.
    EXPECT_EQ(gpuPhases, (std::vector<std::string>{"began", "ended"}));
    // Hidden or missing things cannot be tapped.
    confirm->setVisible(false);
    // A bare name works as a path too; it need not start at the root.
    EXPECT_FALSE(ui().tap("confirmBtn"));
    EXPECT_FALSE(ui().visible("confirmBtn"));
    EXPECT_FALSE(ui().tap("nothing/here"));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(UiDriverTest, AClassicPopupOverTheGpuButtonTakesThePressSoTheButtonIsNotTapped) {
    auto popupBack = std::make_shared<Sprite>();
    popupBack->setName("popupBack");
    popupBack->graphics().beginFill(0, 0.5);
    popupBack->graphics().drawRect(0, 0, 960, 640);
    // The popup sits in the classic tree and still covers a GPU node, so cover is judged across
    // both trees.
    QCpuRootNode::o().aboveLayer().addChild(popupBack);
    EXPECT_FALSE(ui().visible("gpuBtn"));
    EXPECT_FALSE(ui().tap("gpuBtn"));
    EXPECT_NE(ui().lastFailure().find("covered by \"popupBack\""), std::string::npos) << ui().lastFailure();
    // A press where the button lies goes to the popup, as a player's would.
    auto c = test::UiDriver::screenCentre(*gpuBtn);
    // tapAt() reports that the press was sent, not that a certain node took it: it returns true
    // although gpuBtn hears nothing.
    EXPECT_TRUE(ui().tapAt(c.x, c.y));
    EXPECT_TRUE(gpuPhases.empty());
}

// Why a player would not see a node, one way at a time; a node that is seen is tapped, one that is not is
// never pressed.
TEST_F(UiDriverTest, SeesAndTapsOnlyWhatAPlayerSees) {
    auto box = std::make_shared<Sprite>();
    box->setName("box");
    scene->cpuScene->normalLayer().addChildTo(box, 0, 0);
    int pressed = 0;
    auto onPress = listener([&] { ++pressed; });
    auto button = std::make_shared<Sprite>();
    button->setName("okBtn");
    button->graphics().beginFill(0x00FF00, 1);
    button->graphics().drawRect(0, 0, 100, 40);
    button->addEventListener(MouseEvent::CLICK, onPress);
    box->addChild(button);
    // A label beside the button (a label over it takes the press for the box: see below).
    auto label = std::make_shared<TextField>();
    label->setName("okLabel");
    label->setText("OK");
    label->setMouseEnabled(false);
    label->setX(10);
    label->setY(50);
    label->setWidth(80);
    label->setHeight(30);
    box->addChild(label);

    // One way of hiding the button. undo must restore the visible state exactly, because the next
    // case starts from it; reason is a fragment looked for in both whyNotVisible() and
    // lastFailure().
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
        const char* reason;
    };
    // Declared outside the table because the lambdas capture it by reference, and the cover made
    // by the last case is used again after the loop.
    std::shared_ptr<Sprite> cover;
    const std::vector<Case> cases = {
        {"a hidden ancestor", [&] { box->setVisible(false); }, [&] { box->setVisible(true); }, "is not visible"},
        {"an ancestor with alpha 0", [&] { box->setAlpha(0); }, [&] { box->setAlpha(1); }, "has alpha 0"},
        {"its centre off the screen", [&] { box->setX(2000); }, [&] { box->setX(0); }, "off the screen"},
        {"off the stage", [&] { box->removeChild(button); }, [&] { box->addChildAt(button, 0); }, "no node box/okBtn"},
        {"a node drawn above that takes the press",
         [&] {
             cover = std::make_shared<Sprite>();
             cover->setName("cover");
             cover->graphics().beginFill(0, 1);
             cover->graphics().drawRect(0, 0, 300, 300);
             // The cover counts into the same variable as the button, so pressed == 0 proves that
             // a refused tap sent no press to either of them.
             cover->addEventListener(MouseEvent::CLICK, onPress);
             scene->cpuScene->normalLayer().addChildTo(cover, 0, 0);
         },
         [&] { cover->parent()->removeChild(cover.get()); }, "covered by \"cover\""},
    };
    // Both nodes must be visible at the start, or the refusals below would prove nothing.
    ASSERT_TRUE(ui().visible("box/okBtn")) << ui().whyNotVisible("box/okBtn");
    ASSERT_TRUE(ui().visible("box/okLabel")) << ui().whyNotVisible("box/okLabel");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_FALSE(ui().visible("box/okBtn"));
        EXPECT_NE(ui().whyNotVisible("box/okBtn").find(c.reason), std::string::npos) << ui().whyNotVisible("box/okBtn");
        EXPECT_FALSE(ui().tap("box/okBtn"));
        EXPECT_NE(ui().lastFailure().find(c.reason), std::string::npos) << ui().lastFailure();
        EXPECT_EQ(pressed, 0);
        c.undo();
        EXPECT_TRUE(ui().visible("box/okBtn")) << ui().whyNotVisible("box/okBtn");
    }
    // A cover below the button does not hide it.
    scene->cpuScene->normalLayer().addChildTo(cover, 0, 0);
    // Adding the box again moves it behind the cover in the child list, which draws it above.
    scene->cpuScene->normalLayer().addChildTo(box, 0, 0);
    EXPECT_TRUE(ui().visible("box/okBtn")) << ui().whyNotVisible("box/okBtn");
    EXPECT_TRUE(ui().tap("box/okBtn"));
    EXPECT_EQ(pressed, 1);
    // A label that takes no press of its own is seen and tapped (its press goes to the box).
    EXPECT_TRUE(ui().visible("box/okLabel")) << ui().whyNotVisible("box/okLabel");
    EXPECT_TRUE(ui().tap("box/okLabel"));
    // The count stays at 1: the label's press went to the box, which has no click listener.
    EXPECT_EQ(pressed, 1);
    // Moved over the button, it takes the button's press for the box: the button is covered.
    label->setY(0);
    // At y 0 the label spans x 10 to 90 and y 0 to 30, which takes in the button's centre at (50,
    // 20).
    EXPECT_FALSE(ui().tap("box/okBtn"));
    EXPECT_NE(ui().lastFailure().find("covered by \"okLabel\""), std::string::npos) << ui().lastFailure();
    EXPECT_EQ(pressed, 1);
    label->setY(50);
    // Both points are just outside the window: rows run from 0 to 639, so y = 640 is already off
    // it.
    EXPECT_FALSE(ui().tapAt(-1, 10));
    EXPECT_FALSE(ui().tapAt(10, 640));
    EXPECT_TRUE(ui().tapAt(test::UiDriver::screenCentre(*button).x, test::UiDriver::screenCentre(*button).y));
    EXPECT_EQ(pressed, 2);
    // A label over the middle of the button: tapInside presses the button beside it; a cover over all of it
    // leaves no such point.
    label->setY(10);
    label->setHeight(20);
    // The label now spans y 10 to 30 and still hides the centre, so tap() fails. The strips above
    // and below it stay free for tapInside().
    EXPECT_FALSE(ui().tap("box/okBtn"));
    EXPECT_TRUE(ui().tapInside("box/okBtn")) << ui().lastFailure();
    EXPECT_EQ(pressed, 3);
    scene->cpuScene->normalLayer().addChildTo(cover, 0, 0);
    EXPECT_FALSE(ui().tapInside("box/okBtn"));
    EXPECT_NE(ui().lastFailure().find("nowhere"), std::string::npos) << ui().lastFailure();
    EXPECT_EQ(pressed, 3);
}

TEST_F(UiDriverTest, AGpuNodeAboveTheGpuButtonCoversItUnlessItTakesNoTouch) {
    // The panel spans (550, 150) to (750, 350) and so encloses the button, which spans (600, 200)
    // to (680, 280).
    auto panel = std::make_shared<QELNode>("oppoPanel");
    panel->addChild(std::make_shared<gpu::Quad>(200, 200, 0x333333));
    scene->gpuScene->topLayer().addChildTo(panel, 550, 150);
    EXPECT_FALSE(ui().tap("gpuBtn"));
    EXPECT_NE(ui().lastFailure().find("covered by"), std::string::npos) << ui().lastFailure();
    EXPECT_TRUE(gpuPhases.empty());
    // The panel is still drawn over the button; what lets the tap through is that it no longer
    // takes touches.
    panel->setTouchable(false);
    EXPECT_TRUE(ui().tap("gpuBtn")) << ui().lastFailure();
    EXPECT_EQ(gpuPhases, (std::vector<std::string>{"began", "ended"}));
    // Below the button it covers nothing.
    panel->setTouchable(true);
    scene->gpuScene->topLayer().removeChild(panel.get());
    scene->gpuScene->normalLayer().addChildTo(panel, 550, 150);
    // Within one layer the later child is on top, so the button is added again after the panel.
    scene->gpuScene->normalLayer().addChildTo(gpuBtn, 600, 200);
    EXPECT_TRUE(ui().visible("gpuBtn")) << ui().whyNotVisible("gpuBtn");
}

TEST(TextPatternTest, MatchesCharactersNotBytes) {
    struct Case {
        const char* pattern;
        const char* text;
        bool holds;
    } cases[] = {
        {"^.{2}$", "胜利", true},             // two characters, six bytes
        {".", "胜", true},                    // one character
        {"[胜败]利", "败利", true},           // a class of characters, not of bytes
        {"[胜败]利", "\xE8\x83\x9C", false},  // the bytes of 胜 alone
        {"第\\d+回合", "第12回合", true},
        {"\\d+/\\d+", "3/5", true},
        {"胜利", "失败", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A pattern need not match the whole text: the pattern of a single dot fits any text with
        // one full character. Three bytes of one character are not enough for a pattern of two.
        EXPECT_EQ(test::TextPattern(c.pattern).matches(c.text), c.holds);
    }
    // A malformed pattern fails when it is built, before any text is matched.
    EXPECT_THROW(test::TextPattern("(("), std::regex_error);
}

TEST_F(UiDriverTest, DragsTypesAndReads) {
    EXPECT_TRUE(ui().drag("gpuBtn", 100, 0, 4));
    // One press, four steps of 25 px and one release make six phases.
    ASSERT_EQ(gpuPhases.size(), 6u);
    EXPECT_EQ(gpuPhases.front(), "began");
    EXPECT_EQ(gpuPhases.back(), "ended");
    auto field = std::make_shared<TextField>();
    field->setName("nameInput");
    field->setType("input");
    field->setText("Zen");
    int changes = 0;
    auto onChange = listener([&] { ++changes; });
    field->addEventListener(TextField::CHANGE, onChange);
    scene->cpuScene->normalLayer().addChildTo(field, 10, 10);
    EXPECT_TRUE(ui().type("nameInput", "trove"));
    EXPECT_EQ(ui().text("nameInput"), "Zentrove");
    // The five letters are appended to "Zen" as one piece of input, so CHANGE is heard once, not
    // five times.
    EXPECT_EQ(changes, 1);
    // confirmBtn is a plain Sprite and takes no text, so typing into it is refused.
    EXPECT_FALSE(ui().type("confirmBtn", "x"));
    auto label = std::make_shared<gpu::GpuTextField>(200, 40, "Level 3");
    label->setName("levelLabel");
    scene->gpuScene->topLayer().addChild(label);
    EXPECT_EQ(ui().text("QELRootNode/**/levelLabel"), "Level 3");
    EXPECT_EQ(test::UiDriver::screenPosition(*confirm), (Point{88 + 100, 500}));
}

}  // namespace

#include <gtest/gtest.h>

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

class UiDriverTest : public test::UiTest {
protected:
    std::pair<int, int> windowSize() const override { return {1136, 640}; }
    void SetUp() override {
        UiTest::SetUp();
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
    Listener onConfirm = listener([this] { ++confirmed; });
    Listener onGpuTouch = listener([this](Event& e) {
        if (auto* t = static_cast<gpu::TouchEvent&>(e).getTouch(gpuBtn.get())) gpuPhases.push_back(t->phase);
    });
};

TEST_F(UiDriverTest, TapsAClassicAndAGpuButtonThroughTheRealInput) {
    ASSERT_NE(ui().find("QELRootNode/**/confirmBtn"), nullptr);
    EXPECT_EQ(ui().find("QELRootNode/**/confirmBtn"), confirm.get());
    EXPECT_EQ(ui().find("QELRootNode/**/gpuBtn"), gpuBtn.get());
    auto c = test::UiDriver::screenCentre(*gpuBtn);
    EXPECT_EQ(c, (Point{88 + 640, 240}));  // the GPU tree is shown at the viewport
    EXPECT_TRUE(ui().tap("QELRootNode/**/confirmBtn"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(gpuPhases.empty());
    EXPECT_TRUE(ui().tap("QELRootNode/**/gpuBtn"));
    EXPECT_EQ(gpuPhases, (std::vector<std::string>{"began", "ended"}));
    // Hidden or missing things cannot be tapped.
    confirm->setVisible(false);
    EXPECT_FALSE(ui().tap("confirmBtn"));
    EXPECT_FALSE(ui().visible("confirmBtn"));
    EXPECT_FALSE(ui().tap("nothing/here"));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(UiDriverTest, AClassicPopupOverTheGpuButtonTakesTheTap) {
    auto popupBack = std::make_shared<Sprite>();
    popupBack->graphics().beginFill(0, 0.5);
    popupBack->graphics().drawRect(0, 0, 960, 640);
    QCpuRootNode::o().aboveLayer().addChild(popupBack);
    EXPECT_TRUE(ui().tap("gpuBtn"));
    EXPECT_TRUE(gpuPhases.empty());
}

TEST_F(UiDriverTest, DragsTypesAndReads) {
    EXPECT_TRUE(ui().drag("gpuBtn", 100, 0, 4));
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
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(ui().type("confirmBtn", "x"));
    auto label = std::make_shared<gpu::GpuTextField>(200, 40, "Level 3");
    label->setName("levelLabel");
    scene->gpuScene->topLayer().addChild(label);
    EXPECT_EQ(ui().text("QELRootNode/**/levelLabel"), "Level 3");
    EXPECT_EQ(test::UiDriver::screenPosition(*confirm), (Point{88 + 100, 500}));
}

}  // namespace

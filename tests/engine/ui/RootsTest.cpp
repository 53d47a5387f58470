#include <gtest/gtest.h>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/appconfig/CToolAssert.h"
#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "platform/display/Bitmap.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

std::vector<Rectangle> blackRects(const QCpuRootNode& root) {
    std::vector<Rectangle> out;
    for (const auto& f : root.roundMask().graphics().rects()) {
        EXPECT_EQ(f.rgb, 0u);
        EXPECT_EQ(f.alpha, 1);
        out.push_back(f.rect);
    }
    return out;
}

class WideScreen : public test::UiTest {
protected:
    std::pair<int, int> windowSize() const override { return {1136, 640}; }
};

TEST_F(WideScreen, TheRootsLayersAndLetterboxFitTheViewport) {
    EXPECT_EQ(QELRootNode::o(), nullptr);
    ASSERT_TRUE(ui().bootEngine());
    ASSERT_NE(QELRootNode::o(), nullptr);
    EXPECT_EQ(QELRootNode::o()->name(), "QELRootNode");
    auto& root = QCpuRootNode::o();
    EXPECT_EQ(root.name(), "QELRootNode");
    EXPECT_EQ(root.getChildIndex(&root.normalLayer()), 0);
    EXPECT_EQ(root.getChildIndex(&root.debugLayer()), 4);
    EXPECT_NE(dynamic_cast<QCpuModalLayer*>(&root.aboveLayer()), nullptr);
    EXPECT_NE(dynamic_cast<QCpuModalLayer*>(&root.topLayer()), nullptr);
    EXPECT_EQ(dynamic_cast<QCpuModalLayer*>(&root.debugLayer()), nullptr);
    EXPECT_EQ(root.x(), 88);
    EXPECT_EQ(root.scaleX(), 1);
    // Bars of 88 left and right, none above and below; the letterbox lies above the whole classic tree.
    EXPECT_EQ(blackRects(root),
              (std::vector<Rectangle>{{0, 0, 88, 640}, {0, 0, 1136, 0}, {1048, 0, 88, 640}, {0, 640, 1136, 0}}));
    auto* entry = root.parent();
    EXPECT_EQ(entry->getChildIndex(&root.roundMask()), entry->numChildren() - 1);
    // A design point shows at the viewport's offset.
    Point p = root.normalLayer().localToGlobal({10, 20});
    EXPECT_EQ(p, (Point{98, 20}));
    EXPECT_ASSERTS_IN_DEBUG(root.addChildAt(std::make_shared<Sprite>(), 0));
    auto briefly = std::make_shared<Sprite>();
    EXPECT_NO_THROW(root.addChild(briefly));  // adding on top is not guarded
    // A release build lets the refused insertion through, one child more below.
    EXPECT_EQ(root.getChildIndex(briefly.get()), CToolConst::o().IS_DEBUG ? 5 : 6);
}

TEST_F(WideScreen, ASmallerViewportGetsFourBarsAndTheDeviceSizeStays) {
    ASSERT_TRUE(ui().bootEngine());
    auto& root = QCpuRootNode::o();
    EXPECT_EQ(CApplicationConfig::DeviceStageWitdh(), 960u);
    EXPECT_EQ(CApplicationConfig::DeviceStageHeight(), 640u);
    root.setViewPort({88 + 240, 160, 480, 320});
    EXPECT_EQ(blackRects(root),
              (std::vector<Rectangle>{{0, 0, 328, 640}, {0, 0, 1136, 160}, {808, 0, 328, 640}, {0, 480, 1136, 160}}));
    EXPECT_EQ(root.scaleX(), 0.5);
    EXPECT_EQ(root.scaleY(), 0.5);
    EXPECT_EQ(CApplicationConfig::DeviceStageWitdh(), 960u);  // kept from its first computation
    EXPECT_EQ(root.roundMask().numChildren(), 0);             // other channels show no pictures
    // The letterbox is drawn black around the viewport.
    screen().renderFrame();
}

TEST_F(WideScreen, TheXiaomiChannelShowsMirroredSideBorders) {
    ASSERT_TRUE(ui().bootEngine());
    CApplicationConfig::CHANID = CApplicationConfig::CHANID_XIAOMI;
    auto& root = QCpuRootNode::o();
    root.setViewPort({88, 0, 960, 640});
    root.setViewPort({328, 160, 480, 320});
    ASSERT_EQ(root.roundMask().numChildren(), 2);  // replaced, not added to
    auto left = root.roundMask().getChildAt(0), right = root.roundMask().getChildAt(1);
    EXPECT_EQ(left->scaleX(), -0.5);
    EXPECT_EQ(right->scaleX(), 0.5);
    EXPECT_EQ(left->x(), 328);
    EXPECT_EQ(right->x(), 808);
    EXPECT_EQ(left->y(), 0);
    EXPECT_NE(dynamic_cast<Bitmap*>(left.get()), nullptr);
    // The left one ends at the viewport's left edge.
    EXPECT_NEAR(left->getBounds(nullptr).right(), 328, 1e-9);
    CApplicationConfig::CHANID = CApplicationConfig::CHANID_GUANFANG;
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/Image.h"
#include "support/ReferenceImage.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

const std::filesystem::path kReference =
    std::filesystem::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "letterbox_frame.png";

class Screenshot : public test::UiTest {
protected:
    std::pair<int, int> windowSize() const override { return {1136, 640}; }
};

// A GPU picture under a classic text field, in a 1136 x 640 window with bars left and right.
TEST_F(Screenshot, AFrameOfBothTreesMatchesTheReference) {
    ASSERT_TRUE(ui().bootEngine());
    auto scene = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(scene);

    BitmapData art(400, 300, false);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            art.setPixel32(x, y,
                           0xFF000000u | (static_cast<uint32_t>(x * 255 / 399) << 16) |
                               (static_cast<uint32_t>(y * 255 / 299) << 8) | 0x80);
    auto image = std::make_shared<platform::gpu::Image>(Texture::fromBitmapData(art));
    scene->gpuScene->normalLayer().addChildTo(image, 280, 170);

    auto text = std::make_shared<TextField>();
    text->setSize(40);
    text->setTextColor(0xFFFFFF);
    text->setWidth(400);
    text->setAlign("center");
    text->setText("Zentrove 卡牌");
    scene->cpuScene->normalLayer().addChildTo(text, 280, 290);
    ui().frame();

    test::TempDir dir;
    auto shot = dir.path() / "frame.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto pair = test::shotBesideReference(shot, kReference);
    ASSERT_TRUE(pair);
    const auto* a = &pair->shot;
    ASSERT_EQ(a->width(), 1136);
    ASSERT_EQ(a->height(), 640);
    // The bars are black and the picture's corner sits at the viewport's offset.
    EXPECT_EQ(a->rgb(40, 320), 0u);
    EXPECT_EQ(a->rgb(1100, 320), 0u);
    EXPECT_EQ(a->rgb(88 + 280 + 2, 170 + 2), 0x010180u);
    EXPECT_EQ(a->rgb(88 + 278, 170 + 2), 0u);
    // Font rasterisation may differ a little between library versions: a few
    // pixels may stray, and none of the picture's own pixels.
    EXPECT_LT(pair->stray(), 1136 * 640 / 500) << pair->stray() << " pixels differ";
}

}  // namespace

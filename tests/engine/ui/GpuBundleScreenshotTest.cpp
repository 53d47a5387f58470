#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/BundleButton.h"
#include "engine/ui/gpu/Gauge.h"
#include "engine/ui/gpu/QELTriangleFan.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "support/ReferenceImage.h"
#include "support/UiTest.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

const fs::path kReference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "gpu_demo_sprite.png";

class GpuBundleScreenshot : public test::UiTest {};

// The demo sprite of the packed demo bundle: a nine-slice frame, a button, a
// gauge at 0.6, a triangle fan, a bitmap-font text and a clip on its second frame.
TEST_F(GpuBundleScreenshot, TheDemoSpriteMatchesTheReference) {
    const fs::path packed = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/gpubundle/png/gpu_demo";
    ASSERT_TRUE(fs::exists(packed / "layout.zjson")) << "the build packs the demo bundle";
    fs::create_directories(appDir() / "asset/media/gpubundle/png");
    fs::copy(packed, appDir() / "asset/media/gpubundle/png/gpu_demo", fs::copy_options::recursive);

    ASSERT_TRUE(ui().bootEngine());
    auto scene = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(scene);
    bool loaded = false;
    GpuBundleManager::o().loadGpuBundle("gpu_demo", [&] { loaded = true; });
    for (int i = 0; i < 50 && !loaded; ++i) ui().advance(10);
    ASSERT_TRUE(loaded);
    auto bundle = GpuBundleManager::o().getBundle("gpu_demo");
    ASSERT_TRUE(bundle);
    auto sprite = bundle->createSprite("spr_gpu_demo");
    ASSERT_TRUE(sprite);
    auto gauge = std::dynamic_pointer_cast<Gauge>(sprite->getChildByName("gauge"));
    ASSERT_TRUE(gauge);
    EXPECT_DOUBLE_EQ(gauge->ratio(), 0.6);
    EXPECT_TRUE(std::dynamic_pointer_cast<BundleButton>(sprite->getChildByName("demoButton")));
    EXPECT_TRUE(std::dynamic_pointer_cast<QELTriangleFan>(sprite->getChildByName("fan")));
    auto clip = std::dynamic_pointer_cast<platform::gpu::BundleClip>(sprite->getChildByName("blink"));
    ASSERT_TRUE(clip);
    clip->gotoAndStop(2);
    scene->gpuScene->normalLayer().addChildTo(sprite, 100, 100);
    ui().frame();

    test::TempDir dir;
    auto shot = dir.path() / "frame.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto pair = test::shotBesideReference(shot, kReference);
    ASSERT_TRUE(pair);
    const auto* a = &pair->shot;
    // Landmarks: the gauge shows 0.6 of its 200-pixel bar, the clip's dot
    // stands at its second place, outside the frame is the empty stage.
    // The pictures are shaded, so a part is told by its hue: the gauge's fill
    // is green, the dot orange.
    const auto green = [](std::uint32_t rgb) {
        const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
        return g > 120 && g > r + 50 && g > b + 50;
    };
    const auto orange = [](std::uint32_t rgb) {
        const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
        return r > 200 && r > g + 40 && g > b + 20;
    };
    EXPECT_TRUE(green(a->rgb(100 + 180 + 110, 100 + 46 + 8))) << std::hex << a->rgb(100 + 180 + 110, 100 + 46 + 8);
    EXPECT_FALSE(green(a->rgb(100 + 180 + 130, 100 + 46 + 8)));
    EXPECT_TRUE(orange(a->rgb(100 + 30 + 40 + 12, 100 + 200 + 12)))
        << std::hex << a->rgb(100 + 30 + 40 + 12, 100 + 200 + 12);
    EXPECT_FALSE(orange(a->rgb(100 + 30 + 12, 100 + 200 + 12)));
    EXPECT_EQ(a->rgb(50, 50), 0u);
    EXPECT_LT(pair->stray(), 960 * 640 / 500) << pair->stray() << " pixels differ";
}

}  // namespace

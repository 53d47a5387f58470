/*
 * Puts three things to the test on a live UiTest screen: which textures go when an image node is
 * disposed, what the two drawing helpers of CToolGpuImage produce, and what a shared snapshot
 * contains. Sources are flat colours, so one pixel read tells whether the right content landed in
 * the right place. Snapshots arrive through a callback, so those tests pump frames until the
 * result is set before they read it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELTextureImage.h"
#include "platform/display/Sprite.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Quad.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

class TextureImages : public test::UiTest {};

TEST_F(TextureImages, DisposingFreesTheTextureAndItsAtlas) {
    auto atlas = Texture::fromBitmapData(BitmapData(20, 20, true, 0xFFFF0000));
    auto region = Texture::fromTexture(atlas, {0, 0, 10, 10});
    auto own = Texture::fromBitmapData(BitmapData(4, 4, true, 0xFF00FF00));
    QELTextureImage withAtlas(region, atlas);
    QELTextureImage alone(own);
    // The width is that of the 10 px region, not of the 20 px atlas behind it.
    EXPECT_EQ(withAtlas.width(), 10);
    withAtlas.dispose();
    EXPECT_TRUE(atlas->disposed());
    EXPECT_EQ(withAtlas.parentTexture(), nullptr);
    alone.dispose();
    EXPECT_TRUE(own->disposed());
}

TEST_F(TextureImages, DrawingsBecomeImagesThatOwnTheirPixels) {
    auto& g = screen().createGpuRenderer([] { return std::make_shared<platform::gpu::GpuSprite>(); }, {0, 0, 960, 640});
    advance(20);
    auto q = std::make_shared<platform::gpu::Quad>(30, 20, 0x00FF00);
    // An x and a pivot other than 0 show that drawing leaves the node's own placement as it was;
    // both are read back below.
    q->setX(300);
    q->setPivotX(5);
    std::static_pointer_cast<DisplayObjectContainer>(g.root())->addChild(q);
    auto img = CToolGpuImage::drawGpuToImage(*q);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 30);
    EXPECT_EQ(img->height(), 20);
    EXPECT_EQ(q->x(), 300);
    EXPECT_EQ(q->pivotX(), 5);
    ASSERT_TRUE(img->parentTexture());
    // The drawing lands at the atlas's top-left: shown on its own at the stage's origin it is green there.
    std::static_pointer_cast<DisplayObjectContainer>(g.root())->removeChild(q);
    std::static_pointer_cast<DisplayObjectContainer>(g.root())->addChild(img);
    EXPECT_EQ(test::pixelAt(screen(), 2, 2), 0x00FF00u);
    // (28, 18) lies just inside the far corner of 30 x 20, while x = 40 is past the right edge.
    EXPECT_EQ(test::pixelAt(screen(), 28, 18), 0x00FF00u);
    EXPECT_EQ(test::pixelAt(screen(), 40, 2), 0x000000u);
    // Taken before dispose(), which clears the image's own pointer to its atlas.
    auto atlas = img->parentTexture();
    img->dispose();
    EXPECT_TRUE(atlas->disposed());

    auto classic = std::make_shared<Sprite>();
    classic->graphics().beginFill(0xFF0000, 1);
    classic->graphics().drawRect(0, 0, 16, 8);
    auto drawn = CToolGpuImage::drawCpuToImage(*classic);
    ASSERT_TRUE(drawn && drawn->texture());
    EXPECT_EQ(drawn->width(), 16);
    ASSERT_TRUE(drawn->texture()->surface());
    // Reads a duplicate, so the BitmapData is not built on the surface the texture still uses.
    auto pixels = std::make_shared<BitmapData>(SDL_DuplicateSurface(drawn->texture()->surface()));
    EXPECT_EQ(pixels->getPixel32(8, 4), 0xFFFF0000u);
    auto texture = drawn->texture();
    drawn->dispose();
    EXPECT_TRUE(texture->disposed());
}

}  // namespace

namespace {

class SnapshotMark : public test::UiTest {};

std::shared_ptr<Sprite> blueView() {
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0x0000FF, 1);
    s->graphics().drawRect(0, 0, 960, 640);
    return s;
}

TEST_F(SnapshotMark, TheMarkComesThroughThePreloadAndGoesAgain) {
    std::filesystem::create_directories(appDir() / "asset/media");
    // At 100 x 40 in the bottom left of a 640 px high shot, the mark spans y 600 to 639. The
    // points read below lie in it, 10 px above it and 50 px to its right.
    BitmapData(100, 40, false, 0xFF00FF00).savePng((appDir() / "asset/media/watermark.png").string());
    auto view = blueView();
    std::shared_ptr<BitmapData> shared;
    CImageUtils::GetSnapShotBitmapData(*view, [&](const auto& d) { shared = d; });
    EXPECT_TRUE(pumpUntil([&] { return shared != nullptr; }, 1, 10));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->width(), 960);
    EXPECT_EQ(shared->height(), 640);
    const uint32_t marked = shared->getPixel32(50, 630);  // half green over blue
    // Half of 255 is 127.5 for green and blue alike; the tolerance of 3 leaves room for rounding
    // in the blend.
    EXPECT_NEAR(static_cast<int>((marked >> 8) & 0xFF), 128, 3);
    EXPECT_NEAR(static_cast<int>(marked & 0xFF), 128, 3);
    EXPECT_EQ(shared->getPixel32(50, 590), 0xFF0000FFu);   // above the mark
    EXPECT_EQ(shared->getPixel32(150, 630), 0xFF0000FFu);  // right of it
    EXPECT_EQ(view->numChildren(), 0);
}

// No picture is written here. The callback must still come, with plain blue at the point that is
// half green in the marked shot.
TEST_F(SnapshotMark, WithoutTheMarkTheViewIsStillShared) {
    auto view = blueView();
    std::shared_ptr<BitmapData> shared;
    CImageUtils::GetSnapShotBitmapData(*view, [&](const auto& d) { shared = d; });
    EXPECT_TRUE(pumpUntil([&] { return shared != nullptr; }, 1, 10));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->getPixel32(50, 630), 0xFF0000FFu);
    EXPECT_TRUE(logHas("[DEBUG] the watermark picture is missing"));
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/Quad.h"
#include "support/GpuStageTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::gpu;
using zentrove::test::FramePixels;
using zentrove::test::pixelAt;

namespace {

int red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }

class GpuDrawing : public test::GpuStageTest {};

TEST_F(GpuDrawing, AFlattenedSpriteKeepsItsPictureUntilUnflattened) {
    auto sprite = std::make_shared<GpuSprite>();
    auto quad = std::make_shared<Quad>(20, 20, 0xFF0000);
    quad->setX(10);
    quad->setY(10);
    sprite->addChild(quad);
    root->addChild(sprite);
    EXPECT_EQ(pixelAt(screen(), 20, 20), 0xFF0000u);
    sprite->flatten();
    EXPECT_TRUE(sprite->isFlattened());
    // The children change; the picture does not.
    quad->setColor(0x00FF00);
    quad->setX(100);
    auto extra = std::make_shared<Quad>(20, 20, 0x0000FF);
    extra->setX(200);
    sprite->addChild(extra);
    FramePixels kept(screen());
    EXPECT_EQ(kept.at(20, 20), 0xFF0000u);
    EXPECT_EQ(kept.at(110, 20), 0u);
    EXPECT_EQ(kept.at(210, 10), 0u);
    // The sprite's own place and alpha still apply to the picture.
    sprite->setX(300);
    sprite->setAlpha(0.5);
    FramePixels moved(screen());
    EXPECT_NEAR(red(moved.at(320, 20)), 128, 3);
    EXPECT_EQ(moved.at(20, 20), 0u);
    // Flattened again: a fresh picture of the children as they are now.
    sprite->setAlpha(1);
    sprite->flatten();
    FramePixels again(screen());
    EXPECT_EQ(again.at(410, 20), 0x00FF00u);
    EXPECT_EQ(again.at(510, 10), 0x0000FFu);
    quad->setColor(0xFFFFFF);
    sprite->unflatten();
    EXPECT_FALSE(sprite->isFlattened());
    EXPECT_EQ(pixelAt(screen(), 410, 20), 0xFFFFFFu);
}

TEST_F(GpuDrawing, AFlattenedSpriteMadeBeforeItsFirstFrameShowsItsChildren) {
    auto sprite = std::make_shared<GpuSprite>();
    auto quad = std::make_shared<Quad>(20, 20, 0xFF0000);
    sprite->addChild(quad);
    sprite->setScaleX(3);
    sprite->flatten();
    root->addChild(sprite);
    FramePixels f(screen());
    EXPECT_EQ(f.at(55, 10), 0xFF0000u);  // drawn at its scale, 60 wide
    EXPECT_EQ(f.at(65, 10), 0u);
    // Touches still find the live children.
    EXPECT_EQ(root->hitTest({30, 10}, true), quad.get());
}

TEST_F(GpuDrawing, SmoothingNoneKeepsTexelsSharpWhenScaledUp) {
    display::BitmapData two(2, 1, true, 0);
    two.setPixel32(0, 0, 0xFFFF0000);
    two.setPixel32(1, 0, 0xFF00FF00);
    auto img = std::make_shared<Image>(Texture::fromBitmapData(two));
    img->setScaleX(100);
    img->setScaleY(20);
    root->addChild(img);
    // At the seam, linear filtering mixes both colours...
    FramePixels smooth(screen());
    uint32_t seam = smooth.at(101, 10);
    EXPECT_GT(red(seam), 40);
    EXPECT_GT(green(seam), 40);
    // ...the nearest texel keeps one of them.
    img->setSmoothing("none");
    FramePixels sharp(screen());
    EXPECT_EQ(sharp.at(99, 10), 0xFF0000u);
    EXPECT_EQ(sharp.at(101, 10), 0x00FF00u);
    EXPECT_EQ(sharp.count(0, 0, 200, 20, [](uint32_t p) { return p != 0xFF0000u && p != 0x00FF00u; }), 0);
    // A classic bitmap starts without smoothing and takes it when asked.
    auto bitmap = std::make_shared<display::Bitmap>(std::make_shared<display::BitmapData>(2, 1, true, 0xFFFF0000));
    bitmap->bitmapData()->setPixel32(1, 0, 0xFF00FF00);
    bitmap->setScaleX(100);
    bitmap->setScaleY(20);
    bitmap->setY(300);
    screen().stage().addChild(bitmap);
    EXPECT_EQ(pixelAt(screen(), 101, 310), 0x00FF00u);
    bitmap->setSmoothing(true);
    uint32_t mixed = pixelAt(screen(), 101, 310);
    EXPECT_GT(red(mixed), 40);
    EXPECT_GT(green(mixed), 40);
}

TEST_F(GpuDrawing, MipmapsAverageAPictureDrawnSmall) {
    // Thin bright stripes, two columns in every eight: a quarter of the light.
    display::BitmapData stripes(64, 64, true, 0xFF000000);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x % 8 == 3 || x % 8 == 4) stripes.setPixel32(x, y, 0xFFFFFFFF);
    auto plainTexture = Texture::fromBitmapData(stripes);
    auto mipTexture = Texture::fromBitmapData(stripes);
    mipTexture->setMipMapping(true);
    ASSERT_TRUE(mipTexture->mipLevel(3));
    EXPECT_EQ(mipTexture->mipLevel(3)->width(), 8);
    EXPECT_FALSE(plainTexture->mipLevel(1));
    auto plain = std::make_shared<Image>(plainTexture);
    auto mipped = std::make_shared<Image>(mipTexture);
    for (const auto& img : {plain, mipped}) {
        img->setScaleX(0.125);
        img->setScaleY(0.125);
        root->addChild(img);
    }
    mipped->setX(100);
    FramePixels f(screen());
    auto off = [](uint32_t p) { return std::abs(red(p) - 64) > 16; };
    EXPECT_EQ(f.count(100, 0, 8, 8, off), 0);  // every pixel near the average
    EXPECT_GT(f.count(0, 0, 8, 8, off), 0);    // sampled without them: stripes or none
    // A region of an atlas takes the same part of the level.
    auto region = Texture::fromTexture(mipTexture, {0, 0, 32, 32});
    EXPECT_TRUE(region->mipMapping());
    EXPECT_EQ(region->mipLevel(1), mipTexture->mipLevel(1));
}

}  // namespace

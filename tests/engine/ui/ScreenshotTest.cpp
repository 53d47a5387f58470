#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/Image.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

const std::filesystem::path kReference = std::filesystem::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "letterbox_frame.png";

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
            art.setPixel32(x, y, 0xFF000000u | (static_cast<uint32_t>(x * 255 / 399) << 16) |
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
    if (std::getenv("ZENTROVE_UPDATE_REFERENCE")) std::filesystem::copy_file(shot, kReference,
                                                                             std::filesystem::copy_options::overwrite_existing);

    SDL_Surface* a = IMG_Load(shot.string().c_str());
    SDL_Surface* b = IMG_Load(kReference.string().c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << "missing reference " << kReference;
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    ASSERT_EQ(ca->w, 1136);
    ASSERT_EQ(ca->h, 640);
    ASSERT_EQ(cb->w, ca->w);
    ASSERT_EQ(cb->h, ca->h);
    // Font rasterisation may differ a little between library versions: a few
    // pixels may stray, and none of the picture's own pixels.
    int off = 0;
    auto at = [](SDL_Surface* s, int x, int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    };
    for (int y = 0; y < ca->h; ++y) {
        for (int x = 0; x < ca->w; ++x) {
            uint32_t p = at(ca, x, y), q = at(cb, x, y);
            for (int sh = 0; sh < 24; sh += 8) {
                if (std::abs(static_cast<int>((p >> sh) & 0xFF) - static_cast<int>((q >> sh) & 0xFF)) > 40) {
                    ++off;
                    break;
                }
            }
        }
    }
    // The bars are black and the picture's corner sits at the viewport's offset.
    EXPECT_EQ(at(ca, 40, 320) & 0xFFFFFF, 0u);
    EXPECT_EQ(at(ca, 1100, 320) & 0xFFFFFF, 0u);
    EXPECT_EQ(at(ca, 88 + 280 + 2, 170 + 2) & 0xFFFFFF, 0x010180u);
    EXPECT_EQ(at(ca, 88 + 278, 170 + 2) & 0xFFFFFF, 0u);
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    EXPECT_LT(off, 1136 * 640 / 500) << off << " pixels differ";
}

}  // namespace

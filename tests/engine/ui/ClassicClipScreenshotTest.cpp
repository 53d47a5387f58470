// A frame of the demo timeline clip, drawn from its packed bundle, against a reference picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/loader/CClass.h"
#include "platform/display/MovieClip.h"
#include "support/UiTest.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

const fs::path kReference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "classic_clip_frame8.png";

class ClassicClipScreenshot : public test::UiTest {};

uint32_t at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFF;
}

TEST_F(ClassicClipScreenshot, FrameEightOfTheDemoClipMatchesTheReference) {
    fs::create_directories(appDir() / "asset/bundle");
    fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/demo.bundle", appDir() / "asset/bundle/demo.bundle");
    bool loaded = false;
    CClass::loadBundle({"demo.bundle"}, nullptr, [&] { loaded = true; });
    advance(50);
    ASSERT_TRUE(loaded);
    auto clip = CClass::getClassDirect("demo.timeline", "demo.bundle")->createAs<platform::display::MovieClip>();
    ASSERT_TRUE(clip);
    clip->setX(100);
    clip->setY(80);
    clip->setScaleX(2);
    clip->setScaleY(2);
    clip->gotoAndStop(8);
    screen().stage().addChild(clip);

    test::TempDir dir;
    const auto shot = dir.path() / "frame.png";
    ASSERT_TRUE(screen().saveScreenshot(shot.string()));
    if (std::getenv("ZENTROVE_UPDATE_REFERENCE")) fs::copy_file(shot, kReference, fs::copy_options::overwrite_existing);

    SDL_Surface* a0 = IMG_Load(shot.string().c_str());
    SDL_Surface* b0 = IMG_Load(kReference.string().c_str());
    ASSERT_NE(a0, nullptr);
    ASSERT_NE(b0, nullptr) << "missing reference " << kReference;
    SDL_Surface* a = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(a0);
    SDL_FreeSurface(b0);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    // Text rasterisation may differ a little between library versions; the shapes may not.
    int off = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const uint32_t p = at(a, x, y), q = at(b, x, y);
            for (int sh = 0; sh < 24; sh += 8) {
                if (std::abs(static_cast<int>((p >> sh) & 0xFF) - static_cast<int>((q >> sh) & 0xFF)) > 40) {
                    ++off;
                    break;
                }
            }
        }
    }
    // The clip's back plate, its ball part way along (frame 8 of 12: x = 280 * 7 / 11),
    // and the screen around it.
    EXPECT_EQ(at(a, 100 + 2 * 310, 80 + 2 * 5), 0x102030u);
    const int ballX = 100 + static_cast<int>(2 * (280.0 * 7 / 11 + 20));
    EXPECT_EQ(at(a, ballX, 80 + 2 * 140), 0xE04040u);
    EXPECT_EQ(at(a, 50, 50), 0u);
    EXPECT_LT(off, a->w * a->h / 500) << off << " pixels differ";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

}  // namespace

// Frames that show nothing new are neither drawn nor presented; what lies
// wholly outside the screen or its clip is not drawn; turned pictures filled
// straight into the software picture match the renderer's own filler.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/MovieClip.h"
#include "platform/display/gpu/Quad.h"
#include "support/GpuStageTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::display;
using zentrove::test::pixelAt;

namespace {

// An opaque picture of one colour, size x size.
SDL_Surface* plain(int size, uint32_t argb) {
    // SDL_FillRect writes the value as it stands, which gives the wanted colour because the
    // surface is ARGB8888; the null rectangle means all of it. The caller gets the surface and
    // must free it or hand it on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

std::shared_ptr<Texture> plainTexture(int size, uint32_t argb) { return Texture::fromSurface(plain(size, argb)); }

class FrameRedraw : public test::GpuStageTest {
protected:
    // Runs frames until two in a row were skipped; the count of frames drawn then.
    uint64_t settle() {
        // A fixed three frames, so that pending changes are drawn before the count is read. Tests
        // compare a later count with the one returned here.
        for (int i = 0; i < 3; ++i) frame();
        return screen().framesDrawn();
    }
};

TEST_F(FrameRedraw, AnUnchangedFrameIsNeitherDrawnNorPresentedAndKeepsItsPicture) {
    auto img = std::make_shared<gpu::Image>(plainTexture(40, 0xFF20C040));
    img->setX(100);
    img->setY(100);
    root->addChild(img);
    frame();
    // Both counters run on from frame to frame, so they are read after the first frame has drawn
    // the new picture; from here on neither may move.
    const uint64_t drawn = screen().framesDrawn();
    const uint64_t calls = screen().renderContext().drawCalls();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(screen().framesDrawn(), drawn);
    EXPECT_EQ(screen().renderContext().drawCalls(), calls);
    // The picture of the last frame drawn stays.
    SDL_Surface* s = screen().readFrame();
    ASSERT_TRUE(s);
    // (120, 120) is the middle of the 40 x 40 picture at (100, 100). The pitch is in bytes and a
    // pixel takes four of them, hence the division; the mask drops the alpha.
    EXPECT_EQ(static_cast<const uint32_t*>(s->pixels)[120 * (s->pitch / 4) + 120] & 0xFFFFFF, 0x20C040u);
    SDL_FreeSurface(s);
}

// The changes run in the listed order on one scene and add up, so a new entry has to fit the state
// its predecessors leave. From "hidden" on, for example, the picture stays invisible, and the
// texture swapped on it afterwards must still lead to a drawn frame.
TEST_F(FrameRedraw, EachKindOfChangeIsDrawnOnceInTheNextFrame) {
    auto texture = plainTexture(40, 0xFF20C040);
    auto other = plainTexture(40, 0xFFC02040);
    auto img = std::make_shared<gpu::Image>(texture);
    img->setX(100);
    img->setY(100);
    root->addChild(img);
    auto clip = std::make_shared<gpu::MovieClip>(std::vector<std::shared_ptr<Texture>>{texture, other}, 30);
    clip->setX(300);
    // Paused so that it does not step by itself while the other changes are measured; its own
    // entry sets it playing.
    clip->pause();
    root->addChild(clip);
    gpu->juggler().add(clip);
    auto data = std::make_shared<BitmapData>(plain(20, 0xFF4040C0));
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setX(500);
    screen().stage().addChild(bmp);
    auto text = std::make_shared<TextField>();
    text->setX(600);
    text->setText("one");
    screen().stage().addChild(text);
    auto masked = std::make_shared<gpu::Image>(texture);
    auto mask = std::make_shared<gpu::Quad>(20, 20);
    masked->setY(300);
    mask->setY(300);
    masked->setMask(mask);
    root->addChild(masked);  // its mask on no tree: only the masked picture shows it moved
    // Kept outside the two lambdas because "child removed" must take away the very quad that
    // "child added" made.
    std::shared_ptr<gpu::Quad> extra;

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"moved", [&] { img->setX(150); }},
        {"turned", [&] { img->setRotation(10); }},
        {"faded", [&] { img->setAlpha(0.5); }},
        {"hidden", [&] { img->setVisible(false); }},
        {"child added",
         [&] {
             extra = std::make_shared<gpu::Quad>(10, 10, 0xFFFFFF);
             root->addChild(extra);
         }},
        {"child removed", [&] { root->removeChild(extra); }},
        {"texture swapped", [&] { img->setTexture(other); }},
        {"next animation frame", [&] { clip->play(); }},
        {"picture data painted", [&] { data->setPixel32(3, 3, 0xFFFFFFFF); }},
        {"text changed", [&] { text->setText("two"); }},
        {"mask moved", [&] { mask->setX(10); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The count is taken at rest, so the one frame run after the change can be put down to
        // that change alone.
        const uint64_t before = settle();
        change();
        frame();
        EXPECT_EQ(screen().framesDrawn(), before + 1);
        // Left playing, the clip could cause the next redraw by itself and hide a change that went
        // unnoticed.
        if (what == "next animation frame") clip->pause();
    }
    const uint64_t still = settle();
    frame();
    EXPECT_EQ(screen().framesDrawn(), still);
}

TEST_F(FrameRedraw, WhatShowsAfterAChangeIsTheChangedPicture) {
    auto img = std::make_shared<gpu::Image>(plainTexture(40, 0xFF20C040));
    root->addChild(img);
    settle();
    EXPECT_EQ(pixelAt(screen(), 10, 10), 0x20C040u);
    img->setX(200);
    frame();
    // Reads what the ordinary frame() left behind. pixelAt would prove less here, since other
    // tests call it straight after a change with no frame run between.
    SDL_Surface* s = screen().readFrame();
    ASSERT_TRUE(s);
    const auto at = [&](int x, int y) {
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
    };
    // The picture covered x 0 to 39 and now covers 200 to 239, so its old place must have gone
    // back to the black of the stage.
    EXPECT_EQ(at(10, 10), 0u);
    EXPECT_EQ(at(210, 10), 0x20C040u);
    SDL_FreeSurface(s);
}

// Draw calls of one forced frame.
uint64_t callsOfOneFrame(platform::display::Screen& screen) {
    // The counter is never reset here, so the cost of one frame is a difference. The frame is
    // forced because an unchanged one would be skipped and count nothing.
    const uint64_t before = screen.renderContext().drawCalls();
    screen.renderFrame(true);
    return screen.renderContext().drawCalls() - before;
}

TEST_F(FrameRedraw, PicturesWhollyOffTheScreenAreNotDrawnThosePartlyOnItAre) {
    // What the bare stage costs is subtracted from each later count, which leaves the calls of the
    // picture under test.
    const uint64_t empty = callsOfOneFrame(screen());
    struct Case {
        const char* what;
        double x, y, rotation;
        bool drawn;
    };
    // The picture is 40 x 40: at y -80 it ends at -40, at x -20 it still reaches to 20. Turned by
    // 45 degrees about its origin it spreads 40 * sin 45, about 28 pixels, to either side, so from
    // x 940 its corner comes to about 968.
    const Case cases[] = {
        {"inside", 100, 100, 0, true},
        {"past the right edge", 1000, 100, 0, false},
        {"above the top", 100, -80, 0, false},
        {"half over the left edge", -20, 100, 0, true},
        {"one pixel over the bottom", 100, 639, 0, true},
        {"turned, a corner over the right edge", 940, 300, 45, true},
        {"turned, wholly below", 400, 700, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto img = std::make_shared<gpu::Image>(plainTexture(40, 0xFF20C040));
        img->setX(c.x);
        img->setY(c.y);
        img->setRotation(c.rotation);
        root->addChild(img);
        EXPECT_EQ(callsOfOneFrame(screen()) - empty, c.drawn ? 1u : 0u);
        // Taken off again so that the next case starts from the bare stage that the baseline was
        // measured on.
        root->removeChild(img);
    }
    // Half over the left edge, its visible half shows.
    auto img = std::make_shared<gpu::Image>(plainTexture(40, 0xFF20C040));
    img->setX(-20);
    root->addChild(img);
    EXPECT_EQ(pixelAt(screen(), 5, 5), 0x20C040u);
    EXPECT_EQ(pixelAt(screen(), 25, 5), 0u);
}

TEST_F(FrameRedraw, ClippedAndMaskedPicturesStayCorrect) {
    const uint64_t empty = callsOfOneFrame(screen());
    // A scroll rectangle shows (0, 0, 100, 100) of its content at (200, 200).
    auto window = std::make_shared<gpu::GpuSprite>();
    window->setX(200);
    window->setY(200);
    window->setScrollRect(Rectangle{0, 0, 100, 100});
    root->addChild(window);
    auto outside = std::make_shared<gpu::Image>(plainTexture(40, 0xFFC02040));
    // Local x 150 is 350 on the screen, while the window shows 200 to 300: culling by the screen
    // alone would still draw it.
    outside->setX(150);  // on the screen, but outside the window's clip
    window->addChild(outside);
    EXPECT_EQ(callsOfOneFrame(screen()) - empty, 0u);
    auto across = std::make_shared<gpu::Image>(plainTexture(40, 0xFF20C040));
    // Covers 280 to 320 on the screen and is cut at 300, so 290 shows it and 310 does not.
    across->setX(80);  // half inside the window
    window->addChild(across);
    EXPECT_EQ(callsOfOneFrame(screen()) - empty, 1u);
    EXPECT_EQ(pixelAt(screen(), 290, 210), 0x20C040u);
    EXPECT_EQ(pixelAt(screen(), 310, 210), 0u);
    // A mask off to the side hides all of the masked picture.
    auto masked = std::make_shared<gpu::Image>(plainTexture(40, 0xFF4040C0));
    auto mask = std::make_shared<gpu::Quad>(30, 30);
    masked->setY(500);
    mask->setX(600);
    mask->setY(500);
    masked->setMask(mask);
    root->addChild(mask);
    root->addChild(masked);
    // The one call is still that of the half visible picture in the window. Neither the masked
    // picture, whose mask at x 600 misses it, nor the mask itself, though a child of the root,
    // adds any.
    EXPECT_EQ(callsOfOneFrame(screen()) - empty, 1u);
    EXPECT_EQ(pixelAt(screen(), 10, 510), 0u);
    // Moved over it, the mask shows the part it covers.
    mask->setX(20);
    // The mask now covers x 20 to 50 and the picture 0 to 40; they share 20 to 40, so 30 shows and
    // 10 stays hidden.
    EXPECT_EQ(callsOfOneFrame(screen()) - empty, 2u);
    EXPECT_EQ(pixelAt(screen(), 30, 510), 0x4040C0u);
    EXPECT_EQ(pixelAt(screen(), 10, 510), 0u);
}

// A software renderer over a plain surface.
struct Target {
    // Members are initialised in the order of their declaration, so the surface has to stay above
    // the renderer that is made from it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        // The renderer goes first because it draws into the surface.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST(TurnedPictureFill, MatchesTheRenderersOwnFillerPixelForPixel) {
    // A picture with opaque, clear and half-clear texels in every colour.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 90, 70, 32, SDL_PIXELFORMAT_ARGB8888);
    // A fixed seed gives the same texels in each run, so a difference can be reproduced; the
    // unsigned product simply wraps.
    uint32_t seed = 12345;
    for (int y = 0; y < pic->h; ++y) {
        for (int x = 0; x < pic->w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Blocks of 9 x 7 texels: those whose sum is a multiple of three are opaque; elsewhere
            // every fifth diagonal is clear and the rest takes its alpha from the seed. Texel (0,
            // 0) gives 255, while (9, 1) lies in block sum 1 on diagonal 10 and gives 0.
            const uint32_t a = (x / 9 + y / 7) % 3 == 0 ? 255 : ((x + y) % 5 == 0 ? 0 : (seed >> 24));
            static_cast<uint32_t*>(pic->pixels)[y * (pic->pitch / 4) + x] = a << 24 | (seed & 0xFFFFFF);
        }
    }
    // Held two ways: its own pixels beside the renderer's, or only on the renderer (dropped on
    // upload, made again from a kept copy, as a bundle's atlas from its file).
    auto own = Texture::fromSurface(SDL_DuplicateSurface(pic));
    auto dropped = Texture::fromSurface(SDL_DuplicateSurface(pic));
    // From here the shared pointer owns the picture. The lambda holds a copy of it, so the master
    // lives as long as pixels may be asked for again, and each request gets a duplicate of its
    // own.
    std::shared_ptr<SDL_Surface> master(pic, SDL_FreeSurface);
    dropped->dropPixelsOnUpload([master] { return SDL_DuplicateSurface(master.get()); });
    struct Case {
        double degrees, scale, x, y, alpha;
        uint32_t tint;
        bool clipped;
    };
    const Case cases[] = {
        {30, 1, 120.3, 60.7, 1, 0xFFFFFF, false},       {-47.5, 1.3, 160, 100, 1, 0xFFFFFF, false},
        {200, 0.7, 80.5, 150.25, 0.6, 0xFFFFFF, false}, {91, 1, 300, 20, 1, 0x80FF40, false},
        {12, 2.2, -30.6, -20.2, 0.35, 0xFFFFFF, true},  {333, 1, 150, 120, 1, 0xFFFFFF, true},
    };
    for (const auto& c : cases) {
        for (const auto& atlas : {own, dropped}) {
            SCOPED_TRACE(std::to_string(c.degrees) + " degrees" +
                         (atlas == own ? "" : ", pixels only on the renderer"));
            // The region lies inside the 90 x 70 picture with other texels on all four sides, as a
            // texture in an atlas does.
            auto region = Texture::fromTexture(atlas, Rectangle{7, 5, 61, 53});
            std::vector<uint32_t> pictures[2];
            // Pass 0 gives the context no surface, which leaves the filling to SDL's renderer;
            // pass 1 gives it the surface to fill directly.
            for (int direct = 0; direct < 2; ++direct) {
                Target t;
                // The same background under both, with its own alpha.
                for (int i = 0; i < t.surface->w * t.surface->h; ++i)
                    static_cast<uint32_t*>(t.surface->pixels)[i] =
                        (i % 7 == 0 ? 0x80000000u : 0xFF000000u) | (i * 2654435761u >> 8);
                RenderContext rc(t.renderer, direct ? t.surface : nullptr);
                const double r = c.degrees * M_PI / 180;
                const Matrix m{std::cos(r) * c.scale,
                               std::sin(r) * c.scale,
                               -std::sin(r) * c.scale,
                               std::cos(r) * c.scale,
                               c.x,
                               c.y};
                if (c.clipped) rc.pushClip(Rectangle{40.5, 30, 200, 150.5});
                rc.drawTexture(*region, region->width(), region->height(), m, c.alpha, c.tint, nullptr, false);
                // SDL may hold draw commands back in a batch; without the flush the surface could
                // be read before they have run.
                SDL_RenderFlush(t.renderer);
                // Filled by ours when it may, from the pixels as held: none made again for it.
                EXPECT_EQ(rc.turnedFills(), direct ? 1u : 0u);
                EXPECT_EQ(atlas->holdsPixels(), atlas == own);
                const auto* p = static_cast<const uint32_t*>(t.surface->pixels);
                // Copied in one piece, which needs rows without padding: 320 pixels of four bytes
                // fill the pitch exactly.
                pictures[direct].assign(p, p + t.surface->w * t.surface->h);
            }
            // Counted first and checked once, so that a mismatch gives one failure with its extent
            // instead of one for each pixel.
            int differing = 0;
            for (size_t i = 0; i < pictures[0].size(); ++i) differing += pictures[0][i] != pictures[1][i] ? 1 : 0;
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace

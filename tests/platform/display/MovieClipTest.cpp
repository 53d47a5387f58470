/*
 * Feeds clips hand-made time steps, directly or through a Juggler, and checks the frame shown and
 * the number of COMPLETE events. No real time passes. With three frames at a rate of 10, one pass
 * takes 0.3 s.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/display/BitmapData.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/MovieClip.h"
#include "platform/tween/Juggler.h"

using namespace zentrove::platform;
using zentrove::platform::gpu::MovieClip;

namespace {

// Cuts n regions from one sheet, each 10 pixels further right and one narrower than the last:
// widths 10, 9, 8 for three frames. The width therefore tells which frame is showing.
std::vector<std::shared_ptr<display::Texture>> frames(int n) {
    auto sheet = display::Texture::fromBitmapData(display::BitmapData(10 * n, 8, true, 0xFFFFFFFF));
    std::vector<std::shared_ptr<display::Texture>> out;
    for (int i = 0; i < n; ++i)
        out.push_back(display::Texture::fromTexture(sheet, {static_cast<double>(i * 10), 0, 10.0 - i, 8}));
    return out;
}

struct Count {
    int completes = 0;
    Listener l;
};

TEST(MovieClipTest, ALongStepCountsEveryPassOverTheEnd) {
    auto clip = std::make_shared<MovieClip>(frames(3), 10);
    Count c;
    c.l = listener([&] { ++c.completes; });
    clip->addEventListener(MovieClip::COMPLETE, c.l);
    Juggler j;
    j.add(clip);
    j.advanceTime(0.75);  // 2.5 passes of 0.3 s
    EXPECT_EQ(c.completes, 2);
    // Two full passes use 0.6 s; the remaining 0.15 s falls in the second frame, 0.1 to 0.2 s.
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->width(), 9);  // each frame shows at its own size
    EXPECT_EQ(clip->texture(), clip->textures()[1]);
}

TEST(MovieClipTest, WithoutLoopItEndsOnceOnItsLastFrame) {
    auto clip = std::make_shared<MovieClip>(frames(3), 10);
    clip->setLoop(false);
    Count c;
    c.l = listener([&] { ++c.completes; });
    clip->addEventListener(MovieClip::COMPLETE, c.l);
    // One second is more than three passes long, yet the end may be reported only once.
    for (int i = 0; i < 10; ++i) clip->advanceTime(0.1);
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->setCurrentFrame(0);  // moved back, it plays to its end again
    clip->advanceTime(0.35);
    EXPECT_EQ(c.completes, 2);
    clip->pause();
    clip->setCurrentFrame(1);
    // While paused, a frame can still be set by hand, but time no longer moves it.
    clip->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(MovieClipTest, ARateThatIsNoRateIsTakenAsTwelve) {
    EXPECT_EQ(MovieClip(frames(1), 0).fps(), 12);
    EXPECT_EQ(MovieClip(frames(1), -3).fps(), 12);
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    EXPECT_EQ(MovieClip(frames(1), std::numeric_limits<double>::quiet_NaN()).fps(), 12);
    MovieClip none({}, 10);  // no frames: nothing moves, nothing breaks
    none.advanceTime(1);
    none.setCurrentFrame(3);
    EXPECT_EQ(none.currentFrame(), 0);
}

TEST(MovieClipTest, AnEndlessStepMovesNothing) {
    // A looping clip would pass its end for ever.
    auto clip = std::make_shared<MovieClip>(frames(3), 10);
    Count c;
    c.l = listener([&] { ++c.completes; });
    clip->addEventListener(MovieClip::COMPLETE, c.l);
    clip->setCurrentFrame(1);
    // The step must leave no trace in the clip's time either, or the 0.1 s step below would not
    // land on frame 2.
    clip->advanceTime(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(c.completes, 0);
    clip->advanceTime(0.1);  // and it plays on afterwards
    EXPECT_EQ(clip->currentFrame(), 2);
}

}  // namespace

// A classic clip of the built content, played at the rate the shipped settings
// give the client, pictured once per stage frame: it shows one of its frames
// per stage frame, so a clip of N frames spans N stage frames, N / 30 s.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/loader/CClass.h"
#include "game/support/GameUiTest.h"
#include "platform/Runtime.h"
#include "platform/display/TimelineClip.h"

using namespace zentrove;

namespace {

class ClipPace : public test::GameUiTest {
protected:
    void adjustOptions(platform::RuntimeOptions& o) const override {
        GameUiTest::adjustOptions(o);
        // The rate the client takes from the shipped config/client.json.
        platform::RuntimeOptions shipped;
        shipped.settings = applicationSettings();
        auto error = shipped.takeFrameRateSetting();
        EXPECT_FALSE(error.has_value()) << *error;
        o.frameRate = shipped.frameRate;
    }

    struct Shot {
        double atMs;
        int clipFrame;
        std::vector<std::uint8_t> pixels;
    };

    // The drawn picture of the frame the runtime has just run.
    std::vector<std::uint8_t> picture() {
        SDL_Surface* s = screen().readFrame();
        if (!s) return {};
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(s->pitch) * s->h);
        std::memcpy(bytes.data(), s->pixels, bytes.size());
        SDL_FreeSurface(s);
        return bytes;
    }
};

TEST_F(ClipPace, TheBattlesCriticalClipShowsOneFramePerStageFrameAtThirty) {
    ASSERT_DOUBLE_EQ(rt().frameRate(), 30) << "the shipped stage rate";
    ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_skill.bundle"}));
    auto cls = CClass::getClassDirect("battle.skill_40_2", "battle_skill.bundle");
    ASSERT_TRUE(cls);
    auto clip = cls->create();
    auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    ASSERT_NE(reel, nullptr);
    const int total = reel->totalFrames();
    ASSERT_GT(total, 10);
    clip->setX(480);
    clip->setY(320);

    std::vector<Shot> shots;
    struct Hook {
        platform::Runtime& rt;
        platform::Runtime::HookId id;
        ~Hook() { rt.removeHook(id); }
    } drawn{rt(), rt().addHook(platform::Runtime::Phase::Draw, [&] {
                shots.push_back({rt().clock().nowMillis(), reel->currentFrame(), picture()});
            })};
    // Started within a stage frame, after its frame events, so that frame draws the clip's first frame.
    bool started = false;
    Hook starting{rt(), rt().addHook(platform::Runtime::Phase::EnterFrame, [&] {
                      if (started) return;
                      started = true;
                      screen().stage().addChild(clip);
                      reel->gotoAndPlay(1);
                  })};
    // Two virtual seconds: the clip ends (it stops on its last frame) well within them.
    const auto start = rt().frameCount();
    advance(2000);
    ASSERT_EQ(rt().frameCount() - start, 60u) << "a picture per stage frame, 30 a second";
    ASSERT_EQ(shots.size(), 60u);

    // The clip's frames, one per stage frame, then its last frame repeated.
    std::vector<int> expected;
    for (int i = 0; i < 60; ++i) expected.push_back(std::min(shots.front().clipFrame + i, total));
    std::vector<int> seen;
    for (const auto& s : shots) seen.push_back(s.clipFrame);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(shots.front().clipFrame, 1) << "the first picture shows the first frame";

    // What is drawn changes with every clip frame and never while the last one repeats.
    int changes = 0;
    size_t lastChange = 0;
    for (size_t i = 1; i < shots.size(); ++i) {
        ASSERT_FALSE(shots[i].pixels.empty());
        if (shots[i].pixels != shots[i - 1].pixels) {
            ++changes;
            lastChange = i;
        }
    }
    EXPECT_EQ(changes, total - 1);
    // The clip's frame count equals the stage frames it spans, and those last N / 30 s.
    const size_t spanned = lastChange + 1;
    EXPECT_EQ(spanned, static_cast<size_t>(total));
    EXPECT_NEAR(shots[lastChange].atMs - shots.front().atMs + 1000.0 / 30, total * 1000.0 / 30, 1);
}

}  // namespace

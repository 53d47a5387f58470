/*
 * Runs QELAnimationSequence on small atlases built in memory and checks which reel is shown, which
 * frame it stands on and which completions it announces. The fixture's helpers build on each
 * other: one cuts named regions out of a plain bitmap, another puts two animations into one atlas,
 * and a third moves time on through the juggler the sequences share. That juggler is static, so
 * the tests dispose their sequences before they end. A watch is attached after construction and
 * hears completions only from then on.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/ui/gpu/QELAnimationSequence.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/tween/Juggler.h"
#include "support/TestRuntime.h"

namespace zentrove {
namespace {

using platform::display::BitmapData;
using platform::display::Texture;
using platform::display::TextureAtlas;

// No GPU library here: the clips run on the stand-in animator, which the tests advance.
class AnimationSequence : public test::TestRuntime {
protected:
    // Cuts 10 x 10 frames side by side from x0 on and numbers them from 1: atlas("fire", 2) gives
    // fire_01 at x 0 and fire_02 at x 10. The names sort in frame order only up to nine frames,
    // since "_010" would come before "_02".
    static std::shared_ptr<TextureAtlas> atlas(const std::string& prefix, int frames, int x0 = 0) {
        auto t = Texture::fromBitmapData(BitmapData(200, 20, true, 0xFFFFFFFF));
        auto a = std::make_shared<TextureAtlas>(t);
        for (int i = 0; i < frames; ++i)
            a->addRegion(prefix + std::string("_0").append(std::to_string(i + 1)),
                         {static_cast<double>(x0 + i * 10), 0, 10, 10});
        return a;
    }
    static std::shared_ptr<TextureAtlas> walkAndJump() {
        auto a = atlas("walk", 4);
        for (int i = 0; i < 3; ++i)
            a->addRegion(std::string("jump_0").append(std::to_string(i + 1)), {100.0 + i * 10, 0, 10, 10});
        return a;
    }
    // Moves the juggler n times by 1 / fps seconds, so with the default a clip of 10 frames a
    // second goes on by one frame per step.
    static void frames(int n, double fps = 10) {
        for (int i = 0; i < n; ++i) QELAnimationSequence::juggler().advanceTime(1 / fps);
    }
    // The clip shown, its frame (from 0) and the completions heard.
    struct Watch {
        std::vector<std::string> completed;
        platform::Listener l;
    };
    static std::shared_ptr<Watch> watch(QELAnimationSequence& s) {
        auto w = std::make_shared<Watch>();
        Watch* raw = w.get();  // the watch holds its listener
        // A shared pointer captured here would make the watch own itself through its listener, and
        // it would never be freed. The event's data is the name of the animation that ended.
        w->l = platform::listener([raw](platform::Event&, const Json& data) { raw->completed.push_back(data); });
        s.addEventListener(QELAnimationSequence::EVENT_COMPLETE, w->l);
        return w;
    }
};

TEST_F(AnimationSequence, OnlyTheShownAnimationAdvancesAndEachEndIsAnnounced) {
    auto seq = std::make_shared<QELAnimationSequence>(walkAndJump(), std::vector<std::string>{"walk", "jump"}, "walk",
                                                      10, true);
    auto w = watch(*seq);
    auto walk = seq->getAnimationReel("walk");
    auto jump = seq->getAnimationReel("jump");
    ASSERT_TRUE(walk && jump);
    EXPECT_EQ(walk->numFrames(), 4);
    EXPECT_EQ(jump->numFrames(), 3);
    EXPECT_EQ(seq->numChildren(), 1);
    EXPECT_EQ(seq->getChildAt(0), walk);
    frames(2);
    EXPECT_EQ(walk->currentFrame(), 2);
    EXPECT_EQ(jump->currentFrame(), 0);
    frames(2);  // the end of the first pass: announced, and the loop goes on
    EXPECT_EQ(w->completed, std::vector<std::string>{"walk"});
    EXPECT_EQ(walk->currentFrame(), 0);
    frames(4);
    EXPECT_EQ(w->completed, (std::vector<std::string>{"walk", "walk"}));

    seq->changeAnimation("jump", false);
    EXPECT_EQ(seq->getChildAt(0), jump);
    EXPECT_EQ(seq->numChildren(), 1);
    EXPECT_EQ(jump->currentFrame(), 0);
    frames(2);
    EXPECT_EQ(jump->currentFrame(), 2);
    // The first of the five steps ends the third frame and brings the one completion; the other
    // four must add none.
    frames(5);  // ends once and stays on its last frame
    EXPECT_EQ(w->completed, (std::vector<std::string>{"walk", "walk", "jump"}));
    EXPECT_EQ(jump->currentFrame(), 2);
    EXPECT_EQ(walk->currentFrame(), 0);  // walk stood still meanwhile

    // Changing to the animation on show restarts it.
    seq->changeAnimation("jump", false);
    EXPECT_EQ(jump->currentFrame(), 0);
    frames(3);
    EXPECT_EQ(w->completed.back(), "jump");
    EXPECT_EQ(w->completed.size(), 4u);
    seq->dispose();
}

TEST_F(AnimationSequence, FramesAreTheAtlasEntriesInNameOrderAtTheirSize) {
    QELAnimationSequence seq(walkAndJump(), {"walk"}, "walk", 10);
    auto walk = seq.getAnimationReel("walk");
    ASSERT_EQ(walk->textures().size(), 4u);
    EXPECT_EQ(walk->textures()[0]->frame().x, 0);
    EXPECT_EQ(walk->textures()[3]->frame().x, 30);
    EXPECT_EQ(walk->width(), 10);
    frames(1);
    EXPECT_EQ(walk->texture(), walk->textures()[1]);
    EXPECT_EQ(seq.getAnimationReel(""), nullptr);
    EXPECT_EQ(seq.getAnimationReel("run"), nullptr);
    seq.dispose();
}

TEST_F(AnimationSequence, AnAnimationStandsOnItsFirstFramesPivot) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<TextureAtlas imagePath="a.png">
        <SubTexture name="hit_01" x="0" y="0" width="10" height="10" pivotX="5" pivotY="9"/>
        <SubTexture name="hit_02" x="10" y="0" width="10" height="10" pivotX="1" pivotY="1"/>
        <SubTexture name="idle_01" x="20" y="0" width="10" height="10"/>
        </TextureAtlas>)"));
    auto a =
        std::make_shared<TextureAtlas>(Texture::fromBitmapData(BitmapData(40, 10, true, 0)), doc.child("TextureAtlas"));
    // The reel "hit" is not on show, yet it already has the pivot of hit_01, (5, 9); the (1, 1) of
    // hit_02 has no effect. For idle_01, which names no pivot, the result is 0.
    QELAnimationSequence seq(a, {"hit", "idle"}, "idle");
    EXPECT_EQ(seq.getAnimationReel("hit")->pivotX(), 5);
    EXPECT_EQ(seq.getAnimationReel("hit")->pivotY(), 9);
    EXPECT_EQ(seq.getAnimationReel("idle")->pivotX(), 0);
    seq.dispose();
}

TEST_F(AnimationSequence, PausingTakesTheShownAnimationOffTheAnimator) {
    QELAnimationSequence seq(walkAndJump(), {"walk"}, "walk", 10, true);
    auto walk = seq.getAnimationReel("walk");
    seq.pauseAnimation(false);
    frames(3);
    EXPECT_EQ(walk->currentFrame(), 0);
    // The argument says whether to run: false halts, true resumes. Paused time is not made up: the
    // clip ends on frame 3, where six counted steps would have looped its four frames round to
    // frame 2.
    seq.pauseAnimation(true);
    frames(3);
    EXPECT_EQ(walk->currentFrame(), 3);
    seq.dispose();
}

TEST_F(AnimationSequence, UnknownNamesRaiseTheirErrors) {
    // One unknown name in the list is enough to throw, even when the animation to show first
    // exists.
    EXPECT_THROW(QELAnimationSequence(walkAndJump(), {"walk", "run"}, "walk"), std::runtime_error);
    try {
        QELAnimationSequence(walkAndJump(), {"run"}, "run");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[object TextureAtlas] doesn't have the run animation in its TextureAtlas");
    }
    auto parent = std::make_shared<platform::gpu::GpuSprite>();
    parent->setName("movie");
    auto seq = std::make_shared<QELAnimationSequence>(walkAndJump(), std::vector<std::string>{"walk"}, "walk");
    // The message below begins with the parent's name, so the sequence must have its parent before
    // the change fails.
    parent->addChild(seq);
    try {
        seq->changeAnimation("jump", false);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "movie doesn't have the jump animation set up in its animations' array");
    }
    EXPECT_THROW(seq->removeAnimations({"jump"}), std::runtime_error);
    seq->dispose();
    seq->changeAnimation("jump", false);  // after disposal: nothing
}

TEST_F(AnimationSequence, AddedAtlasesJoinButAreNotCloned) {
    auto seq = std::make_shared<QELAnimationSequence>(walkAndJump(), std::vector<std::string>{"walk"}, "walk", 10);
    seq->addTextureAtlasWithAnimations(atlas("fire", 2), {"fire"}, 20);
    auto fire = seq->getAnimationReel("fire");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->fps(), 20);
    seq->addTextureAtlasWithAnimations(walkAndJump(), {"jump"});
    EXPECT_EQ(seq->getAnimationReel("jump")->fps(), 10);  // 0: the sequence's rate
    EXPECT_THROW(seq->addTextureAtlasWithAnimations(atlas("fire", 2), {"smoke"}), std::runtime_error);

    // Both "fire" and "jump" have joined by now, but the copy builds its own reels from what the
    // constructor was given, here "walk".
    auto copy = seq->clone();
    EXPECT_TRUE(copy->getAnimationReel("walk"));
    EXPECT_FALSE(copy->getAnimationReel("fire"));
    EXPECT_NE(copy->getAnimationReel("walk"), seq->getAnimationReel("walk"));

    seq->removeAnimations({"fire"});
    EXPECT_FALSE(seq->getAnimationReel("fire"));
    // What remains is "walk" and "jump": the refused "smoke" left no entry behind.
    EXPECT_EQ(seq->mcSequences().size(), 2u);
    seq->changeAnimation("jump", true);
    auto w = watch(*seq);
    frames(3);
    EXPECT_EQ(w->completed, std::vector<std::string>{"jump"});
    copy->dispose();
    seq->dispose();
    EXPECT_TRUE(seq->mcSequences().empty());
    frames(5);
    EXPECT_EQ(w->completed.size(), 1u);  // disposed clips no longer run
}

}  // namespace
}  // namespace zentrove

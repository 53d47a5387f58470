// The awakening overlay on the GPU half of a running paired scene, with the
// build's art: its four stages, their sounds, the uncovering of the awakened
// form, the one tap that ends it, and disposal at any stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/CSoundManager.h"
#include "engine/ui/gpu/QELTextureImage.h"
#include "game/data/card/CardDataManager.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/cardUpgrade/GrowthAnimFixture.h"
#include "game/ui/cardUpgrade/anim/CardAwakenAnimationView.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove::test {
namespace {

// Runs the awakening overlay frame by frame on a paired scene and checks its state, sounds and
// timing at each stage. play() puts a fresh overlay on the GPU half and gives it a callback that
// counts its calls and records what the scene looked like at that moment. The tests then advance
// frames until a stage's sign appears, such as a visible face or a label that is no longer null,
// and compare the elapsed time with the log of sounds. A run ends with a tap on the end button or
// with takeDown().
class CardAwakenAnimationViewTest : public GrowthAnimFixture {
protected:
    std::shared_ptr<CardAwakenAnimationView> play(int cardId = 2021, int consumed = 2051) {
        view = std::make_shared<CardAwakenAnimationView>();
        scene->gpuScene->aboveLayer().addChild(view);
        // The callback samples the scene while it runs, because the classic half's return and the
        // overlay's removal happen around it and their order could not be told afterwards.
        view->PlayAnimation(cardId, consumed, [this] {
            ++calls;
            classicShownAtCall = scene->cpuScene->visible();
            onStageAtCall = view && view->parent() != nullptr;
        });
        return view;
    }
    // The overlay may already be off the stage, so the parent is checked first; it is detached
    // before it is disposed.
    void takeDown() {
        if (auto* p = view->parent()) p->removeFromParentOf(*view);
        view->dispose();
    }
    // Keeps the overlay alive after it has left the stage, so that tests can still ask for its
    // parent and buttons.
    std::shared_ptr<CardAwakenAnimationView> view;
    int calls = 0;
    bool classicShownAtCall = false, onStageAtCall = false;
};

TEST_F(CardAwakenAnimationViewTest, StartsWithBothCardsTheAwakenedFormCoveredAndTheClassicHalfPictured) {
    play();
    ASSERT_TRUE(view->classicPicture());
    EXPECT_EQ(view->getChildAt(0), view->classicPicture());
    EXPECT_FALSE(scene->cpuScene->visible());
    auto shade = view->getChildByName("shade");
    ASSERT_TRUE(shade);
    EXPECT_DOUBLE_EQ(shade->alpha(), 0.7);
    // The shade lies directly under the animation, so it darkens the pictured classic half but not
    // the cards.
    EXPECT_EQ(view->getChildIndex(shade.get()) + 1, view->getChildIndex(view->animationSprite().get()));

    EXPECT_EQ(view->cardView()->cardinfo()->cardid(), 2021);
    EXPECT_EQ(view->consumedView()->cardinfo()->cardid(), 2051);
    EXPECT_EQ(view->awakenedView()->cardinfo()->cardid(), CardDataManager::getAwakendCardId(2021));
    EXPECT_EQ(view->awakenedView()->cardinfo()->cardid(), 2024);
    EXPECT_DOUBLE_EQ(view->cardView()->scaleX(), 0.62);
    EXPECT_DOUBLE_EQ(view->consumedView()->scaleX(), 0.62);
    EXPECT_DOUBLE_EQ(view->awakenedView()->scaleX(), 0.82);
    EXPECT_FALSE(view->awakenedView()->visible());
    // The awakened form is covered twice over: it is invisible, and its clip is 388 wide but 0
    // high, ready to grow from the top edge.
    EXPECT_EQ(view->cardviewClipRectHeight(), 0);
    ASSERT_TRUE(view->awakenedView()->scrollRect());
    EXPECT_EQ(view->awakenedView()->scrollRect()->width, 388);
    EXPECT_EQ(view->awakenedView()->scrollRect()->height, 0);
    // The face being awakened lies under its awakened form, in the left clip's holder.
    EXPECT_EQ(view->cardView()->parent(), view->awakenedView()->parent());
    // The two holders differ in the case of one letter, cardViewPos on the left and cardviewPos on
    // the right, so a lookup by name must keep each spelling.
    EXPECT_EQ(view->cardView()->parent()->name(), "cardViewPos");
    EXPECT_EQ(view->consumedView()->parent()->name(), "cardviewPos");
    EXPECT_FALSE(view->laser()->visible());
    EXPECT_FALSE(view->frame()->visible());
    EXPECT_FALSE(view->awakenRay()->visible());
    EXPECT_TRUE(view->cardLeft()->isPlaying());
    EXPECT_TRUE(view->cardRight()->isPlaying());
    EXPECT_FALSE(view->laser()->isPlaying());
    // The label and the end button do not exist until their stages; the tests below use their
    // appearance as the sign that a stage has begun.
    EXPECT_FALSE(view->label());
    EXPECT_FALSE(view->endButton());
}

// The stages in order: the face grows (sound 3 at 0.53 s), the left clip's end
// uncovers the awakened form under the laser (sound 2), the laser's end brings
// the ray and the label (sound 4), the label's end the end button.
TEST_F(CardAwakenAnimationViewTest, TheStagesFollowOneAnotherWithTheirSoundsToTheEndButton) {
    play();
    // A negative time means the sound has not been played yet.
    ASSERT_TRUE(framesUntil([&] { return firstPlayMs("awaken_3") >= 0; }, 1500));
    // 32000 / 60 is about 533 ms, the length of the growth from 0.62 to 0.82, so the face has its
    // full size once the sound is heard.
    EXPECT_NEAR(firstPlayMs("awaken_3"), 32000.0 / 60, 2 * FRAME_MS);
    EXPECT_NEAR(view->cardView()->scaleX(), 0.82, 1e-9);
    EXPECT_FALSE(view->awakenedView()->visible()) << "the card clip is longer than the tween";

    ASSERT_TRUE(framesUntil([&] { return view->awakenedView()->visible(); }, 3000));
    const double leftEnd = elapsedMs;
    EXPECT_NEAR(firstPlayMs("awaken_2"), leftEnd, FRAME_MS);
    EXPECT_EQ(view->cardLeft()->currentFrame(), view->cardLeft()->totalFrames());
    EXPECT_TRUE(view->laser()->visible());
    EXPECT_TRUE(view->frame()->visible());
    EXPECT_TRUE(view->laser()->isPlaying());
    EXPECT_FALSE(view->awakenRay()->visible());

    // The reveal grows evenly to 583 in 70/60 s, whatever the laser does.
    framesFor(500);
    // At 500 ms after the left clip's end this is 583 * 500 / 1166.7, about 250. The margin is one
    // and a half steps of a thirty-fifth of 583, about 25, since the height moves in steps.
    const double expected = 583 * (elapsedMs - leftEnd) / (70000.0 / 60);
    EXPECT_NEAR(view->cardviewClipRectHeight(), expected, 583.0 / 35 * 1.5);
    EXPECT_EQ(view->awakenedView()->scrollRect()->height, view->cardviewClipRectHeight());

    ASSERT_TRUE(framesUntil([&] { return view->label() != nullptr; }, 3000));
    const double laserEnd = elapsedMs;
    EXPECT_NEAR(firstPlayMs("awaken_4"), laserEnd, FRAME_MS);
    EXPECT_FALSE(view->laser()->visible());
    EXPECT_TRUE(view->awakenRay()->visible());
    EXPECT_TRUE(view->awakenRay()->isPlaying());
    EXPECT_EQ(view->getChildAt(view->numChildren() - 1), view->label()) << "the label goes on top";
    EXPECT_FALSE(view->endButton());

    ASSERT_TRUE(framesUntil([&] { return view->endButton() != nullptr; }, 3000));
    EXPECT_EQ(view->getChildAt(view->numChildren() - 1), view->endButton());
    // The button covers 960 by 640, so the closing tap need not hit a card.
    EXPECT_DOUBLE_EQ(view->endButton()->width(), 960);
    EXPECT_DOUBLE_EQ(view->endButton()->height(), 640);
    // Long enough for the reveal and the remaining clips to finish, as the end button waits only
    // for the label.
    framesFor(1500);
    EXPECT_NEAR(view->cardviewClipRectHeight(), 583, 1e-9);
    // The clips that stop on their last frames stay there.
    for (const auto& clip : {view->cardRight(), view->frame(), view->awakenRay(), view->label()}) {
        EXPECT_FALSE(clip->isPlaying()) << clip->name();
        EXPECT_EQ(clip->currentFrame(), clip->totalFrames()) << clip->name();
    }
    EXPECT_EQ(timesPlayed("awaken_2"), 1);
    EXPECT_EQ(timesPlayed("awaken_3"), 1);
    EXPECT_EQ(timesPlayed("awaken_4"), 1);
    // The overlay never ends by itself: without a tap the callback does not run.
    EXPECT_EQ(calls, 0);
}

TEST_F(CardAwakenAnimationViewTest, OnlyTheFirstTapAfterTheLabelEndsItAndTheCallbackRunsOnce) {
    play();
    // A tap in the card, laser and label stages does nothing.
    for (auto stage : {+[](CardAwakenAnimationView& v) { return v.cardLeft()->isPlaying(); },
                       +[](CardAwakenAnimationView& v) { return v.laser()->isPlaying(); },
                       +[](CardAwakenAnimationView& v) { return v.label() && v.label()->isPlaying(); }}) {
        ASSERT_TRUE(framesUntil([&] { return stage(*view); }, 4000));
        ui().tapAt(480, 320);
        ui().tapAt(300, 300);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(tapsBelow, 0) << "the black layer covers the GPU tree";
        EXPECT_TRUE(view->parent());
    }
    ASSERT_TRUE(framesUntil([&] { return view->endButton() != nullptr; }, 3000));
    EXPECT_FALSE(scene->cpuScene->visible());
    ASSERT_TRUE(ui().tapAt(480, 320));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(classicShownAtCall) << "the classic half is back before the callback";
    EXPECT_TRUE(onStageAtCall) << "the overlay goes after the callback";
    EXPECT_FALSE(view->parent());
    EXPECT_TRUE(scene->cpuScene->visible());
    ui().tapAt(480, 320);
    framesFor(500);
    EXPECT_EQ(calls, 1);
}

TEST_F(CardAwakenAnimationViewTest, DisposedAtAnyStageItCallsNothingAndPlaysNothingMore) {
    for (double at : {100.0, 700.0, 1500.0, 2500.0}) {
        SCOPED_TRACE(at);
        // The log and the clock start afresh for each round, but calls does not, so the zero below
        // holds for all rounds so far.
        played.clear();
        elapsedMs = 0;
        play();
        framesFor(at);
        // Makes sure the chosen moment still lies before the end button; later than that, the
        // round would not test a disposal in mid-run.
        ASSERT_FALSE(view->endButton());
        takeDown();
        EXPECT_TRUE(scene->cpuScene->visible());
        const auto before = played.size();
        framesFor(4000);
        EXPECT_EQ(played.size(), before);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(view->endButton());
    }
}

TEST_F(CardAwakenAnimationViewTest, MutedItIsSilentAndKeepsItsTiming) {
    double endAt[2] = {0, 0};
    for (int muted = 0; muted < 2; ++muted) {
        CSoundManager::getInstance().setIsSoundMute(muted == 1);
        played.clear();
        elapsedMs = 0;
        play();
        ASSERT_TRUE(framesUntil([&] { return view->endButton() != nullptr; }, 6000));
        endAt[muted] = elapsedMs;
        // Three sounds, one each for the grown face, the reveal and the label; muted, none may
        // reach the log.
        EXPECT_EQ(played.size(), muted ? 0u : 3u);
        takeDown();
    }
    // The setting lives in a shared manager and outlasts this test, so it is switched back on.
    CSoundManager::getInstance().setIsSoundMute(false);
    // Both runs must end at exactly the same time, so no stage may wait for a sound to finish.
    EXPECT_DOUBLE_EQ(endAt[0], endAt[1]);
}

// Without its bundle the awakened card is shown at once and the tap ends it.
TEST_F(CardAwakenAnimationViewTest, WithoutItsArtItShowsTheAwakenedCardAndIsTappedAway) {
    GpuBundleManager::o().disposeGpuBundle("card_upgrade_item", true);
    // Were the bundle still there, play() would run the normal stages and this test would check
    // the wrong path.
    ASSERT_FALSE(GpuBundleManager::o().getBundle("card_upgrade_item"));
    play();
    // No frame has run yet: the button, the visible face and the full height of 583 must all be
    // set within PlayAnimation itself.
    ASSERT_TRUE(view->endButton());
    EXPECT_TRUE(view->awakenedView()->visible());
    EXPECT_EQ(view->cardviewClipRectHeight(), 583);
    EXPECT_EQ(view->awakenedView()->cardinfo()->cardid(), 2024);
    framesFor(500);
    ASSERT_TRUE(ui().tapAt(480, 320));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scene->cpuScene->visible());
    EXPECT_FALSE(view->parent());
}

// The screen's callback may take its scene down at once: the overlay goes
// with it and its own removal after the callback finds nothing to undo.
TEST_F(CardAwakenAnimationViewTest, ACallbackThatTakesTheOverlayDownItselfIsSafe) {
    view = std::make_shared<CardAwakenAnimationView>();
    scene->gpuScene->aboveLayer().addChild(view);
    // Set up by hand and not with play(), because here the callback removes and disposes the
    // overlay while the overlay is still handling its tap. The fixture's pointer keeps the object
    // alive until that handling returns.
    view->PlayAnimation(2021, 2051, [this] {
        ++calls;
        takeDown();
    });
    ASSERT_TRUE(framesUntil([&] { return view->endButton() != nullptr; }, 6000));
    ASSERT_TRUE(ui().tapAt(480, 320));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(view->parent());
    framesFor(500);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zentrove::test

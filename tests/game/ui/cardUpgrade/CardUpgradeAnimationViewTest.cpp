// The upgrade result overlay on the GPU half of a running paired scene, with
// the build's art: the opening, the steps level by level with their counting
// text and effects, the cap, the step lengths, the end tap and disposal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/CSoundManager.h"
#include "engine/ui/gpu/QELTextureImage.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/cardUpgrade/GrowthAnimFixture.h"
#include "game/ui/cardUpgrade/anim/CardUpgradeAnimationView.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/ui/Button.h"

namespace zentrove::test {
namespace {

using OverUpgrade = CardUpgradeAnimationView::OverUpgrade;

std::string expText(long long exp, long long max) {
    return "经验值：" + std::to_string(exp) + " / " + std::to_string(max);
}

class CardUpgradeAnimationViewTest : public GrowthAnimFixture {
protected:
    // The card of that id with the owned card's exp laid over it.
    static Card owned(int id, int exp) {
        Card c = card(id);
        c.set("exp", exp);
        return c;
    }
    struct Run {
        Card oldCard, newCard;
        double expOld, expNew, expMax;
        unsigned cardIdNew;
        std::vector<OverUpgrade> over;
        unsigned expAdd;
    };
    // Adds a fresh overlay to the GPU half's above layer and plays the run.
    std::shared_ptr<CardUpgradeAnimationView> play(const Run& r) {
        view = std::make_shared<CardUpgradeAnimationView>();
        scene->gpuScene->aboveLayer().addChild(view);
        view->PlayAnimation(r.oldCard, r.newCard, r.expOld, r.expNew, r.expMax, r.cardIdNew, r.over, r.expAdd, [this] {
            ++calls;
            classicShownAtCall = scene->cpuScene->visible();
            onStageAtCall = view && view->parent() != nullptr;
        });
        return view;
    }
    bool ended() const { return view->clickLayer() != nullptr; }
    void takeDown() {
        if (auto* p = view->parent()) p->removeFromParentOf(*view);
        view->dispose();
    }
    // Frames until the end button is there, noting what the steps showed.
    void playToTheEnd() {
        ASSERT_TRUE(framesUntil([&] {
            note();
            return ended();
        })) << "the overlay never waited for its end tap";
    }
    void note() {
        brightest = std::max(brightest, view->cardviewBrightness());
        if (view->cardView() && view->cardView()->cardinfo()) {
            const int id = view->cardView()->cardinfo()->cardid();
            if (faces.empty() || faces.back() != id) faces.push_back(id);
        }
        if (view->getChildByName("mc_star_animation")) starSeen = true;
        if (view->getChildByName("mc_label_animation")) labelSeen = true;
    }

    std::shared_ptr<CardUpgradeAnimationView> view;
    int calls = 0;
    bool classicShownAtCall = false, onStageAtCall = false;
    double brightest = 0;
    std::vector<int> faces;
    bool starSeen = false, labelSeen = false;
};

TEST_F(CardUpgradeAnimationViewTest, TheOpeningStandsInForTheClassicHalfAndGrowsTheFace) {
    play({owned(2001, 10), owned(2001, 60), 10, 60, 100, 2001, {}, 50});
    // The picture of the classic half is the bottom child; the half itself is hidden.
    ASSERT_TRUE(view->classicPicture());
    EXPECT_EQ(view->getChildAt(0), view->classicPicture());
    EXPECT_FALSE(scene->cpuScene->visible());
    EXPECT_NEAR(view->classicPicture()->width(), 880, 1);
    EXPECT_NEAR(view->classicPicture()->x(), 40, 1e-9);
    auto shade = view->getChildByName("shade");
    ASSERT_TRUE(shade);
    EXPECT_DOUBLE_EQ(shade->alpha(), 0.7);
    EXPECT_DOUBLE_EQ(shade->width(), 960);
    EXPECT_DOUBLE_EQ(shade->height(), 640);

    EXPECT_DOUBLE_EQ(view->cardView()->scaleX(), 0.62);
    EXPECT_EQ(view->expTF()->text(), expText(10, 100));
    ASSERT_TRUE(view->expBar()->texture());
    const double full = view->expBar()->texture()->width();
    EXPECT_NEAR(view->expBar()->width(), 0.1 * full, 1e-6);
    EXPECT_FALSE(view->beamHead()->visible());
    EXPECT_FALSE(view->expFullMC()->visible());
    EXPECT_FALSE(view->hintTF()->visible());
    EXPECT_FALSE(view->finalMsg()->visible());
    EXPECT_FALSE(view->animationSpriteP2());

    // The face grows to 0.85 in 2/3 s; the first step begins when the face's clip ends.
    framesFor(340);
    EXPECT_GT(view->cardView()->scaleX(), 0.62);
    EXPECT_LT(view->cardView()->scaleX(), 0.85);
    EXPECT_EQ(view->stepSeconds(), 0) << "no step before the opening clip ended";
    EXPECT_TRUE(framesUntil([&] { return view->stepSeconds() > 0; }, 1000));
    EXPECT_NEAR(elapsedMs, 2000.0 / 3, 2 * FRAME_MS);
    EXPECT_NEAR(view->cardView()->scaleX(), 0.85, 1e-3);
    ASSERT_TRUE(view->animationSpriteP2());
    EXPECT_EQ(timesPlayed("upgrade_1"), 1);
}

// No level crossed: one final step over the current requirement, without a
// star, a brightening or the level sound; the end line shows the material exp.
TEST_F(CardUpgradeAnimationViewTest, NoLevelCrossedIsOneStepThatEndsOnTheSummedMaterialExp) {
    play({owned(2001, 10), owned(2001, 60), 10, 60, 100, 2001, {}, 50});
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    EXPECT_EQ(timesPlayed("upgrade_1"), 1);
    EXPECT_EQ(timesPlayed("upgrade_2"), 0);
    EXPECT_FALSE(starSeen);
    EXPECT_FALSE(labelSeen);
    EXPECT_EQ(brightest, 0);
    EXPECT_EQ(faces, (std::vector<int>{2001}));
    const double full = view->expBar()->texture()->width();
    EXPECT_NEAR(view->expBar()->width(), 0.6 * full, 1e-6);
    EXPECT_NEAR(view->expBar()->getTexCoords(1).x, 0.6, 1e-9);
    EXPECT_FALSE(view->animationSpriteP2()) << "the beam goes with the last step";
    EXPECT_FALSE(view->expTF()->visible());
    EXPECT_TRUE(view->hintTF()->visible());
    EXPECT_FALSE(view->hintTF()->text().empty()) << "the hint's text comes with the art";
    EXPECT_TRUE(view->finalMsg()->visible());
    EXPECT_EQ(view->finalMsg()->text(), lang("CARD_UPGRADE_MSG_SUCCESS_ALT", Json{{"value1", "50"}}));
    EXPECT_NE(view->finalMsg()->text().find("50"), std::string::npos);
    EXPECT_EQ(calls, 0);
}

// Two levels below the cap: two steps of a second each, each ending on the
// full requirement with the label, a star, a brightening and the face of the
// form reached; then the final step from 0.
TEST_F(CardUpgradeAnimationViewTest, TwoLevelsAreTwoFullStepsEachShowingTheFormReached) {
    const Card oldCard = owned(2021, 100);
    ASSERT_EQ(oldCard.intValue("needexp"), 300);
    play({oldCard, owned(2023, 200), 100, 200, 1800, 2023, {{300, 2022}, {750, 2023}}, 5000});
    ASSERT_TRUE(framesUntil([&] { return view->stepSeconds() > 0; }, 1000));

    // First step: from 100 to 300 in 1 s, by 200 / 1 / 30 a frame, never past 300.
    EXPECT_DOUBLE_EQ(view->stepSeconds(), 1);
    EXPECT_NEAR(view->expBar()->getTexCoords(1).x, 1, 1e-9) << "the whole texture is mapped on the bar";
    std::vector<double> counted;
    bool headRode = false;
    const double start = elapsedMs;
    while (view->stepSeconds() > 0 && elapsedMs - start < 2000) {
        frame();
        note();
        if (view->stepSeconds() > 0) {
            counted.push_back(view->tempExp());
            const double end = view->expBar()->x() + view->expBar()->width();
            EXPECT_EQ(view->beamHead()->visible(), end > view->beamHead()->width());
            if (view->beamHead()->visible()) {
                EXPECT_DOUBLE_EQ(view->beamHead()->x(), end);
                headRode = true;
            }
        }
    }
    ASSERT_GE(counted.size(), 25u);
    EXPECT_NEAR(counted[1] - counted[0], 200.0 / 30, 1e-6);
    for (size_t i = 1; i < counted.size(); ++i) EXPECT_GE(counted[i], counted[i - 1]);
    for (double c : counted) EXPECT_LE(c, 300);
    EXPECT_TRUE(headRode) << "the beam head rides the bar's end while the bar is longer than the head";
    EXPECT_NEAR(elapsedMs - start, 1000, 2 * FRAME_MS);
    // The level is reached: full text, empty bar, the new form, the level sound and its effects.
    EXPECT_EQ(view->expTF()->text(), expText(300, 300));
    EXPECT_NEAR(view->expBar()->width(), 0, 1e-9);
    EXPECT_EQ(view->cardView()->cardinfo()->cardid(), 2022);
    EXPECT_TRUE(view->expFullMC()->visible());
    EXPECT_TRUE(view->getChildByName("mc_label_animation"));
    EXPECT_TRUE(view->getChildByName("mc_star_animation"));
    EXPECT_FALSE(view->beamHead()->visible());
    EXPECT_EQ(timesPlayed("upgrade_2"), 1);

    // The next step waits for the label and starts from 0.
    ASSERT_TRUE(framesUntil(
        [&] {
            note();
            return view->stepSeconds() > 0;
        },
        2000));
    EXPECT_FALSE(view->getChildByName("mc_label_animation")) << "the label is removed at its end";
    EXPECT_DOUBLE_EQ(view->stepSeconds(), 1);
    EXPECT_EQ(view->tempExp(), 0);

    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    EXPECT_EQ(faces, (std::vector<int>{2021, 2022, 2023}));
    EXPECT_EQ(timesPlayed("upgrade_1"), 3);
    EXPECT_EQ(timesPlayed("upgrade_2"), 2);
    // Frames see the flash after its jump to 0.8, above the first rise to 0.2.
    EXPECT_GT(brightest, 0.3);
    EXPECT_LE(brightest, 0.8);
    EXPECT_EQ(view->cardviewBrightness(), 0);
    EXPECT_TRUE(view->cardView()->filters().empty());
    // The final step from 0 to 200 of 1800; not the cap, so the material exp is shown.
    EXPECT_NEAR(view->expBar()->getTexCoords(1).x, 200.0 / 1800, 1e-9);
    EXPECT_EQ(view->expMaxAdd(), 300u - 100u + 750u + 200u);
    EXPECT_EQ(view->finalMsg()->text(), lang("CARD_UPGRADE_MSG_SUCCESS_ALT", Json{{"value1", "5000"}}));
}

// The cap: the bar fills to the last level's requirement, the level's effects
// play, the face becomes the card after the upgrade, and the gain shown is
// what the card could absorb (level 2 with 30 of 250 going to the top: 220).
TEST_F(CardUpgradeAnimationViewTest, TheCapFillsTheBarAndShowsTheExpTheCardCouldAbsorb) {
    const Card oldCard = owned(30042, 30);
    ASSERT_EQ(oldCard.intValue("needexp"), 250);
    const Card preview = owned(30043, 250);
    play({oldCard, preview, 30, 0, -1, 30043, {}, 9999});
    ASSERT_TRUE(framesUntil([&] { return view->stepSeconds() > 0; }, 1000));
    EXPECT_DOUBLE_EQ(view->stepSeconds(), 1) << "a full bar takes the whole second";
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    for (int i = 0; i < 15; ++i) {
        frame();
        note();
    }
    EXPECT_EQ(view->expAdd(), 220u);
    EXPECT_EQ(view->finalMsg()->text(), lang("CARD_UPGRADE_MSG_SUCCESS_ALT", Json{{"value1", "220"}}));
    EXPECT_EQ(view->cardView()->cardinfo()->cardid(), 30043);
    EXPECT_EQ(timesPlayed("upgrade_2"), 1);
    EXPECT_TRUE(starSeen);
    EXPECT_TRUE(labelSeen);
    EXPECT_GT(brightest, 0.3);
    const double full = view->expBar()->texture()->width();
    EXPECT_NEAR(view->expBar()->width(), full, 1e-6);
    EXPECT_EQ(view->expTF()->text(), expText(250, 250));
}

TEST_F(CardUpgradeAnimationViewTest, TheFinalStepLastsAsLongAsItsEndPointNotItsDistance) {
    struct Case {
        double expOld, expNew, seconds;
    };
    for (const Case& c : {Case{0, 10, 0.45}, Case{0, 80, 0.8}, Case{50, 80, 0.8}, Case{5, 40, 0.45}}) {
        SCOPED_TRACE(std::to_string(c.expOld) + " to " + std::to_string(c.expNew));
        play({owned(2001, 0), owned(2001, 0), c.expOld, c.expNew, 100, 2001, {}, 1});
        ASSERT_TRUE(framesUntil([&] { return view->stepSeconds() > 0; }, 1000));
        EXPECT_DOUBLE_EQ(view->stepSeconds(), c.seconds);
        const double start = elapsedMs;
        ASSERT_TRUE(framesUntil([&] { return ended(); }, 2000));
        EXPECT_NEAR(elapsedMs - start, c.seconds * 1000, 2 * FRAME_MS);
        // Counted by (new - old) / duration / 30 a frame, never past the requirement; the end shows the new exp.
        EXPECT_NEAR(view->tempExp(), c.expNew, (c.expNew - c.expOld) / c.seconds / 30);
        EXPECT_LE(view->tempExp(), 100);
        EXPECT_EQ(view->expTF()->text(), expText(static_cast<long long>(c.expNew), 100));
        takeDown();
    }
}

TEST_F(CardUpgradeAnimationViewTest, OnlyTheEndTapEndsItAndTheCallbackSeesTheClassicHalfBack) {
    play({owned(2021, 100), owned(2022, 50), 100, 50, 750, 2022, {{300, 2022}}, 500});
    // Taps before the end button land on the overlay and do nothing.
    for (double at : {100.0, 900.0, 1800.0}) {
        framesFor(at - elapsedMs);
        ASSERT_FALSE(ended());
        ui().tapAt(480, 320);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(tapsBelow, 0) << "the overlay takes the taps meant for the screen under it";
        EXPECT_TRUE(view->parent());
    }
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    EXPECT_FALSE(scene->cpuScene->visible());
    ASSERT_TRUE(ui().tapAt(100, 600));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(classicShownAtCall);
    EXPECT_TRUE(onStageAtCall) << "the callback runs before the overlay goes";
    EXPECT_FALSE(view->parent());
    EXPECT_TRUE(scene->cpuScene->visible());
    EXPECT_EQ(tapsBelow, 0);
    framesFor(500);
    ui().tapAt(480, 320);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tapsBelow, 1) << "once gone, the screen takes its taps again";
}

TEST_F(CardUpgradeAnimationViewTest, ATapWhileTheLastLevelsClipsPlayEndsThemWithTheOverlay) {
    play({owned(30042, 30), owned(30043, 250), 30, 0, -1, 30043, {}, 1});
    ASSERT_NO_FATAL_FAILURE(playToTheEnd());
    ASSERT_TRUE(view->getChildByName("mc_label_animation")) << "the cap's label still plays";
    ASSERT_TRUE(ui().tapAt(480, 320));
    EXPECT_EQ(calls, 1);
    framesFor(1500);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timesPlayed("upgrade_2"), 1);
}

// Disposed at any moment, nothing is called back and nothing plays on; the
// classic half is not left hidden.
TEST_F(CardUpgradeAnimationViewTest, DisposedMidWayItCallsNothingAndPlaysNothingMore) {
    for (double at : {200.0, 900.0, 1700.0, 1900.0, 3000.0}) {
        SCOPED_TRACE(at);
        played.clear();
        elapsedMs = 0;
        play({owned(2021, 100), owned(2023, 200), 100, 200, 1800, 2023, {{300, 2022}, {750, 2023}}, 5000});
        framesFor(at);
        ASSERT_FALSE(ended());
        takeDown();
        EXPECT_TRUE(scene->cpuScene->visible());
        const auto before = played.size();
        framesFor(6000);
        EXPECT_EQ(played.size(), before);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(view->clickLayer());
        scene->cpuScene->setVisible(true);
    }
}

TEST_F(CardUpgradeAnimationViewTest, WithSoundEffectsOffItIsSilentAndKeepsItsTiming) {
    double endAt[2] = {0, 0};
    for (int muted = 0; muted < 2; ++muted) {
        CSoundManager::getInstance().setIsSoundMute(muted == 1);
        played.clear();
        elapsedMs = 0;
        play({owned(2021, 100), owned(2022, 50), 100, 50, 750, 2022, {{300, 2022}}, 500});
        ASSERT_NO_FATAL_FAILURE(playToTheEnd());
        endAt[muted] = elapsedMs;
        if (muted) EXPECT_TRUE(played.empty());
        else EXPECT_EQ(played.size(), 3u);
        takeDown();
    }
    CSoundManager::getInstance().setIsSoundMute(false);
    EXPECT_DOUBLE_EQ(endAt[0], endAt[1]);
}

// Without its bundle the result is still shown and can be tapped away: the
// face of the card after the upgrade, the end line, the end button at once.
TEST_F(CardUpgradeAnimationViewTest, WithoutItsArtItShowsTheResultAndIsTappedAway) {
    GpuBundleManager::o().disposeGpuBundle("card_upgrade_item", true);
    ASSERT_FALSE(GpuBundleManager::o().getBundle("card_upgrade_item"));
    play({owned(2021, 100), owned(2023, 200), 100, 200, 1800, 2023, {{300, 2022}, {750, 2023}}, 5000});
    ASSERT_TRUE(ended());
    EXPECT_EQ(view->cardView()->cardinfo()->cardid(), 2023);
    EXPECT_FALSE(scene->cpuScene->visible());
    framesFor(500);
    ASSERT_TRUE(ui().tapAt(480, 320));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scene->cpuScene->visible());
    EXPECT_FALSE(view->parent());
}

}  // namespace
}  // namespace zentrove::test

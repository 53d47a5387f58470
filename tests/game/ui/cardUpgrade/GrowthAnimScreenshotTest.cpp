// The upgrade and awakening overlays as a player sees them when they wait for
// the end tap, drawn from the build's art against kept reference pictures
// (ZENTROVE_UPDATE_REFERENCE=1 renews them).
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/gpu/QELImageLoader.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/cardUpgrade/GrowthAnimFixture.h"
#include "game/ui/cardUpgrade/anim/CardAwakenAnimationView.h"
#include "game/ui/cardUpgrade/anim/CardUpgradeAnimationView.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

// Steps each result overlay frame by frame until its tap target exists, lets it run on for a fixed
// time, and compares the whole screen with a stored picture. Both tests copy the card art before
// the view is made, add the view to the GPU scene's above layer and then call PlayAnimation. The
// image checks just before the comparison separate art that did not load from a real difference in
// the drawing.
class GrowthAnimScreenshot : public GrowthAnimFixture {
protected:
    void copyArt(std::initializer_list<int> ids) {
        for (int id : ids) ASSERT_NO_FATAL_FAILURE(copyMedia({card(id).text("originpic")}));
    }
};

TEST_F(GrowthAnimScreenshot, TheUpgradeResultWaitingForItsTapMatchesTheReference) {
    ASSERT_NO_FATAL_FAILURE(copyArt({2021, 2022, 2023}));
    auto view = std::make_shared<CardUpgradeAnimationView>();
    scene->gpuScene->aboveLayer().addChild(view);
    Card oldCard = card(2021);
    oldCard.set("exp", 100);
    Card preview = card(2023);
    preview.set("exp", 200);
    // The 100 and 200 repeat the exp set on the two cards, and the last listed pair ends at 2023,
    // the preview's own id.
    view->PlayAnimation(oldCard, preview, 100, 200, 1800, 2023, {{300, 2022}, {750, 2023}}, 1150, [] {});
    ASSERT_TRUE(framesUntil([&] { return view->clickLayer() != nullptr; }));
    // Thirty frames of 1000/30 ms, so the picture is taken at a fixed distance from the moment the
    // tap target appeared.
    framesFor(1000);
    ASSERT_TRUE(view->cardView()->cardImage()->image());
    expectScreenLikeReference(ui(), "upgrade_anim.png");
}

TEST_F(GrowthAnimScreenshot, TheAwakeningWaitingForItsTapMatchesTheReference) {
    ASSERT_NO_FATAL_FAILURE(copyArt({2021, 2051, 2024}));
    auto view = std::make_shared<CardAwakenAnimationView>();
    scene->gpuScene->aboveLayer().addChild(view);
    view->PlayAnimation(2021, 2051, [] {});
    ASSERT_TRUE(framesUntil([&] { return view->endButton() != nullptr; }));
    framesFor(1000);
    ASSERT_TRUE(view->awakenedView()->cardImage()->image());
    ASSERT_TRUE(view->consumedView()->cardImage()->image());
    expectScreenLikeReference(ui(), "awaken_anim.png");
}

}  // namespace
}  // namespace zentrove::test

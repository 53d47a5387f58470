/*
 * Checks how hub buttons are built around bundle art: which area takes taps, how the art reacts to
 * a press and where skin and button end up among the display objects. Some tests build a bare
 * button from a skin and inspect it directly; others log in, build the planet and tap through the
 * UI driver. In those, the login and the build come before a button is brought up, and the module
 * a tap would enter is recorded beforehand. The last test covers the plain invisible button, which
 * has no skin.
 */
#include <gtest/gtest.h>

#include "game/mainScene/planet/PlanetFixture.h"
#include "game/ui/mainScene/BgButton.h"
#include "game/ui/mainScene/TransparentButton.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

using namespace zentrove;
using platform::display::Point;
using platform::display::Rectangle;

namespace {

class Buttons : public test::PlanetScreen {
protected:
    // A skin of the common bundle's event decoration, named as given, with or without its touch part.
    std::shared_ptr<platform::gpu::BundleSprite> skinNamed(const std::string& name, bool withTouch = true) {
        auto skin = GpuBundleManager::o().getBundle("mainSceneGpuCommon")->createSprite("spr_ms_eventb");
        if (!withTouch) skin->removeChild(skin->DisplayObjectContainer::getChildByName("touchmc"));
        // The name has to be set before the skin goes to BgButton::create, since the button picks
        // its touch area by it.
        skin->setName(name);
        return skin;
    }
    // The bounds are taken without a target object and serve as screen coordinates, so the result
    // can be handed straight to the UI driver.
    Point centreOnScreen(const platform::display::DisplayObject& o) {
        auto b = o.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

TEST_F(Buttons, TouchAreaByTheSkinsName) {
    struct Case {
        const char* name;
        double w, h;
    };
    // The rows share one piece of art, so a difference in size can come from the name alone. The
    // last three rows, an unknown name among them, get the same 78 x 83.
    const Case cases[] = {{"spr_ms_hero", 160, 180},   {"spr_ms_friend", 180, 150}, {"spr_ms_shop", 240, 120},
                          {"spr_ms_sp", 160, 190},     {"spr_ms_xs", 210, 230},     {"spr_ms_event", 1, 1},
                          {"spr_ms_digBtn", 190, 140}, {"spr_ms_hd", 260, 260},     {"spr_ms_vip1", 78, 83},
                          {"spr_ms_menu", 78, 83},     {"anything_else", 78, 83}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = BgButton::create(skinNamed(c.name));
        ASSERT_TRUE(button->hasTouchMc());
        // The button is on no stage and no frame runs, so the layout has to be brought up to date
        // by hand before the area is read.
        button->validate();
        Rectangle area = button->touchArea();
        EXPECT_DOUBLE_EQ(area.width, c.w);
        EXPECT_DOUBLE_EQ(area.height, c.h);
    }
}

// On the planet: a tap inside the tabled area opens, just outside it does not.
TEST_F(Buttons, TapsCountOnlyInsideTheTouchArea) {
    // Recorded before the tap, so that entered shows whether the hero screen was asked for.
    record({"CModuleHeroCardEdit"});
    login(10, {{"first_in", 1}});
    build();
    bg->setButtonVisible();
    auto hero = earth().heroBtn();
    ASSERT_NO_FATAL_FAILURE(bringUp(hero));
    bg->turnTo(0);  // upright, so the area is a screen rectangle
    ui().frame();
    // 160 x 180 as tabled for this name, now measured on screen. The taps go 3 pixels to either
    // side of its right edge.
    Rectangle area = hero->getBounds(nullptr);
    EXPECT_NEAR(area.width, 160, 1e-6);
    EXPECT_NEAR(area.height, 180, 1e-6);
    // The screen's scale from design units: the stage is 960 x 640 here.
    ui().tapAt(area.x + area.width + 3, area.y + area.height / 2);
    advance(10);
    EXPECT_TRUE(entered->empty());
    ui().tapAt(area.x + area.width - 3, area.y + area.height / 2);
    advance(10);
    ASSERT_EQ(entered->size(), 1u);
    // The event decoration is practically untouchable.
    EXPECT_NEAR(earth().eventDecoration()->getBounds(nullptr).width, 1, 1e-6);
}

TEST_F(Buttons, ArtScalesWhileHeldAndTheButtonKeepsItsSize) {
    // Releasing the hero opens its screen; its loading overlay would take the next press.
    record({"CModuleHeroCardEdit"});
    login(10, {{"first_in", 1}});
    build();
    bg->setButtonVisible();
    struct Case {
        BgButtonPtr button;
        double scale;
    };
    // The hero has a touch part (its skin scales), the fight building none
    // (its face scales about its centre); decorations do not scale.
    for (const auto& c :
         {Case{earth().heroBtn(), 1.1}, Case{earth().fightBtn(), 1.1}, Case{earth().storyDecoration(), 1}}) {
        SCOPED_TRACE(c.button->name());
        ASSERT_NO_FATAL_FAILURE(bringUp(c.button));
        auto skin = c.button->getSkin();
        // The resting size is noted before the press, as the touch area must not grow along with
        // the art.
        Rectangle size = c.button->touchArea();
        Point artCentre = centreOnScreen(*skin);
        Point p = centreOnScreen(*c.button);
        ui().mouseDown(p.x, p.y);
        ui().frame();
        EXPECT_DOUBLE_EQ(skin->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(skin->scaleY(), c.scale);
        Rectangle held = c.button->touchArea();
        EXPECT_DOUBLE_EQ(held.width, size.width);
        EXPECT_DOUBLE_EQ(held.height, size.height);
        // Scaled about its centre: it does not move.
        Point heldCentre = centreOnScreen(*skin);
        // While held, the centre may be off by a pixel or so from the scaling; after the release
        // it must be back almost exactly.
        EXPECT_NEAR(heldCentre.x, artCentre.x, 1.5);
        EXPECT_NEAR(heldCentre.y, artCentre.y, 1.5);
        ui().mouseUp(p.x, p.y);
        ui().frame();
        EXPECT_DOUBLE_EQ(skin->scaleX(), 1);
        Point after = centreOnScreen(*skin);
        EXPECT_NEAR(after.x, artCentre.x, 1e-6);
        EXPECT_NEAR(after.y, artCentre.y, 1e-6);
    }
}

TEST_F(Buttons, MovingOffWhileHeldRestoresTheScale) {
    login(10, {{"first_in", 1}});
    build();
    bg->setButtonVisible();
    auto hero = earth().heroBtn();
    ASSERT_NO_FATAL_FAILURE(bringUp(hero));
    record({"CModuleHeroCardEdit"});
    Point p = centreOnScreen(*hero);
    ui().mouseDown(p.x, p.y);
    ui().frame();
    EXPECT_DOUBLE_EQ(hero->getSkin()->scaleX(), 1.1);
    // 400 pixels to the side is far outside the 160 wide area. The art shrinks back on leaving,
    // and the release out there enters nothing.
    ui().mouseMove(p.x + 400, p.y);
    ui().frame();
    EXPECT_DOUBLE_EQ(hero->getSkin()->scaleX(), 1);
    ui().mouseUp(p.x + 400, p.y);
    advance(10);
    EXPECT_TRUE(entered->empty());
}

TEST_F(Buttons, SkinWithoutParentOrTouchPartIsTheFace) {
    auto skin = skinNamed("spr_ms_gift1", false);
    skin->setX(30);
    skin->setY(40);
    int taps = 0;
    auto button = BgButton::create(
        skin, [&] { ++taps; }, 0.9);
    EXPECT_FALSE(button->hasTouchMc());
    EXPECT_EQ(skin->parent(), button.get());
    // The button takes over the skin's place at (30, 40) and the skin moves to 0 within it, so the
    // art stays where it was on screen.
    EXPECT_EQ(button->x(), 30);
    EXPECT_EQ(button->y(), 40);
    EXPECT_EQ(skin->x(), 0);
    EXPECT_EQ(button->getSkin(), skin);
    // No part named like the skin: getUI is the skin itself.
    EXPECT_EQ(button->getUI(), skin);
    button->validate();
    // Without a touch part the name table is not used: the area is the size of the art.
    Rectangle area = button->touchArea();
    Rectangle art = skin->localBounds();
    EXPECT_DOUBLE_EQ(area.width, art.width);
    EXPECT_DOUBLE_EQ(area.height, art.height);
    // The trigger is dispatched directly, which calls the function without a touch or a stage.
    button->dispatchEventWith(platform::ui::Button::TRIGGERED);
    EXPECT_EQ(taps, 1);
    // Hidden with its skin.
    button->setVisible(false);
    EXPECT_FALSE(skin->visible());
    button->setVisible(true);
    EXPECT_TRUE(skin->visible());
}

TEST_F(Buttons, SkinInTheArtStaysAndTheButtonJoinsItsParent) {
    auto holder = std::make_shared<platform::gpu::GpuSprite>();
    auto skin = skinNamed("spr_ms_event");
    skin->setX(100);
    skin->setY(50);
    holder->addChild(skin);
    auto touch = skin->DisplayObjectContainer::getChildByName("touchmc");
    ASSERT_TRUE(touch);
    // Copied before the button is made, because creating it moves the touch part from the skin
    // into the button.
    const Point touchAt{touch->x(), touch->y()};
    Rectangle before = skin->getBounds(holder.get());
    auto button = BgButton::create(skin, nullptr, 1);
    EXPECT_EQ(skin->parent(), holder.get());
    EXPECT_EQ(button->parent(), holder.get());
    // Directly above the skin in the same holder, which keeps the button in front of its art and
    // behind whatever follows.
    EXPECT_EQ(holder->getChildIndex(button.get()), 1);
    // The touch part's offset inside the skin is added to the skin's own place, so the area stays
    // over the same spot after changing parents.
    EXPECT_EQ(button->x(), 100 + touchAt.x);
    EXPECT_EQ(button->y(), 50 + touchAt.y);
    EXPECT_EQ(touch->parent(), button.get());
    // The skin's turning point moved to its centre without moving the art.
    Rectangle after = skin->getBounds(holder.get());
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    // Its turning point is the centre of the art.
    EXPECT_NEAR(skin->x(), after.x + after.width / 2, 1e-9);
    EXPECT_NEAR(skin->y(), after.y + after.height / 2, 1e-9);
    // A tap without a function does nothing (and plays nothing).
    button->dispatchEventWith(platform::ui::Button::TRIGGERED);
}

TEST_F(Buttons, NewFeatureLabelOfTheFirstChildThatHasOne) {
    login(10, {{"first_in", 1}});
    build();
    auto hero = earth().heroBtn();
    ASSERT_TRUE(hero->labelMc());
    EXPECT_EQ(hero->labelMc()->name(), "labelmc");
    EXPECT_EQ(hero->labelMc()->parent(), hero->getUI().get());
    // The label starts hidden and appears on request.
    EXPECT_FALSE(hero->labelMc()->visible());
    hero->showLabelMc();
    EXPECT_TRUE(hero->labelMc()->visible());
    hero->hideLabelMc();
    EXPECT_FALSE(hero->labelMc()->visible());
    // No label: nothing happens.
    auto plain = BgButton::create(skinNamed("spr_ms_x", false));
    EXPECT_FALSE(plain->labelMc());
    plain->showLabelMc();
}

TEST_F(Buttons, TransparentButtonIsAnInvisibleAreaOfItsSize) {
    auto button = std::make_shared<TransparentButton>(360, 48);
    scene->gpuScene->normalLayer().addChildTo(button, 100, 200);
    ui().frame();
    Rectangle area = button->touchArea();
    EXPECT_DOUBLE_EQ(area.width, 360);
    EXPECT_DOUBLE_EQ(area.height, 48);
    auto face = std::dynamic_pointer_cast<platform::gpu::Quad>(button->defaultIcon());
    ASSERT_TRUE(face);
    // Fully transparent yet still visible to touches, as the tap further down shows.
    EXPECT_EQ(face->alpha(), 0);
    int taps = 0;
    auto l = platform::listener([&] { ++taps; });
    button->addEventListener(platform::ui::Button::TRIGGERED, l);
    // The button covers x from 100 to 460 and y from 200 to 248. The tap at (450, 240) is inside;
    // the one at x = 465 misses by 5, so the count stays at 1.
    ui().tapAt(100 + 350, 200 + 40);
    advance(10);
    EXPECT_EQ(taps, 1);
    ui().tapAt(100 + 365, 200 + 40);
    advance(10);
    EXPECT_EQ(taps, 1);
}

}  // namespace

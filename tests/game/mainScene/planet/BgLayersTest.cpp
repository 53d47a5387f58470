/*
 * Checks the geometry and the art of the planet background. turnTo makes an angle of a scroll
 * position and turns the planet and the mountains at different rates, and getDx goes from an angle
 * back to a scroll distance. The hour has to be set with atHour before build, because stars and
 * art are chosen while the background is built. Tests that build more than once first take the old
 * background off the screen. The last test writes screenshots and is skipped unless its
 * environment variable is set.
 */
#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "game/mainScene/planet/PlanetFixture.h"
#include "game/ui/mainScene/bg/BgItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/ReferenceImage.h"
#include "support/ScreenGeometry.h"
#include "support/UiDriver.h"

using namespace zentrove;
using namespace zentrove::test;

namespace {

// turnTo and rotationRadians work in radians while rotation() of a display object is in degrees.
// The tables hold degrees and are multiplied by this where radians are compared.
constexpr double kDeg = std::numbers::pi / 180;

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Point;

// Walks up the parents from the node itself, so a node counts as inside itself. A null node, as
// when a press hits nothing, gives false.
bool inside(const DisplayObject* node, const DisplayObject& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

class BgLayers : public test::PlanetScreen {};

TEST_F(BgLayers, ScrollPositionsTurnPlanetAndMountains) {
    build();
    ASSERT_TRUE(earth().ui());
    ASSERT_TRUE(bg->bgMount()->ui());
    struct Case {
        double x, planetDeg, mountDeg;
    };
    // The planet turns a tenth of a degree against each unit of scroll, the mountains 0.22 of
    // that: 100 gives -10 and -10 * 0.22 = -2.2 degrees.
    const Case cases[] = {{100, -10, -2.2}, {-360, 36, 7.92}, {368, -36.8, -8.096}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        double r = bg->turnTo(c.x);
        EXPECT_NEAR(r, c.planetDeg * kDeg, 1e-9);
        EXPECT_NEAR(earth().rotationRadians(), c.planetDeg * kDeg, 1e-9);
        EXPECT_NEAR(earth().ui()->rotation(), c.planetDeg, 1e-9);
        EXPECT_NEAR(bg->bgMount()->ui()->rotation(), c.mountDeg, 1e-9);
    }
    EXPECT_NEAR(bg->turnTo(100), -0.17453, 1e-5);
}

TEST_F(BgLayers, PlanetStartsAtItsOwnAngleAndTurnsAboutItsPoint) {
    build();
    ASSERT_TRUE(earth().ui());
    // Read before the first turnTo, which would replace the starting angle.
    EXPECT_DOUBLE_EQ(earth().rotationRadians(), BgEarth::START_ROTATION);
    // The turning points lie just below the screen, whatever the rotation.
    for (double x : {368.0, -360.0, 0.0}) {
        bg->turnTo(x);
        // A point keeps its place on the screen under rotation only if the layer turns about it,
        // so the same result at both ends and the middle of the range proves the pivot. Planet and
        // mountains each have their own point.
        auto p = earth().ui()->localToGlobal({BgItem::PIVOT_X, BgItem::PIVOT_Y});
        EXPECT_NEAR(p.x, 469.85, 1e-6);
        EXPECT_NEAR(p.y, 865.1, 1e-6);
        auto m = bg->bgMount()->ui()->localToGlobal({BgItem::PIVOT_X, BgItem::PIVOT_Y});
        EXPECT_NEAR(m.x, 473, 1e-6);
        EXPECT_NEAR(m.y, 864, 1e-6);
    }
}

TEST_F(BgLayers, ScrollRangeAndDistanceForAnAngle) {
    EXPECT_NEAR(BgEarth::getMinX(), -360, 1e-9);
    EXPECT_NEAR(BgEarth::getMaxX(), 368, 1e-9);
    // Neither layer is built or put on a screen here; getDx works without that.
    BgEarth planet;
    BgMount mountains;
    // -0.64 radians is -36.669 degrees, and ten units of scroll per degree make -366.69. The
    // mountains turn 0.22 times as fast and need a distance 1 / 0.22 times as long.
    EXPECT_NEAR(planet.getDx(-0.64), -366.69, 0.005);
    EXPECT_NEAR(mountains.getDx(-0.64), -366.69 / 0.22, 0.05);
    build();
    EXPECT_NEAR(bg->getDx(-0.64), -366.69, 0.005);
    // Scrolling on by getDx(dr) turns the planet back by dr (the view
    // scrolls by the remembered rotation less the new one).
    double before = bg->turnTo(50);
    // getDx(0.3) is about 171.89, so the scroll goes from 50 to 221.89 and the angle from -5 to
    // about -22.19 degrees, a change of -0.3 radians.
    EXPECT_NEAR(bg->turnTo(50 + bg->getDx(0.3)) - before, -0.3, 1e-9);
}

// Stars come with a background built at night only; the hour is the local one.
TEST_F(BgLayers, StarsOnlyWhenBuiltAtNight) {
    struct Case {
        int hour;
        bool stars;
    };
    // 18 and 5 are night, 6 is already day, so the rows stand on the edges of the night as well as
    // inside it.
    for (const Case c : {Case{18, true}, Case{5, true}, Case{12, false}, Case{6, false}, Case{23, true}}) {
        SCOPED_TRACE(c.hour);
        atHour(c.hour);
        if (bg) bg->removeFromParentOf(*bg);
        auto built = build();
        ASSERT_TRUE(built->bgEarth()->ui());
        if (!c.stars) {
            // By day there is no group at all, not a hidden one.
            EXPECT_FALSE(built->starGroup());
            continue;
        }
        auto stars = built->starGroup();
        ASSERT_TRUE(stars);
        EXPECT_EQ(stars->parent(), built.get());
        EXPECT_EQ(stars->x(), MainSceneBg::STAR_X);
        EXPECT_EQ(stars->y(), MainSceneBg::STAR_Y);
        // Above the sky and clouds, below the mountains.
        EXPECT_LT(built->getChildIndex(stars.get()), built->getChildIndex(built->bgMount().get()));
        // Children are drawn in index order, so index 2 leaves two layers beneath the stars.
        EXPECT_EQ(built->getChildIndex(stars.get()), 2);
    }
}

TEST_F(BgLayers, AddStarMakesOneGroupAndShowsItAgain) {
    // Built by day so that no group exists and the first addStar has to make it.
    atHour(12);
    build();
    EXPECT_FALSE(bg->starGroup());
    bg->addStar();
    auto stars = bg->starGroup();
    ASSERT_TRUE(stars);
    bg->addStar();
    EXPECT_EQ(bg->starGroup(), stars);
    int count = 0;
    for (const auto& c : bg->children()) count += c == stars;
    EXPECT_EQ(count, 1);
    // Removing the group from the screen does not make the background forget it: the next addStar
    // puts the same one back.
    bg->removeChild(stars);
    bg->addStar();
    EXPECT_EQ(stars->parent(), bg.get());
}

// The layers take their art from the bundle of the time of day: the same
// names, different colours on screen.
TEST_F(BgLayers, DayAndNightArtDiffer) {
    // Gives the colour of one sky pixel for the hour, or nothing when the screenshot or its
    // loading fails, which the assertion on both results then reports.
    auto skyAt = [&](int hour) -> std::optional<uint32_t> {
        atHour(hour);
        if (bg) bg->removeFromParentOf(*bg);
        build();
        ui().frame();
        test::TempDir dir;
        auto shot = dir.path() / "sky.png";
        if (!ui().screenshot(shot.string())) return std::nullopt;
        auto img = test::ScreenImage::load(shot);
        if (!img) return std::nullopt;
        // Five pixels below the top edge, where the sky is seen.
        return img->rgb(480, 5);
    };
    auto day = skyAt(12);
    auto night = skyAt(20);
    ASSERT_TRUE(day && night);
    // The colour is packed as 0xRRGGBB: for 0x102040 blue is the low byte, 64, and red is what
    // remains after the shift, 16.
    auto blue = [](uint32_t c) { return static_cast<int>(c & 0xff); };
    auto red = [](uint32_t c) { return static_cast<int>(c >> 16); };
    // A bright day sky, a dark night sky.
    EXPECT_GT(blue(*day), 200);
    EXPECT_LT(blue(*night), 80);
    EXPECT_LT(red(*night), 40);
}

// Every building stands clear of the others on the planet, by day and by
// night, and a press on the middle of a building's picture, the building
// turned to the top of the screen, reaches that building and no other.
TEST_F(BgLayers, BuildingsStandApartAndTakeTheirOwnPresses) {
    for (int hour : {12, 20}) {
        SCOPED_TRACE(hour);
        atHour(hour);
        if (bg) bg->removeFromParentOf(*bg);
        // setButtonVisible is not called, since it would hide buildings by unlock and leave them
        // out of the comparison.
        build();  // every building starts shown
        struct Building {
            const char* name;
            BgButtonPtr button;
            bool tappable;
        };
        const Building all[] = {{"story decoration", earth().storyDecoration(), false},
                                {"story", earth().storyBtn(), true},
                                {"friends", earth().friendBtn(), true},
                                {"hero", earth().heroBtn(), true},
                                {"shop", earth().shopBtn(), true},
                                {"tasks", earth().taskBtn(), true},
                                {"fragments", earth().fragmentBtn(), true},
                                {"fight", earth().fightBtn(), true},
                                {"event decoration", earth().eventDecoration(), false}};
        // Holds plain pointers into the array above and to the pictures, so it must not outlive
        // this round of the loop.
        std::vector<std::pair<const Building*, const DisplayObject*>> pictures;
        for (const auto& b : all) {
            ASSERT_TRUE(b.button) << b.name;
            const DisplayObject* art = findNamed(*b.button->getSkin(), "art");
            ASSERT_TRUE(art) << b.name << " has no picture";
            pictures.emplace_back(&b, art);
        }
        // Starting j after i compares each pair once, 36 pairs for nine buildings. All corners are
        // taken at one rotation, before bringUp turns the planet.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (std::size_t j = i + 1; j < pictures.size(); ++j)
                EXPECT_FALSE(overlap(cornersOf(*pictures[i].second), cornersOf(*pictures[j].second)))
                    << pictures[i].first->name << " and " << pictures[j].first->name << " overlap";
        for (const auto& [b, art] : pictures) {
            if (!b->tappable) continue;
            ASSERT_NO_FATAL_FAILURE(bringUp(b->button));
            // Read after bringUp, because turning the planet moves the picture.
            const auto c = cornersOf(*art);
            // Corners 0 and 2 lie opposite each other, so their midpoint is the middle of the
            // picture even when it is rotated.
            const Point middle{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
            const DisplayObject* target = test::UiDriver::pressTarget(middle);
            // The press may land on a child of the button, so any node within the button's tree is
            // accepted.
            EXPECT_TRUE(inside(target, *b->button))
                << "a press on the middle of the " << b->name << " building goes to "
                << (target ? target->name() : std::string("nothing"));
        }
    }
}

}  // namespace

namespace {
// Writes the background by day and by night to ZENTROVE_PLANET_SHOTS when set (a look at the art).
TEST_F(BgLayers, ShotsWhenAsked) {
    const char* dir = std::getenv("ZENTROVE_PLANET_SHOTS");
    if (!dir) GTEST_SKIP() << "ZENTROVE_PLANET_SHOTS not set";
    for (int hour : {12, 20}) {
        atHour(hour);
        if (bg) bg->removeFromParentOf(*bg);
        // Unlocks the buildings that setButtonVisible would otherwise hide, so the pictures show a
        // full planet.
        login(15, {{"first_in", 1}, {"gudie_shop", 1}});
        build();
        bg->setButtonVisible();
        for (double x : {368.0, 0.0, -360.0}) {
            bg->turnTo(x);
            ui().frame();
            // The cast to int keeps decimals out of the name: hour 12 at 368 becomes
            // bg_12_368.png, and hour 20 at the other end bg_20_-360.png.
            ASSERT_TRUE(ui().screenshot(std::string(dir) + "/bg_" + std::to_string(hour) + "_" +
                                        std::to_string(static_cast<int>(x)) + ".png"));
        }
    }
}
}  // namespace

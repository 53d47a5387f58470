#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/display/BitmapFilter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;
using zentrove::test::FramePixels;

namespace {

int red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue(uint32_t p) { return static_cast<int>(p & 0xFF); }

class Filters : public test::UiTest {
protected:
    // A 40 x 40 box of rgb at (100, 100) on the black stage.
    SpritePtr box(uint32_t rgb) {
        auto s = std::make_shared<Sprite>();
        s->setX(100);
        s->setY(100);
        s->graphics().beginFill(rgb, 1);
        s->graphics().drawRect(0, 0, 40, 40);
        s->graphics().endFill();
        screen().stage().addChild(s);
        return s;
    }
    static GlowFilter glow(uint32_t color, double blur, bool inner = false, bool knockout = false) {
        GlowFilter g;
        g.color = color;
        g.blurX = g.blurY = blur;
        g.strength = 2;
        g.inner = inner;
        g.knockout = knockout;
        return g;
    }
};

TEST_F(Filters, OuterGlowWidensTheDrawnAreaInTheGlowColour) {
    auto s = box(0xFF0000);
    auto greenish = [](uint32_t p) { return green(p) > 40 && red(p) < 10; };
    // Around the box: a band of 4 pixels on each side.
    auto halo = [&](const FramePixels& f) {
        return f.count(96, 96, 48, 4, greenish) + f.count(96, 140, 48, 4, greenish) +
               f.count(96, 100, 4, 40, greenish) + f.count(140, 100, 4, 40, greenish);
    };
    FramePixels plain(screen());
    EXPECT_EQ(halo(plain), 0);
    EXPECT_EQ(plain.at(98, 120), 0u);

    s->setFilters({glow(0x00FF00, 8)});
    FramePixels glowing(screen());
    EXPECT_GT(halo(glowing), 300);
    EXPECT_GT(green(glowing.at(98, 120)), 100);                         // next to the edge: strong
    EXPECT_LT(green(glowing.at(96, 120)), green(glowing.at(98, 120)));  // fading outwards
    EXPECT_EQ(glowing.at(80, 120), 0u);                                 // beyond the blur: nothing
    EXPECT_EQ(glowing.at(120, 120), 0xFF0000u);                         // the box itself stays on top, untouched

    // A new colour draws a new copy.
    s->setFilters({glow(0x0000FF, 8)});
    FramePixels blueGlow(screen());
    EXPECT_GT(blue(blueGlow.at(98, 120)), 100);
    EXPECT_EQ(green(blueGlow.at(98, 120)), 0);
}

TEST_F(Filters, InnerGlowAndKnockoutKeepToTheirSideOfTheEdge) {
    auto s = box(0xFF0000);
    s->setFilters({glow(0x00FF00, 8, true)});
    FramePixels inner(screen());
    EXPECT_EQ(inner.at(98, 120), 0u);          // nothing outside
    EXPECT_GT(green(inner.at(101, 120)), 80);  // the edge inside is tinted
    EXPECT_EQ(inner.at(120, 120), 0xFF0000u);  // the middle, far from the edge, is not

    s->setFilters({glow(0x00FF00, 8, false, true)});
    FramePixels knockout(screen());
    EXPECT_EQ(knockout.at(120, 120), 0u);  // the box itself is gone
    EXPECT_GT(green(knockout.at(98, 120)), 100);
}

TEST_F(Filters, BlurSpreadsTheEdgesAndMorePassesSpreadFurther) {
    auto s = box(0xFFFFFF);
    auto lit = [](uint32_t p) { return red(p) > 0; };
    FramePixels sharp(screen());
    EXPECT_EQ(sharp.count(80, 80, 80, 80, lit), 40 * 40);

    s->setFilters({BlurFilter{8, 8, 1}});
    FramePixels once(screen());
    EXPECT_GT(once.count(80, 80, 80, 80, lit), 40 * 40);
    EXPECT_GT(red(once.at(98, 120)), 0);      // spread outside
    EXPECT_LT(red(once.at(101, 120)), 255);   // softened inside
    EXPECT_EQ(once.at(120, 120), 0xFFFFFFu);  // the middle keeps its colour
    EXPECT_EQ(red(once.at(95, 120)), 0);

    s->setFilters({BlurFilter{8, 8, 3}});
    FramePixels thrice(screen());
    EXPECT_GT(thrice.count(80, 80, 80, 80, lit), once.count(80, 80, 80, 80, lit));
    EXPECT_GT(red(thrice.at(95, 120)), 0);

    // Only across: the top and bottom edges stay sharp.
    s->setFilters({BlurFilter{8, 0, 1}});
    FramePixels across(screen());
    EXPECT_GT(red(across.at(98, 120)), 0);
    EXPECT_EQ(red(across.at(120, 98)), 0);
}

TEST_F(Filters, NonsenseSettingsDrawSafely) {
    auto s = box(0xFF0000);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    GlowFilter wild;
    wild.color = 0xFFFFFFFF;
    wild.alpha = nan;
    wild.blurX = inf;
    wild.blurY = -5;
    wild.strength = 1e12;
    wild.quality = 1000;
    s->setFilters({BlurFilter{nan, -1, -3}, wild});
    FramePixels f(screen());
    // An unusable amount counts as none, an endless one as the largest: the box still shows.
    EXPECT_EQ(f.at(120, 120), 0xFF0000u);
    // A filter that makes an empty surface or lands outside the screen draws nothing.
    s->setX(-5000);
    FramePixels gone(screen());
    EXPECT_EQ(gone.count(0, 0, 200, 200, [](uint32_t p) { return p != 0; }), 0);
}

}  // namespace

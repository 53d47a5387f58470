// Ellipses of the vector drawing: filled, outlined, and what a press meets.
#include <gtest/gtest.h>

#include "platform/display/Graphics.h"

using zentrove::platform::display::Graphics;
using zentrove::platform::display::Point;

// The box spans x 100 to 300 and y 100 to 200, so the centre is (200,150) with half axes 100 and
// 50.
TEST(GraphicsEllipse, AnOutlineHoldsItsStrokeNotItsInside) {
    Graphics g;
    g.lineStyle(10, 0xFFFF00);
    g.drawEllipse(100, 100, 200, 100);
    ASSERT_EQ(g.ellipses().size(), 1u);
    EXPECT_FALSE(g.ellipses()[0].filled);
    const auto b = g.bounds();
    // Half the stroke lies outside the box on each side: 100 - 5 = 95, and 200 + 2 * 5 = 210.
    EXPECT_DOUBLE_EQ(b.x, 95);
    EXPECT_DOUBLE_EQ(b.width, 210);
    EXPECT_TRUE(g.covers(Point{100, 150})) << "on the left edge";
    EXPECT_TRUE(g.covers(Point{96, 150})) << "the stroke's outer half";
    EXPECT_FALSE(g.covers(Point{200, 150})) << "the inside is open";
    EXPECT_FALSE(g.covers(Point{90, 150}));
    EXPECT_FALSE(g.covers(Point{101, 101})) << "the rectangle's corner lies outside the ellipse";
}

TEST(GraphicsEllipse, AFillCoversTheInsideAndNothingIsDrawnWithoutFillOrLine) {
    Graphics g;
    g.drawEllipse(0, 0, 50, 50);
    EXPECT_TRUE(g.empty()) << "neither a fill nor a line";
    g.beginFill(0x3070C0);
    g.drawEllipse(0, 0, 50, 50);
    g.endFill();
    EXPECT_TRUE(g.covers(Point{25, 25}));
    // The circle has radius 25, and (1,1) is about 33.9 from its centre: inside the box but
    // outside the shape.
    EXPECT_FALSE(g.covers(Point{1, 1}));
    g.clear();
    EXPECT_TRUE(g.empty());
    g.drawEllipse(0, 0, 50, 50);
    EXPECT_TRUE(g.empty()) << "clear drops the line style too";
}

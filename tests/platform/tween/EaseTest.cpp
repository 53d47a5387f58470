/*
 * Checks the easing curves of Ease, both looked up by name and called directly. A table of name,
 * time share and expected value drives the first test, and a list of names drives the check of
 * both ends. The remaining tests cover the overshoot parameter of the back curves and names that
 * have no curve.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"

namespace zentrove::platform {
namespace {

// One row of the table: the curve called name must give expected at time share t. For example
// quadOut at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The back and elastic rows hold values below 0 or
// above 1, so a curve must not be clamped to that range.
struct EaseCase {
    const char* name;
    double t;
    double expected;
};

// Values worked out by hand from the curves' definitions.
const EaseCase kCases[] = {
    {"linear", 0.25, 0.25},
    {"linear", 0.5, 0.5},
    {"quadIn", 0.5, 0.25},
    {"quadOut", 0.5, 0.75},
    {"quadOut", 0.25, 0.4375},
    {"quadInOut", 0.25, 0.125},
    {"quadInOut", 0.5, 0.5},
    {"quadInOut", 0.75, 0.875},
    {"cubicIn", 0.5, 0.125},
    {"cubicOut", 0.5, 0.875},
    {"cubicInOut", 0.25, 0.0625},
    {"cubicInOut", 0.75, 0.9375},
    {"quartIn", 0.5, 0.0625},
    {"quartOut", 0.5, 0.9375},
    {"quartInOut", 0.25, 0.03125},
    {"quintIn", 0.5, 0.03125},
    {"quintOut", 0.5, 0.96875},
    {"quintInOut", 0.25, 0.015625},
    {"quintInOut", 0.75, 0.984375},
    {"sineIn", 0.5, 0.29289321881345254},
    {"sineOut", 0.5, 0.70710678118654757},
    {"sineInOut", 0.25, 0.14644660940672627},
    {"sineInOut", 0.5, 0.5},
    {"circIn", 0.5, 0.1339745962155614},
    {"circOut", 0.5, 0.8660254037844386},
    {"circInOut", 0.25, 0.0669872981077807},
    {"circInOut", 0.75, 0.9330127018922193},
    {"backIn", 0.5, -0.0876975},
    {"backOut", 0.5, 1.0876975},
    {"backInOut", 0.25, -0.09968184375},
    {"backInOut", 0.5, 0.5},
    {"elasticIn", 0.5, -0.015625},
    {"elasticOut", 0.5, 1.015625},
    {"bounceIn", 0.5, 0.234375},
    {"bounceOut", 0.25, 0.47265625},
    {"bounceOut", 0.5, 0.765625},
    {"bounceOut", 0.8, 0.94},
    {"bounceOut", 0.9, 0.988125},
};

TEST(EaseTest, CurvesByNameGiveTheirValues) {
    for (const auto& c : kCases) {
        auto fn = Ease::byName(c.name);
        // ASSERT ends the test at a name without a curve, so an empty result is not called on the
        // next line.
        ASSERT_TRUE(fn) << c.name;
        EXPECT_NEAR(fn(c.t), c.expected, 1e-12) << c.name << " at " << c.t;
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    const char* names[] = {"linear",    "quadIn",    "quadOut",    "quadInOut", "cubicIn",   "cubicOut",   "cubicInOut",
                           "quartIn",   "quartOut",  "quartInOut", "quintIn",   "quintOut",  "quintInOut", "sineIn",
                           "sineOut",   "sineInOut", "circIn",     "circOut",   "circInOut", "backIn",     "backOut",
                           "backInOut", "elasticIn", "elasticOut", "bounceIn",  "bounceOut"};
    for (const char* name : names) {
        auto fn = Ease::byName(name);
        ASSERT_TRUE(fn) << name;
        // The tolerance is for curves built on sines, roots or powers, which may miss 0 and 1 by a
        // rounding error.
        EXPECT_NEAR(fn(0), 0, 1e-12) << name;
        EXPECT_NEAR(fn(1), 1, 1e-12) << name;
    }
}

TEST(EaseTest, BackOvershootsByItsParameter) {
    // The default overshoot peaks about 10 % beyond the end.
    double peak = 0;
    // The peak lies inside the curve, not at an end, so it is searched in steps of a thousandth.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, Ease::backOut(i / 1000.0));
    EXPECT_NEAR(peak, 1.1, 0.001);
    // By hand: 1 + 0.25 * (4 * -0.5 + 3) = 1.25, where 3 is the overshoot and 4 is one more than
    // it.
    EXPECT_NEAR(Ease::backOutWith(3)(0.5), 1.25, 1e-12);
    // The plain curve and the one made with the default parameter have to agree.
    EXPECT_NEAR(Ease::backOutWith(Ease::BACK_OVERSHOOT)(0.3), Ease::backOut(0.3), 1e-15);
    EXPECT_NEAR(Ease::backInWith(0)(0.5), 0.125, 1e-12);  // no overshoot leaves a cubic
    EXPECT_NEAR(Ease::backInOutWith(3)(1), 1, 1e-12);
}

TEST(EaseTest, UnknownNameGivesNoCurve) {
    EXPECT_FALSE(Ease::byName("wobble"));
    EXPECT_FALSE(Ease::byName(""));
    // Names are matched with their case: quadOut is found above, QuadOut is not.
    EXPECT_FALSE(Ease::byName("QuadOut"));
}

}  // namespace
}  // namespace zentrove::platform

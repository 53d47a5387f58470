/*
 * Checks how BezierPath turns a start and a list of points into a curve, and how that curve moves
 * a tween's target. The first tests need no clock: they ask at() for positions at shares from 0 to
 * 1 and measure with the helpers below. The last one runs on the fixture's clock and follows the x
 * and y of a box.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/BezierPath.h"
#include "platform/tween/TestBox.h"
#include "platform/tween/TweenLib.h"
#include "support/TestRuntime.h"

namespace zentrove::platform {
namespace {

using P = display::Point;
using testing::makeBox;

double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The closest the path comes to a point, sampled finely.
double closest(const BezierPath& path, P p) {
    double best = 1e18;
    // Both ends are included, 4001 samples in all; dividing by 4000.0 keeps the share fractional.
    for (int i = 0; i <= 4000; ++i) best = std::min(best, dist(path.at(i / 4000.0), p));
    return best;
}

TEST(BezierPathTest, ThroughPointsPassesEveryOneAndEndsOnTheLast) {
    const std::vector<P> pts = {{367.6, 60}, {482.85, 32.9}, {589.75, 30.35}};
    BezierPath path({115.7, 220.6}, pts, true);
    EXPECT_EQ(path.at(0).x, 115.7);
    EXPECT_EQ(path.at(1).x, 589.75);
    EXPECT_EQ(path.at(1).y, 30.35);
    // The straight lines between these points add up to about 524 units, so the samples lie some
    // 0.13 apart; 0.5 leaves room for that and still shows a miss.
    for (const auto& p : pts) EXPECT_LT(closest(path, p), 0.5) << p.x;
}

TEST(BezierPathTest, AControlPointOnlyBendsTheCurve) {
    BezierPath path({0, 0}, {{50, 100}, {100, 0}}, false);
    // Halfway, the curve takes half of the control point and a quarter of each end: y = 0.5 * 100
    // = 50, so it stays about 50 short of (50, 100).
    EXPECT_GT(closest(path, {50, 100}), 40);
    const P mid = path.at(0.5);  // symmetric: the middle of the length is the top
    EXPECT_NEAR(mid.x, 50, 0.5);
    EXPECT_NEAR(mid.y, 50, 0.5);
    EXPECT_EQ(path.at(1).x, 100);
    EXPECT_EQ(path.at(1).y, 0);
}

TEST(BezierPathTest, EqualSharesCoverEqualLengths) {
    for (bool through : {true, false}) {
        BezierPath path({0, 0}, {{300, 200}, {320, -50}, {700, 10}}, through);
        std::vector<double> steps;
        for (int i = 0; i < 20; ++i) {
            // The length along the curve, not the chord: bends would shorten that.
            double along = 0;
            for (int j = 0; j < 50; ++j) {
                along += dist(path.at((i + j / 50.0) / 20.0), path.at((i + (j + 1) / 50.0) / 20.0));
            }
            steps.push_back(along);
        }
        const double mean = path.length() / 20;
        for (double s : steps) EXPECT_NEAR(s, mean, mean * 0.02) << through;
    }
}

TEST(BezierPathTest, BadPointsAreLeftOut) {
    // A NaN kept in the path would spread into the positions computed from it; without it a line
    // from (0, 0) to (100, 0) remains.
    BezierPath path({0, 0}, {{NAN, 5}, {100, 0}}, true);
    EXPECT_EQ(path.at(1).x, 100);
    EXPECT_TRUE(std::isfinite(path.at(0.5).y));
    // With no points at all the path stands still on its start.
    BezierPath alone({7, 8}, {}, true);
    EXPECT_EQ(alone.at(0.5).x, 7);
    EXPECT_EQ(alone.length(), 0);
}

class BezierTweenTest : public zentrove::test::TestRuntime {};

TEST_F(BezierTweenTest, MovesTheTargetAlongThePathAndCanBeTakenOver) {
    auto box = makeBox(0, 0);
    int completes = 0;
    auto t = BezierPath::start(box, 0.5, {{50, 100}, {100, 0}}, false);
    t->onComplete([&] { ++completes; });
    advance(250);
    EXPECT_GT(box->y(), 30);  // on the curve, not on the straight line
    advance(300);
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(box->y(), 0);
    EXPECT_EQ(completes, 1);

    auto other = makeBox(0, 0);
    BezierPath::start(other, 1.0, {{500, 500}}, true);
    advance(100);
    // Only x is claimed by the new tween, so the path loses x and goes on with y.
    TweenLib::to(other, 0.2, {.props = {{"x", -50}}});
    advance(1200);
    EXPECT_EQ(other->x(), -50);  // taken over
    EXPECT_EQ(other->y(), 500);  // still moved by the path
}

}  // namespace
}  // namespace zentrove::platform

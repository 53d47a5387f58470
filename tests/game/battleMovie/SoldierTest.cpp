// A movie soldier: set-up from its row, running, knock-backs, falls and castle strikes on the movie's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "game/battleMovie/MovieActorsFixture.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"

namespace zentrove::test {
namespace {

// Puts single soldiers on a field without armies and compares their place, state, alpha and
// animation with values worked out from the movie's clock. Most tests make a soldier at x 400 and
// feet at y 362, start one move on it, then step the time with frame or movieSeconds; running
// alone is driven by calling update by hand. sineOut gives the expected easing: 0.5 makes 0.7071,
// and times past 1 stay at the end value. The clock is read just before a move starts, since the
// curves count from that moment.
double sineOut(double t) { return std::sin(std::min(1.0, t) * std::numbers::pi / 2); }

class SoldierTest : public MovieActorsFixture {
protected:
    void SetUp() override {
        MovieActorsFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the art is used.
        if (HasFatalFailure()) return;
        movieArt();
        // No hit points on either side leaves a layer without soldiers, so the tests add their
        // own. Explosions become children of this layer too, which is why SubLife counts them.
        field = shown(std::make_shared<BattleSoldierLayer>(0, 0, "", nullptr));
    }
    // The field and the test each hold the soldier, so letting go of one reference doesn't end it.
    std::shared_ptr<BattleSoldier> soldier(bool left, int blood, const std::string& id = "2", double x = 400,
                                           double y = 362) {
        auto s = std::make_shared<BattleSoldier>(left ? 1 : 0, blood);
        s->setParams(CSoldierAnimManager::getSoldierAnimByID(id));
        s->setX(x);
        s->setY(y);
        field->addChild(s);
        return s;
    }
    std::shared_ptr<BattleSoldierLayer> field;
};

TEST_F(SoldierTest, SetUpFromItsRow) {
    auto archer = soldier(true, 2, "2");
    EXPECT_EQ(archer->animSetName(), "rengongjianbing_1");
    // The fraction of the row's step is dropped, and Running counts on the whole 7.
    EXPECT_EQ(archer->step(), 7);  // "7.5"
    EXPECT_EQ(archer->arc(), "_arc");
    EXPECT_EQ(archer->currentState(), BattleSoldier::State_Stop);
    ASSERT_TRUE(archer->animation());
    EXPECT_EQ(archer->animation()->currentAnimation(), "rengongjianbing_1_stand");
    for (const char* reel :
         {"rengongjianbing_1_comein", "rengongjianbing_1_run", "rengongjianbing_1_arc", "ren_dead_1"})
        EXPECT_TRUE(archer->animation()->getAnimationReel(reel)) << reel;
    EXPECT_DOUBLE_EQ(archer->animation()->getAnimationReel("rengongjianbing_1_run")->fps(), 15);
    // x is the middle, y the feet.
    auto b = archer->getBounds(field.get());
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 400);
    EXPECT_DOUBLE_EQ(b.y + b.height, 362);
    EXPECT_DOUBLE_EQ(archer->width(), SoldierW);

    auto mage = soldier(false, 2, "13");
    EXPECT_EQ(mage->animSetName(), "yuansubing_2");
    EXPECT_TRUE(mage->animation()->getAnimationReel("yuansubing_dead_2"));

    // No shooting animation: shooting changes only the state.
    auto footman = soldier(true, 2, "1");
    EXPECT_EQ(footman->arc(), "");
    footman->changeToArc();
    EXPECT_EQ(footman->currentState(), BattleSoldier::State_Arc);
    EXPECT_EQ(footman->animation()->currentAnimation(), "renbubing_1_stand");

    // Stop comes last: the archer already starts in that state, so as the first entry it would
    // prove nothing.
    const struct {
        void (BattleSoldier::*change)();
        const char* state;
        const char* animation;
    } states[] = {
        {&BattleSoldier::changeToComein, BattleSoldier::State_Comein, "rengongjianbing_1_comein"},
        {&BattleSoldier::changeToRun, BattleSoldier::State_Run, "rengongjianbing_1_run"},
        {&BattleSoldier::changeToArc, BattleSoldier::State_Arc, "rengongjianbing_1_arc"},
        {&BattleSoldier::changeToStop, BattleSoldier::State_Stop, "rengongjianbing_1_stand"},
    };
    for (const auto& c : states) {
        ((*archer).*c.change)();
        EXPECT_EQ(archer->currentState(), c.state);
        EXPECT_EQ(archer->animation()->currentAnimation(), c.animation);
    }
}

// step pixels per 33 ms forward; toward its target height by 3 (a flyer: a tenth of the gap, at least 3).
TEST_F(SoldierTest, Running) {
    struct Case {
        const char* id;
        bool left;
        double startY;
        // 0 means no target height: the case starting at 300 with aim 0 keeps its y.
        int aimY;
        double delta;
        double dx, dy;
    };
    // The flyer "4" at 272 has 90 to go and moves 9; at 342 a tenth of 20 is 2, raised to 3; at
    // 452 for 66 ms it moves twice -9. No step overshoots: 359.5 moves only 2.5, and soldier "2"
    // at 360 only 2.
    const Case cases[] = {
        {"2", true, 362, 362, 33, 7, 0},      {"2", true, 362, 362, 66, 14, 0}, {"2", false, 362, 362, 33, -7, 0},
        {"3", true, 362, 362, 33, 10, 0},     {"2", true, 300, 362, 33, 7, 3},  {"2", true, 300, 362, 66, 14, 6},
        {"2", true, 400, 362, 33, 7, -3},     {"2", true, 360, 362, 33, 7, 2},  {"2", true, 300, 0, 33, 7, 0},
        {"4", true, 272, 362, 33, 10, 9},     {"4", true, 342, 362, 33, 10, 3}, {"4", false, 452, 362, 66, -20, -18},
        {"4", true, 359.5, 362, 33, 10, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(c.startY) + " by " + std::to_string(c.delta));
        auto s = soldier(c.left, 2, c.id, 400, c.startY);
        s->setAimY(c.aimY);
        s->update(c.delta);
        // The time spent standing isn't saved up either: the update after changeToRun moves by its
        // own delta alone.
        EXPECT_DOUBLE_EQ(s->x(), 400);  // standing: no move
        s->changeToRun();
        s->update(c.delta);
        EXPECT_NEAR(s->x(), 400 + c.dx, 1e-9);
        EXPECT_NEAR(s->y(), c.startY + c.dy, 1e-9);
    }
}

TEST_F(SoldierTest, LanesSetTheTargetHeight) {
    auto s = soldier(true, 2);
    // The unknown lanes 0 and 4 come after lane 3, so they also show that an earlier target of 406
    // is cleared and not kept.
    const std::pair<int, int> lanes[] = {{1, 301}, {2, 362}, {3, 406}, {0, 0}, {4, 0}};
    for (auto [lane, aim] : lanes) {
        s->setChannel(lane);
        EXPECT_EQ(s->channel(), lane);
        EXPECT_EQ(s->aimY(), aim) << lane;
    }
}

// Hits: knocked back while hit points are left, flying off dead at none; an explosion delays either by 0.12 s.
TEST_F(SoldierTest, SubLife) {
    struct Case {
        int blood, delta;
        bool bomb;
        const char* result;
        int bloodAfter;
    };
    // Hit points stop at 0: 1 less 2 leaves 0, not -1. A soldier already at 0 still answers
    // "DeadFly".
    const Case cases[] = {
        {2, 1, false, "Back", 1},   {1, 2, false, "DeadFly", 0}, {2, 2, false, "DeadFly", 0}, {2, 1, true, "Back", 1},
        {2, 2, true, "DeadFly", 0}, {1, 1, true, "DeadFly", 0},  {0, 1, false, "DeadFly", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.blood) + " less " + std::to_string(c.delta) + (c.bomb ? " with bomb" : ""));
        auto s = soldier(true, c.blood);
        // Counted after the soldier was added, so this number is also the index at which the
        // explosion will appear.
        const int before = field->numChildren();
        // The answer and the hit points change at once even with a bomb; only the state and the
        // movement wait.
        EXPECT_EQ(s->subLife(c.delta, c.bomb), c.result);
        EXPECT_EQ(s->bloodValue(), c.bloodAfter);
        EXPECT_EQ(field->numChildren(), before + (c.bomb ? 1 : 0));  // the explosion, at once
        const bool dies = std::string(c.result) == "DeadFly";
        if (c.bomb) {
            EXPECT_EQ(field->getChildAt(before)->name(), "fashi2_dimianbaoz");
            EXPECT_EQ(s->currentState(), BattleSoldier::State_Stop);
            // 0.1 s is still inside the 0.12 s delay, and the 0.05 s added below passes it.
            movieSeconds(0.1);
            EXPECT_EQ(s->currentState(), BattleSoldier::State_Stop);
            EXPECT_DOUBLE_EQ(s->x(), 400);
            movieSeconds(0.05);
        }
        EXPECT_EQ(s->currentState(), dies ? BattleSoldier::State_Deadfly : BattleSoldier::State_Back);
        EXPECT_EQ(s->isDead(), dies);
        movieSeconds(1);
        // The soldier was standing when hit, so it goes back to Stop; one hit while running goes
        // back to Run, as KnockBackCurve shows.
        EXPECT_EQ(s->currentState(), dies ? BattleSoldier::State_Disappear : BattleSoldier::State_Stop);
        // Both outcomes travel the same 150 px, so the survivor and the fallen both end at 400 -
        // 150.
        EXPECT_NEAR(s->x(), 250, 1e-6);
        EXPECT_EQ(s->visible(), !dies);
        drop(s);
    }
}

// 150 px back in 0.25 s, easing out: a left soldier to the left, a right one to the right.
TEST_F(SoldierTest, KnockBackCurve) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        auto s = soldier(left, 2);
        s->changeToRun();
        const double start = movieNow();
        ASSERT_EQ(s->subLife(1), "Back");
        const double d = left ? -1 : 1;
        for (int i = 0; i < 10; ++i) {
            frame();
            const double t = (movieNow() - start) / 0.25;
            // Halfway, at 0.125 s, the way is 150 * 0.7071 = 106.07 px, so a left soldier is at
            // 293.93. Past the end x stays put although the state is Run, because steps are made
            // in update, which isn't called here.
            EXPECT_NEAR(s->x(), 400 + d * 150 * sineOut(t), 1e-6) << t;
            EXPECT_EQ(s->currentState(), t < 1 ? BattleSoldier::State_Back : BattleSoldier::State_Run) << t;
        }
        drop(s);
    }
}

// A recoil on the spot: still for 0.25 s, then the state asked for.
TEST_F(SoldierTest, BackOnTheSpotThenTheStateAskedFor) {
    // Comein is the odd one: asked for after a recoil, it turns into Run.
    const std::pair<const char*, const char*> cases[] = {
        {BattleSoldier::State_Run, BattleSoldier::State_Run},
        {BattleSoldier::State_Stop, BattleSoldier::State_Stop},
        {BattleSoldier::State_Arc, BattleSoldier::State_Arc},
        {BattleSoldier::State_Comein, BattleSoldier::State_Run},
    };
    for (auto [asked, after] : cases) {
        SCOPED_TRACE(asked);
        auto s = soldier(false, 2);
        s->changeToBack(0, asked);
        movieSeconds(0.2);
        EXPECT_EQ(s->currentState(), BattleSoldier::State_Back);
        EXPECT_DOUBLE_EQ(s->x(), 400);
        movieSeconds(0.1);
        EXPECT_EQ(s->currentState(), after);
        EXPECT_DOUBLE_EQ(s->x(), 400);
        drop(s);
    }
    auto s = soldier(true, 2);
    // Without arguments the recoil covers the full 150 px and ends in Run, even for a soldier that
    // was standing.
    s->changeToBack();
    movieSeconds(0.3);
    EXPECT_EQ(s->currentState(), BattleSoldier::State_Run);
    EXPECT_NEAR(s->x(), 250, 1e-6);
}

// Dead at once; back 150 px while hopping 75 px up and down, then a blink, then gone.
TEST_F(SoldierTest, DeadFly) {
    auto s = soldier(false, 1, "13");
    const double start = movieNow();
    s->changeToDeadfly();
    // isDead is true before the fall has played, so it doesn't tell that the soldier has left the
    // screen; State_Disappear does.
    EXPECT_TRUE(s->isDead());
    EXPECT_EQ(s->animation()->currentAnimation(), "yuansubing_dead_2");
    // y grows downward, so the top of the hop is the smallest y seen.
    double top = 362;
    // The small margin keeps a rounding error in the summed frame times from adding one more
    // frame, which would already belong to the blink.
    while (movieNow() - start < 0.25 - 1e-9) {
        frame();
        const double t = movieNow() - start;
        top = std::min(top, s->y());
        if (t < 0.25) {
            EXPECT_NEAR(s->x(), 400 + 150 * sineOut(t / 0.25), 1e-6) << t;
        }
    }
    // Frames needn't fall exactly on the peak at 287, hence the wide tolerance.
    EXPECT_NEAR(top, 362 - 75, 6);  // the frame nearest the top of the hop
    EXPECT_NEAR(s->x(), 550, 1e-6);
    EXPECT_NEAR(s->y(), 362, 1e-6);
    EXPECT_TRUE(s->visible());
    // The blink: out, in, out, 0.06 s each.
    std::vector<std::pair<double, double>> alpha;  // (time after the hop, alpha)
    // Three legs of 0.06 s make 0.18 s, and the extra 0.05 s lets the soldier reach
    // State_Disappear.
    while (movieNow() - start < 0.25 + 0.18 + 0.05) {
        frame();
        if (s->currentState() == BattleSoldier::State_Deadfly)
            alpha.emplace_back(movieNow() - start - 0.25, s->alpha());
    }
    ASSERT_FALSE(alpha.empty());
    for (auto [t, a] : alpha) {
        // The whole part picks the leg and the rest is the progress in it: 0.015 s is a quarter
        // into the first fade, alpha 0.75; 0.075 s is a quarter into the second, alpha 0.25.
        const double leg = t / 0.06;
        const double share = leg - std::floor(leg);
        const double expected = leg < 1 ? 1 - share : leg < 2 ? share : 1 - share;
        EXPECT_NEAR(a, expected, 1e-6) << t;
    }
    EXPECT_EQ(s->currentState(), BattleSoldier::State_Disappear);
    EXPECT_FALSE(s->visible());
    EXPECT_TRUE(s->isDead());
}

// A second hit while the first knock-back runs: the fallen soldier stays fallen.
TEST_F(SoldierTest, AFallDuringAKnockBackIsFinal) {
    for (bool bomb : {false, true}) {
        SCOPED_TRACE(bomb);
        auto s = soldier(true, 2);
        s->changeToRun();
        s->subLife(1, bomb);
        // The second hit lands while the first is unfinished: with a bomb its knock-back is still
        // waiting out the delay, without one it is under way. Neither may bring the soldier back
        // afterwards.
        movieSeconds(bomb ? 0.05 : 0.1);
        EXPECT_EQ(s->subLife(1), "DeadFly");
        movieSeconds(1.5);
        EXPECT_EQ(s->currentState(), BattleSoldier::State_Disappear);
        EXPECT_FALSE(s->visible());
        // A soldier that has disappeared ignores further moves.
        s->changeToBack();
        EXPECT_EQ(s->currentState(), BattleSoldier::State_Disappear);
        drop(s);
    }
}

// Five shakes of 10 px toward the enemy castle in 0.75 s, ending forward; the callback comes once.
TEST_F(SoldierTest, AttackCastle) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left);
        auto s = soldier(left, 2);
        int calls = 0;
        const double start = movieNow();
        s->changeToAttackCastle([&] { ++calls; });
        EXPECT_EQ(s->currentState(), BattleSoldier::State_AttackCastle);
        // Dividing the offset by the signed d makes forward positive for both sides, with 1 as the
        // full 10 px.
        const double d = left ? 10 : -10;
        // nearest starts at 0 and can only fall, so it records a swing behind the starting place.
        double furthest = 0, nearest = 0;
        while (movieNow() - start < 0.7) {
            frame();
            furthest = std::max(furthest, (s->x() - 400) / d);
            if (movieNow() - start > 0.2) nearest = std::min(nearest, (s->x() - 400) / d);
            EXPECT_EQ(calls, 0);
        }
        EXPECT_NEAR(furthest, 1, 0.25);
        EXPECT_LE(furthest, 1 + 1e-9);
        EXPECT_GE(nearest, -1e-9);
        movieSeconds(0.1);
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(s->x(), 400 + d, 1e-6);
        // Two more seconds would reveal a repeated strike or a second callback.
        movieSeconds(2);
        EXPECT_EQ(calls, 1);
        drop(s);
    }
}

// A soldier taken away in the middle of its moves: nothing of it runs later.
TEST_F(SoldierTest, DisposalCancelsItsWork) {
    auto s = soldier(true, 2);
    s->changeToRun();
    s->subLife(1, true);
    auto attacker = soldier(true, 2);
    int calls = 0;
    attacker->changeToAttackCastle([&] { ++calls; });
    // Both are caught in mid-work: the bomb's 0.12 s delay is still running, and so is the 0.75 s
    // strike.
    movieSeconds(0.05);
    drop(s);
    drop(attacker);
    // A weak pointer doesn't keep the soldier alive. Once the test's own reference is reset,
    // expiry shows that no pending move or timer still holds it.
    std::weak_ptr<BattleSoldier> gone = s;
    s.reset();
    attacker.reset();
    movieSeconds(1);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace zentrove::test

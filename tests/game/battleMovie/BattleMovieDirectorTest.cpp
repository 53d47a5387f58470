/*
 * Plays battle movies from a given round and checks the order and times of the phases, the hit
 * points, the castles, the overlay and the moment the module is left. Most tests mount a view
 * without a screen, step the clock frame by frame and read the view, its soldier layer and the
 * overlay in between; the last group goes through the real stage with taps and bundles. The
 * recorded phases, their times and the exits are shared by the helpers, so they must be empty
 * before a new movie is timed. Random choices are pinned by a seed or a constant source where a
 * result depends on them. A test that mounts several movies unmounts one before it mounts the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/event/CEventBus.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/battleMovie/MovieFixture.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/battleMovie/BattleHero.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove::test {
namespace {

using View = BattleMovieRootView;
using Sizes = MovieArtSizes;

// Soldier ids of the table: a foot soldier and an archer.
constexpr int FOOT = 1;    // renbubing, step 7
constexpr int ARCHER = 2;  // rengongjianbing, shoots
constexpr int HERO = 1001;

class DirectorTest : public MovieFixture {
protected:
    // The records and the clock are reset before mounting, so a phase entered while mounting is
    // kept and the times count from the mount.
    void mountTimed(Json p) {
        phases.clear();
        phaseTimes.clear();
        exitTimes.clear();
        resetClock();
        mountHeadless(std::move(p));
    }
    // Steps until the module is left (or the limit), frame by frame.
    bool runToExit(double limitSeconds) {
        while (exitTimes.empty() && clockSeconds() < limitSeconds) step();
        // False means the limit ran out. An exit left over from an earlier movie would make this
        // return true without one step, so exitTimes must be empty on entry.
        return !exitTimes.empty();
    }
    // Gives the time of the first entry into a phase, or -1 when it was not entered. It relies on
    // phases and phaseTimes growing together, index for index.
    double at(const std::string& phase) const {
        for (size_t i = 0; i < phases.size(); ++i)
            if (phases[i] == phase) return phaseTimes[i];
        return -1;
    }
    // Does nothing without a view, so it can be called twice. Clearing the clock last keeps
    // delayed work of this movie from running into the next one mounted in the same test.
    void unmount() {
        if (!view) return;
        headless->removeChild(view);
        view->dispose();
        view.reset();
        BattleMovieClock::clear();
    }
};

// ------------------------------------------------------------------ phase sequences

struct PhaseCase {
    const char* name;
    // Soldier numbers of the two sides; 0 is a side that committed none.
    int myBlood, oppoBlood;
    bool win;
    // 0 is no crit, 1 the player's, 2 the opponent's.
    int hasCrit;
    int mySoldier, oppoSoldier, myBlast;
    std::vector<std::string> phases;
    const char* afterStand;  // the phase that follows Stand
    double standWait;        // seconds from Stand to it
};

// The stand's wait tells the courses apart: 0.45 s leads to a blast or the arcs, a crit without a
// clip adds 0.4 s and makes it 0.85 s, and soldiers who do not shoot wait 0.95 s before they
// march.
TEST_F(DirectorTest, PhaseSequencesOfTheCritBlastArcAndMarchCases) {
    const std::vector<PhaseCase> cases = {
        // The player's crit: the clip (none here) and the doubling, then the winner's blast.
        {"crit", 4, 4, true, 1, FOOT, FOOT, 2, {"Init", "Comein", "Stand", "Blast", "End"}, "Blast", 0.45 + 0.4},
        // A winner without soldiers blasts straight from the stand.
        {"blast", 0, 5, true, 0, FOOT, FOOT, 4, {"Init", "Comein", "Stand", "Blast", "End"}, "Blast", 0.45},
        {"arc",
         3,
         3,
         false,
         0,
         ARCHER,
         ARCHER,
         1,
         {"Init", "Comein", "Stand", "Arc", "March", "Castle", "End"},
         "Arc",
         0.45},
        {"march", 3, 3, true, 0, FOOT, FOOT, 1, {"Init", "Comein", "Stand", "March", "Castle", "End"}, "March", 0.95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding again for each case keeps its draws independent of the cases before it.
        seed(7);
        mountTimed(params(c.myBlood, c.oppoBlood, c.win, c.hasCrit, card(c.mySoldier, HERO, c.myBlast),
                          card(c.oppoSoldier, HERO, 1)));
        ASSERT_TRUE(runToExit(40));
        EXPECT_EQ(phases, c.phases);
        // A phase change shows on a frame, so its time can be late by a part of one. A frame and a
        // half, 0.05 s, allows for that and still separates waits such as 0.85 and 0.95.
        EXPECT_NEAR(at("Comein"), 1.1, 1.5 / 30);
        EXPECT_NEAR(at("Stand") - at("Comein"), 2.5, 1.5 / 30);
        EXPECT_NEAR(at(c.afterStand) - at("Stand"), c.standWait, 1.5 / 30);
        if (std::string(c.afterStand) == "Arc") {
            EXPECT_NEAR(at("March") - at("Arc"), 1.2, 1.5 / 30);
        }
        // The banner's end leaves the movie 2.35 s after End.
        EXPECT_NEAR(exitTimes.front() - at("End"), 2.35, 1.5 / 30);
        unmount();
    }
}

TEST_F(DirectorTest, SampleDataIsTheRightSideWinningWithBlastOneAfterThePlayersCrit) {
    // Null in place of a round makes the view fall back to its sample data.
    mountTimed(nullptr);
    EXPECT_FALSE(view->leftWin());
    EXPECT_EQ(view->blastType(), 1);
    EXPECT_EQ(view->hasCrit(), 1);
    EXPECT_EQ(view->leftBloodNum(), 12);
    EXPECT_EQ(view->rightBloodNum(), 12);
    ASSERT_TRUE(runToExit(40));
    EXPECT_EQ(phases, (std::vector<std::string>{"Init", "Comein", "Stand", "Blast", "End"}));
    EXPECT_TRUE(view->critPlayEnd());
    // The end badge shows 2 with sample data.
    ASSERT_NE(overlay().staminaFigure(), nullptr);
    EXPECT_EQ(overlay().staminaFigure()->name(), "B_minus_02");
}

// ------------------------------------------------------------------ reading the round

struct BlastCase {
    const char* name;
    int myBlood, oppoBlood;
    bool win;
    int hasCrit;
    int myBlast, oppoBlast;
    // The blast type the view must arrive at; 0 means that the round calls for none.
    int expected;
};

// The two cards mostly carry different blasts, so taking the wrong side's card shows in the
// number. A crit by the loser gives 0, while a winner with no soldiers needs some blast, and a
// card with blast 0 is then raised to 1.
TEST_F(DirectorTest, TheBlastIsTheWinnersWhenItCritOrCommittedNoSoldiers) {
    const std::vector<BlastCase> cases = {
        {"plain hit", 3, 3, true, 0, 2, 3, 0},
        {"my crit, I win", 3, 3, true, 1, 2, 3, 2},
        {"their crit, they win", 3, 3, false, 2, 2, 3, 3},
        {"their crit, I win", 3, 3, true, 2, 2, 3, 0},
        {"I win with no soldiers", 0, 3, true, 0, 4, 3, 4},
        {"they win with no soldiers", 3, 0, false, 0, 4, 2, 2},
        // A winner with no soldiers and no blast still ends: blast 1.
        {"winner without soldiers or blast", 0, 3, true, 0, 0, 3, 1},
        {"empty field", 0, 0, false, 0, 4, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mountHeadless(params(c.myBlood, c.oppoBlood, c.win, c.hasCrit, card(FOOT, HERO, c.myBlast),
                             card(FOOT, HERO, c.oppoBlast)));
        // The type is settled by mounting alone; no frame has to run before it is read.
        EXPECT_EQ(view->blastType(), c.expected);
        unmount();
    }
}

TEST_F(DirectorTest, ARoundByReferenceReadsAsThePlainRecord) {
    // What operation playback hands over: a reference to the duel's round.
    auto me = std::make_shared<Player>();
    // Each side gets its own player, because a choice holds an index into that player's card list
    // and not the card itself. The arguments of card are the soldier, the hero, the blast and the
    // power.
    auto them = std::make_shared<Player>();
    me->cardList().push_back(std::make_shared<Card>(Card::fromJson(card(ARCHER, 1003, 3, 9))));
    them->cardList().push_back(std::make_shared<Card>(Card::fromJson(card(FOOT, 1004, 2, 4))));
    auto mine = std::make_shared<RoundChoose>();
    // Index 0 picks the archer's card pushed above; the 5 is the number of soldiers committed.
    mine->initWithData({{"cardIndex", 0}, {"soldierNum", 5}}, me);
    auto theirs = std::make_shared<RoundChoose>();
    theirs->initWithData({{"cardIndex", 0}, {"soldierNum", 0}}, them);
    auto round = std::make_shared<Round>();
    round->setMyChoose(mine);
    round->setOppoChoose(theirs);
    mountHeadless({{"round", ParamRef::ref(round)}, {"win", true}, {"hasCrit", 1}});
    EXPECT_EQ(view->leftBloodNum(), 5);
    EXPECT_EQ(view->rightBloodNum(), 0);
    // The player both crit and won, so the 3 comes from the player's card and not the 2 of the
    // other.
    EXPECT_EQ(view->blastType(), 3);
    // The soldier layer and the overlay read the same round.
    EXPECT_EQ(view->soldierLayer()->leftSoldierID(), "2");
    EXPECT_EQ(view->soldierLayer()->rightHeroID(), "1004");
    // Hit points are shared out two to a soldier, rounded up, so 5 make three soldiers.
    EXPECT_EQ(view->soldierLayer()->getLeftSoldiers().size(), 3u);
    EXPECT_EQ(overlay().leftBloodValue(), 6);
    ASSERT_TRUE(runToExit(40));
    // The winner's card's power is the damage.
    EXPECT_EQ(overlay().staminaFigure()->name(), "B_minus_09");
}

TEST_F(DirectorTest, ASideAboveTwelveHitPointsPlaysAsTwelve) {
    mountHeadless(params(20, 3, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    // The excess is cut when the round is read, so the 20 reaches neither the total nor the
    // overlay.
    EXPECT_EQ(view->leftBloodNum(), 12);
    // Its total: twelve hit points and the castle.
    EXPECT_EQ(view->leftBloodValue(), 13);
    EXPECT_EQ(overlay().leftBloodValue(), 13);
    ASSERT_TRUE(runToExit(40));
    EXPECT_EQ(phases.back(), "End");
}

TEST_F(DirectorTest, BloodTotalsReachTheOverlayWithTheCastleCountingOne) {
    mountHeadless(params(5, 2, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    // Five hit points and the castle make 6; on the other side 2 and the castle make 3.
    EXPECT_EQ(overlay().leftBloodValue(), 6);
    EXPECT_EQ(overlay().rightBloodValue(), 3);
    // Full bars: the whole is the soldier number and the castle.
    ASSERT_NE(overlay().bloodBar(true), nullptr);
    EXPECT_NEAR(overlay().bloodBar(true)->width(), Sizes::BAR_W, 1e-6);
    ASSERT_TRUE(runToExit(40));
    // The loser ends with nothing, the castle broken; its bar is gone.
    EXPECT_EQ(overlay().rightBloodValue(), 0);
    EXPECT_NEAR(overlay().bloodBar(false)->width(), 0, 1e-6);
    // How many winners survive depends on the fight, so the expected total is summed from the
    // soldiers instead of being written as a number.
    int left = 0;
    for (const auto& s : view->soldierLayer()->getLeftSoldiers()) left += s->bloodValue();
    EXPECT_EQ(overlay().leftBloodValue(), left + 1);
    // The whole stays the 6 the side began with. A side left with 3 hit points and its castle
    // would show 4/6 of the bar.
    EXPECT_NEAR(overlay().bloodBar(true)->width(), Sizes::BAR_W * (left + 1) / 6.0, 1e-6);
}

TEST_F(DirectorTest, TheBuildsPanelArtHoldsEveryPartTheOverlayFills) {
    mountHeadless(params(2, 2, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    for (bool mine : {true, false}) {
        SCOPED_TRACE(mine);
        auto* panel = overlay().cardPanel(mine);
        ASSERT_NE(panel, nullptr);
        // The check inside the loop is not fatal, so one run names each missing part, not just the
        // first.
        for (const char* part : {"headPos", "elementalPos", "rarityPos", "starPos", "nameText", "leadershipText",
                                 "powerText", "strengthText", "expBar", "awakenBar"})
            EXPECT_TRUE(panel->getChildByName(part)) << part;
        ASSERT_NE(overlay().strengthText(mine), nullptr);
        EXPECT_EQ(overlay().strengthText(mine)->fontName(), "gateEndFont");
    }
}

// ------------------------------------------------------------------ the property test

// The movie's longest course from its timings: the veil, the entry, the stand, the arcs, then either the
// slowest winner's run to the castle (one knock-back, every recoil), the strike and its second, or the
// sword and the slowest blast; then the banner.
double longestTimeline(const Json& winnerRow, bool leftWin, bool blast, bool crit) {
    // The veil and the entry are common to both courses and take 3.6 s, the time at which Stand
    // begins.
    const double entry = 1.1 + 2.5;
    const double banner = 2.35;
    const double slack = 0.2;
    if (blast) {
        // The hero's clip runs at ten frames a second, and the blast variant starts when it is
        // over.
        const double sword = Sizes::HERO_FRAMES / 10.0;
        // The volley takes 3 s, the scatter about 3.77 s and the sweep about 2.92 s, each with the
        // closing second included. The scatter therefore sets the bound, whichever blast was
        // drawn.
        const double variant = std::max({2.0 + 1, 11.0 / 12 + 1.25 + 0.6 + 1, 0.5 + 17.0 / 12 + 1});
        return entry + 0.45 + (crit ? 0.4 : 0) + sword + variant + banner + slack;
    }
    // The arcs take 1.65 s against 0.95 s for marching at once, so the bound holds for soldiers
    // who shoot and for those who do not.
    const double stand = std::max(0.95, 0.45 + 1.2);
    // A row without a usable step counts as 1, which makes the bound longer, not shorter.
    const double step = std::trunc(LooseValue::numberOr(winnerRow.value("step", Json()), 1));
    const double half = Sizes::SOLDIER_W / 2;
    // The run is 744.7 less half a soldier for the left side and 762.02 less half a soldier for
    // the right. The 150 added is the one knock-back.
    const double travel = (leftWin ? 907 - half - 162.3 : 815.02 - (53 + half)) + 150;
    // A soldier covers its step once in 33 ms: 900 pixels at step 7 take about 129 steps, or 4.2
    // s.
    const double run = travel / step * 33 / 1000;
    // Eight recoils of a quarter second and half a second more, 2.5 s together.
    const double recoils = 8 * 0.25 + 0.5;
    return entry + stand + run + recoils + 0.75 + 1 + banner + slack;
}

TEST_F(DirectorTest, OverManySeedsTheWinnerStandsTheLoserFallsAndTheMovieEndsInTime) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<Json> rows;
    // Rows with an empty animset take no part in the draw.
    for (const auto& r : JsonTable())
        if (!LooseValue::text(r.value("animset", Json())).empty()) rows.push_back(r);
    ASSERT_GE(rows.size(), 2u);
    int edgeEnds = 0, blasts = 0, marches = 0, arcs = 0;
    for (uint32_t s = 1; s <= 300; ++s) {
        SCOPED_TRACE("seed " + std::to_string(s));
        // The dice choose the round, while seed(s) below governs the movie's own choices. Both
        // hang on s alone, so a failing seed can be replayed without the ones before it.
        std::mt19937 dice(s);
        auto draw = [&](int n) { return static_cast<int>(dice() % static_cast<uint32_t>(n)); };
        // Draws run from 0 to 12, which covers a side without soldiers and the full twelve.
        const int myBlood = draw(13), oppoBlood = draw(13);
        const bool win = draw(2) == 1;
        // A crit one time in four, as often the player's as the opponent's.
        const int critDraw = draw(8);
        // Draws 0 and 1 become crit 1 and crit 2; the six draws from 2 to 7 become none.
        const int hasCrit = critDraw < 2 ? critDraw + 1 : 0;
        const Json& myRow = rows[static_cast<size_t>(draw(static_cast<int>(rows.size())))];
        const Json& oppoRow = rows[static_cast<size_t>(draw(static_cast<int>(rows.size())))];
        const int myBlast = draw(5), oppoBlast = draw(5);
        auto cardOf = [&](const Json& row, int blast) {
            return card(LooseValue::whole(row["soldierid"]), 1001 + draw(15), blast, 1 + draw(20));
        };
        seed(s);
        phases.clear();
        exitTimes.clear();
        // Counted anew for each seed, since unmounting must raise it to exactly one.
        destroys = 0;
        resetClock();
        mountHeadless(params(myBlood, oppoBlood, win, hasCrit, cardOf(myRow, myBlast), cardOf(oppoRow, oppoBlast)));
        auto* layer = view->soldierLayer();
        ASSERT_NE(layer, nullptr);
        // These are references to the layer's own lists, so they show the soldiers as they change
        // and must not be used after the unmount.
        const auto& winners = win ? layer->getLeftSoldiers() : layer->getRightSoldiers();
        const auto& losers = win ? layer->getRightSoldiers() : layer->getLeftSoldiers();
        std::vector<int> winnerStart;
        // The starting values are copied now because the lists will only show the current ones
        // later.
        for (const auto& w : winners) winnerStart.push_back(w->bloodValue());
        // A crit by either side counts as the blast course here, even when blastType reads 0, as
        // it does for a crit by the loser.
        const bool blast = view->hasCrit() != 0 || view->blastType() != 0;
        // The winner's row sets the bound, because it is the winner's soldiers who run to the
        // castle.
        const double bound = longestTimeline(win ? myRow : oppoRow, win, blast, view->hasCrit() != 0);

        ASSERT_TRUE(runToExit(bound)) << "no end within " << bound << " s; phases " << ::testing::PrintToString(phases);
        EXPECT_LE(exitTimes.front(), bound);
        EXPECT_EQ(std::count(phases.begin(), phases.end(), std::string("End")), 1);
        // The end reached the overlay (later blood news may follow it: a late striker's).
        EXPECT_NE(overlay().staminaIcon(), nullptr);
        // Two seconds on: nothing more leaves the module.
        steps(2);
        EXPECT_EQ(exitTimes.size(), 1u);

        auto losingTower = win ? layer->rightTower() : layer->leftTower();
        auto winningTower = win ? layer->leftTower() : layer->rightTower();
        ASSERT_TRUE(losingTower && winningTower);
        EXPECT_FALSE(winningTower->isBroken());
        if (view->endReason() == "edge") {
            // A living soldier lay beyond the stage during the march: the movie ends without the castle.
            ++edgeEnds;
            // The stage reaches from 0 to 960. A fallen soldier out there does not count, so the
            // scan asks for hit points as well.
            bool outside = false;
            for (const auto* list : {&layer->getLeftSoldiers(), &layer->getRightSoldiers()})
                for (const auto& so : *list)
                    outside = outside || (so->bloodValue() > 0 && (so->x() < 0 || so->x() > 960));
            EXPECT_TRUE(outside);
            EXPECT_FALSE(blast);
        } else {
            EXPECT_TRUE(losingTower->isBroken());
            for (const auto& l : losers) EXPECT_EQ(l->bloodValue(), 0);
            int living = 0;
            for (const auto& w : winners) living += w->bloodValue() > 0 ? 1 : 0;
            // A winner may have committed no soldiers and won by a blast, and then there is no
            // survivor to ask for.
            if (!winners.empty()) {
                EXPECT_GE(living, 1);
            }
        }
        if (blast) {
            ++blasts;
            // No blast touches the winner.
            for (size_t i = 0; i < winners.size(); ++i) EXPECT_EQ(winners[i]->bloodValue(), winnerStart[i]);
        } else if (std::find(phases.begin(), phases.end(), "Arc") != phases.end()) {
            ++arcs;
        } else {
            // A movie that ended at the edge is counted here or among the arcs as well, so blasts,
            // arcs and marches together make up the seeds played.
            ++marches;
        }
        unmount();
        EXPECT_EQ(destroys, 1);
        // Stops at the first failing seed, so the log is not filled by the seeds after it.
        if (HasFailure()) break;
    }
    // Every course was walked.
    EXPECT_GT(blasts, 0);
    // The checks above depend on the course a seed takes; without these counts a course that no
    // longer occurred would pass unnoticed.
    EXPECT_GT(arcs, 0);
    EXPECT_GT(marches, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ movie ] 300 seeds in " << seconds << " s; " << blasts << " blasts, " << arcs << " arcs, " << marches
              << " marches, " << edgeEnds << " ended at the stage's edge\n";
}

// ------------------------------------------------------------------ arcs

TEST_F(DirectorTest, ArcStrikesSpareTheWinnersLastSoldierInItsLane) {
    // Every draw 0: the first choice of each rule. The losers' five-way choice is -2 (they fall), the lone
    // winner with 2 hit points draws -1 (it loses one, never two).
    BattleRandom::setSource([] { return 0.0; });
    // The left side gets one soldier with two hit points, the right three with two each.
    mountHeadless(params(2, 6, true, 0, card(ARCHER, HERO, 1), card(ARCHER, HERO, 1)));
    const auto& left = view->soldierLayer()->getLeftSoldiers();
    const auto& right = view->soldierLayer()->getRightSoldiers();
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 3u);
    // The arrows strike 0.5 s into the arcs, at 4.55 s. Reading 0.1 s later is still well inside
    // the phase, which lasts 1.2 s, so no march has changed the hit points.
    steps(1.1 + 2.5 + 0.45 + 0.5 + 0.1);
    ASSERT_EQ(view->phase(), "Arc");
    EXPECT_EQ(left[0]->bloodValue(), 1);
    for (const auto& r : right) EXPECT_EQ(r->bloodValue(), 0);
    // One hit point left and the castle make 2; the right side has just its castle.
    EXPECT_EQ(overlay().leftBloodValue(), 2);
    EXPECT_EQ(overlay().rightBloodValue(), 1);
}

TEST_F(DirectorTest, UnharmedSoldiersShowOneExplosionASide) {
    // Every draw near 1: everyone is unharmed (k = 2); the first unharmed soldier of each side shows an
    // explosion, the others nothing.
    BattleRandom::setSource([] { return 0.999; });
    mountHeadless(params(6, 6, true, 0, card(ARCHER, HERO, 1), card(ARCHER, HERO, 1)));
    auto* layer = view->soldierLayer();
    steps(1.1 + 2.5 + 0.45 + 0.5 - 2.0 / 30);
    ASSERT_EQ(view->phase(), "Arc");
    // Counted two frames before the arrows strike and again one frame after, so the difference is
    // what the strike itself added.
    const int before = layer->numChildren();
    steps(3.0 / 30);
    EXPECT_EQ(layer->numChildren() - before, 2);
    for (const auto* list : {&layer->getLeftSoldiers(), &layer->getRightSoldiers()})
        for (const auto& s : *list) EXPECT_EQ(s->bloodValue(), 2);
}

TEST_F(DirectorTest, ALoneWinnerWithOneHitPointIsNeverHitByArrows) {
    BattleRandom::setSource([] { return 0.0; });
    // The same draws as for the winner with two hit points, which lost one. With one hit point the
    // soldier must be spared, since a loss would leave the winner nobody.
    mountHeadless(params(1, 6, true, 0, card(ARCHER, HERO, 1), card(ARCHER, HERO, 1)));
    const auto& left = view->soldierLayer()->getLeftSoldiers();
    ASSERT_EQ(left.size(), 1u);
    steps(1.1 + 2.5 + 0.45 + 0.5 + 0.1);
    ASSERT_EQ(view->phase(), "Arc");
    EXPECT_EQ(left[0]->bloodValue(), 1);
    ASSERT_TRUE(runToExit(40));
    EXPECT_EQ(left[0]->bloodValue(), 1);
}

// ------------------------------------------------------------------ blasts

class BlastTest : public DirectorTest {
protected:
    // Runs to the moment the winner's hero has lifted his sword and the variant began.
    void toVariant(Json p) {
        mountTimed(std::move(p));
        steps(1.1 + 2.5 + 0.45);
        ASSERT_EQ(view->phase(), "Blast");
        // The two extra frames carry the movie past the end of the sword clip, so the variant's
        // sprites are there to be counted.
        steps(Sizes::HERO_FRAMES / 10.0 + 2.0 / 30);
    }
    // Refers to the layer's own list, so a caller sees the hit points fall without fetching it
    // again, as long as the view is mounted.
    const BattleSoldierLayer::Soldiers& losers() {
        return view->leftWin() ? view->soldierLayer()->getRightSoldiers() : view->soldierLayer()->getLeftSoldiers();
    }
    std::shared_ptr<BattleTower> losingTower() {
        return view->leftWin() ? view->soldierLayer()->rightTower() : view->soldierLayer()->leftTower();
    }
    // Counts direct children of the view by name, so a sprite that has landed and been removed is
    // no longer included.
    int children(const std::string& name) {
        int n = 0;
        for (int i = 0; i < view->numChildren(); ++i) n += view->getChildAt(i)->name() == name ? 1 : 0;
        return n;
    }
};

TEST_F(BlastTest, TheFireballVolleyHitsEveryLoserThenTheCastleAndEndsASecondLater) {
    // The player has no soldiers: the blast of the player's card.
    toVariant(params(0, 7, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    // Seven hit points make four soldiers, hence the five fireballs expected with the castle's.
    ASSERT_EQ(losers().size(), 4u);
    EXPECT_EQ(children("huoqiu"), 5);  // one a soldier, one for the castle
    EXPECT_EQ(children("blastSky"), 1);
    EXPECT_EQ(view->getChildIndex(view->getChildByName("blastSky").get()), 1);  // right above the background
    // The variant began up to two frames before this moment, which is why the flight is checked
    // with a tolerance of three frames.
    const double started = clockSeconds();
    while (!losingTower()->isBroken() && clockSeconds() < 40) step();
    const double broke = clockSeconds();
    // The castle's fireball flies 2 s; every soldier's lands by then.
    EXPECT_NEAR(broke - started, 2, 3.0 / 30);
    steps(2.0 / 30);
    for (const auto& l : losers()) EXPECT_EQ(l->bloodValue(), 0);
    EXPECT_EQ(children("huoqiu"), 0);
    ASSERT_TRUE(runToExit(40));
    // The closing second counts from the fall of the castle, not from the start of the variant.
    EXPECT_NEAR(at("End") - broke, 1, 3.0 / 30);
}

TEST_F(BlastTest, TheScatterFellsTheLosersTogetherWhenTheLastGroundFireballLands) {
    // The right side wins without soldiers, so its card's blast 2 is played against five hit
    // points, three soldiers.
    toVariant(params(5, 0, false, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 2)));
    ASSERT_EQ(losers().size(), 3u);
    // The meteor waits 11/12 s, flies 1.25 s; the scatter takes at most 0.6 s more.
    steps(11.0 / 12 + 1.25 + 0.35);
    // About 2.52 s of steps have passed since the helper returned: the meteor is down after 2.17
    // s, but the scatter may still be in the air.
    int standing = 0;
    for (const auto& l : losers()) standing += l->bloodValue();
    EXPECT_EQ(standing, 5);  // none fell before the last ground fireball
    // This makes 2.82 s, past the longest course of 2.77 s.
    steps(0.3);
    for (const auto& l : losers()) EXPECT_EQ(l->bloodValue(), 0);
    EXPECT_TRUE(losingTower()->isBroken());
    EXPECT_EQ(children("xiaohuoqiu"), 0);
    ASSERT_TRUE(runToExit(40));
}

struct SweepCase {
    const char* name;
    bool leftWin;
    int blast;
    // Starting places in the order of blastSprites. The right side's are the left's mirrored on
    // the 960 wide stage: 960 - 114.15 = 845.85 and 960 - 196.6 = 763.4.
    std::array<double, 3> xs;
    // A negative scale turns the warrior to face left.
    double scaleX;
};

TEST_F(BlastTest, TheWarriorsSweepTheirLanesFromTheirPlacesAndBreakTheCastleOnce) {
    const std::vector<SweepCase> cases = {
        {"variant 4, right wins", false, 4, {845.85, 763.4, 845.85}, -1},
        {"variant 4, left wins", true, 4, {114.15, 196.6, 114.15}, 1},
        {"variant 3, twice the size", true, 3, {114.15, 196.6, 114.15}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exitTimes.clear();
        // The winner has no soldiers, so the blast follows straight from the stand without a crit.
        // The loser's eight hit points make four soldiers.
        toVariant(c.leftWin ? params(0, 8, true, 0, card(FOOT, HERO, c.blast), card(FOOT, HERO, 1))
                            : params(8, 0, false, 0, card(FOOT, HERO, 1), card(FOOT, HERO, c.blast)));
        const auto& sweep = view->blastSprites();
        ASSERT_EQ(sweep.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(sweep[i]->x(), c.xs[i], 1e-9);
            EXPECT_DOUBLE_EQ(sweep[i]->scaleX(), c.scaleX);
        }
        // The width does not carry the sign of a mirrored sprite, hence the absolute scale: the
        // width itself for variant 4, twice that for variant 3.
        EXPECT_NEAR(sweep[1]->width(), Sizes::WARRIOR_W * std::abs(c.scaleX), 1e-9);
        for (const auto& l : losers()) EXPECT_GT(l->bloodValue(), 0);
        // Half a second of waiting, 17/12 s of running and two frames to be past the end.
        steps(0.5 + 17.0 / 12 + 2.0 / 30);
        // The run is one stage width: 196.6 ends at 1156.6, and 763.4 ends at -196.6, both off the
        // stage.
        EXPECT_NEAR(sweep[1]->x(), c.xs[1] + (c.leftWin ? 960 : -960), 1e-6);
        for (const auto& l : losers()) EXPECT_EQ(l->bloodValue(), 0);
        EXPECT_TRUE(losingTower()->isBroken());
        ASSERT_TRUE(runToExit(40));
        // Three warriors cross the stage together, yet they must lead to a single End.
        EXPECT_EQ(std::count(phases.begin(), phases.end(), std::string("End")), 1);
        unmount();
    }
}

// ------------------------------------------------------------------ the castle

TEST_F(DirectorTest, TwoStrikersBreakTheCastleOnceAndScheduleOneEnd) {
    // Two winners against an empty side: the first march frame begins the castle phase.
    mountTimed(params(4, 0, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    ASSERT_EQ(view->soldierLayer()->getLeftSoldiers().size(), 2u);
    int breaks = 0;
    while (view->phase() != "End" && clockSeconds() < 30) {
        // The state is read on both sides of a step so that a change is counted, not the broken
        // state that lasts afterwards.
        const bool was = view->soldierLayer()->rightTower()->isBroken();
        step();
        if (!was && view->soldierLayer()->rightTower()->isBroken()) ++breaks;
    }
    ASSERT_EQ(view->phase(), "End");
    EXPECT_EQ(breaks, 1);
    // The first march frame finds the empty side.
    EXPECT_NEAR(at("Castle") - at("March"), 1.0 / 30, 1.5 / 30);
    int struck = 0;
    for (const auto& s : view->soldierLayer()->getLeftSoldiers())
        if (s->currentState() == BattleSoldier::State_Stop) ++struck;
    // Both soldiers must have reached the castle and stopped; otherwise the single break would
    // prove nothing about a second striker.
    EXPECT_EQ(struck, 2);
    ASSERT_TRUE(runToExit(40));
    EXPECT_EQ(std::count(phases.begin(), phases.end(), std::string("End")), 1);
    // Three more seconds give a second scheduled end, if there were one, time to leave the module
    // again.
    steps(3);
    EXPECT_EQ(exitTimes.size(), 1u);
}

TEST_F(DirectorTest, OnlyALivingSoldierBeyondTheStageEndsTheMarch) {
    mountTimed(params(4, 4, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    while (view->phase() != "March" && clockSeconds() < 10) step();
    ASSERT_EQ(view->phase(), "March");
    const auto& right = view->soldierLayer()->getRightSoldiers();
    ASSERT_EQ(right.size(), 2u);
    // A fallen soldier whose flight carried it past the edge: the armies march on.
    EXPECT_EQ(right[0]->subLife(2), BattleSoldier::State_Deadfly);
    steps(0.45);
    // Beyond the stage's edge at 960.
    right[0]->setX(1000);
    step();
    EXPECT_EQ(view->phase(), "March");
    EXPECT_EQ(view->endReason(), "");
    // A living one out there ends the movie.
    ASSERT_GT(right[1]->bloodValue(), 0);
    right[1]->setX(1000);
    // One step is enough, since the march looks for soldiers beyond the stage on each frame.
    step();
    EXPECT_EQ(view->phase(), "End");
    EXPECT_EQ(view->endReason(), "edge");
}

// ------------------------------------------------------------------ skip

struct SkipCase {
    int type;
    const char* level;
    double shownAfter;  // seconds; negative: never
};

// The first guide level and the first single level cannot be skipped at all, the second guide
// level after 3 s, and the other cases from the moment of mounting.
TEST_F(DirectorTest, SkipRulesByBattleTypeAndLevel) {
    using T = CBattleConsts::Battle_Type;
    const std::vector<SkipCase> cases = {
        {T::Guide, "0-1", -1},   {T::Guide, "0-2", 3}, {T::Guide, "0-3", 0},        {T::Single, "1-1-1", -1},
        {T::Single, "1-1-2", 0}, {T::Ladder, "", 0},   {T::GuideLevel, "0-1-0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.level);
        // Set before mounting, because the view must find the battle type and level when it
        // decides about the skip.
        BattleParams::setParams(Json{{"battleType", c.type}, {"level", c.level}, {"animBgName", "B_bg_2"}});
        exitTimes.clear();
        mountHeadless(params(2, 2, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
        // Hands a finished touch straight to the view, without a position or a search for what
        // lies under it.
        auto touch = [&] {
            platform::gpu::Touch t;
            t.phase = platform::gpu::TouchPhase::ENDED;
            platform::gpu::TouchEvent e(t);
            view->dispatchEvent(e);
        };
        if (c.shownAfter < 0) {
            // Five seconds go past the 3 s of the delayed case, so a late skip would show here.
            steps(5);
            EXPECT_FALSE(view->skipEnabled());
            EXPECT_EQ(view->skipPicture(), nullptr);
            touch();
            EXPECT_TRUE(exitTimes.empty());
        } else {
            if (c.shownAfter > 0) {
                // The tap at 2.9 s must be ignored; the next 0.2 s lead to 3.1 s, where the skip
                // is on.
                steps(c.shownAfter - 0.1);
                EXPECT_FALSE(view->skipEnabled());
                touch();
                EXPECT_TRUE(exitTimes.empty());
                steps(0.2);
            }
            EXPECT_TRUE(view->skipEnabled());
            ASSERT_NE(view->skipPicture(), nullptr);
            EXPECT_DOUBLE_EQ(view->skipPicture()->x(), 413);
            EXPECT_DOUBLE_EQ(view->skipPicture()->y(), 450);
            touch();
            // The tap leaves the module at once, without a further frame.
            EXPECT_EQ(exitTimes.size(), 1u);
        }
        unmount();
    }
}

TEST_F(DirectorTest, TheSkipPicturePulses) {
    mountHeadless(params(2, 2, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    auto* skip = view->skipPicture();
    ASSERT_NE(skip, nullptr);
    EXPECT_DOUBLE_EQ(skip->alpha(), 0);
    // One pulse is 3 s: fading in for 2/3 s, full for 1 s, fading out for 2/3 s, hidden for 2/3 s.
    steps(2.0 / 3);
    EXPECT_NEAR(skip->alpha(), 1, 1e-6);
    steps(1);
    EXPECT_NEAR(skip->alpha(), 1, 1e-6);
    steps(2.0 / 3);
    EXPECT_NEAR(skip->alpha(), 0, 1e-6);
    steps(2.0 / 3);
    // This is the seam between two pulses. One frame of the next fade adds 1/30 of 2/3 s, or 0.05,
    // which the tolerance of 0.06 allows.
    EXPECT_NEAR(skip->alpha(), 0, 0.06);
    steps(1.0 / 3);
    EXPECT_GT(skip->alpha(), 0.3);  // fading in again
}

// ------------------------------------------------------------------ on the screen: the tap and disposal

class DirectorOnScreen : public DirectorTest {
protected:
    void mountOnScreen(Json p) {
        view = shown(std::make_shared<BattleMovieRootView>(std::move(p)));
        ui().frame();
    }
    void takeDown() {
        // A view that has already left the stage has no parent, and then just the disposal
        // remains.
        if (auto* parent = view->parent()) parent->removeChild(view);
        view->dispose();
    }
};

TEST_F(DirectorOnScreen, ATapAnywhereLeavesTheMovieOnceTheSkipIsThere) {
    mountOnScreen(params(3, 3, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    advance(500);
    // The tap lies far to the left of the picture at 413, so it shows that the whole movie takes
    // the tap and not the picture alone.
    ASSERT_TRUE(ui().tapAt(100, 600));
    EXPECT_EQ(module->exited(), 1);
}

TEST_F(DirectorOnScreen, InTheFirstGuideBattleATapDoesNothing) {
    BattleParams::setParams(Json{{"battleType", CBattleConsts::Battle_Type::Guide}, {"level", "0-1"}});
    mountOnScreen(params(3, 3, true, 0, card(FOOT, HERO, 1), card(FOOT, HERO, 1)));
    advance(500);
    // The result of the tap is not checked; what matters is that the module stays.
    ui().tapAt(480, 320);
    EXPECT_EQ(module->exited(), 0);
}

TEST_F(DirectorOnScreen, LeavingDuringTheCritAnnouncesItsReplayAndStopsTheClip) {
    // A fatal failure inside a helper ends just that helper. This wrapper ends the test too, which
    // could not show a clip without the bundle.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_skill.bundle"}));
    // A reference, because the list is still empty here and fills as the events arrive.
    const auto& replays = heard("KEvent_Replay_Crit");
    mountOnScreen(params(3, 3, true, 1, card(FOOT, HERO, 2), card(FOOT, HERO, 1)));
    // In milliseconds: the stand's 450 are over and the clip has been running for about 200. The
    // phase is still Stand, since the blast waits for the clip.
    advance(1100 + 2500 + 450 + 200);
    ASSERT_NE(view->critClip(), nullptr);
    EXPECT_EQ(view->phase(), "Stand");
    EXPECT_DOUBLE_EQ(view->critClip()->y(), -114.15);
    // The clip hangs in a layer above the view and not under it, so removing the view does not
    // take it away; the disposal has to.
    EXPECT_EQ(view->critClip()->parent(), &QCpuRootNode::o().aboveLayer());
    // Holding the clip keeps it alive past the disposal, so that its parent can still be read.
    auto clip = view->critClip()->shared_from_this();
    takeDown();
    EXPECT_EQ(clip->parent(), nullptr);
    // The crit was cut short, so its replay is announced, and once only.
    EXPECT_EQ(replays.size(), 1u);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(View::o(), nullptr);
    // Nothing of the movie runs on.
    advance(5000);
    // Disposal is not an exit, and no delayed end of the movie may turn it into one later.
    EXPECT_EQ(module->exited(), 0);
}

TEST_F(DirectorOnScreen, TheOpponentsCritClipStandsLowerAndAFinishedCritIsNotReplayed) {
    ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_skill.bundle"}));
    const auto& replays = heard("KEvent_Replay_Crit");
    mountOnScreen(params(3, 3, false, 2, card(FOOT, HERO, 1), card(FOOT, HERO, 3)));
    advance(1100 + 2500 + 450 + 200);
    ASSERT_NE(view->critClip(), nullptr);
    EXPECT_DOUBLE_EQ(view->critClip()->y(), 170);
    // Runs until the clip reports its end instead of for a fixed time; the limit of 600 frames
    // keeps a clip that does not finish from hanging the test.
    for (int i = 0; i < 600 && !view->critPlayEnd(); ++i) ui().frame();
    ASSERT_TRUE(view->critPlayEnd());
    // The view lets go of the clip when it ends, and the winner's blast follows.
    EXPECT_EQ(view->critClip(), nullptr);
    EXPECT_EQ(view->phase(), "Blast");
    takeDown();
    // The crit was seen to its end before the view was taken down, so there is nothing to replay.
    EXPECT_TRUE(replays.empty());
}

}  // namespace
}  // namespace zentrove::test

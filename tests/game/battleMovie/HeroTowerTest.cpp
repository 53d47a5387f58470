// Castles and their heroes: the parts in place, a castle breaks once, the hero falls away from the fight, the
// sword is lifted once per call; the soldier rows by id.
#include <gtest/gtest.h>

#include "game/battleMovie/MovieActorsFixture.h"
#include "game/ui/battleMovie/BattleTower.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"

namespace zentrove::test {
namespace {

class HeroTowerTest : public MovieActorsFixture {
protected:
    void SetUp() override {
        MovieActorsFixture::SetUp();
        if (HasFatalFailure()) return;
        movieArt();
    }
    std::shared_ptr<BattleTower> tower(int side, const std::string& hero = "1013") {
        return shown(std::make_shared<BattleTower>(side, 0, hero));
    }
};

TEST_F(HeroTowerTest, CastlePartsInPlace) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        auto t = tower(side);
        EXPECT_DOUBLE_EQ(t->x(), side ? 799.8 : 0);
        EXPECT_DOUBLE_EQ(t->y(), 163.15);
        ASSERT_TRUE(t->picture() && t->clip() && t->cover() && t->hero());
        // Bottom to top: picture, clip, hero, cover (and the right castle's flag).
        EXPECT_EQ(t->getChildIndex(t->picture().get()), 0);
        EXPECT_EQ(t->getChildIndex(t->clip().get()), 1);
        EXPECT_EQ(t->getChildIndex(t->hero().get()), 2);
        EXPECT_EQ(t->getChildIndex(t->cover().get()), 3);
        EXPECT_EQ(static_cast<bool>(t->flag()), side == 1);
        if (side == 1) {
            EXPECT_EQ(t->getChildIndex(t->flag().get()), 4);
        }
        // Stage places of the parts.
        const auto& layer = scene->gpuScene->normalLayer();
        auto heroAt = t->hero()->parent()->localToGlobal({t->hero()->x(), t->hero()->y()});
        EXPECT_NEAR(heroAt.x, side ? 823.8 : -7.1, 1e-9);
        EXPECT_NEAR(heroAt.y, 132.5, 1e-9);
        EXPECT_EQ(t->hero()->animSetName(), side ? "renfanv_2" : "renfanv_1");
        // The picture stands on the castle's place; the right one is mirrored there, not moved.
        auto picture = t->picture()->getBounds(&layer);
        EXPECT_NEAR(picture.x, t->x(), 1e-9);
        EXPECT_NEAR(picture.y, 163.15, 1e-9);
        EXPECT_DOUBLE_EQ(t->picture()->scaleX(), side ? -1 : 1);
        auto cover = t->cover()->getBounds(&layer);
        EXPECT_NEAR(side ? cover.x + cover.width : cover.x, side ? 951.2 : 8.95, 1e-9);
        EXPECT_NEAR(cover.y, 225.45, 1e-9);
        EXPECT_TRUE(t->picture()->visible());
        EXPECT_FALSE(t->clip()->visible());
        EXPECT_FALSE(t->clip()->isPlaying());
        EXPECT_FALSE(t->isBroken());
        drop(t);
    }
}

// The castle crumbles once: the sound, the clip played once, the hero's fall; a second strike does nothing.
TEST_F(HeroTowerTest, ACastleBreaksOnce) {
    auto t = tower(1);
    t->changeTowerState(1);
    EXPECT_TRUE(t->isBroken());
    EXPECT_EQ(lastSound(), "sb_tower");
    EXPECT_FALSE(t->picture()->visible());
    EXPECT_TRUE(t->clip()->visible());
    EXPECT_FALSE(t->clip()->loop());
    for (int i = 0; i < 3; ++i) frame();
    const int reached = t->clip()->currentFrame();
    EXPECT_GT(reached, 0);
    const double heroX = t->hero()->x();
    CSoundManager::getInstance().playSoundByName("sb_hit");
    t->changeTowerState(1);
    EXPECT_EQ(lastSound(), "sb_hit");
    EXPECT_EQ(t->clip()->currentFrame(), reached);
    EXPECT_DOUBLE_EQ(t->hero()->x(), heroX);
    // Played to its last frame and stays there.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(t->clip()->currentFrame(), t->clip()->numFrames() - 1);
    EXPECT_TRUE(t->clip()->visible());
    // Whole again on request.
    t->changeTowerState(0);
    EXPECT_TRUE(t->picture()->visible());
    EXPECT_FALSE(t->clip()->visible());
    EXPECT_TRUE(t->isBroken());
}

// A fallen hero flies backwards and up in 0.2 s (the right one to the right), then is hidden.
TEST_F(HeroTowerTest, TheHeroFallsAwayFromTheFight) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        auto hero = shown(std::make_shared<BattleHero>(0, side, "1013"));
        hero->setX(500);
        hero->setY(300);
        hero->changeHeroState(2);
        EXPECT_EQ(hero->animation()->currentAnimation(), side ? "renfanv_2_dead" : "renfanv_1_dead");
        const double start = movieNow();
        const double d = side ? -1 : 1;
        double lastX = 500;
        while (movieNow() - start < 0.19) {
            frame();
            EXPECT_LE((hero->x() - lastX) * d, 1e-9);  // only ever backwards
            lastX = hero->x();
            if (movieNow() - start < 0.2 - 1e-9) {
                EXPECT_TRUE(hero->visible());
            }
        }
        movieSeconds(0.05);
        EXPECT_NEAR(hero->x(), 500 - 80 * d, 1e-6);
        EXPECT_NEAR(hero->y(), 260, 1e-6);
        EXPECT_FALSE(hero->visible());
        drop(hero);
    }
}

// The sword: once, then "sb_wave" and the callback, once per lift.
TEST_F(HeroTowerTest, LiftingTheSwordCallsBackOnceWhenItEnds) {
    auto hero = shown(std::make_shared<BattleHero>(0, 0, "1013"));
    EXPECT_EQ(hero->animation()->currentAnimation(), "renfanv_1_stand");
    int calls = 0;
    hero->changeToLiftSword([&] { ++calls; });
    EXPECT_EQ(hero->animation()->currentAnimation(), "renfanv_1_jujian");
    // Four frames at 10 per second.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(lastSound(), "sb_wave");
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastSound(), "sb_wave");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(calls, 1);
    // The standing loop's ends do not count; a new lift calls back again, once.
    hero->changeHeroState(0);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(calls, 1);
    hero->changeToLiftSword([&] { calls += 10; });
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(calls, 11);

    // Taken away before the end: no call.
    int late = 0;
    hero->changeToLiftSword([&] { ++late; });
    drop(hero);
    hero.reset();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(late, 0);
}

// A hero id without a row plays the table's first hero, not nothing.
TEST_F(HeroTowerTest, AHeroWithoutARowPlaysTheDefaultHero) {
    for (const char* id : {"9999", "", "2"}) {
        SCOPED_TRACE(id);
        auto hero = shown(std::make_shared<BattleHero>(0, 1, id));
        EXPECT_EQ(hero->heroanimset(), "renjiangnan");
        ASSERT_TRUE(hero->animation());
        EXPECT_EQ(hero->animation()->currentAnimation(), "renjiangnan_2_stand");
        drop(hero);
    }
    EXPECT_EQ(CSoldierAnimManager::getDefaultHeroAnim().value("soldierid", ""), "1001");
}

TEST_F(HeroTowerTest, SoldierRowsById) {
    EXPECT_EQ(CSoldierAnimManager::getSoldierAnimByID("1013").value("heroanimset", ""), "renfanv");
    EXPECT_EQ(CSoldierAnimManager::getSoldierAnimByID("13").value("animset", ""), "yuansubing");
    EXPECT_EQ(CSoldierAnimManager::getSoldierAnimByID("19").value("animset", ""), "jixierenfeibing");
    // No such row: the first one.
    const auto& fallback = CSoldierAnimManager::getSoldierAnimByID("no such soldier");
    EXPECT_EQ(fallback.value("soldierid", ""), "1");
    EXPECT_EQ(fallback.value("animset", ""), "renbubing");
    // The same row object every time: read once.
    EXPECT_EQ(&CSoldierAnimManager::getSoldierAnimByID("7"), &CSoldierAnimManager::getSoldierAnimByID("7"));

    // No table: empty rows, no crash; the soldier and the hero still stand.
    CSoldierAnimManager::reset();
    putTable("soldieranim", nullptr);
    EXPECT_TRUE(CSoldierAnimManager::getSoldierAnimByID("1").is_object());
    EXPECT_TRUE(CSoldierAnimManager::getSoldierAnimByID("1").empty());
    EXPECT_TRUE(CSoldierAnimManager::getDefaultHeroAnim().empty());
    auto t = tower(0, "1013");
    EXPECT_TRUE(t->hero());
    EXPECT_FALSE(t->hero()->animation());
}

}  // namespace
}  // namespace zentrove::test

// The armies' formations, castles and lanes, the collision test and the explosions of the soldier layer.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "game/battleMovie/MovieActorsFixture.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "game/ui/battleMovie/CollisionDetect.h"
#include "platform/display/gpu/Quad.h"

namespace zentrove::test {
namespace {

struct SlotAt {
    double leftX, rightX, y;
    int lane;
};
// Where each formation slot puts a soldier's feet once the entry has brought it in.
const SlotAt kSlots[] = {
    {164.3, 797.4, 301.55, 1},  {217.3, 744.78, 301.55, 1}, {277.3, 692.15, 301.55, 1}, {162.3, 815.02, 362.55, 2},
    {222.3, 745.4, 362.55, 2},  {275.3, 692.78, 362.55, 2}, {335.3, 640.15, 362.55, 2}, {164.3, 797.4, 406.55, 3},
    {217.3, 744.78, 406.55, 3}, {277.3, 692.15, 406.55, 3},
};

Json roundOf(const std::string& mySoldier, const std::string& oppoSoldier, bool win) {
    auto choose = [](const std::string& soldier, const char* hero) {
        return Json{{"soldierNum", 0}, {"card", {{"soldierid", soldier}, {"heroid", hero}, {"blastid", "1"}}}};
    };
    return Json{{"round", {{"myChoose", choose(mySoldier, "1013")}, {"oppoChoose", choose(oppoSoldier, "1001")}}},
                {"win", win}};
}

class SoldierLayerTest : public MovieActorsFixture {
protected:
    void SetUp() override {
        MovieActorsFixture::SetUp();
        if (HasFatalFailure()) return;
        movieArt();
    }
    std::shared_ptr<BattleSoldierLayer> layer(int left, int right, Json params = roundOf("2", "13", false)) {
        return shown(std::make_shared<BattleSoldierLayer>(left, right, "", std::move(params)));
    }
    // One side in the layer's child order: "slot:hit points" per soldier, "C" for its castle.
    static std::string order(const BattleSoldierLayer& l, bool left) {
        std::ostringstream out;
        for (int i = 0; i < l.numChildren(); ++i) {
            auto child = l.getChildAt(i);
            if (child == (left ? l.leftTower() : l.rightTower())) out << (out.tellp() ? " " : "") << "C";
            auto s = std::dynamic_pointer_cast<BattleSoldier>(child);
            if (!s || (s->isLeftSoldier() == 1) != left) continue;
            int slot = -1;
            for (int k = 0; k < 10; ++k) {
                const double x = left ? kSlots[k].leftX - 570 : kSlots[k].rightX + 570;
                if (std::abs(s->x() - x) < 1e-6 && std::abs(s->y() - kSlots[k].y) < 1e-6) slot = k;
            }
            out << (out.tellp() ? " " : "") << slot << ":" << s->bloodValue();
        }
        return out.str();
    }
};

// A side's hit points make its formation, its castle placed in between, the same on both sides.
TEST_F(SoldierLayerTest, FormationsByHitPoints) {
    struct Case {
        int blood;
        const char* order;
    };
    const Case cases[] = {
        {0, "C"},
        {1, "4:1 C"},
        {2, "4:2 C"},
        {3, "0:2 4:1 C"},
        {5, "0:2 4:2 C 7:1"},
        {6, "0:2 4:2 C 7:2"},
        {7, "1:2 3:2 5:2 C 8:1"},
        {9, "0:2 2:2 4:2 C 7:2 9:1"},
        {12, "0:2 2:2 4:2 6:2 C 7:2 9:2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blood);
        // Both sides of one count in one movie: no lane moves, and the left side goes first (the right one wins).
        auto l = layer(c.blood, c.blood);
        EXPECT_EQ(order(*l, true), c.order);
        EXPECT_EQ(order(*l, false), c.order);
        int total = 0;
        for (const auto& s : l->getLeftSoldiers()) {
            total += s->bloodValue();
            EXPECT_EQ(s->aimY(), std::floor(kSlots[s->channel() == 1 ? 0 : s->channel() == 2 ? 3 : 7].y));
        }
        EXPECT_EQ(total, c.blood);
        drop(l);
    }
}

// Slots carry their lanes; the flyer of row "4" stands 90 px above its slot and runs down to its lane's line.
TEST_F(SoldierLayerTest, LanesOfTheSlotsAndTheFlyerAboveItsLine) {
    auto l = layer(7, 7, roundOf("4", "13", false));
    const int lanes[] = {1, 2, 2, 3};  // slots 1, 3, 5, 8
    for (const auto* side : {&l->getLeftSoldiers(), &l->getRightSoldiers()}) {
        ASSERT_EQ(side->size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ((*side)[i]->channel(), lanes[i]) << i;
    }
    // The flyers of the left side stand 90 px above their slots.
    EXPECT_NEAR(l->getLeftSoldiers()[0]->y(), 301.55 - 90, 1e-9);
    EXPECT_NEAR(l->getLeftSoldiers()[3]->y(), 406.55 - 90, 1e-9);
    EXPECT_DOUBLE_EQ(l->getRightSoldiers()[3]->y(), 406.55);

    auto solo = layer(1, 12, roundOf("4", "13", true));
    auto flyer = solo->getLeftSoldiers().at(0);
    EXPECT_NEAR(flyer->y(), 272.55, 1e-9);
    EXPECT_EQ(flyer->aimY(), 362);
    flyer->changeToRun();
    flyer->update(33);
    EXPECT_NEAR(flyer->y(), 272.55 + 89.45 / 10, 1e-9);  // a tenth of what remains
}

// The loser is laid out first, so the winner's sprites lie above.
TEST_F(SoldierLayerTest, TheWinnerLiesAbove) {
    for (bool leftWins : {true, false}) {
        SCOPED_TRACE(leftWins);
        auto l = layer(6, 6, roundOf("2", "13", leftWins));
        EXPECT_EQ(l->leftWin(), leftWins);
        const auto lowest = [&](bool left) {
            const auto& side = left ? l->getLeftSoldiers() : l->getRightSoldiers();
            int at = l->getChildIndex((left ? l->leftTower() : l->rightTower()).get());
            for (const auto& s : side) at = std::min(at, l->getChildIndex(s.get()));
            return at;
        };
        const auto highest = [&](bool left) {
            const auto& side = left ? l->getLeftSoldiers() : l->getRightSoldiers();
            int at = l->getChildIndex((left ? l->leftTower() : l->rightTower()).get());
            for (const auto& s : side) at = std::max(at, l->getChildIndex(s.get()));
            return at;
        };
        EXPECT_GT(lowest(leftWins), highest(!leftWins));
        drop(l);
    }
}

// Without round parameters: the sample cards, and the right side wins.
TEST_F(SoldierLayerTest, SampleCards) {
    auto l = layer(12, 12, nullptr);
    EXPECT_FALSE(l->leftWin());
    EXPECT_EQ(l->leftSoldierID(), "2");
    EXPECT_EQ(l->rightSoldierID(), "13");
    EXPECT_EQ(l->leftHeroID(), "1013");
    EXPECT_EQ(l->rightHeroID(), "1013");
    EXPECT_EQ(l->getLeftSoldiers().at(0)->animSetName(), "rengongjianbing_1");
    EXPECT_EQ(l->getRightSoldiers().at(0)->animSetName(), "yuansubing_2");
    EXPECT_EQ(l->rightTower()->hero()->animSetName(), "renfanv_2");
}

// Lanes are evened out so the armies meet: moved soldiers go to lane 2, drifting above or below its line by
// 20 plus a dice draw of up to 10.
TEST_F(SoldierLayerTest, LaneRebalancing) {
    struct Case {
        int left, right;
        const char* leftLanes;
        const char* rightLanes;
    };
    const Case cases[] = {
        {12, 1, "222222", "2"}, {12, 3, "112222", "12"}, {3, 12, "12", "112222"}, {0, 12, "", "222222"},
        {12, 0, "222222", ""},  {1, 12, "2", "222222"},  {4, 4, "12", "12"},      {12, 12, "112233", "112233"},
        {0, 4, "", "22"},       {0, 2, "", "2"},
    };
    auto lanes = [](const BattleSoldierLayer::Soldiers& side) {
        std::string out;
        for (const auto& s : side) out += std::to_string(s->channel());
        return out;
    };
    for (double dice : {0.0, 0.5, 0.999}) {
        BattleRandom::setSource([dice] { return dice; });
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.left) + " against " + std::to_string(c.right) + ", dice " +
                         std::to_string(dice));
            auto l = layer(c.left, c.right);
            EXPECT_EQ(lanes(l->getLeftSoldiers()), c.leftLanes);
            EXPECT_EQ(lanes(l->getRightSoldiers()), c.rightLanes);
            for (const auto* side : {&l->getLeftSoldiers(), &l->getRightSoldiers()}) {
                for (const auto& s : *side) {
                    // The y of its slot tells where it came from; it has not moved yet.
                    const int from = s->y() < 330 ? 1 : s->y() < 390 ? 2 : 3;
                    const int expected = from == 1   ? (s->channel() == 1 ? 301 : static_cast<int>(342 - dice * 10))
                                         : from == 2 ? 362
                                                     : (s->channel() == 3 ? 406 : static_cast<int>(382 + dice * 10));
                    EXPECT_EQ(s->aimY(), expected);
                    EXPECT_GE(s->aimY(), from == 1 ? 301 : from == 2 ? 362 : 382);
                    EXPECT_LE(s->aimY(), from == 1 ? 342 : from == 2 ? 362 : 406);
                }
            }
            drop(l);
        }
    }
}

// More hit points than a formation holds: twelve are drawn and the soldiers still run.
TEST_F(SoldierLayerTest, MoreThanTwelveHitPointsAreDrawnAsTwelve) {
    auto l = layer(20, 3);
    EXPECT_EQ(l->leftBloodNum(), 12);
    ASSERT_EQ(l->getLeftSoldiers().size(), 6u);
    for (const auto& s : l->getLeftSoldiers()) EXPECT_EQ(s->bloodValue(), 2);
    ASSERT_TRUE(l->leftTower());
    EXPECT_EQ(order(*l, true), "0:2 2:2 4:2 6:2 C 7:2 9:2");
    auto first = l->getLeftSoldiers()[0];
    const double x0 = first->x();
    first->changeToRun();
    first->update(33);
    EXPECT_DOUBLE_EQ(first->x(), x0 + 7);

    auto none = layer(-4, 5);
    EXPECT_EQ(none->leftBloodNum(), 0);
    EXPECT_TRUE(none->getLeftSoldiers().empty());
    EXPECT_TRUE(none->leftTower());
}

// The left soldier's width rounded up, two thirds of it: 60.2 wide makes 40.67.
TEST_F(SoldierLayerTest, CollisionThreshold) {
    platform::gpu::Quad left(60.2, 70), right(50, 70);
    left.setX(100);
    struct Case {
        double rightX;
        bool collides;
    };
    const Case cases[] = {{140, true}, {140.6, true}, {141, false}, {200, false}, {100, true}, {60, true}};
    for (const auto& c : cases) {
        right.setX(c.rightX);
        EXPECT_EQ(CollisionDetect::isCollision(left, right), c.collides) << c.rightX;
        EXPECT_EQ(CollisionDetect::getInstance().test(left, right), c.collides) << c.rightX;
    }
    // The test is one-sided: the right sprite's width plays no part.
    platform::gpu::Quad narrow(10, 10);
    narrow.setX(100);
    right.setX(110);
    EXPECT_FALSE(CollisionDetect::isCollision(narrow, right));
    EXPECT_TRUE(CollisionDetect::isCollision(left, right));
}

// An explosion sounds, plays its frames once where it was asked for and goes.
TEST_F(SoldierLayerTest, ExplosionsPlayOnceWhereAskedAndGo) {
    auto l = layer(0, 0);
    const int base = l->numChildren();
    l->addLandBombAtPosition(300, 400);
    EXPECT_EQ(lastSound(), "sb_bomb");
    ASSERT_EQ(l->numChildren(), base + 1);
    auto land = l->getChildAt(base);
    EXPECT_EQ(land->name(), "fashi2_dimianbaoz");
    auto b = land->getBounds(l.get());
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 300);  // bottom middle on the point
    EXPECT_DOUBLE_EQ(b.y + b.height, 400);

    platform::gpu::Quad target(40, 100);
    target.setX(500);
    target.setY(300);
    l->addAirBomb(target);
    auto air = l->getChildAt(base + 1);
    EXPECT_EQ(air->name(), "fashi1_baoz");
    b = air->getBounds(l.get());
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 500);  // centred half the sprite's height above its feet
    EXPECT_DOUBLE_EQ(b.y + b.height / 2, 250);

    // Six frames at 30 per second: there during the fifth frame, gone after the sixth.
    for (int i = 0; i < BombFrames - 2; ++i) frame();
    EXPECT_EQ(l->numChildren(), base + 2);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(l->numChildren(), base);
}

// Without its art the layer still lays out and plays: silent stand-ins of a soldier's size.
TEST_F(SoldierLayerTest, MissingArtKeepsTheMoviePlayable) {
    gpuStore()->removeTextureAtlas("B_s_rengongjianbing_1");
    gpuStore()->removeTextureAtlas("B_others");
    auto l = layer(3, 3);
    ASSERT_EQ(l->getLeftSoldiers().size(), 2u);
    auto s = l->getLeftSoldiers()[0];
    EXPECT_FALSE(s->animation());
    EXPECT_DOUBLE_EQ(s->width(), 60);
    EXPECT_DOUBLE_EQ(s->height(), 70);
    auto b = s->getBounds(l.get());
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, s->x());
    EXPECT_DOUBLE_EQ(b.y + b.height, s->y());
    // The right side's art is there.
    EXPECT_TRUE(l->getRightSoldiers()[0]->animation());
    const int before = l->numChildren();
    s->subLife(2, true);
    EXPECT_EQ(l->numChildren(), before);  // no explosion art: nothing added
    movieSeconds(1);
    EXPECT_TRUE(s->isDead());
    EXPECT_EQ(s->currentState(), BattleSoldier::State_Disappear);
}

}  // namespace
}  // namespace zentrove::test

#include <gtest/gtest.h>

#include "engine/ui/gpu/QEL3DImage.h"
#include "game/battle/play/PlayFixture.h"
#include "game/ui/battle/gpu/cardeffect/SBombCard.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardMine.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardOppo.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

namespace zentrove::test {
namespace {

class CardEffects : public PlayFixture {
protected:
    // Turns the loop until done is set, at most maxMs.
    void runUntil(const bool& done, double maxMs = 5000) {
        for (double t = 0; t < maxMs && !done; t += 5) advance(5);
    }
};

struct BombCase {
    const char* card;
    double outY;
};

class Shatter : public CardEffects, public ::testing::WithParamInterface<BombCase> {};

// Without the battle's art there is no clip to break the card with: the card
// still leaves its row, and the step ends at once with a log line.
TEST_P(Shatter, WithoutItsClipTheCardLeavesItsRowAtOnceWithALogLine) {
    auto card = cards[GetParam().card];
    int calls = 0;
    std::make_shared<SBombCard>()->bomb(card.get(), [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(card->visible());
    EXPECT_DOUBLE_EQ(card->y(), GetParam().outY);
    EXPECT_TRUE(logHas("[WARN] [SBombCard] no clip mc_cardsplit of bundle battle_normal; finished at once"));
    advance(2000);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, Shatter, ::testing::Values(BombCase{"card1_0", 660}, BombCase{"card2_1", -228.3}));

TEST_F(CardEffects, AShatterWithoutACardCallsBackAtOnce) {
    int calls = 0;
    std::make_shared<SBombCard>()->bomb(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

TEST_F(CardEffects, TheDarkHitLeavesTheTargetHiddenInItsRowAndWhole) {
    auto from = cards["card1_0"], target = cards["card2_0"];
    const double y = target->y();
    int calls = 0;
    bool done = false;
    SHitEffectBase::make(7, view.get(), from.get(), target.get(), [&] {
        ++calls;
        done = true;
    })->showEffect();
    runUntil(done);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(target->visible());
    EXPECT_DOUBLE_EQ(target->y(), y) << "dark does not move the card out";
    EXPECT_DOUBLE_EQ(target->sBattleCardView()->alpha(), 1);
    EXPECT_FALSE(log->has("card2_0.moveOut"));
    EXPECT_TRUE(from->visible());
}

struct CrashCase {
    const char* card;
    bool bigShake;
    double strikeY;  // of the image's place, the card's centre
};

class Crash : public CardEffects, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(Crash, TheCardStrikesTheOtherSideAndComesHomeAfterOnePointThreeSeconds) {
    const auto& c = GetParam();
    setSettings(false, 2);  // the crash ignores the battle speed
    auto card = cards[c.card];
    const double x = card->x(), y = card->y();
    int calls = 0;
    bool done = false;
    std::shared_ptr<SCrashCardBase> crash;
    auto cb = [&] {
        ++calls;
        done = true;
    };
    if (card->isMyCard()) crash = std::make_shared<SCrashCardMine>(view.get(), card.get(), cb, c.bigShake);
    else crash = std::make_shared<SCrashCardOppo>(view.get(), card.get(), cb, c.bigShake);
    const double t0 = PlayLog::now();
    crash->showEffect();
    // A perspective image of the card strikes; the card view stays hidden in its place.
    auto image = crash->image3d();
    ASSERT_TRUE(image);
    double nearest = 1e9;
    bool hidden = true;
    while (!done && PlayLog::now() - t0 < 3000) {
        advance(5);
        if (done) break;
        hidden &= !card->visible();
        nearest = std::min(nearest, std::abs(image->y() - c.strikeY));
        EXPECT_EQ(card->y(), y);
    }
    EXPECT_EQ(calls, 1);
    // The clock counts from the stage frame before the call; the loop sees its end within 5 ms.
    EXPECT_NEAR(PlayLog::now() - t0, 1300, frameMs() + 5);
    EXPECT_LT(nearest, 20) << "it reaches the strike point";
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(card->visible());
    EXPECT_FALSE(image->parent());
    EXPECT_EQ(card->x(), x);
    EXPECT_EQ(card->y(), y);
}

INSTANTIATE_TEST_SUITE_P(Sides, Crash,
                         ::testing::Values(CrashCase{"card1_1", false, 13.45}, CrashCase{"card2_0", true, 579.85}));

}  // namespace
}  // namespace zentrove::test

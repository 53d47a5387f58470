// The battle movie as a player sees it, drawn from the build's art on the
// headless screen and the virtual clock, against kept reference pictures
// (ZENTROVE_UPDATE_REFERENCE=1 renews them): the armies on their march, and
// a blast over the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "game/battleMovie/MovieStageFixture.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

using json = Json;

// A card as the round carries it: the card table's record (with its name and highest level) and the
// round's figures.
json card(const char* cardid, int strength, int power) {
    const Json* row = CardDataManager::getCardEnhancedInfoByCardID(std::stoi(cardid));
    EXPECT_NE(row, nullptr) << cardid;
    json out = row ? *row : json::object();
    out["strength"] = strength;
    out["power"] = power;
    return out;
}

class BattleMovieScreenshot : public MovieStageFixture {
protected:
    void SetUp() override {
        MovieStageFixture::SetUp();
        if (HasFatalFailure()) return;
        // The two cards' heads and elements, which the panels load as pictures.
        ASSERT_NO_FATAL_FAILURE(
            loadMovieArt({"B_s_renbubing_1.xml", "B_h_renjiangnan_1.xml", "B_s_shourenqibing_2.xml",
                          "B_h_zuanshijiang_2.xml", "B_bg_1.gtx"},
                         {"card_head_201_1.png", "card_head_206_1.png", "elemental_sx1.png", "elemental_sx6.png"}));
        ASSERT_NO_FATAL_FAILURE(registerDigitFont());
        startBattle(7);
    }

    BattleMovieRootView* play(const json& roundParams) {
        callback = ParamRef::callback([](const Json&) {});
        CEngine::enterModule(CModuleBattleMovie::NAME,
                             {{"params", roundParams}, {"callback", ParamRef::ref(callback)}});
        return BattleMovieRootView::o();
    }
    // Frames of 1/30 s until the movie is in that phase; false when it never came.
    bool runToPhase(BattleMovieRootView* view, const std::string& phase, double maxMs = 20000) {
        for (double t = 0; t < maxMs; t += 1000.0 / 30) {
            if (view->phase() == phase) return true;
            advance(1000.0 / 30);
        }
        return view->phase() == phase;
    }
};

TEST_F(BattleMovieScreenshot, TheArmiesOnTheirMarchMatchTheReference) {
    // Foot soldiers against riders, no shooter: the march follows the stand.
    auto* view = play({{"round",
                        {{"myChoose", {{"soldierNum", 5}, {"card", card("2001", 46, 6)}}},
                         {"oppoChoose", {{"soldierNum", 4}, {"card", card("2061", 31, 4)}}}}},
                       {"win", true}});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runToPhase(view, BattleMovieRootView::State_March));
    advance(800);
    ASSERT_EQ(view->phase(), BattleMovieRootView::State_March) << "still marching when the picture is taken";
    expectScreenLikeReference(ui(), "battle_movie_march.png");
}

TEST_F(BattleMovieScreenshot, ABlastOverTheFieldMatchesTheReference) {
    // The winner committed no soldiers: its card's blast plays after the stand.
    auto* view = play({{"round",
                        {{"myChoose", {{"soldierNum", 0}, {"card", card("2001", 52, 8)}}},
                         {"oppoChoose", {{"soldierNum", 5}, {"card", card("2061", 30, 4)}}}}},
                       {"win", true}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->blastType(), 1);
    ASSERT_TRUE(runToPhase(view, BattleMovieRootView::State_Blast));
    advance(2500);
    ASSERT_EQ(view->phase(), BattleMovieRootView::State_Blast) << "the blast still on when the picture is taken";
    expectScreenLikeReference(ui(), "battle_movie_blast.png");
}

}  // namespace
}  // namespace zentrove::test

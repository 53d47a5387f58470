// The opponent's card dialog and the round banner on the paired scene's GPU
// half: when they close, what they show, and that they call back once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLanguage.h"
#include "game/battle/gpu/BattleGpuFixture.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/ui/battle/gpu/RoundTipView.h"
#include "game/ui/battle/gpu/SBattleOppoCardDialog.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/SSmallCardView.h"
#include "platform/Runtime.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

// The given keys are laid over the defaults, so a test names just the fields it cares about. The
// defaults leadership 4 and power 120 are the base values the colour cases below are measured
// against.
std::shared_ptr<Card> card(const json& keys = json::object()) {
    json base = {{"cardid", 2001},  {"cardtype", 201}, {"groupid", 1}, {"elementalid", 2}, {"rarity", 3},
                 {"leadership", 4}, {"power", 120},    {"level", 2},   {"cardmaxlevel", 5}};
    for (const auto& [k, v] : keys.items()) base[k] = v;
    return std::make_shared<Card>(Card::fromJson(base));
}

class OppoDialogTest : public BattleGpuFixture {
protected:
    // The returned pointer keeps the dialog alive after it has left the stage, so a test can still
    // call close() or ask about its timer. Without a paired scene the callback has already run by
    // the time this returns, so confirmed may be 1 at once.
    std::shared_ptr<SBattleOppoCardDialog> pop(std::shared_ptr<Card> c = card()) {
        auto d = std::make_shared<SBattleOppoCardDialog>();
        d->popWithData(std::move(c), [this] { ++confirmed; });
        ui().frame();
        return d;
    }
    bool onScreen() { return ui().find("SBattleOppoCardDialog") != nullptr; }
    int confirmed = 0;
};

TEST_F(OppoDialogTest, ClosesByItselfAfterThreeSecondsOnce) {
    // The four lists are live references taken before the dialog opens; they grow as events
    // arrive, which is why later checks read the same names again.
    const auto& hide = heard("KBattleHideCpuLayer");
    const auto& pops = heard("KBattlePopOppoCardLayer");
    const auto& show = heard("KBattleShowCpuLayer");
    const auto& closes = heard("KBattleCloseOppoCardLayer");
    auto d = pop();
    EXPECT_EQ(hide.size(), 1u);
    EXPECT_EQ(pops.size(), 1u);
    EXPECT_TRUE(onScreen());
    EXPECT_TRUE(ui().visible("SBattleOppoCardDialog/**/SSmallCardView"));
    // 2950 ms falls just short of the three seconds and the next 100 ms carry the clock past them,
    // so the closing is bracketed without depending on the exact frame.
    advance(2950);
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(confirmed, 0);
    advance(100);
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(show.size(), 1u);
    EXPECT_EQ(closes.size(), 1u);
    // Closing a dialog that has already closed must change nothing: neither the callback nor the
    // show event may come a second time, now or later.
    d->close();
    advance(5000);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(show.size(), 1u);
}

TEST_F(OppoDialogTest, TheBusHearsHideThenPopOnOpeningAndShowThenCloseOnClosing) {
    // The bus listeners and the confirm callback write into one journal, because separate lists
    // per event would give counts but not the order between them.
    std::vector<std::string> journal;
    std::vector<platform::Listener> listeners;
    for (const char* type :
         {"KBattleHideCpuLayer", "KBattlePopOppoCardLayer", "KBattleShowCpuLayer", "KBattleCloseOppoCardLayer"}) {
        // The handle is kept because removal needs the same listener that was added. The lambda
        // refers to the local journal, so it has to be off the bus before the test returns.
        listeners.push_back(platform::listener([&journal, type] { journal.emplace_back(type); }));
        CEventBus::sharedBus().addEventListener(type, listeners.back());
    }
    struct Case {
        const char* how;
        bool tap;
    };
    for (const Case& c : {Case{"by the timer", false}, Case{"by confirm", true}}) {
        SCOPED_TRACE(c.how);
        // Each case starts from an empty journal, since the comparisons below are against the
        // whole list.
        journal.clear();
        auto d = std::make_shared<SBattleOppoCardDialog>();
        d->popWithData(card(), [&] { journal.emplace_back("onConfirm"); });
        ui().frame();
        EXPECT_EQ(journal, (std::vector<std::string>{"KBattleHideCpuLayer", "KBattlePopOppoCardLayer"}));
        // Either way of closing must leave the same journal: the show and close events first, and
        // onConfirm last. The wait of 3050 ms is just past the three seconds.
        if (c.tap) ASSERT_TRUE(ui().tap("SBattleOppoCardDialog/**/confirmButton"));
        else advance(3050);
        EXPECT_EQ(journal, (std::vector<std::string>{"KBattleHideCpuLayer", "KBattlePopOppoCardLayer",
                                                     "KBattleShowCpuLayer", "KBattleCloseOppoCardLayer", "onConfirm"}));
    }
    const char* types[] = {"KBattleHideCpuLayer", "KBattlePopOppoCardLayer", "KBattleShowCpuLayer",
                           "KBattleCloseOppoCardLayer"};
    // Handles are matched to types by index, so this array must keep the order of the registration
    // loop above.
    for (size_t i = 0; i < listeners.size(); ++i) CEventBus::sharedBus().removeEventListener(types[i], listeners[i]);
}

TEST_F(OppoDialogTest, ATapOnConfirmClosesAtOnceAndTheTimerNeverFires) {
    auto d = pop();
    // One second is used up before the tap. The 4000 ms waited afterwards reach well beyond the
    // moment when the timer would have fired, so a count still at 1 shows it was stopped.
    advance(1000);
    ASSERT_TRUE(ui().tap("SBattleOppoCardDialog/**/confirmButton"));
    ui().frame();
    EXPECT_FALSE(onScreen());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(d->timerRunning());
    advance(4000);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(OppoDialogTest, DisposedWithTheSceneItsTimerEnds) {
    auto* rt = platform::Runtime::current();
    ASSERT_NE(rt, nullptr);
    // Timers are counted against a starting value because the runtime may hold others. The dialog
    // adds exactly one, and dispose() must take it away without calling back, unlike close().
    const size_t before = rt->timers().size();
    auto d = pop();
    EXPECT_EQ(rt->timers().size(), before + 1);
    d->dispose();
    EXPECT_EQ(rt->timers().size(), before);
    advance(4000);
    EXPECT_EQ(confirmed, 0) << "a disposed dialog calls nobody";
}

TEST_F(OppoDialogTest, WithoutAPairedSceneItClosesAtOnceSoTheDuelGoesOn) {
    // Removing the fixture's scene leaves no paired scene running; the cast yields null both for
    // another kind of scene and for none at all.
    QELDirector::o().popScene();
    ASSERT_EQ(std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene()), nullptr);
    // Even though the dialog cannot be shown, the show event and the callback must both come, once
    // each, and no timer may stay behind to repeat them.
    const auto& show = heard("KBattleShowCpuLayer");
    auto d = pop();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(show.size(), 1u);
    EXPECT_FALSE(d->timerRunning());
    advance(4000);
    EXPECT_EQ(confirmed, 1);
}

TEST_F(OppoDialogTest, FiguresAreColouredAgainstTheBaseValues) {
    struct Case {
        json keys;
        std::string leadership, power;
        double leadershipColour, powerColour;
    };
    // A figure below its base is red, above it blue, and equal to it white. With base leadership
    // 4, an actual 2 is red and 6 is blue; with base power 120, 150 is blue and 90 red. A missing
    // actual value shows the base in white, as the first case does for power.
    const Case cases[] = {
        {{{"leadership_actual", 2}}, "2", "120", 0xFF0000, 0xFFFFFF},
        {{{"leadership_actual", 4}, {"power_actual", 150}}, "4", "150", 0xFFFFFF, 0x0099FF},
        {{{"leadership_actual", 6}, {"power_actual", 90}}, "6", "90", 0x0099FF, 0xFF0000},
        // A record may spell its figures as text.
        {{{"leadership_actual", "2"}, {"power_actual", "150"}}, "2", "150", 0xFF0000, 0x0099FF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.dump());
        auto d = pop(card(c.keys));
        auto& face = *d->smallCard();
        EXPECT_EQ(face.leadershipText()->text(), c.leadership);
        EXPECT_EQ(face.powerText()->text(), c.power);
        EXPECT_EQ(face.leadershipText()->color(), c.leadershipColour);
        EXPECT_EQ(face.powerText()->color(), c.powerColour);
        EXPECT_TRUE(face.isFlattened());
        // The name's key is built from the cardtype, 201, and not from the cardid, 2001.
        EXPECT_EQ(ui().text("SBattleOppoCardDialog/**/cardNameText"),
                  CToolLanguage::o().getLanguageString("CARD_NAME_201"));
        // The dialog is closed before the next case opens its own, so that the path lookup above
        // meets one dialog at a time.
        d->close();
    }
}

TEST_F(OppoDialogTest, TheSoldierTextNamesTheCountAndOneBoost) {
    struct Case {
        json choose;
        std::string text;
    };
    // When both flags are set, abuse wins over inspire, as the case of 8 shows. With neither flag
    // present the text still ends in the space after the number.
    const Case cases[] = {
        {{{"soldierNum", 5}, {"abuse", true}, {"inspire", false}}, "士兵数5 狂化"},
        {{{"soldierNum", 3}, {"abuse", false}, {"inspire", true}}, "士兵数3 圣光"},
        {{{"soldierNum", 8}, {"abuse", true}, {"inspire", true}}, "士兵数8 狂化"},
        {{{"soldierNum", 12}}, "士兵数12 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto d = pop();
        d->showSoldierNum(c.choose);
        ASSERT_NE(d->soldierText(), nullptr);
        EXPECT_EQ(d->soldierText()->text(), c.text);
        EXPECT_EQ(d->soldierText()->color(), 0xFF0000);
        EXPECT_EQ(d->soldierText()->fontSize(), 30);
        // The last child is drawn last, so the text has to hold that place or the card could cover
        // it.
        EXPECT_EQ(d->getChildAt(d->numChildren() - 1), d->soldierText()) << "on top";
        d->close();
    }
}

class RoundBannerTest : public BattleGpuFixture {};

TEST_F(RoundBannerTest, SlidesForItsTimeDividedByTheSpeedThenCallsBackOnce) {
    struct Case {
        double speed;
        double ms;
    };
    // The time at normal speed is 900 ms: 900 / 1.5 = 600 and 900 / 2 = 450.
    for (const Case& c : {Case{1, 900}, Case{1.5, 600}, Case{2, 450}}) {
        SCOPED_TRACE(c.speed);
        // The speed is stored before the banner is made, because duration() takes it from the
        // settings and not from an argument.
        setSetting("battleSpeed", c.speed);
        EXPECT_NEAR(RoundTipView::duration() * 1000, c.ms, 1e-6);
        int done = 0;
        auto tip = std::make_shared<RoundTipView>(3, [&] { ++done; });
        scene->gpuScene->aboveLayer().addChild(tip);
        ui().frame();
        EXPECT_NEAR(tip->y(), 287.45, 1e-9);
        EXPECT_NE(tip->getChildByName("img_roundtip"), nullptr);
        EXPECT_NE(tip->getChildByName("img_round3"), nullptr);
        // The stage frames up to the turn and one after it: one of them shows the banner at the turn.
        const double frameMs = 1000.0 / platform::Runtime::current()->frameRate();
        double elapsed = 0, nearest = 1e9;
        // The turn comes a third of the way through: 300 ms of 900 at speed 1, 150 ms of 450 at
        // speed 2. A frame seldom falls exactly on it, so the loop keeps the smallest distance
        // from 227.2 seen on the way.
        while (elapsed < c.ms * 0.3 / 0.9 + frameMs) {
            ui().frame();
            elapsed += frameMs;
            nearest = std::min(nearest, std::abs(tip->x() - 227.2));
        }
        EXPECT_LT(nearest, 1.5) << "at the turn";
        // Tweens count from the frame before they were made, and end on a frame: two frames either side.
        advance(c.ms - elapsed - 2 * frameMs);
        EXPECT_EQ(done, 0);
        EXPECT_NE(ui().find("RoundTipView"), nullptr);
        // The clock stood two frames short of the end, so four more frames bring it two frames
        // past.
        advance(4 * frameMs);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(ui().find("RoundTipView"), nullptr);
        // The banner is off the stage by now, but the test's own pointer still lets its final
        // position be read.
        EXPECT_NEAR(tip->x(), 427.2, 1e-6);
        advance(1000);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(RoundBannerTest, ARoundWithoutItsPictureShowsTheBannerAlone) {
    // No callback is passed here, so the banner must also finish and remove itself without one.
    auto tip = std::make_shared<RoundTipView>(42);
    scene->gpuScene->aboveLayer().addChild(tip);
    ui().frame();
    EXPECT_NE(tip->getChildByName("img_roundtip"), nullptr);
    EXPECT_EQ(tip->numChildren(), 1);
    // One second is longer than the slowest slide above, 900 ms.
    advance(1000);
    EXPECT_EQ(ui().find("RoundTipView"), nullptr);
}

}  // namespace
}  // namespace zentrove::test

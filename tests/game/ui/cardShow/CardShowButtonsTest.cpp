// The details panel's controls: which of the upgrade and awaken buttons shows
// and what their taps open, the evolution-line button, the card-upgrade
// tutorial pointer, the share panel and the panel's own sounds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "game/cardShow/CardShowTestSupport.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardShow/CardShowSkillView.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/LockButtonView.h"
#include "platform/display/TimelineClip.h"

namespace zentrove::test {
namespace {

// Opens card details through the module engine, as opposed to building the view by hand, and finds
// the parts by name below CardShowView. Modules that a tap opens are checked through recorders,
// which keep the number of entries and the last arguments.
class CardShowButtonsTest : public CardShowFixture {
protected:
    // The assertion ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // the test when the panel is not there.
    void open(const Json& params) {
        CEngine::enterModule(CModuleCardShow::NAME, params);
        ASSERT_TRUE(view()) << "card details did not show";
        settle();
    }
    bool shown(const std::string& part) { return ui().visible("CardShowView/**/" + part); }
    // Reports which part failed and why, then still returns false, so that ASSERT_TRUE around it
    // can end the test.
    bool tap(const std::string& part) {
        const bool ok = ui().tap("CardShowView/**/" + part);
        if (!ok) ADD_FAILURE() << "tap " << part << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    // A filter of whatever kind counts as dimming.
    static bool dimmed(const std::string& part) { return !view()->part(part)->filters().empty(); }
    // Whether the guide lock takes a press on the part.
    static bool blocked(const std::string& part) {
        // Looks up what a press at the centre of the part would hit, and tests whether that lies
        // inside the lock view. Without a lock view the answer is false.
        const auto& lock = GuideManager::inst().lockView();
        auto* target = UiDriver::pressTarget(UiDriver::screenCentre(*view()->part(part)));
        return lock && target && lock->contains(target);
    }
    // The hero is at its top level, 5 of 5, and has no awakened form. Type 101 is the value by
    // which the button test tells it from other cards.
    static Card heroCard() {
        return Card::fromJson({{"cardid", Card::HERO_CARD_ID},
                               {"cardtype", 101},
                               {"level", 5},
                               {"cardmaxlevel", 5},
                               {"awaken", 0},
                               {"needexp", -1},
                               {"originpic", "card_big_1011.jpg"}});
    }
};

// Goes through the combinations of flag, unlocking, level and card type, then follows the button
// that shows into the module it enters. For instance, card 2023 at level 3 of 5 offers upgrading,
// but at 3 of 3 it offers awakening.
TEST_F(CardShowButtonsTest, TheFirstMatchingRowDecidesTheButtonAndWhatItsTapEnters) {
    enum class Shows { None, Upgrade, Awaken };
    struct Case {
        const char* what;
        std::optional<Card> card;
        bool showUpgrade, unlocked;
        Shows shows;
        const char* enters;  // the module a tap opens
    };
    Card awakened = card(2024);
    const std::vector<Case> cases = {
        {"flag off", leveled(2021, 1, 3), false, true, Shows::None, ""},
        {"upgrading locked", leveled(2021, 1, 3), true, false, Shows::None, ""},
        {"below the top level, with an awakened form", leveled(2023, 3, 5), true, true, Shows::Upgrade,
         "CModuleCardUpgraderGpu"},
        {"top level, with an awakened form", leveled(2023, 3, 3), true, true, Shows::Awaken, "CModuleCardUpgraderGpu"},
        {"top level, without one", leveled(2012, 2, 2), true, true, Shows::None, ""},
        {"awakened", awakened, true, true, Shows::None, ""},
        {"hero at the top level", heroCard(), true, true, Shows::Upgrade, "CModuleHeroCardEdit"},
        {"hero, upgrading locked", heroCard(), true, false, Shows::None, ""},
    };
    pushClassicScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(unlockUpgrading(c.unlocked));
        ASSERT_NO_FATAL_FAILURE(open({{"card", c.card->toJson()}, {"showUpgrade", c.showUpgrade}}));
        const bool hero = c.card->intValue("cardtype") == 101;
        // The hero's details have no evolution-line button; all the other cards here do, even when
        // upgrading is locked.
        EXPECT_EQ(shown("upgradeTreeButton"), !hero);
        EXPECT_EQ(shown("upgradeBtn"), c.shows == Shows::Upgrade);
        EXPECT_EQ(shown("awakenBtn"), c.shows == Shows::Awaken);
        if (c.shows == Shows::None) {
            // With no button to tap, nothing else would close the details, so they are closed here
            // before the next case opens its own.
            CEngine::exitModule(CModuleCardShow::NAME);
            continue;
        }
        auto& rec = *recorders[c.enters];
        // Several cases enter the same module, so the count is compared with its value before the
        // tap and not with 1.
        const int before = rec.entered();
        ASSERT_TRUE(tap(c.shows == Shows::Upgrade ? "upgradeBtn" : "awakenBtn"));
        ASSERT_EQ(rec.entered(), before + 1);
        EXPECT_EQ(lastSound(), "s_click");
        const Json args = rec.lastEnter();
        ASSERT_TRUE(args.is_array());
        // The hero's screen gets one argument, the callback that closes the details. The upgrade
        // screen gets three: the owned-card record, whether this is an awakening, and the
        // callback. In both it comes last, so args.back() finds it.
        if (hero) {
            ASSERT_EQ(args.size(), 1u);
        } else {
            ASSERT_EQ(args.size(), 3u);
            auto record = UserCardUtil::recordOf(args[0]);
            ASSERT_TRUE(record) << "the owned-card record travels as the card lists hand it over";
            EXPECT_EQ(record->cardId, c.card->cardid());
            EXPECT_EQ(args[1], c.shows == Shows::Awaken);
        }
        EXPECT_TRUE(view()) << "details stay until the growth screen is up";
        const auto exits = heard(CModuleCardShow::EXIT_MODULE).size();
        // Calls the callback in place of the growth screen, whose module is only recorded here.
        // The details must go and send exactly one more exit event.
        ASSERT_TRUE(ParamRef::call(args.back())) << "the last argument closes card details";
        EXPECT_FALSE(view());
        EXPECT_EQ(heard(CModuleCardShow::EXIT_MODULE).size(), exits + 1);
    }
}

TEST_F(CardShowButtonsTest, TapsBesideTheButtonsCloseWithTheCloseSoundAlone) {
    pushClassicScene();
    for (const char* where : {"card_intro", "cardViewpos", "exp_value"}) {
        SCOPED_TRACE(where);
        ASSERT_NO_FATAL_FAILURE(open({{"card", card(2001).toJson()}}));
        // Opening may have left a sound behind, so the record is cleared and the sound checked
        // below belongs to the tap.
        forgetSound();
        ASSERT_TRUE(tap(where));
        EXPECT_FALSE(view());
        // A click sound the layer added by itself would play after it.
        EXPECT_EQ(lastSound(), "s_close");
    }
}

TEST_F(CardShowButtonsTest, ALockedCardOpensALockedEvolutionLineThatOutlivesTheDetails) {
    auto scene = pushClassicScene();
    Card locked = leveled(2023, 3, 4);
    locked.set("locked", true);
    ASSERT_NO_FATAL_FAILURE(open({{"card", locked.toJson()}}));
    EXPECT_EQ(view()->bigCard->cardImage()->source(), "media/card_big_awaken.jpg");
    ASSERT_TRUE(tap("upgradeTreeButton"));
    EXPECT_EQ(lastSound(), "s_click");
    // Two children: the details at index 0 and the line over them at index 1.
    ASSERT_EQ(scene->aboveLayer().numChildren(), 2);
    auto line = std::dynamic_pointer_cast<CardShowSkillView>(scene->aboveLayer().getChildAt(1));
    ASSERT_TRUE(line) << "the line lies over the details";
    EXPECT_EQ(line->cardid(), 2023);
    EXPECT_TRUE(line->locked());
    EXPECT_TRUE(view()) << "opening the line leaves the details up";
    CEngine::exitModule(CModuleCardShow::NAME);
    EXPECT_TRUE(line->stage()) << "the details' exit does not close the line";
}

// With a paired scene on top, the line is looked for on the classic root's above layer, as its
// topmost child, and not on a layer of the scene.
TEST_F(CardShowButtonsTest, OverAPairedSceneTheLineGoesToTheClassicRootsAboveLayer) {
    auto pair = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(pair);
    settle();
    ASSERT_NO_FATAL_FAILURE(open({{"card", card(2052).toJson()}}));
    ASSERT_TRUE(tap("upgradeTreeButton"));
    auto& above = QCpuRootNode::o().aboveLayer();
    ASSERT_GT(above.numChildren(), 0);
    auto line = std::dynamic_pointer_cast<CardShowSkillView>(above.getChildAt(above.numChildren() - 1));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->cardid(), 2052);
    EXPECT_FALSE(line->locked());
}

TEST_F(CardShowButtonsTest, TheUpgradeTutorialPointsAtTheUpgradeButtonAndBlocksTheRest) {
    pushClassicScene();
    // The spelling "gudie_card_up_unlock" is the key as the tests use it throughout. Step 1 of
    // gcard_upgrade lets the tutorial show; the next test sets 2 and expects none.
    ASSERT_NO_FATAL_FAILURE(progress({{"gudie_card_up_unlock", 1}, {"gcard_upgrade", 1}}));
    ASSERT_NO_FATAL_FAILURE(open({{"card", leveled(2021, 1, 3).toJson()}, {"showUpgrade", true}, {"showGuide", true}}));
    auto clip = view()->guideClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, GuideManager::inst().getGuideAsset("cardupgrade"));
    // Over the panel, under the button it points at, which keeps its taps.
    ASSERT_EQ(clip->parent(), view()->panel().get());
    auto* panel = static_cast<platform::display::DisplayObjectContainer*>(view()->panel().get());
    // The clip lies directly below the upgrade button in the panel's child order, and above
    // card_intro. In any other order it would cover the button or be covered by the panel's texts.
    EXPECT_EQ(panel->getChildIndex(clip.get()) + 1, panel->getChildIndex(view()->part("upgradeBtn").get()));
    EXPECT_LT(panel->getChildIndex(view()->part("card_intro").get()), panel->getChildIndex(clip.get()));
    auto* timeline = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->currentFrame(), 2);
    // Showing the tutorial uses up the flag. When no button shows, the flag stays set, as the next
    // test checks.
    EXPECT_FALSE(view()->showGuide());
    for (const char* n : {"upgradeTreeButton", "awakenBtn", "shareBtn"}) EXPECT_TRUE(dimmed(n)) << n;
    EXPECT_FALSE(dimmed("upgradeBtn"));
    EXPECT_TRUE(blocked("card_intro"));
    EXPECT_TRUE(blocked("shareBtn"));
    EXPECT_FALSE(blocked("upgradeBtn"));
    const auto& hand = GuideManager::inst().pointer();
    // The pointer may not have been created at all; that passes just like a hidden one.
    EXPECT_FALSE(hand && UiDriver::isShown(*hand)) << "no pointing hand";

    // A tap beside the button is swallowed; the button itself takes one.
    auto* intro = ui().find("CardShowView/**/card_intro");
    ASSERT_TRUE(intro);
    const auto at = UiDriver::screenCentre(*intro);
    // Taps by coordinates, because the lock now takes presses meant for this part.
    ASSERT_TRUE(ui().tapAt(at.x, at.y));
    settle();
    EXPECT_TRUE(view()) << "the lock kept the details open";
    ASSERT_TRUE(tap("upgradeBtn"));
    EXPECT_EQ(recorders["CModuleCardUpgraderGpu"]->entered(), 1);
}

TEST_F(CardShowButtonsTest, TheTutorialShowsOnlyForItsRowFlagAndStep) {
    struct Case {
        const char* what;
        int cardid, level, maxLevel;
        bool showGuide;
        int stepPassed;
    };
    // Each row differs in one respect from the setup that shows the tutorial: the flag, the step,
    // or a card at its top level, where the awaken button takes the upgrade button's place.
    const Case cases[] = {
        {"without the flag", 2021, 1, 3, false, 1},
        {"step 2 passed", 2021, 1, 3, true, 2},
        {"the awaken row", 2023, 3, 3, true, 1},
    };
    pushClassicScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(progress({{"gudie_card_up_unlock", 1}, {"gcard_upgrade", c.stepPassed}}));
        ASSERT_NO_FATAL_FAILURE(open({{"card", leveled(c.cardid, c.level, c.maxLevel).toJson()},
                                      {"showUpgrade", true},
                                      {"showGuide", c.showGuide}}));
        EXPECT_FALSE(view()->guideClip());
        EXPECT_FALSE(dimmed("upgradeTreeButton"));
        EXPECT_FALSE(blocked("card_intro"));
        CEngine::exitModule(CModuleCardShow::NAME);
    }
    // Upgrading locked: no button, so no pointer either.
    ASSERT_NO_FATAL_FAILURE(progress({{"gcard_upgrade", 1}}));
    ASSERT_NO_FATAL_FAILURE(open({{"card", leveled(2021, 1, 3).toJson()}, {"showUpgrade", true}, {"showGuide", true}}));
    EXPECT_FALSE(view()->guideClip());
    EXPECT_TRUE(view()->showGuide()) << "the flag stays for a later filling";
}

TEST_F(CardShowButtonsTest, TheSharePanelOpensOverACatcherAndSharesASnapshot) {
    pushClassicScene();
    ASSERT_NO_FATAL_FAILURE(open({{"card", card(2001).toJson()}}));
    EXPECT_FALSE(shown("sharePanel"));
    ASSERT_TRUE(tap("shareBtn"));
    EXPECT_TRUE(shown("sharePanel"));
    EXPECT_EQ(lastSound(), "s_click");
    // The first round closes the panel through the catcher, to show that the details stay. It is
    // then opened again for the actual sharing.
    ASSERT_TRUE(ui().tapAt(40, 600));  // beside the share panel: on the catcher
    settle();
    EXPECT_FALSE(shown("sharePanel"));
    EXPECT_EQ(lastSound(), "s_close");
    ASSERT_TRUE(view()) << "the catcher closes only the share panel";

    ASSERT_TRUE(tap("shareBtn"));
    ASSERT_TRUE(tap("WXBtn"));
    // Waits longer than after the other taps before checking that the panel has gone and the share
    // module was entered.
    settle(500);
    EXPECT_FALSE(shown("sharePanel"));
    auto& share = *recorders["CModuleShareWeibo"];
    ASSERT_EQ(share.entered(), 1);
    const Json& p = share.lastEnter();
    // A missing key yields the default, 0 or an empty string, so the check fails instead of
    // throwing.
    EXPECT_EQ(p.value("style", 0), 2);
    EXPECT_EQ(p.value("platform", std::string()), "wechat");
    // The picture travels as a reference held by ParamRef, not as data inside the JSON.
    EXPECT_TRUE(ParamRef::isRef(p["image"]));
    EXPECT_TRUE(view()) << "sharing leaves the details up";
}

}  // namespace
}  // namespace zentrove::test

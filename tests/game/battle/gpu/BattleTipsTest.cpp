// The big card beside the choose panel and the one tutorial rule tip, from
// the build's battle and card art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/ui/WidgetTestSupport.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/battle/gpu/BattleGpuFixture.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/BattleRuleTip.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

// Starts from card 2001, whose own figures are what the tests expect when nothing overrides them,
// and lays the given keys over it. An empty object leaves the card as it was.
std::shared_ptr<Card> card(const json& keys) {
    Card c;
    c.initWithData(json{{"cardid", 2001}});
    for (const auto& [k, v] : keys.items()) c.set(k, v);
    return std::make_shared<Card>(c);
}

class BigCardTest : public BattleGpuFixture {
protected:
    void SetUp() override {
        BattleGpuFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"card.bundle"}));
    }
    // The view is left on the stage; the caller has to dispose and remove it before showing the
    // next one.
    std::shared_ptr<BattleBigCardView> show(std::shared_ptr<Card> c) {
        auto view = std::make_shared<BattleBigCardView>();
        view->refreshWithData(std::move(c));  // before the stage: drawn once built
        QCpuRootNode::o().aboveLayer().addChild(view);
        ui().frame();
        return view;
    }
    // False may mean no skill tip, no such part, or a hidden part. The test therefore expects
    // exactly one of the two group parts to be visible, which a missing tip cannot satisfy.
    bool visible(BattleBigCardView& v, const char* part) {
        auto obj = v.skillTip() ? v.skillTip()->getChildByName(part) : nullptr;
        return obj && obj->visible();
    }
};

TEST_F(BigCardTest, ShowsTheInBattleFiguresAndTheFactionSkillOnlyWithAPartner) {
    struct Case {
        json keys;
        std::string fight, power;
        bool group;
    };
    // In-battle figures win over the card's own 2 and 120, whether they come as numbers or as
    // strings. A missing hasSameGroup counts as false, so the last two rows show the no-partner
    // part.
    const Case cases[] = {
        {{{"leadership_actual", 5}, {"power_actual", 240}, {"hasSameGroup", true}}, "5", "240", true},
        {{{"hasSameGroup", false}}, "2", "120", false},
        {json::object(), "2", "120", false},
        {{{"leadership_actual", "5"}, {"power_actual", "240"}}, "5", "240", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.dump());
        auto v = show(card(c.keys));
        ASSERT_NE(v->cardContent(), nullptr);
        ASSERT_NE(v->skillTip(), nullptr);
        // About 0.653; the tolerance leaves room for floating-point rounding and nothing more.
        EXPECT_NEAR(v->cardContent()->scaleX(), 126.0 / 193.0, 1e-12);
        EXPECT_EQ(v->cardContent()->fightValueText()->text(), c.fight);
        EXPECT_EQ(v->cardContent()->powerValueText()->text(), c.power);
        EXPECT_EQ(visible(*v, "groupSkillText"), c.group);
        EXPECT_EQ(visible(*v, "noGourpSkillTip"), !c.group);
        auto personal =
            std::dynamic_pointer_cast<platform::display::TextField>(v->skillTip()->getChildByName("personalSkillText"));
        ASSERT_NE(personal, nullptr);
        EXPECT_EQ(personal->text(), v->cardContent()->getSkillText());
        EXPECT_FALSE(v->skillTip()->mouseEnabled()) << "the view itself takes the tap";
        // Each row puts up its own view, so this one goes before the next is built.
        v->dispose();
        v->removeFromParent();
    }
}

class RuleTipTest : public BattleGpuFixture {
protected:
    void SetUp() override {
        BattleGpuFixture::SetUp();
        if (HasFatalFailure()) return;
        // On the device, not loaded: the tip reads it when it first shows.
        copyBundles(appDir(), {BattleRuleTip::BUNDLE_FILE});
    }
    // Null if the clip has no child of that name or if the child is not a text field.
    std::shared_ptr<platform::display::TextField> tipText(platform::display::MovieClip& clip) {
        return std::dynamic_pointer_cast<platform::display::TextField>(clip.getChildByName("tipText"));
    }
};

TEST_F(RuleTipTest, OneTipForTheRunSwitchedToTheAskedFrame) {
    // Asked for before it is on a stage and before its art is read: no clip yet, the frame is kept.
    auto tip = BattleRuleTip::getRuleTipWithFrame(21);
    EXPECT_EQ(tip->clip(), nullptr);
    EXPECT_EQ(tip->frame(), 21);
    QCpuRootNode::o().aboveLayer().addChild(tip);
    ui().frame();
    // The read starts once the tip is on the stage; up to 300 turns of 10 ms are allowed for it.
    for (int i = 0; i < 300 && !tip->clip(); ++i) advance(10);
    ASSERT_NE(tip->clip(), nullptr);
    EXPECT_EQ(tip->clip()->currentFrame(), 21);
    // Holding the clip here keeps its address taken, so the equality checks below cannot be met by
    // a new clip built in the same place.
    const auto clip = tip->clip();

    // Every frame the first story levels stop it at has its own readable tip.
    std::set<std::string> texts;
    // Forward jumps over the clip's frames, made while the tip stays on the stage; none of them
    // may replace the tip or its clip.
    for (int frame : {14, 15, 17, 21, 22, 24, 27, 28, 30, 34, 35, 37, 40, 41, 43, 48, 49, 51}) {
        SCOPED_TRACE(frame);
        auto again = BattleRuleTip::getRuleTipWithFrame(frame);
        EXPECT_EQ(again, tip);
        EXPECT_EQ(again->clip(), clip) << "never rebuilt";
        // The frame is already right when the call returns; the 100 ms that follow would carry a
        // clip that was still playing past it.
        EXPECT_EQ(clip->currentFrame(), frame);
        advance(100);
        EXPECT_EQ(clip->currentFrame(), frame) << "stopped there";
        EXPECT_TRUE(ui().visible("BattleRuleTip/**/tipText"));
        auto text = tipText(*clip);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text().empty());
        // A set keeps equal texts once, so its size counts the different tips: frames may share a
        // text, but at least six must differ.
        texts.insert(text->text());
    }
    EXPECT_GE(texts.size(), 6u) << "the levels teach different things";
    BattleRuleTip::removeFromParent();
    EXPECT_EQ(tip->parent(), nullptr);
    BattleRuleTip::removeFromParent();  // without a parent, nothing
    // Taking the tip off the stage does not end it: the shared instance is still the one handed
    // out at the start.
    EXPECT_EQ(&BattleRuleTip::o(), tip.get());
}

TEST_F(RuleTipTest, TheBattleArtNoLongerCarriesTheTipAndItsOwnArtIsReadOnlyWhenShown) {
    // The starting condition for the rest: if the tip's bundle were already loaded, the later
    // check would not show that displaying the tip reads it.
    EXPECT_FALSE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath(BattleRuleTip::BUNDLE_FILE)));
    // The class is looked up in the battle's bundle alone and must not be found there.
    EXPECT_EQ(CClass::getClassDirect(BattleRuleTip::CLASS_NAME, "battle_normal.bundle"), nullptr);
    auto tip = BattleRuleTip::getRuleTipWithFrame(14);
    EXPECT_FALSE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath(BattleRuleTip::BUNDLE_FILE))) << "not before it shows";
    QCpuRootNode::o().aboveLayer().addChild(tip);
    for (int i = 0; i < 300 && !tip->clip(); ++i) advance(10);
    ASSERT_NE(tip->clip(), nullptr);
    EXPECT_TRUE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath(BattleRuleTip::BUNDLE_FILE)));
    // Taken off and shown again at another frame: the same clip, no second read.
    BattleRuleTip::removeFromParent();
    // Kept from before the second showing, to prove the tip comes back with the clip it had.
    const auto clip = tip->clip();
    QCpuRootNode::o().aboveLayer().addChild(BattleRuleTip::getRuleTipWithFrame(40));
    // One frame is enough this time, as there is nothing left to read.
    ui().frame();
    EXPECT_EQ(tip->clip(), clip);
    EXPECT_EQ(clip->currentFrame(), 40);
}

TEST_F(RuleTipTest, ArtWithoutTheTipIsLoggedAndShowsNothing) {
    namespace fs = std::filesystem;
    const fs::path file = appDir() / "asset/bundle" / BattleRuleTip::BUNDLE_FILE;
    struct Case {
        const char* what;
        bool garbage;  // else another bundle's art under the tip's file name
        bool loadedFirst;
    };
    // One row makes the read itself fail; the other loads readable art beforehand, so the tip
    // finds its bundle in place but without the class.
    for (const Case& c :
         {Case{"a file that does not read", true, false}, Case{"a loaded file without it", false, true}}) {
        SCOPED_TRACE(c.what);
        clearLog();
        // Drops the single tip, so that each row starts with a new one that has not tried to load;
        // the cleared log likewise keeps the first row's warning from ending the second row's
        // wait.
        BattleRuleTip::reset();
        // Needed before copy_file, which by default fails on an existing target.
        fs::remove(file);
        if (c.garbage) std::ofstream(file, std::ios::binary) << "not a bundle";
        else fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/battle_rule.bundle", file);
        if (c.loadedFirst) {
            ASSERT_NO_FATAL_FAILURE(loadBundles({BattleRuleTip::BUNDLE_FILE}));
        }
        auto tip = BattleRuleTip::getRuleTipWithFrame(21);
        QCpuRootNode::o().aboveLayer().addChild(tip);
        for (int i = 0; i < 100 && !logHas("[WARN] [BattleRuleTip] no class battle.ruleTip"); ++i) advance(10);
        EXPECT_TRUE(logHas("[WARN] [BattleRuleTip] no class battle.ruleTip"));
        EXPECT_EQ(tip->clip(), nullptr);
        // The asked frame is kept even though no clip could be made for it.
        EXPECT_EQ(tip->frame(), 21);
        BattleRuleTip::removeFromParent();
    }
}

}  // namespace
}  // namespace zentrove::test

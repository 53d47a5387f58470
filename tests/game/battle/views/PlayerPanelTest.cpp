// The player panels and their GPU twins on the test screen: figures, colours
// and bars from the player record, life and soldier scrolls with their change
// clips at each speed, skill and continuous-effect clips, the hooks of the
// tutorial panel, and a disposed panel that calls nothing back.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/asset/AssetGroupManager.h"
#include "engine/sound/CSoundManager.h"
#include "game/battle/views/BattleViewsTest.h"
#include "game/ui/battle/BattleViewArt.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Player.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/sound/Sound.h"
#include "platform/ui/Button.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::gpu::BundleClip;

// The tutorial panel's way: a longer life scroll and both change-clip hooks.
class HookedPanel : public PlayerPanel {
public:
    using PlayerPanel::PlayerPanel;
    // The limit goes in before the base call, so that the scroll started there already runs with
    // it. At speed 1 the test below counts 72 frames, where a plain panel takes 12.
    void showLifeAnimation(const Json& result, int direction) override {
        _numberMaxFrame = 72;
        PlayerPanel::showLifeAnimation(result, direction);
    }
    // One entry for each hook call, in calling order, such as "before mc_cardSubLife shown". The
    // last word tells whether the clip had a parent at the moment of the call, so the order of
    // attaching and calling can be checked afterwards.
    std::vector<std::string> hooks;

protected:
    void _beforeAddChangeNumMC(const std::shared_ptr<BundleClip>& mc) override {
        hooks.push_back(BattleViewArt::join({"before ", mc->symbol(), mc->parent() ? " shown" : " off"}));
    }
    void _afterAddChangeNumMC(const std::shared_ptr<BundleClip>& mc) override {
        hooks.push_back(BattleViewArt::join({"after ", mc->symbol(), mc->parent() ? " shown" : " off"}));
    }
};

// Builds panels with their twins on the layers of the base fixture and feeds them player records.
// A test drives a panel by frames or by milliseconds and reads the results from the twin, the
// record and the counted STEP_END events.
class PlayerPanelTest : public BattleViewsTest {
protected:
    // The panels are disposed while the base fixture still stands, because they hang on its two
    // layers and may have scrolls, clips or timers running when a test ends.
    void TearDown() override {
        for (auto& p : panels) p->dispose();
        panels.clear();
        BattleViewsTest::TearDown();
    }
    // The position is set before initGpuView, and the twin has to take it over there: x is 10 for
    // the own panel and 400 for the other. The returned reference survives later calls, since the
    // list holds shared pointers and growing it does not move the panels.
    template <class P = PlayerPanel>
    P& makePanel(bool mine = true) {
        auto p = std::make_shared<P>(mine ? "battle.playerpanel.myself" : "battle.playerpanel.oppo",
                                     mine ? "spr_player_myself" : "spr_player_oppo");
        p->setX(mine ? 10 : 400);
        p->setY(mine ? 560 : 8);
        classicLayer().addChild(p);
        p->initGpuView(*gpuLayer);
        panels.push_back(p);
        return *p;
    }
    // Merges the given keys over a full default record. A null value erases its key, so
    // {"lifeStart", nullptr} gives a record without a start value, which is a different case from
    // a start value of 0.
    static std::shared_ptr<Player> player(const json& extra = json::object()) {
        json d = {{"uid", 7},           {"nickname", "Ayla"}, {"life", 12}, {"lifeStart", 20}, {"remainSoldierNum", 30},
                  {"soldierStart", 40}, {"headpic", ""}};
        for (const auto& [k, v] : extra.items()) {
            if (v.is_null()) d.erase(k);
            else d[k] = v;
        }
        auto p = std::make_shared<Player>();
        p->initWithData(d);
        return p;
    }
    static std::string lifeText(PlayerPanel& p) { return p.sPlayerPanel()->lifeLabel()->text(); }
    // The twin holds the clip under a name made of "changeNum" and the type, such as
    // "changeNumLife". The result is null when there is no such child, which is how the tests see
    // that a clip has been taken away.
    static std::shared_ptr<BundleClip> changeClip(PlayerPanel& p, const std::string& type) {
        return std::dynamic_pointer_cast<BundleClip>(
            p.sPlayerPanel()->getChildByName(BattleViewArt::join({"changeNum", type})));
    }
    // TearDown disposes whatever is still listed here, so a test that disposes a panel by itself
    // takes it out first.
    std::vector<std::shared_ptr<PlayerPanel>> panels;
};

TEST_F(PlayerPanelTest, TwinFollowsThePanelAndCarriesItsParts) {
    auto& p = makePanel();
    EXPECT_EQ(p.name(), "myPlayerPanel");
    EXPECT_EQ(p.sPlayerPanel()->name(), "spr_player_myself");
    EXPECT_DOUBLE_EQ(p.sPlayerPanel()->x(), 10);
    // Moving the panel after the twin exists must move the twin as well, not just hand it the
    // position at creation.
    p.setX(33);
    p.setY(44);
    EXPECT_DOUBLE_EQ(p.sPlayerPanel()->x(), 33);
    EXPECT_DOUBLE_EQ(p.sPlayerPanel()->y(), 44);
    ASSERT_TRUE(p.firstPlayerImage());
    ASSERT_TRUE(p.secondPlayerImage());
    EXPECT_NE(p.firstPlayerImage(), p.secondPlayerImage());
    const auto& button = p.sPlayerPanel()->playerInfoButton();
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->width(), 246, 0.5);
    EXPECT_NEAR(button->height(), 62, 0.5);
    // Later children are drawn over earlier ones, so the last index keeps the button above the
    // other parts of its parent.
    EXPECT_EQ(button->parent()->getChildIndex(button.get()), button->parent()->numChildren() - 1) << "on top";
    ASSERT_TRUE(p.content());
    EXPECT_TRUE(p.content()->getChildByName("chatButton"));
    EXPECT_TRUE(p.content()->getChildByName("entrustTip"));
    EXPECT_FALSE(p.content()->getChildByName("chatBar")->visible());
    auto& oppo = makePanel(false);
    EXPECT_EQ(oppo.name(), "oppoPlayerPanel");
    // The opponent's panel has no chat button at all, while the own panel has one in every battle
    // type tested below and merely hides it.
    EXPECT_FALSE(oppo.content()->getChildByName("chatButton"));
}

TEST_F(PlayerPanelTest, ChatButtonOnlyInBattlesWithChat) {
    struct Case {
        int type;
        bool shown;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false}, Case{7, false},
                          Case{8, true}, Case{0, false}}) {
        // The type is set before the panel is built and nothing refreshes the panel afterwards, so
        // the button has to take its visibility while the panel is set up.
        BattleParams::setBattleType(c.type);
        auto& p = makePanel();
        ASSERT_TRUE(p.content());
        auto button = p.content()->getChildByName("chatButton");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->visible(), c.shown) << "battle type " << c.type;
    }
}

// The bounds lie between whole values: 13 is high, 12 down to 5 is middle, and 4 down to 0 is low.
// The fraction 12.6 already counts as high.
TEST_F(PlayerPanelTest, LifeColourByValue) {
    auto& p = makePanel();
    p.refreshWithPlayerData(player());
    struct Case {
        double life;
        unsigned color;
    };
    for (const Case& c : {Case{13, SPlayerPanel::LIFE_HIGH_COLOR}, Case{12, SPlayerPanel::LIFE_MID_COLOR},
                          Case{5, SPlayerPanel::LIFE_MID_COLOR}, Case{4, SPlayerPanel::LIFE_LOW_COLOR},
                          Case{0, SPlayerPanel::LIFE_LOW_COLOR}, Case{12.6, SPlayerPanel::LIFE_HIGH_COLOR}}) {
        p.sPlayerPanel()->setLife(c.life);
        EXPECT_EQ(static_cast<unsigned>(p.sPlayerPanel()->lifeLabel()->color()), c.color) << c.life;
    }
    // The label still holds the last case, 12.6, which is written rounded to 13 and not cut to 12.
    // Figure and colour therefore agree.
    EXPECT_EQ(lifeText(p), "13");
}

// A bar shows the value over its start value, here 5 / 20 and 10 / 40, both 0.25. Without a start
// value, or with a life start of 0, there is nothing to divide by and the bar is full. A soldier
// start of 0 is decided by the soldiers left: 3 give a full bar, 0 an empty one.
TEST_F(PlayerPanelTest, BarsAgainstTheStartValues) {
    struct Case {
        const char* what;
        json extra;
        double life, soldier;
        double lifeBar, soldierBar;
    };
    const Case cases[] = {
        {"both starts", {}, 5, 10, 0.25, 0.25},
        {"no life start", {{"lifeStart", nullptr}}, 5, 10, 1, 0.25},
        {"life start 0", {{"lifeStart", 0}}, 3, 10, 1, 0.25},
        {"no soldier start", {{"soldierStart", nullptr}}, 20, 0, 1, 1},
        {"soldier start 0, some left", {{"soldierStart", 0}}, 20, 3, 1, 1},
        {"soldier start 0, none left", {{"soldierStart", 0}}, 20, 0, 1, 0},
    };
    // One panel serves all the cases, so a refresh must also drop the start values of the record
    // before. If the 20 of the first case stayed, the second would show 5 / 20 and not a full bar.
    auto& p = makePanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.refreshWithPlayerData(player(c.extra));
        p.sPlayerPanel()->setLife(c.life);
        p.sPlayerPanel()->setSoldier(c.soldier);
        EXPECT_DOUBLE_EQ(p.sPlayerPanel()->lifeFraction(), c.lifeBar);
        EXPECT_DOUBLE_EQ(p.sPlayerPanel()->soldierFraction(), c.soldierBar);
    }
}

// Life 9 against the default start of 20 gives a bar of 0.45. The soldier count is read twice, as
// the label's text and as the panel's own number.
TEST_F(PlayerPanelTest, RefreshShowsTheRecord) {
    auto& p = makePanel();
    p.refreshWithPlayerData(player({{"life", 9}, {"remainSoldierNum", 17}}));
    EXPECT_EQ(lifeText(p), "9");
    EXPECT_EQ(p.sPlayerPanel()->remainSoldierLabel()->text(), "17");
    EXPECT_EQ(BattleViewArt::text(p.sPlayerPanel()->content().get(), "nameLabel")->text(), "Ayla");
    EXPECT_DOUBLE_EQ(p.sPlayerPanel()->lifeFraction(), 9.0 / 20);
    EXPECT_EQ(p.remainSoldierNum(), 17);
}

// A scroll takes 12 frames divided by the speed: 12 at speed 1, 8 at 1.5 and 6 at 2. The clip
// carries the signed difference, so 12 to 9 reads "-3" and 30 to 35 reads "+5". A direction of 1
// gives the adding clip; -1 for life and 0 for soldiers give the losing one.
TEST_F(PlayerPanelTest, LifeAndSoldierScrollsEndOnceAtEachSpeed) {
    struct Case {
        const char* type;
        double speed;
        int from, to, dir;
        const char* symbol;
        const char* text;
        int frames;
    };
    const Case cases[] = {
        {"Life", 1, 12, 9, -1, "mc_cardSubLife", "-3", 12},
        {"Life", 2, 12, 9, -1, "mc_cardSubLife", "-3", 6},
        {"Life", 1.5, 12, 15, 1, "mc_cardAddLife", "+3", 8},
        {"Soldier", 1, 30, 26, 0, "mc_cardSubSoldier", "-4", 12},
        {"Soldier", 2, 30, 35, 1, "mc_cardAddSoldier", "+5", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BattleViewArt::join({c.type, " speed ", std::to_string(c.speed)}));
        setSpeed(c.speed);
        auto& p = makePanel();
        auto rec = player({{"life", 12}, {"lifeStart", 24}});
        p.refreshWithPlayerData(rec);
        // Both counters are attached before the scroll starts, so that no frame and no end event
        // is missed in the count.
        Counter ends(p, PlayerPanel::STEP_END);
        Counter frames(p, platform::display::DisplayEvents::ENTER_FRAME);
        const bool life = std::string(c.type) == "Life";
        // The fill of the bar that scrolls, sampled on every frame.
        auto fill = [&] { return life ? p.sPlayerPanel()->lifeFraction() : p.sPlayerPanel()->soldierFraction(); };
        std::vector<double> bars;
        // The life target goes in as a number and the soldier target as a string, since records
        // may carry either form and both must scroll alike.
        if (life) p.showLifeAnimation(c.to, c.dir);
        else p.showSoldierAnimation(std::to_string(c.to), c.dir);
        auto clip = changeClip(p, c.type);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->symbol(), c.symbol);
        EXPECT_EQ(BattleViewArt::text(clip.get(), "changeNumText")->text(), c.text);
        framesUntil([&] {
            bars.push_back(fill());
            return ends.count > 0;
        });
        EXPECT_EQ(ends.count, 1);
        EXPECT_EQ(frames.count, c.frames);
        const double start = life ? 24 : 40;
        // The end value is measured against the start value of the record, so life 9 ends at 9 /
        // 24 = 0.375 and 26 soldiers end at 26 / 40 = 0.65.
        EXPECT_DOUBLE_EQ(bars.back(), c.to / start);
        // The bar moved a step on every frame, from the old value to the new.
        ASSERT_GE(bars.size(), 3u);
        // A bar that jumped to the new value at once would give two equal samples here, and so
        // would one that kept the old value until the last frame. Only a gradual move makes them
        // differ.
        EXPECT_NE(bars[1], bars[bars.size() - 2]);
        if (life) {
            EXPECT_EQ(lifeText(p), std::to_string(c.to));
            // The scroll also writes its target into the record it was refreshed with, so the data
            // and the figure on screen agree once the step has ended.
            EXPECT_EQ(PlayerPanel::lifeOf(*rec), c.to);
        } else {
            EXPECT_EQ(p.sPlayerPanel()->remainSoldierLabel()->text(), std::to_string(c.to));
            EXPECT_EQ(PlayerPanel::remainSoldierOf(*rec), c.to);
        }
        // Thirty more frames are over twice the longest scroll here. They would bring out a second
        // end event, and they give the change clip time to finish and leave the twin.
        for (int i = 0; i < 30; ++i) ui().frame();
        EXPECT_EQ(ends.count, 1);
        EXPECT_FALSE(changeClip(p, c.type));
    }
}

TEST_F(PlayerPanelTest, TutorialPanelScrollsLongerAndGetsBothHooks) {
    setSpeed(1);
    auto& p = makePanel<HookedPanel>();
    p.refreshWithPlayerData(player());
    Counter ends(p, PlayerPanel::STEP_END);
    Counter frames(p, platform::display::DisplayEvents::ENTER_FRAME);
    p.showLifeAnimation(10, -1);
    // The first hook runs inside showLifeAnimation itself, before any frame has passed, and finds
    // the clip already attached to its parent.
    ASSERT_EQ(p.hooks.size(), 1u);
    EXPECT_EQ(p.hooks[0], "before mc_cardSubLife shown");
    framesUntil([&] { return ends.count > 0; });
    EXPECT_EQ(frames.count, 72);
    EXPECT_EQ(ends.count, 1);
    ASSERT_EQ(p.hooks.size(), 2u) << "the change clip completed before the long scroll ended";
    EXPECT_EQ(p.hooks[1], "after mc_cardSubLife shown");
}

// Without a subtarget the clip goes to the life figure at x 303.95, while "soldier" puts it at
// 156.95. On the opponent's panel both places have a y smaller by 3. The type may be a number or a
// string such as "73".
TEST_F(PlayerPanelTest, SkillClipStandsAtItsFigureAndEndsOnce) {
    setSpeed(1);
    auto& mine = makePanel();
    auto& oppo = makePanel(false);
    struct Case {
        PlayerPanel* panel;
        json opp;
        double x, y;
    };
    const Case cases[] = {
        {&mine, {{"type", 1}, {"subtarget", "soldier"}}, 156.95, -79.05},
        {&mine, {{"type", 1}, {"subtarget", "life"}}, 303.95, -82.05},
        {&mine, {{"type", "73"}}, 303.95, -82.05},
        {&oppo, {{"type", 73}}, 303.95, -85.05},
        {&oppo, {{"type", 73}, {"subtarget", "soldier"}}, 156.95, -82.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BattleViewArt::join({c.opp.dump(), " on ", c.panel->name()}));
        Counter ends(*c.panel, PlayerPanel::STEP_END);
        c.panel->showSkillEffect(c.opp);
        auto clip = c.panel->skillClip();
        ASSERT_TRUE(clip);
        EXPECT_DOUBLE_EQ(clip->x(), c.x);
        EXPECT_DOUBLE_EQ(clip->y(), c.y);
        framesUntil([&] { return ends.count > 0; });
        EXPECT_EQ(ends.count, 1);
        // At the end event the panel has already let go of the clip and the clip has left its
        // parent, so a listener can start the next effect straight away.
        EXPECT_FALSE(c.panel->skillClip());
        EXPECT_FALSE(clip->parent());
    }
    Counter ends(mine, PlayerPanel::STEP_END);
    // The end event arrives before the call returns, with no frame run, so whoever waits for a
    // step must listen before starting it.
    mine.showSkillEffect({{"type", 99999}});
    EXPECT_EQ(ends.count, 1) << "a type without art still ends its step";
}

// The wait is 300 ms at speed 1 and 150 ms at speed 2. The checks stand 30 ms on either side of
// it: at speed 2 nothing has ended after 120 ms, and both effects have ended after 180 ms.
TEST_F(PlayerPanelTest, ContinuousEffectsEndAfter300msOverTheSpeedAndRemovalAtOnce) {
    for (double speed : {1.0, 2.0}) {
        setSpeed(speed);
        auto& p = makePanel(false);
        Counter ends(p, PlayerPanel::STEP_END);
        p.addContEffect(7, "soldier");
        p.addContEffect(73, "life");
        advance(300 / speed - 30);
        EXPECT_EQ(ends.count, 0);
        advance(60);
        EXPECT_EQ(ends.count, 2);
        EXPECT_EQ(p.contEffectTypes(), (std::vector<int>{7, 73}));
        // Type 8 was never added, yet its removal still ends a step at once and leaves the other
        // two effects in place.
        p.removeContEffect(8);
        EXPECT_EQ(ends.count, 3);
        p.removeContEffect(7);
        EXPECT_EQ(ends.count, 4);
        EXPECT_EQ(p.contEffectTypes(), (std::vector<int>{73}));
    }
}

TEST_F(PlayerPanelTest, MinusASoldierStopsAtZero) {
    auto& p = makePanel();
    auto rec = player({{"remainSoldierNum", 1}});
    p.refreshWithPlayerData(rec);
    // The second call finds the count already at 0 and has to leave it there instead of going to
    // -1.
    p.minusASoldier();
    p.minusASoldier();
    EXPECT_EQ(PlayerPanel::remainSoldierOf(*rec), 0);
}

// A life scroll, an effect timer and a skill clip are all under way when the panel is disposed,
// and each of them would otherwise report its own end.
TEST_F(PlayerPanelTest, DisposeEndsScrollsAndTimersWithoutCallingBack) {
    auto& p = makePanel();
    p.refreshWithPlayerData(player());
    Counter ends(p, PlayerPanel::STEP_END);
    p.showLifeAnimation(3, -1);
    p.addContEffect(4, "soldier");
    p.showSkillEffect({{"type", 1}});
    // The extra pointer keeps the panel alive for the checks once it has left the list. It leaves
    // the list so that TearDown does not dispose it a second time.
    auto keep = panels.back();
    panels.pop_back();
    // The twin is fetched before the panel is disposed, because its parent is checked afterwards.
    auto twin = p.sPlayerPanel();
    p.dispose();
    // Sixty frames outlast the 12 frames of the scroll and 2000 ms outlast the 300 ms of the
    // effect, so a callback left behind would have fired by now.
    for (int i = 0; i < 60; ++i) ui().frame();
    advance(2000);
    EXPECT_EQ(ends.count, 0);
    EXPECT_FALSE(twin->parent());
}

}  // namespace
}  // namespace zentrove::test

namespace zentrove::test {
namespace {

// The two-strike skill plays its second sound when its clip reaches frame 14,
// at every speed (a frame step of 2 passes over it); other skills never do.
TEST_F(PlayerPanelTest, TypeSeventyThreeSoundsAgainAtItsFrameFourteen) {
    auto store = AssetGroupManager::o().defaultGpuAsset();
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    for (const char* n : {"s_skill_73", "s_skill_73_2", "s_skill_1"}) {
        // Each name gets a sound object of its own, so the current sound can be recognised by
        // comparing pointers.
        sounds[n] = platform::sound::Sound::silence(60000);
        store->addSound(n, sounds[n]);
    }
    // Gives the name of the current sound, or an empty string when it is none of the three
    // registered above.
    auto last = [&]() -> std::string {
        for (const auto& [name, s] : sounds)
            if (CSoundManager::getInstance().curSound().sound == s) return name;
        return "";
    };
    struct Case {
        bool mine;
        int type;
        double speed;
        const char* first;
        bool second;
    };
    const Case cases[] = {
        {false, 73, 1, "s_skill_73", true},  {true, 73, 1, "s_skill_73", true}, {false, 73, 2, "s_skill_73", true},
        {true, 73, 1.5, "s_skill_73", true}, {false, 1, 1, "s_skill_1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " speed " << c.speed
                                        << (c.mine ? " own" : " opponent"));
        setSpeed(c.speed);
        auto& p = makePanel(c.mine);
        Counter ends(p, PlayerPanel::STEP_END);
        // The current sound is cleared for each case. Otherwise the one left by the case before
        // could pass for a sound that this clip has started.
        CSoundManager::getInstance().setCurSound({});
        p.showSkillEffect({{"type", c.type}});
        auto clip = p.skillClip();
        ASSERT_TRUE(clip);
        EXPECT_EQ(last(), c.first) << "the skill's sound starts with the clip";
        if (c.type == 73) {
            EXPECT_GE(clip->totalFrames(), 15) << "the clip runs past its frame 14";
        }
        int heardAt = 0, frameBefore = 0;
        framesUntil([&] {
            // The sound is looked for before the frame is noted, so on the frame where it is first
            // heard frameBefore keeps the frame seen just before.
            if (!heardAt && last() == "s_skill_73_2") heardAt = clip->currentFrame();
            if (!heardAt) frameBefore = clip->currentFrame();
            return ends.count > 0;
        });
        EXPECT_EQ(ends.count, 1);
        if (c.second) {
            // The clip may step over 14 at higher speeds, so an exact frame cannot be asked for.
            // At 14 or later now and below 14 one look earlier pins the sound to the step that
            // reached it.
            EXPECT_GE(heardAt, 14);
            EXPECT_LT(frameBefore, 14) << "heard on the frame that reached 14";
        } else {
            EXPECT_EQ(heardAt, 0);
        }
    }
}

// The twin draws from its cache while idle: a scroll makes it live, and it is
// cached again only when both its scroll and its change clip are done.
TEST_F(PlayerPanelTest, TheTwinIsLiveOnlyWhileItsFiguresMove) {
    struct Case {
        const char* what;
        bool tutorial;
        bool both;
    };
    for (const Case& c : {Case{"life", false, false}, Case{"life and soldiers together", false, true},
                          Case{"a tutorial's long scroll", true, false}}) {
        SCOPED_TRACE(c.what);
        setSpeed(1);
        PlayerPanel& p = c.tutorial ? static_cast<PlayerPanel&>(makePanel<HookedPanel>()) : makePanel();
        p.refreshWithPlayerData(player());
        EXPECT_TRUE(p.sPlayerPanel()->isFlattened()) << "cached after a refresh";
        Counter ends(p, PlayerPanel::STEP_END);
        p.showLifeAnimation(8, -1);
        if (c.both) p.showSoldierAnimation(25, -1);
        EXPECT_FALSE(p.sPlayerPanel()->isFlattened());
        // Every scroll sends its own end event, so life and soldiers started together give two.
        const int want = c.both ? 2 : 1;
        bool cachedEarly = false;
        // The loop also waits for the change clips, because a scroll and its clip need not end
        // together: the tutorial's clip is done before its scroll.
        framesUntil([&] {
            if (ends.count < want && p.sPlayerPanel()->isFlattened()) cachedEarly = true;
            return ends.count >= want && !changeClip(p, "Life") && !changeClip(p, "Soldier");
        });
        EXPECT_FALSE(cachedEarly) << "not cached while a figure still moves";
        EXPECT_EQ(ends.count, want);
        EXPECT_TRUE(p.sPlayerPanel()->isFlattened());
        EXPECT_EQ(lifeText(p), "8");
    }
}

}  // namespace
}  // namespace zentrove::test

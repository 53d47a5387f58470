/*
 * Drives the planet of the main screen with taps, dispatched triggers, scripted server replies and
 * bus events, and checks which buildings show, which module is entered and which marks are
 * visible. The tests share the fixture's state: login sets the level and guides, build makes the
 * background, and setButtonVisible has to run after both before the unlocks are seen on the
 * buildings. After record, each module entry lands in entered as a pair of name and argument, so a
 * test clears that list before the tap it measures. Effects that wait for a server reply are
 * checked after advance has run the screen on.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/mainScene/planet/PlanetFixture.h"
#include "game/module/task/CModuleTask.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"

using namespace zentrove;
using json = zentrove::Json;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

namespace {

// Tests hand this list to record before they tap. The names are compared letter for letter with
// what a tap enters, CModulFriend included.
const std::vector<std::string> kFeatureModules = {"CModuleWorldMap",     "CModuleWorldPrelude", "CModulFriend",
                                                  "CModuleHeroCardEdit", "CModuleShop",         "CModuleTask",
                                                  "CModuleFragment",     "CModuleDecomposeGpu", "CModuleHall"};

// Gives null for a null object and for one that is not a container, because dynamic_cast turns
// both into null. Calls can therefore be nested without a check between them, as in
// part(part(skin, "spr_battle"), "label").
DisplayObjectPtr part(const DisplayObjectPtr& obj, const std::string& name) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(obj.get());
    // The qualified call runs the container's own lookup even where a subclass overrides
    // getChildByName.
    return c ? c->DisplayObjectContainer::getChildByName(name) : nullptr;
}

// A part that does not exist counts as not shown, so a false result does not prove that the part
// is there. It reads the part's own flag and not those of its parents.
bool partShown(const DisplayObjectPtr& obj, const std::string& name) {
    auto p = part(obj, name);
    return p && p->visible();
}

// Adds lookups by building name and a tap helper to the screen fixture. Red dots are looked up
// under a button's getUI and gesture marks under its getSkin, so the two must not be swapped.
class Planet : public test::PlanetScreen {
protected:
    // Every building with its name as the table gives it.
    std::map<std::string, BgButtonPtr> buildings() {
        // The map is made anew on each call, so after a rebuild it holds the buttons of the
        // current planet.
        return {{"storyDecoration", earth().storyDecoration()},
                {"story", earth().storyBtn()},
                {"friend", earth().friendBtn()},
                {"hero", earth().heroBtn()},
                {"shop", earth().shopBtn()},
                {"task", earth().taskBtn()},
                {"fragment", earth().fragmentBtn()},
                {"fight", earth().fightBtn()},
                {"eventDecoration", earth().eventDecoration()}};
    }
    // Names the buildings whose button and skin are both visible; one hidden flag of the two is
    // enough to leave a building out. A null button fails the test but the loop goes on, so the
    // remaining names are still gathered.
    std::set<std::string> shown() {
        std::set<std::string> out;
        for (auto& [name, b] : buildings()) {
            EXPECT_TRUE(b) << name;
            if (b && b->visible() && b->getSkin()->visible()) out.insert(name);
        }
        return out;
    }
    // A tap through the screen on the building, turned to the top first.
    void tapBuilding(const BgButtonPtr& b) {
        // A failed ASSERT returns from this helper alone, not from the test. That is why callers
        // wrap tapBuilding in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NO_FATAL_FAILURE(bringUp(b));
        // The button, not its art of the same name: its touch area lies over the art.
        ASSERT_TRUE(ui().tap(*b)) << b->name() << ": " << ui().lastFailure();
        advance(10);
    }
    // Null when the button has no such part, and looked up again on each call, so it follows a
    // rebuilt planet.
    DisplayObjectPtr friendDot() { return part(earth().friendBtn()->getUI(), "reddot"); }
};

// One planet serves all the rows, so setButtonVisible has to hide as well as show. The "shop
// guide" row, for example, needs the story decoration and the fight building gone again after
// "first_in passed" showed them.
TEST_F(Planet, BuildingsFollowTheirUnlockFlags) {
    struct Case {
        const char* what;
        int level;
        json guides;
        std::set<std::string> shown;
    };
    // These three show in each row, even at level 1 with no guide passed.
    const std::set<std::string> always = {"story", "friend", "eventDecoration"};
    auto with = [&](std::initializer_list<const char*> more) {
        std::set<std::string> s = always;
        for (auto m : more) s.insert(m);
        return s;
    };
    // Tasks, fragments and hero go by level: at 8 the first two are out and the hero is not, at 10
    // all three are. The story decoration and the fight building go by first_in, so they are
    // missing at level 10 without it.
    const Case cases[] = {
        {"new player", 1, json::object(), always},
        {"first_in passed", 1, {{"first_in", 1}}, with({"storyDecoration", "fight"})},
        {"shop guide", 1, {{"gudie_shop", 1}}, with({"shop"})},
        {"level 4", 4, json::object(), with({"task"})},
        {"level 8", 8, {{"first_in", 1}}, with({"task", "fragment", "storyDecoration", "fight"})},
        {"level 10", 10, json::object(), with({"task", "fragment", "hero"})},
    };
    build();
    // Nothing is hidden until setButtonVisible runs, so all nine count here whatever the player
    // has unlocked.
    EXPECT_EQ(shown().size(), 9u) << "buildings start shown";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        login(c.level, c.guides);
        bg->setButtonVisible();
        EXPECT_EQ(shown(), c.shown);
    }
}

TEST_F(Planet, FightPlateShowsWithFreeFight) {
    build();
    // A lambda, so the label is looked up at each use. The assertion after it guards the later
    // dereferences, since a missing label would give null.
    auto plate = [&] { return part(part(earth().fightBtn()->getSkin(), "spr_battle"), "label"); };
    ASSERT_TRUE(plate());
    struct Case {
        int level;
        json guides;
        bool plate;
    };
    // Either a high enough level or the guide_free_fight guide shows the plate: level 15 does it
    // without the guide, and level 3 does it with the guide. The fight building itself needs
    // first_in, so each row passes it.
    for (const auto& c : {Case{1, {{"first_in", 1}}, false}, Case{15, {{"first_in", 1}}, true},
                          Case{3, {{"first_in", 1}, {"guide_free_fight", 1}}, true}}) {
        SCOPED_TRACE(c.level);
        login(c.level, c.guides);
        bg->setButtonVisible();
        EXPECT_EQ(plate()->visible(), c.plate);
    }
    // The event decoration's label is hidden at build.
    EXPECT_FALSE(partShown(part(earth().eventDecoration()->getSkin(), "spr_event"), "label"));
}

TEST_F(Planet, MarksStartHiddenAndGesturesSwitch) {
    build();
    for (auto& [name, b] : buildings()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(partShown(b->getSkin(), "gestrue"));
        EXPECT_FALSE(partShown(b->getUI(), "reddot"));
        // The label can be null, so its hidden state is checked just where a building has one.
        if (b->labelMc()) {
            EXPECT_FALSE(b->labelMc()->visible());
        }
    }
    // Pointers to members let one loop run the four show and hide pairs against the button each
    // should mark.
    struct Case {
        void (BgEarth::*show)();
        void (BgEarth::*hide)();
        BgButtonPtr button;
    };
    const Case cases[] = {{&BgEarth::showGestrueInHero, &BgEarth::hideGestrueInHero, earth().heroBtn()},
                          {&BgEarth::showGestrueInSP, &BgEarth::hideGestrueInSP, earth().fragmentBtn()},
                          {&BgEarth::showGestrueInBattle, &BgEarth::hideGestrueInBattle, earth().fightBtn()},
                          {&BgEarth::showGestrueInStory, &BgEarth::hideGestrueInStory, earth().storyBtn()}};
    for (const auto& c : cases) {
        (earth().*c.show)();
        EXPECT_TRUE(partShown(c.button->getSkin(), "gestrue")) << c.button->name();
        int others = 0;
        // Adds 1 for each other building whose mark is visible, so 0 means that the call marked
        // its own building alone.
        for (auto& [name, b] : buildings()) others += b != c.button && partShown(b->getSkin(), "gestrue");
        EXPECT_EQ(others, 0);
        (earth().*c.hide)();
        EXPECT_FALSE(partShown(c.button->getSkin(), "gestrue"));
    }
    // The background's own calls reach the same marks on the planet: the story pair marks the
    // story building and the battle call marks the fight building.
    bg->showStoryGestrue();
    EXPECT_TRUE(partShown(earth().storyBtn()->getSkin(), "gestrue"));
    bg->hideStoryGestrue();
    bg->showBattleGestrue();
    EXPECT_TRUE(partShown(earth().fightBtn()->getSkin(), "gestrue"));
}

// Each building's tap, through the screen, enters its module.
TEST_F(Planet, EachBuildingEntersItsModule) {
    record(kFeatureModules);
    // Level 15 and the two guides bring out each building tapped below. The level also unlocks
    // free fight, without which the fight building would show its hint and not enter CModuleHall.
    login(15, {{"first_in", 1}, {"gudie_shop", 1}});
    build();
    bg->setButtonVisible();
    struct Case {
        const char* building;
        BgButtonPtr button;
        const char* module;
    };
    // The fragments building is left out because its tap opens a chooser and enters no module by
    // itself.
    const Case cases[] = {
        {"story", earth().storyBtn(), "CModuleWorldMap"},   {"friend", earth().friendBtn(), "CModulFriend"},
        {"hero", earth().heroBtn(), "CModuleHeroCardEdit"}, {"shop", earth().shopBtn(), "CModuleShop"},
        {"task", earth().taskBtn(), "CModuleTask"},         {"fight", earth().fightBtn(), "CModuleHall"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.building);
        entered->clear();
        ASSERT_NO_FATAL_FAILURE(tapBuilding(c.button));
        ASSERT_EQ(entered->size(), 1u);
        EXPECT_EQ(entered->front().first, c.module);
        // A plain entry carries a null argument. For the friends building that also means no
        // friend request was waiting.
        EXPECT_TRUE(entered->front().second.is_null()) << entered->front().second.dump();
    }
    // Decorations have no tap.
    entered->clear();
    // tapBuilding still demands that the press lands, so an empty list means the decoration was
    // pressed and entered nothing.
    ASSERT_NO_FATAL_FAILURE(tapBuilding(earth().storyDecoration()));
    EXPECT_TRUE(entered->empty());
}

TEST_F(Planet, AModuleNotBuiltIsLoggedByTheRegistry) {
    login(15, {{"first_in", 1}});
    build();
    bg->setButtonVisible();
    // Taken out after the build and before the tap, so the name is missing at the moment the fight
    // building asks for it. The log line naming the module is the result checked.
    CEngine::sharedEngine().moduleManager().unregister(std::string("CModuleHall"));
    ASSERT_NO_FATAL_FAILURE(tapBuilding(earth().fightBtn()));
    EXPECT_TRUE(logHas("[DEBUG] 进入模块失败，该模块不存在:CModuleHall"));
}

TEST_F(Planet, StoryBuildingOpensTrainingCourseOrWorldMap) {
    record(kFeatureModules);
    struct Case {
        json guidetype;
        json guides;
        const char* module;
    };
    // The training course opens for guidetype 1, as text or as number, until one of two guides
    // ends it: guide2 at step 4 still gives the course, at step 5 the world map. Any step shown
    // for guide_prelude_7_0 here, 1, ends it too. Another guidetype, or none, goes to the world
    // map.
    const Case cases[] = {
        {"1", json::object(), "CModuleWorldPrelude"},
        {1, json::object(), "CModuleWorldPrelude"},
        {"1", {{"guide2", 4}}, "CModuleWorldPrelude"},
        {"1", {{"guide2", 5}}, "CModuleWorldMap"},
        {"1", {{"guide_prelude_7_0", 1}}, "CModuleWorldMap"},
        {"2", json::object(), "CModuleWorldMap"},
        {2, json::object(), "CModuleWorldMap"},
        {nullptr, json::object(), "CModuleWorldMap"},
    };
    // Built once before the rows, while the table and guides change in between, so the choice has
    // to be made at the tap and not at build.
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guidetype.dump() + " " + c.guides.dump());
        json dic = json::object();
        // A null in the row means the key is absent from the table, not present with a null value.
        if (!c.guidetype.is_null()) dic["guidetype"] = c.guidetype;
        putTable("xdataDic", dic);
        login(1, c.guides);
        entered->clear();
        // Triggers the button directly, so the building need not be visible or turned to the top.
        earth().storyBtn()->dispatchEventWith(platform::ui::Button::TRIGGERED);
        ASSERT_EQ(entered->size(), 1u);
        EXPECT_EQ(entered->front().first, c.module);
    }
}

TEST_F(Planet, FriendRequestsMarkTheFriendsBuilding) {
    record(kFeatureModules);
    build();
    // Lets the answer to the friend check sent at build arrive before the dot is read.
    advance(10);
    ASSERT_TRUE(friendDot());
    EXPECT_FALSE(friendDot()->visible());
    // Returns the argument of the entry. With nothing entered it returns null and does not call
    // back() on an empty list, and the failed size check has already been noted.
    auto tapFriend = [&] {
        entered->clear();
        earth().friendBtn()->dispatchEventWith(platform::ui::Button::TRIGGERED);
        EXPECT_EQ(entered->size(), 1u);
        return entered->empty() ? json() : entered->back().second;
    };
    EXPECT_TRUE(tapFriend().is_null());

    // The push alone shows the dot; the hub view remembers the request.
    scripted().push(BgEarth::PUSH_REQUEST_FRIEND, json::object());
    advance(10);
    EXPECT_TRUE(friendDot()->visible());
    // The push changes the dot and not the remembered request. showNewFriendRequest sets the
    // request that the next tap passes on as newFriendRequest.
    EXPECT_FALSE(earth().friendRequestWaiting());
    earth().showNewFriendRequest();
    EXPECT_TRUE(friendDot()->visible());
    EXPECT_EQ(tapFriend(), (json{{"newFriendRequest", true}}));
    EXPECT_FALSE(friendDot()->visible());
    // And on every later tap while the planet lives.
    EXPECT_EQ(tapFriend(), (json{{"newFriendRequest", true}}));
}

TEST_F(Planet, RedDotsFollowTheReplies) {
    record(kFeatureModules);
    struct Case {
        json friendReply;
        json shopTip;
        bool newTask;
        bool friendDot, shopDot, taskDot;
    };
    // Payback or discount alone is enough for the shop dot: the second row has discount only and
    // still lights it. An errcode outweighs the rest of a friend reply, so the last row shows no
    // dot although res is true. A null tip means no shop dot.
    const Case cases[] = {
        {{{"res", true}}, {{"payback", true}, {"discount", false}}, true, true, true, true},
        {{{"res", false}}, {{"payback", false}, {"discount", true}}, false, false, true, false},
        {{{"errcode", 500}, {"errmsg", "x"}}, {{"payback", false}, {"discount", false}}, false, false, false, false},
        {{{"errcode", 500}, {"res", true}}, nullptr, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friendReply.dump());
        // The reply, the tip and the task flag are set before build, because the new planet takes
        // its dots from them. The tip and the flag are static and outlast a planet, so each row
        // sets both.
        scripted().onRequest(BgEarth::ROUTE_CHECK_FRIEND, c.friendReply);
        ShopMainMenuTip::data = c.shopTip;
        CModuleTask::mhasNewTask = c.newTask;
        // Takes the last row's background off the screen before the next is built; in the first
        // row there may be none yet.
        if (bg) bg->removeFromParentOf(*bg);
        build();
        advance(10);
        EXPECT_EQ(friendDot()->visible(), c.friendDot);
        EXPECT_EQ(earth().friendRequestWaiting(), c.friendDot);
        EXPECT_EQ(partShown(earth().shopBtn()->getUI(), "reddot"), c.shopDot);
        EXPECT_EQ(partShown(earth().taskBtn()->getUI(), "reddot"), c.taskDot);
        // A waiting request at build goes with the first tap.
        entered->clear();
        earth().friendBtn()->dispatchEventWith(platform::ui::Button::TRIGGERED);
        ASSERT_EQ(entered->size(), 1u);
        EXPECT_EQ(entered->back().second.is_null(), !c.friendDot);
    }
}

TEST_F(Planet, ReconnectionRefreshesShopAndTaskDots) {
    // These statics keep what an earlier test left in them, so they are cleared before the build
    // for the dots to start hidden.
    ShopMainMenuTip::data = nullptr;
    CModuleTask::mhasNewTask = false;
    build();
    auto shopDot = [&] { return partShown(earth().shopBtn()->getUI(), "reddot"); };
    auto taskDot = [&] { return partShown(earth().taskBtn()->getUI(), "reddot"); };
    EXPECT_FALSE(shopDot());

    scripted().onRequest(BgEarth::ROUTE_MAIN_MENU_TIP, json{{"payback", false}, {"discount", true}});
    CModuleTask::mhasNewTask = true;
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    // Checked before advance on purpose: the task dot follows the local flag at once, while the
    // shop dot has to wait for the tip reply.
    EXPECT_TRUE(taskDot());
    advance(10);
    EXPECT_TRUE(shopDot());
    // The reply is stored whole, not just the part that lights the dot.
    EXPECT_EQ(ShopMainMenuTip::data, (json{{"payback", false}, {"discount", true}}));

    // A failed tip request leaves the stored tip and the dot.
    scripted().onRequest(BgEarth::ROUTE_MAIN_MENU_TIP, json{{"errcode", 500}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_TRUE(shopDot());
    EXPECT_EQ(ShopMainMenuTip::data, (json{{"payback", false}, {"discount", true}}));
}

TEST_F(Planet, TapsAdvanceTheirGuidesAndHideTheirMarks) {
    record(kFeatureModules);
    login(15, {{"first_in", 1}});
    build();
    bg->setButtonVisible();
    struct Case {
        BgButtonPtr button;
        void (BgEarth::*gesture)();
        const char* guide;
        int stepAfter;
    };
    const Case cases[] = {{earth().heroBtn(), &BgEarth::showGestrueInHero, "guide_home_hero_btn", 1},
                          {earth().fragmentBtn(), &BgEarth::showGestrueInSP, "guide_home_frag_btn", 1},
                          {earth().fightBtn(), &BgEarth::showGestrueInBattle, "guide_home_fight_btn", 1}};
    // The gesture and the label are both put up first, so finding them hidden after the tap shows
    // that the tap hid them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guide);
        (earth().*c.gesture)();
        c.button->showLabelMc();
        EXPECT_FALSE(GuideService::inst().isGuide(c.guide, 1));
        c.button->dispatchEventWith(platform::ui::Button::TRIGGERED);
        // The two checks together pin the step: with stepAfter 1, step 1 is reached and step 2 is
        // not.
        EXPECT_TRUE(GuideService::inst().isGuide(c.guide, c.stepAfter));
        EXPECT_FALSE(GuideService::inst().isGuide(c.guide, c.stepAfter + 1));
        EXPECT_FALSE(partShown(c.button->getSkin(), "gestrue"));
        EXPECT_FALSE(c.button->labelMc()->visible());
        // Passed once: a second tap advances nothing.
        c.button->dispatchEventWith(platform::ui::Button::TRIGGERED);
        EXPECT_FALSE(GuideService::inst().isGuide(c.guide, c.stepAfter + 1));
    }
    // The shop passes its own guide's second step and the home step.
    earth().shopBtn()->showLabelMc();
    // One tap moves two guides on, so both are checked after a single trigger.
    earth().shopBtn()->dispatchEventWith(platform::ui::Button::TRIGGERED);
    EXPECT_TRUE(GuideService::inst().isGuide("gudie_shop", 1));
    EXPECT_TRUE(GuideService::inst().isGuide("guide_home_shop_btn", 1));
    EXPECT_FALSE(earth().shopBtn()->labelMc()->visible());
}

// Before free fight is unlocked the fight building only says so: the guide
// clip at its locked frame on the classic root's above layer, removed by a tap.
TEST_F(Planet, FightBeforeFreeFightShowsTheLockedHint) {
    // The clip guide5 comes from this bundle, so it is loaded before the tap that shows it.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle"}));
    record(kFeatureModules);
    // first_in makes the fight building visible so that it can be tapped, and level 3 without
    // guide_free_fight keeps free fight locked.
    login(3, {{"first_in", 1}});
    ASSERT_FALSE(ButtonService::inst().freeFightUnlocked());
    build();
    bg->setButtonVisible();
    auto& above = QCpuRootNode::o().aboveLayer();
    GuideManager::inst();  // its overlays join the layer on first use
    // Counted after the manager has added its overlays; counted earlier, they would be mixed up
    // with the one child the hint adds.
    const int before = above.numChildren();
    ASSERT_NO_FATAL_FAILURE(tapBuilding(earth().fightBtn()));
    EXPECT_TRUE(entered->empty());
    ASSERT_EQ(above.numChildren(), before + 1);
    auto clip = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->parent(), &above);
    auto* timeline = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    ASSERT_TRUE(timeline);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->currentFrame(), BgEarth::FIGHT_LOCKED_FRAME);
    ASSERT_EQ(BgEarth::FIGHT_LOCKED_FRAME, 3);
    // The guide was not advanced and nothing opened.
    EXPECT_FALSE(GuideService::inst().isGuide("guide_home_fight_btn", 1));

    ASSERT_TRUE(ui().tap("guide5"));
    EXPECT_FALSE(clip->parent());
    EXPECT_EQ(above.numChildren(), before);
    // Again: shown again, one removal per tap.
    earth().fightBtn()->dispatchEventWith(platform::ui::Button::TRIGGERED);
    // The pointer is still the one from the first showing, so this expects the same clip to be put
    // back and not a new one.
    EXPECT_EQ(clip->parent(), &above);
    clip->dispatchEventWith(platform::display::MouseEvent::CLICK, true);
    EXPECT_FALSE(clip->parent());
    EXPECT_TRUE(entered->empty());
}

// The fragments building offers the two modes; choosing leaves the chooser,
// closing removes it, each chooser its own.
TEST_F(Planet, ModeChooserStaysAfterChoosingAndClosesItself) {
    record(kFeatureModules);
    login(8, {{"first_in", 1}});
    build();
    bg->setButtonVisible();
    // The chooser goes to the above layer of this scene, while the locked hint of the fight
    // building goes to that of QCpuRootNode. The layer starts empty, so the counts below are
    // numbers of choosers.
    auto& above = scene->cpuScene->aboveLayer();
    ASSERT_EQ(above.numChildren(), 0);
    ASSERT_NO_FATAL_FAILURE(tapBuilding(earth().fragmentBtn()));
    ASSERT_EQ(above.numChildren(), 1);
    EXPECT_TRUE(entered->empty());

    ASSERT_TRUE(ui().tap("decomposeBtn"));
    ASSERT_EQ(entered->size(), 1u);
    EXPECT_EQ(entered->back().first, "CModuleDecomposeGpu");
    ASSERT_TRUE(ui().tap("fragmentBtn"));
    ASSERT_EQ(entered->size(), 2u);
    EXPECT_EQ(entered->back().first, "CModuleFragment");
    EXPECT_EQ(above.numChildren(), 1) << "choosing leaves the chooser";

    // A second chooser over the first: each close removes its own.
    earth().fragmentBtn()->dispatchEventWith(platform::ui::Button::TRIGGERED);
    ASSERT_EQ(above.numChildren(), 2);
    // Both choosers are held here, so their identity and parent can still be checked once they
    // have left the layer.
    auto first = above.getChildAt(0);
    auto second = above.getChildAt(1);
    ASSERT_TRUE(ui().tap("closeBtn"));  // the one on top
    ASSERT_EQ(above.numChildren(), 1);
    EXPECT_EQ(above.getChildAt(0), first);
    EXPECT_FALSE(second->parent());
    ASSERT_TRUE(ui().tap("closeBtn"));
    EXPECT_EQ(above.numChildren(), 0);
    EXPECT_EQ(entered->size(), 2u) << "closing enters nothing";
}

TEST_F(Planet, DisposeEndsTheSubscriptions) {
    build();
    advance(10);
    // Fetched before the teardown, so their dots can be read afterwards without going through the
    // disposed background.
    auto friendBtn = earth().friendBtn();
    auto shop = earth().shopBtn();
    ASSERT_FALSE(friendDot()->visible());
    // With discount true this reply would light the shop dot if a reconnection still led to a
    // request.
    scripted().onRequest(BgEarth::ROUTE_MAIN_MENU_TIP, json{{"discount", true}});
    auto planet = bg->bgEarth();
    bg->removeFromParentOf(*bg);
    bg->dispose();
    scripted().push(BgEarth::PUSH_REQUEST_FRIEND, json::object());
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_FALSE(partShown(friendBtn->getUI(), "reddot"));
    EXPECT_FALSE(partShown(shop->getUI(), "reddot"));
    // Looks at the requests as well as the dots: after dispose a reconnection must not even ask
    // for the tip.
    for (const auto& s : scripted().sent()) EXPECT_NE(s.route, BgEarth::ROUTE_MAIN_MENU_TIP);
}

// A reply that comes after the planet is gone reaches nothing.
TEST_F(Planet, LateFriendReplyAfterDisposeIsIgnored) {
    // A reply that would light the dot if it were still handled. No advance runs between the build
    // and dispose, so it is still on its way when the planet goes.
    scripted().onRequest(BgEarth::ROUTE_CHECK_FRIEND, json{{"res", true}});
    bg = std::make_shared<MainSceneBg>();
    scene->gpuScene->normalLayer().addChild(bg);  // builds at once and asks
    // This reference keeps the button readable after bg.reset() has dropped the fixture's hold on
    // the background.
    auto friendBtn = earth().friendBtn();
    ASSERT_TRUE(friendBtn);
    bg->removeFromParentOf(*bg);
    bg->dispose();
    bg.reset();
    advance(10);
    EXPECT_FALSE(partShown(friendBtn->getUI(), "reddot"));
}

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/story/CModuleWorldMapChapter.h"
#include "game/module/story/StoryChallenge.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/BuyEnergyBox.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/TipEffectManager.h"
#include "game/ui/story/ChapterGuideScripts.h"
#include "game/ui/story/LevelItem.h"
#include "game/ui/story/MapScrollContainer.h"
#include "game/ui/story/WorldMapChapterFrontView.h"
#include "game/ui/story/WorldMapChapterView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TimelineClip.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"

namespace zentrove::test {
namespace {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

// Every guide these scripts test, passed far enough that no step of the chain applies.
const std::map<std::string, int>& allPassed() {
    static const std::map<std::string, int> steps = {
        {"first_in", 1},
        {"chapt_intro_1", 1},
        {"chapt_intro_2", 1},
        {"chapt_intro_3", 1},
        {"chapt_intro_4", 1},
        {"guide_card", 1},
        {"guide_dig", 1},
        {"guide_free_fight", 2},
        {"gcard_deck_edit", 1},
        {"guide_home_card_btn", 3},
        {"gcard_upgrade", 1},
        {"guide_home_shop_btn", 1},
        {"gudie_shop", 2},
        {"gudie_card_up_unlock", 4},
        {"guide_card_up_first_in", 1},
        {"guide3", 1},
        {"guide_first_card", 1},
        {"guide_card_edit_unlock", 1},
        {"guide7_a", 1},
        {"guide7_b", 1},
        {"guide7_c", 1},
        {"guide5", 2},
        {"guide_tower", 2},
        {"guide_eight_unlocked", 2},
    };
    return steps;
}

// The chapter map with its tutorial scripts, opened through its module over a
// base scene, against scripted guide, story and task routes; analytics are
// recorded as an Android phone sends them.
class ChapterGuideScriptsTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "guide.bundle", "guidepig.bundle", "chapterFront.bundle"}));
        for (const char* name : {"CModuleDRAMA", "CModuleBattle", "CModuleDifficultChoose", "CModuleCardGroup",
                                 "CModuleShop", "CModuleHallFree", "CModuleTower", "CModuleDig", "CModuleShareWeibo"}) {
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(r) << name;
            rec[name] = r;
        }
        for (const char* d : {"CDataUserInfo", "CDataStory", "CDataStoryProgress"}) CEngine::enterDataModule(d);
        auto& s = scripted();
        s.onRequest(GuideService::ROUTE_GET, [this](const Json&) { return Json{{"guides", guides}}; });
        s.onRequest(GuideService::ROUTE_OVER, Json{{"code", 200}});
        s.onRequest(StoryChallenge::ROUTE, [this](const Json&) { return challengeReply; });
        s.onRequest("main.storyHandler.firstLoadOver", Json{{"code", 200}});
        s.onRequest("main.dailyHandler.publishFirstTask",
                    Json{{"code", 200}, {"task", {{"taskid", 1}, {"name", "first"}}}});
        s.onRequest("main.dailyHandler.requireTasks", Json{{"code", 200}, {"tasks", Json::array()}});
        advance(10);
        device = PhoneDevice::install("Android Linux");
        ane = std::make_unique<AneRecorder>("com.qel.ane.umengame");
        base = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(base);
    }
    void TearDown() override {
        if (auto* m = chapterModule(); m && m->isEnter()) CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(50);
        base.reset();
        ane.reset();
        device.reset();
        GameUiTest::TearDown();
    }

    static CModuleWorldMapChapter* chapterModule() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleWorldMapChapter>(
            CModuleWorldMapChapter::NAME);
    }
    static WorldMapChapterView* view() { return chapterModule() ? chapterModule()->mainView() : nullptr; }
    static WorldMapChapterFrontView* front() { return view() ? view()->frontView().get() : nullptr; }

    // The guide progress: every guide passed but the ones given ({name: step}), at the player's level.
    void progress(const std::map<std::string, int>& overrides, int level = 10) {
        std::map<std::string, int> steps = allPassed();
        for (const auto& [n, st] : overrides) steps[n] = st;
        loadGuideProgress(guides, steps, level, 30);
    }
    // The player has reached level `level` of `chapter`: the earlier chapters
    // full at one star, the chapter up to its latest level, which is unplayed.
    static void reached(int chapter, int level) {
        Json records = Json::array();
        for (int c = 1; c <= chapter; ++c) {
            const int last = c < chapter ? 10 : level;
            for (int l = 1; l <= last; ++l)
                records.push_back({{"mapStageId", c},
                                   {"stageLevelId", l},
                                   {"passHardType", c < chapter || l < last ? 1 : 0},
                                   {"isFirstLoad", 1}});
        }
        CEngine::setData("CDataStoryProgress", records);
    }
    // Opens the chapter map and runs until its view is built (its scripts have run once).
    void open(int chapter) {
        ASSERT_NO_FATAL_FAILURE(loadBundles({CModuleWorldMapChapter::bundleName(chapter)}));
        CEngine::enterModule(CModuleWorldMapChapter::NAME, {{"chapterId", chapter}});
        for (int i = 0; i < 300 && !(view() && front()); ++i) advance(10);
        ASSERT_NE(view(), nullptr) << "the chapter map did not open";
        ASSERT_NE(front(), nullptr);
        advance(50);
    }

    static DisplayObjectPtr clip(const char* name) { return GuideManager::inst().getGuideAsset(name); }
    static int frameOf(const DisplayObjectPtr& c) {
        auto* t = c ? dynamic_cast<platform::display::TimelineClip*>(c.get()) : nullptr;
        return t ? t->currentFrame() : 0;
    }
    static DisplayObjectContainer* above() { return &QCpuRootNode::o().aboveLayer(); }
    static DisplayObjectContainer* frontArt() { return front() ? front()->ui().get() : nullptr; }
    // Where "guide5" stands and at which frame: {parent, frame}; a null parent when it is off.
    static std::pair<DisplayObjectContainer*, int> guide5() {
        auto c = clip("guide5");
        return {c ? c->parent() : nullptr, frameOf(c)};
    }
    static DisplayObject* part(const DisplayObjectPtr& c, const std::string& name) {
        auto* box = dynamic_cast<DisplayObjectContainer*>(c.get());
        return box ? box->getChildByName(name).get() : nullptr;
    }
    static GestureView& hand() { return *GuideManager::inst().pointer(); }
    static bool handShownIn(DisplayObjectContainer* parent) {
        return hand().parent() == parent && hand().visible() && hand().hand();
    }
    static bool passed(const char* g, int step) { return GuideService::inst().isGuide(g, step); }
    // Whether the map takes drags (its scroller takes touches).
    static bool mapMoves() { return view()->scroller() && view()->scroller()->touchable(); }

    int sentCount(const std::string& route) {
        int n = 0;
        for (const auto& s : scripted().sent()) n += s.route == route;
        return n;
    }
    Json lastSent(const std::string& route) {
        Json out;
        for (const auto& s : scripted().sent())
            if (s.route == route) out = s.msg;
        return out;
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& a : ane->argsOf("event")) out.push_back(a[0].get<std::string>());
        return out;
    }
    bool sentEvent(const std::string& e) const {
        for (const auto& x : events())
            if (x == e) return true;
        return false;
    }
    // Ends the drama the scripts entered last (its player calls back as it leaves).
    void endDrama() {
        auto& d = *rec["CModuleDRAMA"];
        ASSERT_GE(d.entered(), 1);
        ASSERT_TRUE(ParamRef::call(d.lastEnter()["callback"])) << "the drama's callback is gone";
        advance(50);
    }
    // Closes the message box on top, as the player's tap does.
    void closeMessage() {
        ASSERT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
        advance(50);
    }

    std::map<std::string, std::shared_ptr<RecordingModule>> rec;
    Json guides = Json::array();
    Json challengeReply = Json{{"code", 200}};
    std::shared_ptr<QCpuGpuScene> base;
    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> ane;
};

// A new player's first look at chapter 1 plays its introduction and then
// starts level 1-1 at once, without the difficulty choice; a refused start
// for want of energy offers energy instead.
TEST_F(ChapterGuideScriptsTest, FirstEntryPlaysTheIntroductionThenStartsLevelOneDirectly) {
    struct Case {
        const char* name;
        Json reply;
        bool battle;
        bool noEnergy;
    };
    const Case cases[] = {
        {"started", Json{{"code", 200}}, true, false},
        {"no energy", Json{{"errcode", 2003}, {"errmsg", "体力不足"}}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(progress({{"chapt_intro_1", 0}}));
        reached(1, 1);
        challengeReply = c.reply;
        rec["CModuleBattle"]->enters.clear();
        rec["CModuleDRAMA"]->enters.clear();
        const int challenges = sentCount(StoryChallenge::ROUTE);
        ASSERT_NO_FATAL_FAILURE(open(1));

        ASSERT_EQ(rec["CModuleDRAMA"]->entered(), 1);
        EXPECT_EQ(rec["CModuleDRAMA"]->lastEnter()["dramaID"], 503);
        EXPECT_EQ(sentCount(StoryChallenge::ROUTE), challenges) << "nothing starts before the drama ends";
        EXPECT_FALSE(passed("chapt_intro_1", 1));

        ASSERT_NO_FATAL_FAILURE(endDrama());
        advance(100);
        EXPECT_TRUE(passed("chapt_intro_1", 1));
        ASSERT_EQ(sentCount(StoryChallenge::ROUTE), challenges + 1);
        EXPECT_EQ(lastSent(StoryChallenge::ROUTE), (Json{{"chapterId", 1}, {"levelId", 1}, {"hardType", 1}}));
        EXPECT_EQ(rec["CModuleDifficultChoose"]->entered(), 0) << "no difficulty choice";
        EXPECT_EQ(rec["CModuleBattle"]->entered(), c.battle ? 1 : 0);
        if (c.battle) {
            EXPECT_EQ(rec["CModuleBattle"]->lastEnter()["level"], "1-1-1");
        }
        bool offered = false;
        for (const auto& child : above()->children())
            offered |= std::dynamic_pointer_cast<BuyEnergyBox>(child) != nullptr;
        EXPECT_EQ(offered, c.noEnergy);

        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(50);
        while (above()->numChildren() > 0) above()->removeChildAt(0);
    }
}

// Level 1 of chapters 2 to 4 opens with that chapter's drama once; after it
// the guide is passed and the chain runs again. Other chapters and passed
// introductions play nothing.
TEST_F(ChapterGuideScriptsTest, ChapterIntroductionsPlayOnceAndRunTheChainAgain) {
    struct Case {
        int chapter;
        const char* guide;
        int step;   // the introduction's step before
        int drama;  // 0: none
    };
    const Case cases[] = {
        {2, "chapt_intro_2", 0, 504}, {3, "chapt_intro_3", 0, 505}, {4, "chapt_intro_4", 0, 506},
        {2, "chapt_intro_2", 1, 0},   {5, "chapt_intro_4", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + " " + c.guide + " " + std::to_string(c.step));
        // guide3 left open shows whether the chain ran past the introductions.
        ASSERT_NO_FATAL_FAILURE(progress({{c.guide, c.step}, {"guide3", 0}}));
        reached(c.chapter, 1);
        rec["CModuleDRAMA"]->enters.clear();
        ASSERT_NO_FATAL_FAILURE(open(c.chapter));
        if (c.drama == 0) {
            EXPECT_EQ(rec["CModuleDRAMA"]->entered(), 0);
            EXPECT_TRUE(passed("guide3", 1)) << "the chain went on";
        } else {
            ASSERT_EQ(rec["CModuleDRAMA"]->entered(), 1);
            EXPECT_EQ(rec["CModuleDRAMA"]->lastEnter()["dramaID"], c.drama);
            EXPECT_FALSE(passed("guide3", 1)) << "the chain stops at the drama";
            ASSERT_NO_FATAL_FAILURE(endDrama());
            EXPECT_TRUE(passed(c.guide, 1));
            EXPECT_TRUE(passed("guide3", 1)) << "the chain ran again";
            EXPECT_EQ(rec["CModuleDRAMA"]->entered(), 1) << "the drama plays once";
        }
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(50);
    }
}

// Level 1-2 with the deck not yet opened: "卡组开放"; once confirmed the chain
// runs again and, the card menu now open, announces the card upgrade, whose
// confirmation points at the card button through "guide5" frame 9.
TEST_F(ChapterGuideScriptsTest, DeckOpeningLeadsToTheCardUpgradeOpening) {
    ASSERT_NO_FATAL_FAILURE(progress({{"guide_card", 0}, {"gudie_card_up_unlock", 0}, {"guide_card_up_first_in", 0}}));
    reached(1, 2);
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_EQ(ui().shownMessage(), "卡组开放");
    EXPECT_TRUE(passed("guide_card", 1));
    EXPECT_FALSE(passed("gudie_card_up_unlock", 1)) << "the chain stopped at the box";

    ASSERT_NO_FATAL_FAILURE(closeMessage());
    EXPECT_TRUE(ButtonService::inst().cardUnlocked());
    EXPECT_EQ(ui().shownMessage(), "卡牌升级功能解锁");
    EXPECT_TRUE(passed("gudie_card_up_unlock", 1));

    EXPECT_TRUE(mapMoves());
    ASSERT_NO_FATAL_FAILURE(closeMessage());
    EXPECT_EQ(guide5(), std::make_pair(above(), 9));
    EXPECT_FALSE(mapMoves()) << "the map waits for the pointer";
    auto* hit = part(clip("guide5"), "hitMC");
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(ui().tap(*hit)) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(guide5().first, nullptr) << "the tap takes the hint off";
    EXPECT_EQ(rec["CModuleCardGroup"]->entered(), 1) << "and opens the deck as the card button does";
    EXPECT_TRUE(passed("guide_card_up_first_in", 1));
    EXPECT_TRUE(mapMoves()) << "the deck's first entry lets the map move again";
}

// Latest level 7 or more in any chapter shows the dig hint on the overlay; its
// tap moves the map from 0 by the chapter's distance and points up at the dig
// site inside the view; the next press hides the hand and reruns the chain.
TEST_F(ChapterGuideScriptsTest, DigHintMovesTheMapByChapterAndPointsAtTheDigSite) {
    struct Case {
        int chapter;
        int level;
        double offset;
    };
    const Case cases[] = {{1, 7, -360}, {2, 8, -900}, {3, 7, -620}, {4, 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level));
        ASSERT_NO_FATAL_FAILURE(progress({{"guide_dig", 0}, {"guide3", 0}}));
        reached(c.chapter, c.level);
        ane->calls.clear();
        ASSERT_NO_FATAL_FAILURE(open(c.chapter));
        EXPECT_EQ(guide5(), std::make_pair(static_cast<DisplayObjectContainer*>(front()), 10));
        EXPECT_TRUE(passed("guide_dig", 1));
        EXPECT_TRUE(sentEvent("EVENT_C1_GOTOSEARCH0"));
        EXPECT_FALSE(passed("guide3", 1)) << "the chain stops at the hint";

        view()->setMapOffset(-500);
        ASSERT_TRUE(ui().tap(*clip("guide5"))) << ui().lastFailure();
        advance(50);
        EXPECT_EQ(guide5().first, nullptr);
        EXPECT_DOUBLE_EQ(view()->mapOffset(), c.offset);
        ASSERT_TRUE(handShownIn(view()));
        const auto dig = view()->digButton();
        ASSERT_TRUE(dig);
        const auto at = dig->localToGlobal({dig->width() / 2, dig->height()});
        const auto handAt = hand().hand()->localToGlobal({0, 0});
        EXPECT_NEAR(handAt.x, at.x, 1) << "below the middle of the dig site";
        EXPECT_NEAR(handAt.y, at.y, 1);
        EXPECT_FALSE(sentEvent("EVENT_C1_GOTOSEARCH1"));

        ASSERT_TRUE(ui().tapAt(480, 320));
        advance(50);
        EXPECT_FALSE(hand().visible()) << "the next press hides the hand";
        EXPECT_TRUE(sentEvent("EVENT_C1_GOTOSEARCH1"));
        EXPECT_TRUE(passed("guide3", 1)) << "and runs the chain again";
        ane->calls.clear();
        ASSERT_TRUE(ui().tapAt(480, 320));
        advance(50);
        EXPECT_FALSE(sentEvent("EVENT_C1_GOTOSEARCH1")) << "one press only";
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(50);
    }
}

// The free-fight hint at 1-8 is for players below level 15; its tap opens the
// free-fight introduction behind the blank loading, and closing that
// introduction shows the second hint on the chapter view.
TEST_F(ChapterGuideScriptsTest, FreeFightHintOnlyBelowLevelFifteen) {
    struct Case {
        int playerLevel;
        bool hint;
    };
    for (const Case c : {Case{14, true}, Case{15, false}}) {
        SCOPED_TRACE(c.playerLevel);
        ASSERT_NO_FATAL_FAILURE(progress({{"guide_free_fight", 0}}, c.playerLevel));
        reached(1, 8);
        ASSERT_NO_FATAL_FAILURE(open(1));
        if (!c.hint) {
            EXPECT_NE(guide5().second == 12 ? guide5().first : nullptr, static_cast<DisplayObjectContainer*>(front()));
            EXPECT_FALSE(passed("guide_free_fight", 1));
        } else {
            EXPECT_EQ(guide5(), std::make_pair(static_cast<DisplayObjectContainer*>(front()), 12));
            EXPECT_TRUE(passed("guide_free_fight", 1));
            ASSERT_TRUE(ui().tap(*clip("guide5"))) << ui().lastFailure();
            for (int i = 0; i < 50 && rec["CModuleHallFree"]->entered() == 0; ++i) advance(20);
            EXPECT_EQ(guide5().first, nullptr);
            EXPECT_TRUE(sentEvent("EVENT_C1_FREEFIGHT1"));
            EXPECT_EQ(rec["CModuleHallFree"]->entered(), 1);
            auto* blank = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleBase>("CModuleBlankLoading");
            ASSERT_NE(blank, nullptr);
            EXPECT_FALSE(blank->isEnter()) << "the blank loading is left before the introduction";

            CEventBus::sharedBus().dispatchEventWith(ChapterGuideScripts::FREE_FIGHT_CLOSED);
            EXPECT_TRUE(passed("guide_free_fight", 2));
            EXPECT_EQ(guide5(), std::make_pair(static_cast<DisplayObjectContainer*>(view()), 13));
            ASSERT_TRUE(ui().tap(*clip("guide5"))) << ui().lastFailure();
            advance(50);
            EXPECT_EQ(guide5().first, nullptr);
            CEventBus::sharedBus().dispatchEventWith(ChapterGuideScripts::FREE_FIGHT_CLOSED);
            EXPECT_EQ(guide5().first, nullptr) << "the second hint shows once";
        }
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(50);
    }
}

// A lost battle during the card-upgrade tutorial shows "guide5" frame 6 on the
// return; its tap leaves "guide1" frame 5 on the overlay. A won battle after
// the loss clears the flag, and a loss without card upgrade shows nothing.
TEST_F(ChapterGuideScriptsTest, LostBattleHintAndWonBattleClearingIt) {
    struct Case {
        const char* name;
        std::vector<const char*> events;
        int upgradeStep;  // of "gudie_card_up_unlock"
        bool hint;
    };
    const Case cases[] = {
        {"lost", {ChapterGuideScripts::LOSE_EVENT}, 3, true},
        {"lost then won", {ChapterGuideScripts::LOSE_EVENT, ChapterGuideScripts::WIN_EVENT}, 3, false},
        {"lost, upgrade locked", {ChapterGuideScripts::LOSE_EVENT}, 0, false},
        {"lost, step 4 passed", {ChapterGuideScripts::LOSE_EVENT}, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(progress({{"gudie_card_up_unlock", c.upgradeStep}, {"guide_card_up_first_in", 1}}));
        reached(2, 4);
        ASSERT_NO_FATAL_FAILURE(open(2));
        EXPECT_EQ(guide5().first, nullptr);
        for (const char* e : c.events) CEventBus::sharedBus().dispatchEventWith(e);
        view()->startGuide();
        if (c.hint) {
            EXPECT_EQ(guide5(), std::make_pair(above(), 6));
            // Marked before the step passes, whose flag update turns it into the three-losses hint.
            EXPECT_TRUE(ButtonService::inst().threeLoseUnlocked());
            EXPECT_TRUE(passed("gudie_card_up_unlock", 4));
            ASSERT_TRUE(ui().tap(*clip("guide5"))) << ui().lastFailure();
            advance(50);
            EXPECT_EQ(guide5().first, nullptr);
            EXPECT_EQ(clip("guide1")->parent(), static_cast<DisplayObjectContainer*>(front()));
            EXPECT_EQ(frameOf(clip("guide1")), 5);
            // The flag lasts one run: the next run clears the hints and shows nothing new.
            view()->startGuide();
            EXPECT_EQ(clip("guide1")->parent(), nullptr);
            EXPECT_EQ(guide5().first, nullptr);
        } else {
            EXPECT_NE(guide5().second == 6 ? guide5().first : nullptr, above());
            EXPECT_FALSE(ButtonService::inst().threeLoseUnlocked());
            EXPECT_EQ(passed("gudie_card_up_unlock", 4), c.upgradeStep >= 4);
        }
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(50);
    }
}

// Reaching 1-3 with "guide7_a" open passes it and points at the card button
// with a glow; once "guide5" step 1 is passed, the next run shows the
// first-task hint, whose tap hands out the first bounty task and passes step 2.
TEST_F(ChapterGuideScriptsTest, LevelThreeCardPointerThenTheFirstBountyTask) {
    ASSERT_NO_FATAL_FAILURE(progress({{"guide7_a", 0}, {"guide5", 0}}));
    reached(1, 3);
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_TRUE(passed("guide7_a", 1));
    EXPECT_EQ(guide5(), std::make_pair(above(), 1));
    ASSERT_TRUE(front()->cardBtn());
    EXPECT_NE(TipEffectManager::tipEffectOf(*front()->cardBtn()), nullptr) << "the card button glows";

    // Its part opens the deck.
    auto* hit = part(clip("guide5"), "hitMC");
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(ui().tap(*hit)) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(rec["CModuleCardGroup"]->entered(), 1);
    EXPECT_EQ(guide5().first, nullptr);

    // Back from the deck with guide5 step 1 passed (the deck's own tutorial passes it).
    if (!passed("guide5", 1)) GuideService::inst().nextGuide("guide5");
    ane->calls.clear();
    view()->startGuide();
    EXPECT_EQ(guide5(), std::make_pair(static_cast<DisplayObjectContainer*>(view()), 17));
    const int published = sentCount("main.dailyHandler.publishFirstTask");
    ASSERT_TRUE(ui().tap(*clip("guide5"))) << ui().lastFailure();
    for (int i = 0; i < 50 && !sentEvent("EVENT_MISSION1"); ++i) {
        advance(50);
        // The new-task box, when one shows, is closed as the player does.
        if (ui().find("NewTaskBox")) ui().tapInside("NewTaskBox");
    }
    EXPECT_EQ(sentCount("main.dailyHandler.publishFirstTask"), published + 1);
    EXPECT_GE(sentCount("main.dailyHandler.requireTasks"), 1);
    EXPECT_TRUE(passed("guide5", 2));
    EXPECT_TRUE(sentEvent("EVENT_MISSION1"));
    EXPECT_EQ(guide5().first, nullptr);
}

// Level 7's check: before "guide_eight_unlocked" the first tap shows the
// eight-card hint on the overlay's art and keeps the level shut; the second
// tap opens it.
TEST_F(ChapterGuideScriptsTest, EightCardCheckTakesTheFirstTapOfLevelSeven) {
    ASSERT_NO_FATAL_FAILURE(progress({{"guide_eight_unlocked", 0}}));
    reached(1, 7);
    ASSERT_NO_FATAL_FAILURE(open(1));
    auto* item = view()->levelItem(7);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->checkFn) << "level 7 carries the eight-card check";
    EXPECT_EQ(view()->levelItem(6) ? static_cast<bool>(view()->levelItem(6)->checkFn) : false, false);

    bool chosen = false;
    platform::Subscriptions bus;
    bus.listen(CEventBus::sharedBus(), "qelt.game.ui.storyMode.choose_hard", [&] { chosen = true; });

    EXPECT_TRUE(item->checkFn()) << "the first tap ends at the hint";
    EXPECT_EQ(guide5(), std::make_pair(static_cast<DisplayObjectContainer*>(frontArt()), 4));
    EXPECT_FALSE(mapMoves());
    EXPECT_TRUE(passed("guide_eight_unlocked", 1));
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(item->checkFn()) << "the second tap goes on";

    ASSERT_TRUE(ui().tap(*clip("guide5"))) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(guide5().first, nullptr);
    EXPECT_EQ(rec["CModuleCardGroup"]->entered(), 1);
    EXPECT_TRUE(mapMoves());
}

// The hand points at the latest level for levels 1 to 5 of chapter 1 only:
// at the right edge of the level's rectangle, half way down, inside the art.
TEST_F(ChapterGuideScriptsTest, LevelPointersOnlyInChapterOne) {
    struct Case {
        int chapter;
        int level;
        double x, y;  // the hand in the art; chapter 1 only
    };
    const Case cases[] = {
        {1, 1, 60 + 50, 100 + 80},
        {1, 2, 60 + 180, 115 + 190},
        {1, 3, -10 + 180, 290 + 190},
        {1, 4, 250 + 180, 200 + 190},
        {1, 5, 400 + 180, -60 + 190},
        {1, 6, 0, 0},
        {2, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level));
        ASSERT_NO_FATAL_FAILURE(progress({}));
        reached(c.chapter, c.level);
        GuideManager::inst().hideAutoPoint();
        ASSERT_NO_FATAL_FAILURE(open(c.chapter));
        auto* art = dynamic_cast<DisplayObjectContainer*>(view()->artNode().get());
        ASSERT_NE(art, nullptr);
        if (c.chapter == 1 && c.level <= 5) {
            ASSERT_TRUE(handShownIn(art));
            EXPECT_EQ(hand().highlight().graphics().empty(), true) << "no ellipse";
            EXPECT_DOUBLE_EQ(hand().hand()->x(), c.x);
            EXPECT_DOUBLE_EQ(hand().hand()->y(), c.y);
        } else {
            EXPECT_FALSE(handShownIn(art));
        }
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(50);
    }
}

// The tower tutorial: with the tower shown and "guide_tower" open the tower
// clip waits on the popup layer; its tap passes the step, puts the map at 0 and
// points up at the tower button; the next press hides the hand.
TEST_F(ChapterGuideScriptsTest, TowerTutorialPointsAtTheTowerButton) {
    ASSERT_NO_FATAL_FAILURE(progress({{"guide_tower", 0}}));
    reached(2, 10);
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_TRUE(view()->towerButtonShown());
    auto tower = clip("towerGuide");
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->parent(), above());
    EXPECT_EQ(frameOf(tower), 1);
    EXPECT_FALSE(passed("guide_tower", 1));

    view()->setMapOffset(-700);
    ASSERT_TRUE(ui().tap(*tower)) << ui().lastFailure();
    advance(50);
    EXPECT_TRUE(passed("guide_tower", 1));
    EXPECT_FALSE(passed("guide_tower", 2)) << "the tower button's own tap passes step 2";
    EXPECT_EQ(tower->parent(), nullptr);
    EXPECT_DOUBLE_EQ(view()->mapOffset(), 0);
    ASSERT_TRUE(handShownIn(view()));
    const auto btn = view()->towerButton();
    ASSERT_TRUE(btn);
    const auto at = btn->localToGlobal({btn->width() / 2, btn->height()});
    const auto handAt = hand().hand()->localToGlobal({0, 0});
    EXPECT_NEAR(handAt.x, at.x, 1);
    EXPECT_NEAR(handAt.y, at.y, 1);

    ASSERT_TRUE(ui().tapAt(200, 320));
    advance(50);
    EXPECT_FALSE(hand().visible());
}

// Level 1-6 opens the shop: "商店解锁", its guide passed at once; after the
// box the map is locked under "guide5" frame 18 on the overlay's art, whose
// part opens the shop.
TEST_F(ChapterGuideScriptsTest, ShopOpeningPointsAtTheShop) {
    ASSERT_NO_FATAL_FAILURE(progress({{"gudie_shop", 0}, {"guide_home_shop_btn", 0}}));
    reached(1, 6);
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_EQ(ui().shownMessage(), "商店解锁");
    EXPECT_TRUE(passed("gudie_shop", 1)) << "passed before the box is closed";
    EXPECT_TRUE(mapMoves());
    ASSERT_NO_FATAL_FAILURE(closeMessage());
    EXPECT_EQ(guide5(), std::make_pair(static_cast<DisplayObjectContainer*>(frontArt()), 18));
    EXPECT_FALSE(mapMoves());
    auto* hit = part(clip("guide5"), "hitAreaMC");
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(ui().tap(*hit)) << ui().lastFailure();
    advance(50);
    EXPECT_TRUE(mapMoves());
    EXPECT_EQ(rec["CModuleShop"]->entered(), 1);
    EXPECT_TRUE(passed("gudie_shop", 2));
    EXPECT_EQ(guide5().first, nullptr);
}

// Closing the map takes its hints along and stops its listeners: a drama that
// ends later, a free-fight close and a lost battle reach nothing.
TEST_F(ChapterGuideScriptsTest, ClosingTheMapReleasesItsHintsAndListeners) {
    ASSERT_NO_FATAL_FAILURE(progress({{"chapt_intro_2", 0}}));
    reached(2, 1);
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_EQ(rec["CModuleDRAMA"]->entered(), 1);
    const Json callback = rec["CModuleDRAMA"]->lastEnter()["callback"];
    CEngine::exitModule(CModuleWorldMapChapter::NAME);
    advance(100);
    EXPECT_FALSE(ParamRef::call(callback)) << "the drama's end reaches no closed map";
    EXPECT_FALSE(passed("chapt_intro_2", 1));

    ASSERT_NO_FATAL_FAILURE(progress({{"guide_dig", 0}}));
    reached(2, 7);
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_EQ(guide5().second, 10);
    ASSERT_NE(guide5().first, nullptr);
    CEngine::exitModule(CModuleWorldMapChapter::NAME);
    advance(100);
    EXPECT_EQ(view(), nullptr);
    // The shared clip survives the map, off any parent, and can show again.
    auto c = clip("guide5");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parent(), nullptr);
    above()->addChild(c);
    ASSERT_TRUE(ui().tap(*c)) << ui().lastFailure();
    EXPECT_EQ(c->parent(), above()) << "the closed map's tap action is gone";
    above()->removeChild(c);
    CEventBus::sharedBus().dispatchEventWith(ChapterGuideScripts::LOSE_EVENT);
    CEventBus::sharedBus().dispatchEventWith(ChapterGuideScripts::FREE_FIGHT_CLOSED);
    EXPECT_EQ(c->parent(), nullptr);
}

// The hint clips are shared: while the map's dig hint waits, a screen above it
// shows "guide5" at another frame on the popup layer. A tap on that hint is the
// other screen's, so the map neither moves nor points; back on the map, the
// next run clears what the other screen left.
TEST_F(ChapterGuideScriptsTest, AnotherScreensHintOnTheSharedClipIsNotTheMaps) {
    ASSERT_NO_FATAL_FAILURE(progress({{"guide_dig", 0}, {"guide3", 0}}));
    reached(1, 7);
    ASSERT_NO_FATAL_FAILURE(open(1));
    ASSERT_EQ(guide5(), std::make_pair(static_cast<DisplayObjectContainer*>(front()), 10));
    view()->setMapOffset(-500);

    auto c = clip("guide5");
    dynamic_cast<platform::display::TimelineClip&>(*c).gotoAndStop(2);
    above()->addChild(c);
    ASSERT_TRUE(ui().tap(*c)) << ui().lastFailure();
    advance(50);
    EXPECT_DOUBLE_EQ(view()->mapOffset(), -500) << "the map did not move";
    EXPECT_FALSE(handShownIn(view()));
    EXPECT_FALSE(passed("guide3", 1));
    EXPECT_EQ(c->parent(), above()) << "the other screen's hint is left to it";

    view()->startGuide();
    EXPECT_EQ(c->parent(), nullptr) << "the next run clears it";
    EXPECT_TRUE(passed("guide3", 1));
}

}  // namespace
}  // namespace zentrove::test

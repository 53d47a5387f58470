// The chapter map's return from a battle: the passed level's star, the walk
// to a newly opened level with its reveal and path, the share offer, the
// tower announcements, the analytics of the first chapter, the hand-over to
// the world map, the challenge-again return, and records that could stop the
// flow.
#include <functional>
#include <memory>

#include "engine/asset/JsonManager.h"
#include "engine/event/CEventBus.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/story/ChapterMapFixture.h"
#include "game/ui/guide/GuideManager.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using test::chapterRecords;
using test::joined;
using test::record;

// Fixture for the return from a battle. A test sets stored progress, opens the map, calls comeBack
// with the battle's records, then turns virtual time with settle or its own loop. What the flow
// sends to analytics is read back from the umeng recorder.
class ChapterNewLevelFlow : public test::ChapterMapTest {
protected:
    // The device and the analytics recorder go in before the base set-up, so whatever the base
    // starts already finds them. PlatformServices is reset before either, so nothing carries over
    // from an earlier test.
    void SetUp() override {
        PlatformServices::reset();
        device = test::PhoneDevice::install("iOS");
        umeng = std::make_unique<test::AneRecorder>("com.qel.ane.umengame");
        test::ChapterMapTest::SetUp();
    }
    // Undoes SetUp in reverse: the base shuts down while the recorder and the device still exist,
    // and PlatformServices is cleared last.
    void TearDown() override {
        test::ChapterMapTest::TearDown();
        umeng.reset();
        device.reset();
        PlatformServices::reset();
    }

    // The battle's pushes, then the return to the map.
    void comeBack(const std::vector<json>& records) {
        // One push per record, in the order given. Tests use that order on purpose, for example to
        // send the new level before the passed one.
        for (const auto& r : records) scripted().push("storyNewLevel", {{"data", r}});
        // Lets the pushes arrive before the return event, because that event starts the flow on
        // the records queued so far.
        advance(20);
        CEventBus::sharedBus().dispatchEventWith("qelt.game.ui.storyMode.back_to_map");
    }
    // Turns the display frames until the refresh is over (or the limit).
    bool settle(int ms = 15000) {
        // Steps of 16 ms are about one display frame. A map that is not refreshing on entry counts
        // as settled at once, so call this after comeBack.
        for (int t = 0; t < ms && view()->isRefreshing(); t += 16) advance(16);
        // The extra 50 ms run even after a timeout, and the state is read again afterwards. A
        // refresh still running then gives false.
        advance(50);
        return !view()->isRefreshing();
    }
    // Names of the analytics events in call order, taken from the first argument of each "event"
    // call. The recorder keeps its calls until they are cleared, so a looping test must clear them
    // per case.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& args : umeng->argsOf("event")) out.push_back(args[0].get<std::string>());
        return out;
    }
    // Demands an alpha of exactly 1, so a level still fading in counts as not shown, as does a
    // level without an item.
    bool itemShown(int level) {
        auto* item = view()->levelItem(level);
        return item && item->visible() && item->alpha() == 1;
    }
    // Having the guide's clip is not enough: it must hang directly in the root's above layer,
    // which tells a running tutorial from one that is merely loaded.
    bool guideOnAbove(const std::string& name) {
        auto clip = GuideManager::inst().getGuideAsset(name);
        return clip && clip->parent() == &QCpuRootNode::o().aboveLayer();
    }

    // The texts of the reward message shown now, "" when none is.
    static std::string rewardMessage() {
        // A dialog that is still current but already closed counts as none, and so does a dialog
        // of another class.
        auto d = QELDialogQueue::o().currentDialog();
        if (!d || d->closed() || d->qualifiedClassName() != "qelt.game.ui.common::RewardBoxMsg") return "";
        std::string out;
        // Held in a std::function so that the lambda can call itself by name. It goes depth first,
        // so the texts are joined in child order without separators.
        std::function<void(const platform::display::DisplayObject&)> walk = [&](const auto& node) {
            if (auto* tf = dynamic_cast<const platform::display::TextField*>(&node)) out += tf->text();
            if (auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&node))
                for (const auto& child : c->children()) walk(*child);
        };
        walk(*d);
        return out;
    }

    std::unique_ptr<test::PhoneDevice::Installed> device;
    std::unique_ptr<test::AneRecorder> umeng;
};

// Level 3 goes from nothing passed to difficulty 2. Star 1 therefore lights at once, star 2 is the
// one that plays, and star 3 stays dark. No new level is queued, so the hero must not move.
TEST_F(ChapterNewLevelFlow, APassedLevelAloneLightsItsStarAndUnlocks) {
    setProgress(chapterRecords(1, 3, {3, 2, 0}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    const int heroFrame = view()->heroClip()->currentFrame();
    comeBack({record(1, 3, 2)});
    advance(20);
    EXPECT_TRUE(view()->isRefreshing());
    EXPECT_TRUE(view()->isLocked());
    EXPECT_EQ(starFrame(3, 1), LevelItem::STAR_LIT) << "the stars before the new one light at once";
    EXPECT_EQ(starFrame(3, 2), LevelItem::STAR_DARK);
    EXPECT_EQ(starFrame(3, 3), LevelItem::STAR_DARK);
    // About 420 ms after the return event, still short of the half second. The next 300 ms bring
    // it to about 720 ms, when the star must have left its dark frame.
    advance(400);
    EXPECT_EQ(starFrame(3, 2), LevelItem::STAR_DARK) << "the new star waits half a second";
    advance(300);
    EXPECT_GT(starFrame(3, 2), LevelItem::STAR_DARK) << "then plays";
    ASSERT_TRUE(settle());
    // The star's clip stops on its last frame, so a finished star is recognised by its total frame
    // count.
    EXPECT_EQ(starFrame(3, 2), view()->levelItem(3)->star(2)->totalFrames());
    EXPECT_EQ(starFrame(3, 3), LevelItem::STAR_DARK);
    EXPECT_FALSE(view()->isLocked());
    EXPECT_TRUE(view()->updatedLevels().empty());
    EXPECT_EQ(view()->heroClip()->currentFrame(), heroFrame) << "no walk";
    EXPECT_FALSE(itemShown(4));
}

// The new level is pushed before the passed one, yet the flow must take 1-3 first. The order of
// work does not follow the order of arrival.
TEST_F(ChapterNewLevelFlow, TheNewLevelIsWalkedToAfterThePassedOne) {
    setProgress(chapterRecords(1, 3, {3, 2, 0}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    comeBack({record(1, 4, 0, true), record(1, 3, 1)});
    advance(20);
    EXPECT_EQ(starFrame(3, 1), LevelItem::STAR_DARK) << "1-3 is handled first: its star plays";
    EXPECT_FALSE(itemShown(4));
    // Stops at the first frame of the walk, so the next checks see the state between the star step
    // and the arrival.
    for (int t = 0; t < 3000 && !view()->isHeroMoving(); t += 16) advance(16);
    ASSERT_TRUE(view()->isHeroMoving());
    // The event is already out when the walk begins, and it names the level just passed, not the
    // one being opened.
    EXPECT_EQ(events(), std::vector<std::string>{"EVENT_C1_C13PASS"});
    // Read before the walk ends, as the target for the map's scroll checked below.
    const double cx = view()->levelItem(4)->getLevelIconDisplayObject()->x();
    ASSERT_TRUE(settle());
    // Centring asks for an offset of 480 - cx, held between MIN_OFFSET and 0 so the map does not
    // scroll past its ends. An icon at x 300 would ask for 180 and get 0.
    EXPECT_DOUBLE_EQ(view()->mapOffset(), std::clamp(480 - cx, WorldMapChapterView::MIN_OFFSET, 0.0))
        << "level 4 came to the middle";
    EXPECT_TRUE(itemShown(4));
    EXPECT_EQ(view()->heroClip()->currentFrame(), 80) << "the hero stands at 1-4's stop frame";
    // The path comes to rest one frame behind the hero, at 79 against 80.
    EXPECT_EQ(view()->pathClip()->currentFrame(), 79);
    EXPECT_EQ(starFrame(3, 1), view()->levelItem(3)->star(1)->totalFrames());
    EXPECT_FALSE(view()->isLocked());
    EXPECT_TRUE(view()->updatedLevels().empty());
    EXPECT_EQ(view()->latestRecord()["stageLevelId"], 4);
    // The bus is shared and outlives the map, so a listener left on it would still be called by a
    // later path's completion.
    EXPECT_FALSE(CEventBus::sharedBus().hasEventListener(WorldMapChapterView::PATH_COMPLETE));
}

// Samples the hero every 5 ms, finer than a display frame, so a jump of two frames within one
// display frame would show up.
TEST_F(ChapterNewLevelFlow, TheHeroStepsAtThirtyFramesASecondAtMostOneFramePerDisplayFrame) {
    setProgress(chapterRecords(1, 3, {3, 2, 0}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    comeBack({record(1, 3, 1), record(1, 4, 0, true)});
    // Waits until the hero is past frame 55, so the measurement starts inside the walk and not at
    // the wait before its first step.
    for (int t = 0; t < 8000 && !(view()->isHeroMoving() && view()->heroClip()->currentFrame() > 55); t += 5)
        advance(5);
    const int from = view()->heroClip()->currentFrame();
    int previous = from;
    // Twenty samples of 5 ms make 100 ms. At 33.3 ms a step that is three steps, or two when the
    // window opens just after one, hence the bounds 2 and 3.
    for (int i = 0; i < 20; ++i) {
        advance(5);
        const int now = view()->heroClip()->currentFrame();
        EXPECT_LE(now - previous, 1);
        previous = now;
    }
    // 100 ms of display frames at 30 a second: three steps at most.
    EXPECT_LE(previous - from, 3);
    EXPECT_GE(previous - from, 2);
}

// The event carries the number of the passed level, one below the level reached: reaching 2 sends
// C11, reaching 9 sends C18. Reaching 10 sends nothing, which marks the end of the series.
TEST_F(ChapterNewLevelFlow, FirstLevelsOfChapterOneSendTheirEvents) {
    struct Case {
        int reached;
        std::vector<std::string> events;
    } cases[] = {{2, {"EVENT_C1_C11PASS"}}, {9, {"EVENT_C1_C18PASS"}}, {10, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.reached));
        // The recorder lives for the whole test, so without this a case would also see the events
        // of the cases before it.
        umeng->calls.clear();
        setProgress(chapterRecords(1, c.reached - 1));
        ASSERT_NO_FATAL_FAILURE(open(1));
        comeBack({record(1, c.reached - 1, 1), record(1, c.reached, 0, true)});
        ASSERT_TRUE(settle());
        EXPECT_EQ(events(), c.events);
        // Leaves the map so that the next case builds a fresh one from its own progress.
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(40);
    }
}

// The last level of chapter 1 is passed together with the opening of 2-1. Both cases must hand
// over to the world map, but the share panel enters only when the pass was at difficulty 1.
TEST_F(ChapterNewLevelFlow, ChapterCompletionOffersTheShareOnlyAtTheFirstDifficulty) {
    struct Case {
        int difficulty;
        int shares;
    } cases[] = {{1, 1}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("passed at " + std::to_string(c.difficulty));
        // The module recorder is shared by the cases, and the expected count is per case.
        recorders["CModuleShareWeibo"]->enters.clear();
        // Both tables need chapter 1 up to level 16 and also chapter 2, since the queued new level
        // is 2-1.
        useTable("story", joined({storyRows(1, 16), storyRows(2, 10)}));
        useTable("stagelevelconfig", joined({walkRows(1, 16), walkRows(2, 10)}));
        auto art = makeArt(1);
        ASSERT_NO_FATAL_FAILURE(addLevelClips(art, 16));
        // Fifteen values for sixteen levels: 1 to 15 are passed at difficulty 3, and the sixteenth
        // is given no result, so it is the one the battle completes.
        setProgress(chapterRecords(1, 16, std::vector<int>(15, 3)));
        ASSERT_NO_FATAL_FAILURE(build(art, 1));
        // heard keeps counting across the cases, so the check below is for one more than this and
        // not for a fixed number.
        const auto moves = heard("worldmap_move_hero").size();
        comeBack({record(1, 16, c.difficulty), record(2, 1, 0, true)});
        // settle does not fit here: this flow ends by handing over, with the map locked and both
        // records still queued. The loop waits for the level item step alone.
        for (int t = 0; t < 3000 && view()->isUpLevelItem(); t += 16) advance(16);
        advance(100);
        ASSERT_EQ(recorders["CModuleShareWeibo"]->entered(), c.shares);
        if (c.shares) {
            const json p = recorders["CModuleShareWeibo"]->lastEnter();
            EXPECT_EQ(p["style"], 1);
            EXPECT_EQ(p["source"], json({{"type", "chapter"}, {"cptnum", 1}}));
            const std::string name = CToolLanguage::o().getLanguageString("CHAPTER_NAME_ONE");
            EXPECT_NE(p["defaultTxt"].get<std::string>().find(name), std::string::npos) << p.dump();
            EXPECT_NE(p["alternativeTxt"].get<std::string>().find(name), std::string::npos) << p.dump();
            // A brace left in the text would mean that a placeholder of the language string was
            // not filled in.
            EXPECT_EQ(p["defaultTxt"].get<std::string>().find("{"), std::string::npos) << p.dump();
        }
        EXPECT_EQ(heard("worldmap_move_hero").size(), moves + 1) << "the world map takes over";
        EXPECT_TRUE(view()->isLocked()) << "the map stays locked until the world map closes it";
        EXPECT_EQ(view()->updatedLevels().size(), 2u);
        EXPECT_FALSE(view()->isHeroMoving());
        // This map was built by hand and not through open, so the test drops its scene and
        // releases it itself before the next case.
        QELDirector::o().dropScene(_scene);
        _own.reset();
        advance(40);
    }
}

// In chapters after the first, the button and the message come before the walk ends. Chapter 2 has
// a text of its own, while chapter 5 shows the general one.
TEST_F(ChapterNewLevelFlow, ReachingLevelTenOfALaterChapterAnnouncesItsTower) {
    struct Case {
        int chapter;
        const char* text;
    } cases[] = {{2, "远古矿洞开启"}, {5, "新副本开启"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        json progress = json::array();
        // Fills all chapters before the tested one with ten levels each. For chapter 5 that is
        // chapters 1 to 4 in full, then nine levels of chapter 5.
        for (int ch = 1; ch < c.chapter; ++ch) progress = joined({progress, chapterRecords(ch, 10)});
        setProgress(joined({progress, chapterRecords(c.chapter, 9)}));
        ASSERT_NO_FATAL_FAILURE(open(c.chapter));
        EXPECT_FALSE(view()->towerButtonShown());
        comeBack({record(c.chapter, 9, 1), record(c.chapter, 10, 0, true)});
        for (int t = 0; t < 3000 && !view()->isHeroMoving(); t += 16) advance(16);
        ASSERT_TRUE(view()->isHeroMoving());
        EXPECT_TRUE(view()->towerButtonShown()) << "shown before the walk";
        // Gives the message time to open while the hero is already walking.
        advance(300);
        EXPECT_EQ(rewardMessage(), c.text);
        ASSERT_TRUE(settle());
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(40);
        // Closes the announcement so that the next case reads its own message and not this one.
        if (auto d = QELDialogQueue::o().currentDialog()) d->close();
        advance(300);
    }
}

// The same situation as in the later chapters but with the opposite order: here the button waits
// for the hero's arrival, and the tutorial takes the place of the message.
TEST_F(ChapterNewLevelFlow, LevelTenOfChapterOneShowsTheTowerAfterTheWalkWithItsTutorial) {
    passAllGuides({"guide_tower"});
    setProgress(chapterRecords(1, 9));
    ASSERT_NO_FATAL_FAILURE(open(1));
    comeBack({record(1, 9, 1), record(1, 10, 0, true)});
    for (int t = 0; t < 3000 && !view()->isHeroMoving(); t += 16) advance(16);
    ASSERT_TRUE(view()->isHeroMoving());
    EXPECT_FALSE(view()->towerButtonShown()) << "not before the walk in chapter 1";
    EXPECT_FALSE(guideOnAbove("towerGuide"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(view()->towerButtonShown());
    EXPECT_TRUE(guideOnAbove("towerGuide")) << "the tower tutorial starts with it";
    EXPECT_EQ(rewardMessage(), "") << "chapter 1 announces nothing";
}

// The dig button belongs to the start of the walk. Frame 162 is the stop frame of 1-7, so a hero
// below it proves that the button was seen before the arrival.
TEST_F(ChapterNewLevelFlow, LevelSevenShowsTheDigSiteBeforeTheWalk) {
    setProgress(chapterRecords(1, 6));
    ASSERT_NO_FATAL_FAILURE(open(1));
    ASSERT_FALSE(view()->digButton()->visible());
    comeBack({record(1, 6, 1), record(1, 7, 0, true)});
    for (int t = 0; t < 3000 && !view()->isHeroMoving(); t += 16) advance(16);
    ASSERT_TRUE(view()->isHeroMoving());
    EXPECT_TRUE(view()->digButton()->visible());
    EXPECT_LT(view()->heroClip()->currentFrame(), 162);
    ASSERT_TRUE(settle());
    EXPECT_EQ(view()->heroClip()->currentFrame(), 162);
}

TEST_F(ChapterNewLevelFlow, ABossLevelShowsAtOnceAnOtherLevelFadesIn) {
    struct Case {
        bool boss;
        double alphaAtStart;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss ? "boss" : "no boss");
        // The list names the boss levels of the generated rows, so level 4 is a boss in the first
        // case and an ordinary level in the second.
        useTable("story", storyRows(1, 10, c.boss ? std::vector<int>{4} : std::vector<int>{}));
        setProgress(chapterRecords(1, 3));
        ASSERT_NO_FATAL_FAILURE(open(1));
        EXPECT_EQ(view()->levelItem(4)->isBossLevel, c.boss);
        comeBack({record(1, 3, 1), record(1, 4, 0, true)});
        // The reveal starts with the path.
        for (int t = 0; t < 5000 && view()->pathClip()->currentFrame() <= 55; t += 5) advance(5);
        ASSERT_GT(view()->pathClip()->currentFrame(), 55);
        auto* item = view()->levelItem(4);
        EXPECT_TRUE(item->visible());
        EXPECT_DOUBLE_EQ(item->alpha(), c.alphaAtStart);
        if (!c.boss) {
            // The fade starts after 500 ms and lasts 730 ms. At 700 ms it is about 200 ms in,
            // roughly a quarter done, so the alpha must lie strictly between 0 and 1.
            advance(700);
            EXPECT_GT(item->alpha(), 0);
            EXPECT_LT(item->alpha(), 1) << "fading over 0.73 s after half a second";
        }
        ASSERT_TRUE(settle());
        EXPECT_TRUE(itemShown(4));
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(40);
    }
}

// With the challenge-again flag set, the return event must not start the flow, but the records
// stay queued. A later return without the flag then plays them.
TEST_F(ChapterNewLevelFlow, AChallengeAgainReturnLeavesTheQueueForALaterReturn) {
    setProgress(chapterRecords(1, 3));
    ASSERT_NO_FATAL_FAILURE(open(1));
    BattleAccountView::_isChallengeAgine = true;
    comeBack({record(1, 3, 1), record(1, 4, 0, true)});
    // Long enough for the star and the walk to have started, had the return not been held back.
    advance(3000);
    EXPECT_FALSE(view()->isRefreshing());
    EXPECT_FALSE(view()->isLocked());
    EXPECT_EQ(view()->updatedLevels().size(), 2u);
    EXPECT_EQ(starFrame(3, 1), 0);
    EXPECT_FALSE(itemShown(4));
    // The flag is static, so it has to be cleared by hand, both for the second return and for the
    // tests that follow.
    BattleAccountView::_isChallengeAgine = false;
    // Dispatched directly and not through comeBack: no new records are pushed, so what plays now
    // can only come from the kept queue.
    CEventBus::sharedBus().dispatchEventWith("qelt.game.ui.storyMode.back_to_map");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(itemShown(4));
    EXPECT_TRUE(view()->updatedLevels().empty());
}

TEST_F(ChapterNewLevelFlow, APushDuringTheFlowIsStoredButShownOnlyWhenTheMapIsBuiltAgain) {
    setProgress(chapterRecords(1, 3));
    ASSERT_NO_FATAL_FAILURE(open(1));
    comeBack({record(1, 3, 1), record(1, 4, 0, true)});
    advance(200);
    // Arrives while the flow is running. The stored progress takes it, but the stars of the map
    // already built do not change.
    scripted().push("storyNewLevel", {{"data", record(1, 2, 3)}});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(view()->updatedLevels().empty());
    EXPECT_EQ(starFrame(2, 3), 0) << "not shown on this map";
    // The indices are zero-based: [0][1] is chapter 1, level 2.
    EXPECT_EQ(CEngine::getData("CDataStoryProgress")[0][1]["passHardType"], 3);
}

// Records the flow could not finish with: each ends it with the map unlocked.
TEST_F(ChapterNewLevelFlow, RecordsThatCouldStopTheFlowEndItInstead) {
    // A null story or walks keeps the shipped table, and a null logged skips the log check.
    // heroFrame is where the hero ends: 54, the stop of 1-3, when no walk is possible, or the stop
    // frame of the faulty row, 60 or 55, when there is a row to take it from.
    struct Case {
        const char* what;
        std::vector<json> queue;
        json story, walks;  // replacements, null: the shipped table
        int heroFrame;
        const char* logged;
    } cases[] = {
        {"a first record with nothing passed", {record(1, 3, 0)}, nullptr, nullptr, 54, nullptr},
        {"a walk row stopping before its start",
         {record(1, 3, 1), record(1, 4, 0, true)},
         nullptr,
         json::array({{{"currentstagelevelid", "STAGE_LEVEL_1_3"}, {"herostartfps", "33"}, {"herostopfps", "54"}},
                      {{"currentstagelevelid", "STAGE_LEVEL_1_4"}, {"herostartfps", "80"}, {"herostopfps", "60"}}}),
         60,
         "[ERROR] [WorldMapChapterView] walk row of level 1-4 stops at or before its start"},
        {"a walk row of one frame",
         {record(1, 3, 1), record(1, 4, 0, true)},
         nullptr,
         json::array({{{"currentstagelevelid", "STAGE_LEVEL_1_3"}, {"herostartfps", "33"}, {"herostopfps", "54"}},
                      {{"currentstagelevelid", "STAGE_LEVEL_1_4"}, {"herostartfps", "55"}, {"herostopfps", "55"}}}),
         55,
         "[ERROR] [WorldMapChapterView] walk row of level 1-4 stops at or before its start"},
        {"a new level without its walk row",
         {record(1, 3, 1), record(1, 4, 0, true)},
         nullptr,
         json::array({{{"currentstagelevelid", "STAGE_LEVEL_1_3"}, {"herostartfps", "33"}, {"herostopfps", "54"}}}),
         54,
         "[ERROR] [WorldMapChapterView] level 1-4 has no walk row: no walk"},
        {"a new level without its story row",
         {record(1, 3, 1), record(1, 4, 0, true)},
         test::ChapterMapTest::storyRows(1, 3),
         nullptr,
         54,
         "[ERROR] [WorldMapChapterView] level 1-4 has no level item: no walk"},
    };
    // Copied by value, because the cases replace these tables and the originals must be put back
    // after each.
    const json shippedStory = *JsonManager::o().getJson("story");
    const json shippedWalks = *JsonManager::o().getJson("stagelevelconfig");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The replacements go in before the map opens, since the map is built from these tables.
        if (!c.story.is_null()) useTable("story", c.story);
        if (!c.walks.is_null()) useTable("stagelevelconfig", c.walks);
        setProgress(chapterRecords(1, 3));
        ASSERT_NO_FATAL_FAILURE(open(1));
        // Cleared after opening, so the expected line must come from the flow and not from
        // building the map.
        clearLog();
        comeBack(c.queue);
        // A shorter limit than usual: these flows have little or no walk to wait for, and a record
        // that is never finished shows up here as a timeout.
        ASSERT_TRUE(settle(6000)) << "the flow hangs";
        EXPECT_FALSE(view()->isLocked());
        EXPECT_TRUE(view()->updatedLevels().empty());
        EXPECT_EQ(view()->heroClip()->currentFrame(), c.heroFrame);
        if (c.logged) {
            EXPECT_TRUE(logHas(c.logged)) << ::testing::PrintToString(logLines());
        }
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(40);
        // Restored after every case, so that a case with null tables runs on the shipped rows.
        useTable("story", shippedStory);
        useTable("stagelevelconfig", shippedWalks);
    }
}

}  // namespace
}  // namespace zentrove

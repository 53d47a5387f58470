// The world map: entry and its failure, the chapters' percents and locks, the
// hero, the training-course button, the chapter taps and the tutorial steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/story/CModuleWorldMap.h"
#include "game/module/task/CModuleTask.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/story/WorldMapView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::MovieClip;
using platform::display::TextField;

constexpr const char* PROGRESS = CModuleWorldMap::ROUTE_PROGRESS;
constexpr const char* QISHI = CModuleTask::ROUTE_QISHI_TASK;

// The shape of one progress row as the server sends it. `passHardType` holds the level's stars,
// and the last row of a reply marks the newest level the player has reached.
json record(int chapter, int level, int stars) {
    return {{"mapStageId", chapter}, {"stageLevelId", level}, {"passHardType", stars}, {"isFirstLoad", 1}};
}

// Records of a chapter's first levels holding `stars` stars in all (three at most per level).
json chapterRecords(int chapter, int levels, int stars) {
    // Stars are handed out from level 1 on, three at a time, until none are left: 13 stars over 16
    // levels give 3, 3, 3, 3, 1 and then zeros. Stars beyond three per level are dropped, and zero
    // levels give an empty array.
    json out = json::array();
    for (int l = 1; l <= levels; ++l) {
        const int s = std::min(3, std::max(0, stars));
        stars -= s;
        out.push_back(record(chapter, l, s));
    }
    return out;
}

// Flattens one level: the rows of each part follow one another in the order given. Tests pass the
// chapters in rising order, so the newest chapter's rows end the list.
json join(std::initializer_list<json> parts) {
    json out = json::array();
    for (const auto& p : parts)
        for (const auto& r : p) out.push_back(r);
    return out;
}

// Runs the real map module and view against a scripted server, with the modules that the map opens
// replaced by recorders. A test sets the replies and the tutorial progress first, then calls
// enterMap(), because entry is what requests the progress and draws it.
class WorldMapScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A failed ASSERT in the base class leaves only the base's own function, so the failure
        // has to be checked here before anything uses a half-built engine.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "guide.bundle", "guidepig.bundle", "task.bundle", "worldmap.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The recorders take the place of the real modules under the same names, so the view
        // enters them by name as usual and the test can count the enters and read their params.
        chapter = test::replaceWithRecorder(modules, WorldMapView::CHAPTER_MODULE);
        prelude = test::replaceWithRecorder(modules, WorldMapView::PRELUDE_MODULE);
        ASSERT_TRUE(chapter && prelude);
        // The chapter map's stand-in shows a scene of its own, as the real one does.
        chapter->whenEntered = [this](const Params&) {
            chapterScene = std::make_shared<QCpuLayerScene>("ChapterStandIn");
            QELDirector::o().pushScene(chapterScene);
        };
        // Dropping the scene uncovers the map again, which is what makes the view redraw on
        // return. The pointer is cleared too, so a second exit does nothing.
        chapter->whenExited = [this](const Params&) {
            if (chapterScene) QELDirector::o().dropScene(chapterScene);
            chapterScene.reset();
        };
        // The opening tutorial's dramas and simulated battles end at once unless a test holds them.
        drama = test::replaceWithRecorder(modules, WorldMapView::DRAMA_MODULE);
        battleGuide = test::replaceWithRecorder(modules, WorldMapView::BATTLE_GUIDE_MODULE);
        ASSERT_TRUE(drama && battleGuide);
        for (auto* m : {drama.get(), battleGuide.get()})
            m->whenEntered = [this](const Params& p) {
                // The callback arrives inside the params. It is either kept for finishHeld() or
                // run right here, in which case the whole opening chain goes through within the
                // enter call.
                if (holdOpening) held = p.value("callback", json());
                else ParamRef::call(p.value("callback", json()));
            };
        // The data modules must be running before setData() gives the user a level and before the
        // map stores its progress.
        for (const char* d : {"CDataUserInfo", "CDataStoryProgress", "CDataStory"}) CEngine::enterDataModule(d);
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 10}});
        // The handler reads `progressReply` when the request comes in, not now, so a test can
        // change the reply between two entries without registering the route again. The guide
        // route below works the same way with `guides`.
        scripted().onRequest(PROGRESS, [this](const json&) { return progressReply; });
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scripted().onRequest(GuideService::ROUTE_OVER, json{{"code", 200}});
        scripted().onRequest(QISHI, json{{"task", {{"taskid", 21}, {"name", "qishi"}}}});
        scripted().onRequest(CModuleTask::ROUTE_REQUIRE_TASKS, json::array({{{"taskid", 21}}, {{"taskid", 3}}}));
        // The scene that is running before the map opens. Tests compare with it to prove that a
        // failed entry, or the close button, leaves the player where he was.
        starter = std::make_shared<QCpuLayerScene>("Starter");
        QELDirector::o().pushScene(starter);
        advance(10);
    }
    void TearDown() override {
        // The map goes while the engine, the recorders and the scripted server it uses still
        // exist; the base class takes those down next.
        CEngine::exitModule(CModuleWorldMap::NAME);
        GameUiTest::TearDown();
    }

    // The story table with chapter 1 of 16 levels, no chapter 2 and the demo's other chapters.
    void sixteenLevelChapter() {
        // Three rows per level, with ids from "1_1_1" to "1_16_3", so that the full score of the
        // chapter is 16 * 3 = 48 stars.
        json rows = json::array();
        for (int l = 1; l <= 16; ++l)
            for (int d = 1; d <= 3; ++d)
                rows.push_back({{"id", "1_" + std::to_string(l) + "_" + std::to_string(d)},
                                {"bgid", "11"},
                                {"box", "1"},
                                {"boss", "0"},
                                {"conditions", "0"}});
        for (const auto& row : CEngine::getData("CDataStory")) {
            const std::string id = row.value("id", "");
            // The underscore belongs to the prefix: "1_4_2" is left out, while an id such as
            // "10_1_1" would not match "1_" and would be kept.
            if (id.rfind("1_", 0) != 0 && id.rfind("2_", 0) != 0) rows.push_back(row);
        }
        putTable("story", rows);
        // The table is read when the module starts.
        CEngine::exitDataModule("CDataStory");
        CEngine::enterDataModule("CDataStory");
    }
    // Loads the tutorial progress as game start does.
    void setGuides(const json& list) {
        // The list becomes the server's answer first and is then fetched through the real service,
        // so the service parses it as it would in the game. The callback closes the network
        // overlay, and the clock step lets the reply arrive.
        guides = list;
        GuideService::inst().getUserGuideInfo([] { CEngine::exitModule("CModuleNetworkLoading"); });
        advance(10);
    }
    // The tutorial done in the direct variant: the map is open.
    void veteran() {
        // With "guide2" at 6 no first steps are left to run on entry, and with "guide3" passed the
        // view is shown instead of staying hidden.
        setGuides(json::array({{{"guideName", "guide2"}, {"step", 6}}, {{"guideName", "guide3"}, {"step", 1}}}));
    }

    CModuleWorldMap* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleWorldMap>(CModuleWorldMap::NAME);
    }
    // Null while the module or its view does not exist, which is why tests assert on it after
    // entering.
    WorldMapView* view() { return module() ? module()->view().get() : nullptr; }
    void enterMap(const json& params = nullptr) {
        CEngine::enterModule(CModuleWorldMap::NAME, params);
        // Entry waits for the progress reply, so the clock is moved in steps of 10 until the view
        // is on the stage, at most 100 times. A map that never appears is not reported here; the
        // extra 50 lets the first drawing settle.
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        advance(50);
    }
    // Does no more than move the clock when no box is up, so it can follow a case that is expected
    // to show no message.
    void closeMessage() {
        if (ui().find("MessageBox")) {
            EXPECT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
        }
        advance(100);
    }
    // Null when there is no view or no part of that name. percent() and hero() cast the result, so
    // they also give null when the part is of another class.
    DisplayObject* part(const std::string& name) { return view() ? view()->part(name) : nullptr; }
    TextField* percent(int c) { return dynamic_cast<TextField*>(part("progressTxt" + std::to_string(c))); }
    MovieClip* hero() { return dynamic_cast<MovieClip*>(part("heroMC")); }
    // Any filter on the object counts as grey; which filter it is does not matter here.
    static bool grey(DisplayObject* o) { return o && !o->filters().empty(); }
    int sentCount(const std::string& route) {
        int n = 0;
        // Counts everything sent since the scripted server was created. A test that enters the map
        // several times has to compare with an earlier count.
        for (const auto& s : scripted().sent()) n += s.route == route ? 1 : 0;
        return n;
    }
    int guideStep(const std::string& name) {
        // A guide without an entry reads as step 0, and so does a progress list that was never
        // loaded.
        for (const auto& g : GuideService::inst().guides().value_or(std::vector<GuideProgress>{}))
            if (g.guideName == name) return g.step;
        return 0;
    }

    json guides = json::array();
    // When set, the opening's stand-ins keep their callback in held instead of calling it.
    bool holdOpening = false;
    // The callback of the drama or battle that is waiting; null when none is.
    json held;
    std::shared_ptr<test::Recording<CModuleBase>> drama, battleGuide;
    // The default is a player who has only reached level 1 of chapter 1 and has no stars.
    json progressReply = {{"code", 200}, {"progress", json::array({record(1, 1, 0)})}};
    std::shared_ptr<test::Recording<CModuleBase>> chapter, prelude;
    // `chapterScene` is set only while the chapter recorder is entered.
    std::shared_ptr<QCpuLayerScene> starter, chapterScene;
};

TEST(WorldMapPercent, StarsOfThreePerLevelRoundHalvesUp) {
    struct Case {
        // The percent is taken of three stars per level: 13 of 48 is 27.08 and gives 27, 3 of 24
        // is 12.5 and goes up to 13, 1 of 6 is 16.67 and gives 17. A chapter with no levels must
        // give 0 and not divide by zero.
        int stars, levels, percent;
    } cases[] = {{13, 16, 27}, {24, 16, 50}, {0, 16, 0}, {48, 16, 100}, {3, 8, 13}, {1, 2, 17}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(WorldMapView::starPercent(c.stars, c.levels), c.percent) << c.stars << " of " << 3 * c.levels;
}

TEST(WorldMapHero, StandingFramesAndWalks) {
    // Chapters 5 to 8 share one standing frame.
    const int standing[] = {1, 28, 56, 96, 133, 133, 133, 133};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(WorldMapView::standingFrame(c), standing[c - 1]) << c;
    // A walk is a first and a last frame. The last one need not be the standing frame: the walk
    // into chapter 2 ends at 13, while the hero stands there at 28.
    EXPECT_EQ(WorldMapView::walkInto(2), std::make_pair(1, 13));
    EXPECT_EQ(WorldMapView::walkInto(3), std::make_pair(14, 47));
    EXPECT_EQ(WorldMapView::walkInto(4), std::make_pair(48, 101));
    // A first frame of 0 means that there is no walk into that chapter.
    for (int c : {1, 5, 8}) EXPECT_EQ(WorldMapView::walkInto(c).first, 0) << c;
}

TEST_F(WorldMapScreen, PercentsColoursAndClosedChapters) {
    sixteenLevelChapter();
    veteran();
    struct Case {
        int stars;
        std::string text;
        uint32_t colour;
    } cases[] = {
        {13, "27%", WorldMapView::WHITE}, {24, "50%", WorldMapView::WHITE}, {0, "0%", WorldMapView::EMPTY_RED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Chapter 2 gets two stars on purpose: without levels in the table it must still show
        // "0%". Chapter 3 is the newest one here, so chapters 4 to 8 are shut.
        progressReply = {
            {"progress", join({chapterRecords(1, 16, c.stars), chapterRecords(2, 2, 2), chapterRecords(3, 1, 0)})}};
        enterMap();
        ASSERT_TRUE(view());
        ASSERT_TRUE(percent(1));
        EXPECT_EQ(percent(1)->text(), c.text);
        EXPECT_EQ(percent(1)->color(), c.colour);
        EXPECT_FALSE(grey(part("stageMC1")));
        // Chapter 2 is reachable but has no level in the table: grey, "0%" in white, still tappable.
        EXPECT_EQ(percent(2)->text(), "0%");
        EXPECT_EQ(percent(2)->color(), WorldMapView::WHITE);
        EXPECT_TRUE(grey(part("stageMC2")));
        EXPECT_TRUE(part("stageMC2")->mouseEnabled());
        // Chapter 3 open without stars: red.
        EXPECT_EQ(percent(3)->color(), WorldMapView::EMPTY_RED);
        // Beyond the newest chapter: grey, shut, "0%" in white.
        for (int n = 4; n <= 8; ++n) {
            EXPECT_TRUE(grey(part("stageMC" + std::to_string(n)))) << n;
            EXPECT_FALSE(part("stageMC" + std::to_string(n))->mouseEnabled()) << n;
            EXPECT_FALSE(percent(n)->mouseEnabled()) << n;
            EXPECT_EQ(percent(n)->text(), "0%");
        }
        // The map has to be left between the cases, since the changed reply is only requested on a
        // new entry.
        CEngine::exitModule(CModuleWorldMap::NAME);
        advance(50);
    }
}

TEST_F(WorldMapScreen, ClosedChapterAnswersATapWithItsMessage) {
    sixteenLevelChapter();
    veteran();
    // Chapter 2 has a record, so it is reached, but the table has no rows for it. That is the case
    // in which a tap must give the message and must not enter the chapter module.
    progressReply = {{"progress", join({chapterRecords(1, 16, 30), chapterRecords(2, 1, 0)})}};
    enterMap();
    ASSERT_TRUE(ui().tap("WorldMapView/**/stageMC2")) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(ui().shownMessage(), WorldMapView::NOT_OPEN);
    EXPECT_EQ(chapter->entered(), 0);
    closeMessage();
    ASSERT_TRUE(ui().tap("WorldMapView/**/stageMC1")) << ui().lastFailure();
    advance(50);
    ASSERT_EQ(chapter->entered(), 1);
    EXPECT_EQ(chapter->lastEnter(), (json{{"chapterId", 1}}));
}

TEST_F(WorldMapScreen, FailedProgressKeepsThePreviousScreen) {
    struct Case {
        json reply;
        // A refusal that carries no text is expected to leave no message on screen, but it must
        // keep the old screen just the same.
        std::string message;
    } cases[] = {{{{"errcode", 500}, {"errmsg", "服务器繁忙"}}, "服务器繁忙"}, {{{"errcode", 201}}, ""}};
    veteran();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // Progress is stored before the entry, so that the comparison further down can show a
        // failed reply does not overwrite or clear it.
        CEngine::setData("CDataStoryProgress", chapterRecords(1, 2, 3));
        const json before = CEngine::getData("CDataStoryProgress");
        // Raised by hand as a caller would. Only an entry that succeeds lowers it, so it must
        // still be set after the failure.
        CModuleWorldMap::isEntering = true;
        progressReply = c.reply;
        // enterMap() is not used here: it would poll for a view that never reaches the stage.
        CEngine::enterModule(CModuleWorldMap::NAME);
        advance(200);
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_FALSE(module()->isEnter());
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_EQ(CEngine::getData("CDataStoryProgress"), before);
        EXPECT_TRUE(CModuleWorldMap::isEntering);
        // The overlay shown during the request must be gone after a failure too, or it would stay
        // over the previous screen.
        EXPECT_FALSE(CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading")->isEnter());
        closeMessage();
    }
}

TEST_F(WorldMapScreen, EntryStoresProgressClearsTheFlagAndCallsBack) {
    veteran();
    CModuleWorldMap::isEntering = true;
    progressReply = {{"progress", join({chapterRecords(1, 10, 30), chapterRecords(2, 3, 4)})}};
    int called = 0;
    auto cb = ParamRef::callback([&called](const json&) { ++called; });
    // Params are JSON, so the function travels as a reference to `cb`, which stays in this scope
    // until the test is over.
    enterMap({{"cb", ParamRef::ref(cb)}});
    ASSERT_TRUE(view());
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    EXPECT_FALSE(CModuleWorldMap::isEntering);
    EXPECT_EQ(called, 1);
    // Thirteen rows went in and two entries come out, one for each chapter: the stored form is not
    // the flat list of the reply.
    EXPECT_EQ(CEngine::getData("CDataStoryProgress").size(), 2u);
    EXPECT_TRUE(view()->visible());
    // The newest chapter is 2, and 28 is its standing frame; entering the map starts no walk.
    EXPECT_EQ(hero()->currentFrame(), 28);
    // The close button leaves: the scene below is back.
    ASSERT_TRUE(ui().tap("WorldMapView/**/closeBtn")) << ui().lastFailure();
    advance(100);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

TEST_F(WorldMapScreen, ReturningFromAChapterShowsTheStarsItStored) {
    veteran();
    progressReply = {{"progress", chapterRecords(1, 10, 3)}};
    enterMap();
    // The shipped table gives chapter 1 ten levels, so 3 of 30 stars make 10%, and the 15 stars
    // stored below make 50%.
    EXPECT_EQ(percent(1)->text(), "10%");
    ASSERT_TRUE(ui().tap("WorldMapView/**/stageMC1")) << ui().lastFailure();
    advance(50);
    ASSERT_EQ(QELDirector::o().runningScene(), chapterScene);
    // The chapter map keeps the stored progress current meanwhile.
    CEngine::setData("CDataStoryProgress", join({chapterRecords(1, 10, 15), chapterRecords(2, 1, 0)}));
    // Storing new progress does not redraw a covered map; the old percent stays until the map's
    // scene is on top again.
    EXPECT_EQ(percent(1)->text(), "10%");
    CEngine::exitModule(WorldMapView::CHAPTER_MODULE);
    advance(100);
    EXPECT_EQ(percent(1)->text(), "50%");
    EXPECT_EQ(percent(2)->text(), "0%");
    EXPECT_TRUE(part("stageMC2")->mouseEnabled());
}

TEST_F(WorldMapScreen, TrainingButtonFollowsTheNewestLevel) {
    veteran();
    // The button depends on the newest level, not on stars: level 4 of chapter 1 is too early,
    // level 5 shows it, and a first level in chapter 2 hides it again.
    struct Case {
        json progress;
        bool shown;
    } cases[] = {{chapterRecords(1, 4, 0), false},
                 {chapterRecords(1, 5, 0), true},
                 {join({chapterRecords(1, 10, 0), chapterRecords(2, 3, 0)}), false}};
    enterMap();
    for (const auto& c : cases) {
        CEngine::setData("CDataStoryProgress", c.progress);
        // The view draws from the stored data, so each case needs only new data and a refresh, not
        // a new entry.
        view()->refreshUI();
        EXPECT_EQ(part("guideBtn")->visible(), c.shown) << c.progress.dump();
    }
    CEngine::setData("CDataStoryProgress", chapterRecords(1, 6, 0));
    view()->refreshUI();
    ASSERT_TRUE(ui().tap("WorldMapView/**/guideBtn")) << ui().lastFailure();
    EXPECT_EQ(prelude->entered(), 1);
    // Opened from the button, the course gets no params. Only the locked tutorial variant passes a
    // callback for the way back.
    EXPECT_TRUE(prelude->lastEnter().is_null());
}

TEST_F(WorldMapScreen, HeroWalksIntoTheNewChapterWhenTheChapterMapLeaves) {
    veteran();
    // Chapter 3 is the newest, so the walk that follows is walkInto(3), from 14 to 47.
    progressReply = {
        {"progress", join({chapterRecords(1, 10, 30), chapterRecords(2, 10, 30), chapterRecords(3, 1, 0)})}};
    enterMap();
    ASSERT_TRUE(ui().tap("WorldMapView/**/stageMC2")) << ui().lastFailure();
    advance(50);
    ASSERT_EQ(chapter->entered(), 1);
    // The event is sent while the chapter map covers the world map. The view's handler notes the
    // move and closes the chapter module itself; the walk starts with the drawing that follows its
    // return.
    CEventBus::sharedBus().dispatchEventWith(WorldMapView::MOVE_HERO);
    EXPECT_EQ(chapter->exited(), 1);
    advance(100);
    EXPECT_FALSE(view()->movePending());
    // Walking from 14; it stops at 47, not on chapter 3's standing frame.
    for (int i = 0; i < 80; ++i) advance(34);
    EXPECT_EQ(hero()->currentFrame(), 47);
    // The next drawing without a walk shows the standing frame.
    view()->refreshUI();
    EXPECT_EQ(hero()->currentFrame(), 56);
}

TEST_F(WorldMapScreen, WalkBeyondChapterFourLeavesTheHeroAndClearsTheFlag) {
    veteran();
    progressReply = {{"progress", join({chapterRecords(1, 1, 3), chapterRecords(2, 1, 3), chapterRecords(3, 1, 3),
                                        chapterRecords(4, 1, 3), chapterRecords(5, 1, 0)})}};
    enterMap();
    EXPECT_EQ(hero()->currentFrame(), 133);
    // No chapter map is open this time, so nothing brings on a redraw and the move stays pending
    // until the refresh below.
    CEventBus::sharedBus().dispatchEventWith(WorldMapView::MOVE_HERO);
    EXPECT_TRUE(view()->movePending());
    view()->refreshUI();
    advance(500);
    // There is no walk into chapter 5, yet the refresh has to use up the flag; otherwise the move
    // would hang over into a later drawing.
    EXPECT_FALSE(view()->movePending());
    EXPECT_EQ(hero()->currentFrame(), 133);
}

TEST_F(WorldMapScreen, NewPlayerPassesTheFirstStepsInOneRefresh) {
    // An empty list puts every guide at step 0. The recorders end the dramas and battles at once,
    // so the opening chain and the map's own steps all run during enterMap().
    setGuides(json::array());
    enterMap();
    ASSERT_TRUE(view());
    EXPECT_EQ(guideStep("guide2"), 6);
    // One report for each of the six steps of "guide2". The starting task below must be asked for
    // once, not once per step.
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 6);
    EXPECT_EQ(sentCount(QISHI), 1);
    ASSERT_EQ(chapter->entered(), 1);
    EXPECT_EQ(chapter->lastEnter(), (json{{"chapterId", 1}}));
    // Hidden until the chapter map's tutorial passes "guide3".
    EXPECT_FALSE(view()->visible());
    // Closing chapter 1 before that brings the player straight back; the first showing was refreshed once.
    CEngine::exitModule(WorldMapView::CHAPTER_MODULE);
    advance(100);
    EXPECT_EQ(chapter->entered(), 2);
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 6);
}

TEST_F(WorldMapScreen, OpeningCardsComeFromTheFirstXdataRowWithTheShippedDefaults) {
    struct Case {
        json table;
        // A card id may be a number or a string of digits. A missing field, other text, a negative
        // number or a table without rows gives the default, and each of the two fields is judged
        // separately.
        uint32_t first, second;
    } cases[] = {
        {json::array(), 50101, 50111},
        {json::object(), 50101, 50111},
        {json::array({{{"id", "1"}, {"init_card1", 2001}, {"init_card2", "2021"}}}), 2001, 2021},
        // Only the first row counts.
        {json::array({{{"id", "1"}}, {{"id", "2"}, {"init_card1", 2001}, {"init_card2", 2021}}}), 50101, 50111},
        {json::array({{{"id", "1"}, {"init_card1", "none"}, {"init_card2", -4}}}), 50101, 50111}};
    for (const auto& c : cases) {
        putTable("xdata", c.table);
        EXPECT_EQ(WorldMapView::initCard(1), c.first) << c.table.dump();
        EXPECT_EQ(WorldMapView::initCard(2), c.second) << c.table.dump();
    }
}

// The opening tutorial, step by step: what each drama or battle stand-in sees when it is entered.
class WorldMapOpening : public WorldMapScreen {
protected:
    void SetUp() override {
        WorldMapScreen::SetUp();
        if (HasFatalFailure()) return;
        // The device and the analytics recorder are installed before a test enters the map, so
        // that the first events of the chain are caught.
        device = test::PhoneDevice::install("Android Linux");
        ane = std::make_unique<test::AneRecorder>("com.qel.ane.umengame");
        holdOpening = true;
        // Each enter of a stand-in writes down the analytics since the last, guide2's step and the rewards.
        for (auto* m : {drama.get(), battleGuide.get(), chapter.get()}) {
            // The handler set by the base fixture is kept and run after the journal entry. Without
            // it the callback would not be held and the chapter scene would not be pushed.
            auto before = m->whenEntered;
            m->whenEntered = [this, m, before](const Params& p) {
                note();
                if (m == drama.get()) journal.push_back("drama " + std::to_string(p.value("dramaID", 0)));
                else if (m == battleGuide.get()) journal.push_back("level " + std::to_string(p.value("level", 0)));
                else journal.push_back("chapter " + std::to_string(p.value("chapterId", 0)));
                if (before) before(p);
            };
        }
    }
    void TearDown() override {
        // Released in the reverse order of installation, and before the base class takes the
        // runtime down.
        ane.reset();
        device.reset();
        WorldMapScreen::TearDown();
    }
    // Takes a snapshot and writes only the differences. Within one call the order is fixed as
    // events, step, reward, whatever order they really came in.
    void note() {
        const auto events = ane->argsOf("event");
        for (size_t i = eventsSeen; i < events.size(); ++i)
            journal.push_back("event " + events[i][0].get<std::string>());
        eventsSeen = events.size();
        const int step = guideStep("guide2");
        if (step != stepSeen) journal.push_back("guide2 " + std::to_string(step));
        stepSeen = step;
        auto* box = dynamic_cast<RewardBoxBigCard*>(QELDialogQueue::o().currentDialog().get());
        // Counts the card box on screen plus all waiting dialogs. A change is written down only
        // while a card box is showing, with the id of that box.
        const size_t rewards = (box ? 1 : 0) + QELDialogQueue::o().waiting();
        if (rewards != rewardsSeen && box) journal.push_back("reward " + std::to_string(box->cardId()));
        rewardsSeen = rewards;
    }
    // Ends the drama or battle that waits, as the real module does once it has left.
    void finishHeld() {
        const json cb = held;
        held = nullptr;
        // The call returns false when the function behind the reference is gone, so this also
        // proves that the map still waits for it.
        ASSERT_TRUE(ParamRef::call(cb));
        advance(50);
    }

    std::unique_ptr<test::PhoneDevice::Installed> device;
    std::unique_ptr<test::AneRecorder> ane;
    std::vector<std::string> journal;
    // What the last note() saw; `eventsSeen` is an index into the recorder's list, which only
    // grows.
    size_t eventsSeen = 0, rewardsSeen = 0;
    int stepSeen = 0;
};

TEST_F(WorldMapOpening, NewPlayerPlaysTheSimulatedBattlesThenEntersChapterOne) {
    // Ids other than the defaults, so that the boxes checked below must have taken theirs from the
    // table.
    putTable("xdata", json::array({{{"id", "1"}, {"init_card1", 2001}, {"init_card2", 2021}}}));
    setGuides(json::array());
    enterMap();
    ASSERT_TRUE(view());
    EXPECT_TRUE(view()->openingRuns());
    const std::vector<std::string> untilFirstBattle = {"drama 301"};
    EXPECT_EQ(journal, untilFirstBattle);
    // Nothing is reported before the first battle has ended, so a player who quits during the
    // opening drama starts at step 0 again.
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 0);
    // Each call ends one stage: this one drama 301, the next battle 1, which brings the first card
    // and drama 305. The third ends that drama and starts battle 2, and the last call further down
    // ends battle 2.
    ASSERT_NO_FATAL_FAILURE(finishHeld());
    ASSERT_NO_FATAL_FAILURE(finishHeld());
    // The reward box of the first card waits on screen while the second drama plays.
    ASSERT_NO_FATAL_FAILURE(finishHeld());
    auto box = std::dynamic_pointer_cast<RewardBoxBigCard>(QELDialogQueue::o().currentDialog());
    ASSERT_TRUE(box) << "the first card's box is shown";
    EXPECT_EQ(box->cardId(), 2001u);
    advance(1500);
    EXPECT_TRUE(ui().tapAt(40, 40));
    advance(2000);
    EXPECT_TRUE(box->closed()) << "a tap closes it";
    ASSERT_NO_FATAL_FAILURE(finishHeld());
    EXPECT_FALSE(view()->openingRuns());
    // The journal ends with the chapter's enter, so the second card's box is not in it and is
    // checked separately below.
    const std::vector<std::string> expected = {"drama 301",
                                               "level 1",
                                               "event EVENT_TUTORIAL_C11PASS",
                                               "event EVENT_BATTLE_GUIDE_1_11",
                                               "guide2 1",
                                               "reward 2001",
                                               "drama 305",
                                               "guide2 2",
                                               "level 2",
                                               "event EVENT_TUTORIAL_C12PASS",
                                               "event EVENT_BATTLE_GUIDE_2_9",
                                               "guide2 6",
                                               "chapter 1"};
    EXPECT_EQ(journal, expected);
    // The second card's box comes once the map's steps have run.
    advance(100);
    auto second = std::dynamic_pointer_cast<RewardBoxBigCard>(QELDialogQueue::o().currentDialog());
    ASSERT_TRUE(second) << "the second card's box is shown";
    EXPECT_EQ(second->cardId(), 2021u);
    // Three steps by the chain, three by the map's first steps; the starting task once.
    EXPECT_EQ(guideStep("guide2"), 6);
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 6);
    EXPECT_EQ(sentCount(QISHI), 1);
    EXPECT_EQ(chapter->entered(), 1);
    EXPECT_EQ(drama->entered(), 2);
    EXPECT_EQ(battleGuide->entered(), 2);
}

TEST_F(WorldMapOpening, ReturningToTheMapDuringABattleDoesNotStartItAgain) {
    setGuides(json::array());
    enterMap();
    ASSERT_NO_FATAL_FAILURE(finishHeld());
    ASSERT_EQ(battleGuide->entered(), 1);
    // The battle's scene goes above the map and leaves before the battle calls back.
    auto battleScene = std::make_shared<QCpuLayerScene>("BattleStandIn");
    QELDirector::o().pushScene(battleScene);
    advance(50);
    // Uncovering the map makes it refresh while the player is still at step 0. The running chain
    // has to keep that refresh from starting the opening over or entering chapter 1.
    QELDirector::o().dropScene(battleScene);
    advance(100);
    ASSERT_EQ(QELDirector::o().runningScene(), module()->scene());
    EXPECT_EQ(drama->entered(), 1);
    EXPECT_EQ(battleGuide->entered(), 1);
    EXPECT_EQ(chapter->entered(), 0);
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 0);
    EXPECT_TRUE(view()->openingRuns());
}

TEST_F(WorldMapOpening, LeavingTheMapDropsTheChain) {
    setGuides(json::array());
    enterMap();
    ASSERT_NO_FATAL_FAILURE(finishHeld());
    ASSERT_EQ(battleGuide->entered(), 1);
    // Copied before the exit, to have the reference the battle would use when it ends later.
    const json cb = held;
    CEngine::exitModule(CModuleWorldMap::NAME);
    advance(100);
    // The battle ending after the map went calls nothing.
    EXPECT_FALSE(ParamRef::call(cb));
    EXPECT_EQ(drama->entered(), 1);
    EXPECT_EQ(guideStep("guide2"), 0);
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 0);
    EXPECT_EQ(chapter->entered(), 0);
}

TEST_F(WorldMapOpening, OnlyAPlayerAtTheFirstStepPlaysTheOpening) {
    struct Case {
        int step;
        int overs;
    } cases[] = {{1, 5}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        setGuides(json::array({{{"guideName", "guide2"}, {"step", c.step}}}));
        // The counts run on through both cases, so each case looks at the difference only.
        const int oversBefore = sentCount(GuideService::ROUTE_OVER);
        const int chapterBefore = chapter->entered();
        enterMap();
        ASSERT_TRUE(view());
        EXPECT_FALSE(view()->openingRuns());
        EXPECT_EQ(drama->entered(), 0);
        EXPECT_EQ(battleGuide->entered(), 0);
        EXPECT_EQ(sentCount(GuideService::ROUTE_OVER) - oversBefore, c.overs);
        EXPECT_EQ(chapter->entered() - chapterBefore, 1);
        EXPECT_EQ(guideStep("guide2"), 6);
        // The clock does not move between the two exits: a map that comes back before "guide3" is
        // passed would enter chapter 1 again.
        CEngine::exitModule(WorldMapView::CHAPTER_MODULE);
        CEngine::exitModule(CModuleWorldMap::NAME);
        advance(50);
    }
}

TEST_F(WorldMapScreen, TrainingVariantLocksTheMapUntilTheCourseIsPassed) {
    // This table value selects the variant with the training course, and it has to be in place
    // before the map reads it on entry.
    putTable("xdataDic", json{{"guidetype", 1}});
    setGuides(json::array());
    enterMap();
    ASSERT_TRUE(view());
    EXPECT_TRUE(view()->locked());
    EXPECT_TRUE(view()->refreshHold());
    ASSERT_EQ(prelude->entered(), 1);
    // Kept for later: the course would call it when passed, and the test does so in its place.
    const json callback = prelude->lastEnter().value("callback", json());
    EXPECT_TRUE(ParamRef::isRef(callback));
    EXPECT_FALSE(part("heroMC")->visible());
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(grey(part("stageMC" + std::to_string(n)))) << n;
        EXPECT_FALSE(part("stageMC" + std::to_string(n))->mouseEnabled()) << n;
        EXPECT_FALSE(part("stageTxt" + std::to_string(n))->mouseEnabled()) << n;
        EXPECT_FALSE(percent(n)->mouseEnabled()) << n;
    }
    EXPECT_FALSE(part("guideBtn")->mouseEnabled());
    // A move while locked waits for the next drawing.
    CEventBus::sharedBus().dispatchEventWith(WorldMapView::MOVE_HERO);
    // Locked, the map does not draw the hero, so the move can be neither shown nor dropped yet.
    EXPECT_TRUE(view()->movePending());
    // The course passed: its callback runs the task introduction, which draws the map and shows the tasks.
    setGuides(json::array({{{"guideName", "guide_prelude_7_0"}, {"step", 1}}, {{"guideName", "guide3"}, {"step", 1}}}));
    ASSERT_TRUE(ParamRef::call(callback));
    // Checked without moving the clock, since the callback draws the map directly. Chapter 1 has
    // no walk, so the pending move is simply used up.
    EXPECT_FALSE(view()->movePending());
    EXPECT_TRUE(part("heroMC")->visible());
    advance(100);
    EXPECT_EQ(sentCount(QISHI), 1);
    EXPECT_EQ(sentCount(CModuleTask::ROUTE_REQUIRE_TASKS), 1);
    EXPECT_FALSE(CModuleTask::isTaskShowed);
    // The hold outlasts the lock: refreshes stay held until the task box has been closed, and only
    // then does "guide2" go to step 1 and the pointer appear.
    EXPECT_TRUE(view()->refreshHold());
    // The task box is up; closing it finishes the introduction.
    ASSERT_TRUE(ui().tap("NewTaskBox/**/msg")) << ui().lastFailure();
    advance(100);
    EXPECT_TRUE(CModuleTask::isTaskShowed);
    EXPECT_EQ(guideStep("guide2"), 1);
    EXPECT_FALSE(view()->refreshHold());
    ASSERT_TRUE(GuideManager::inst().pointer());
    EXPECT_TRUE(GuideManager::inst().pointer()->visible());
}

TEST_F(WorldMapScreen, OnlyAChapterButtonPassesTheChapterPointerStep) {
    putTable("xdataDic", json{{"guidetype", 1}});
    // All three parts open chapter 1, but only the button itself moves "guide2" from 1 to 2; a tap
    // on either text leaves the step where it was.
    struct Case {
        std::string part;
        int step;
    } cases[] = {{"stageTxt1", 1}, {"progressTxt1", 1}, {"stageMC1", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // Loaded anew for each case, because a case that passes the step would otherwise change
        // the start of the next.
        setGuides(json::array({{{"guideName", "guide_prelude_7_0"}, {"step", 1}},
                               {{"guideName", "guide3"}, {"step", 1}},
                               {{"guideName", "guide2"}, {"step", 1}}}));
        enterMap();
        ASSERT_TRUE(view());
        ASSERT_FALSE(view()->locked());
        ASSERT_TRUE(ui().tap("WorldMapView/**/" + c.part)) << ui().lastFailure();
        advance(50);
        EXPECT_EQ(guideStep("guide2"), c.step);
        EXPECT_EQ(chapter->lastEnter(), (json{{"chapterId", 1}}));
        CEngine::exitModule(WorldMapView::CHAPTER_MODULE);
        CEngine::exitModule(CModuleWorldMap::NAME);
        advance(50);
    }
}

TEST_F(WorldMapScreen, Screenshot) {
    veteran();
    // Chosen to have a full chapter, a partly finished one, an open one without stars and closed
    // ones in a single picture.
    progressReply = {
        {"progress", join({chapterRecords(1, 10, 30), chapterRecords(2, 10, 17), chapterRecords(3, 4, 0)})}};
    enterMap();
    ASSERT_TRUE(view());
    advance(100);
    test::expectScreenLikeReference(ui(), "worldmap.png");
}

}  // namespace
}  // namespace zentrove

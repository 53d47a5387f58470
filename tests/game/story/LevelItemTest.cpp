// A level on the chapter map: its number, stars, boss flag and head, and the
// tap that opens it (the first entry through its drama and the first-entry
// request, later taps straight to the difficulty choice).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/data/story/CDataStory.h"
#include "game/data/story/CDataStoryProgress.h"
#include "game/module/drama/DramasHelper.h"
#include "game/support/GameUiTest.h"
#include "game/ui/story/LevelItem.h"
#include "game/ui/story/StoryEvent.h"
#include "game/ui/story/WorldMapChapterFrontView.h"
#include "platform/Subscription.h"
#include "platform/display/MouseEvent.h"
#include "support/RecordingModule.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::MovieClip;

// Builds one progress record. passHardType defaults to 0, nothing passed, and isFirstLoad to 1, so
// a tap goes straight to the choice; tests of the first entry pass 0 or "0". The parameters are
// json because a record may hold its numbers as texts.
json rec(json chapter, json level, json pass = 0, json firstLoad = 1) {
    return {{"mapStageId", chapter}, {"stageLevelId", level}, {"passHardType", pass}, {"isFirstLoad", firstLoad}};
}

// Holds one item inside a piece of chapter art. The drama module is replaced by a recorder, so a
// drama that was entered does not end by itself: a test ends it with endDrama(). chosen collects
// what the item sends on the bus, artTaps the clicks that travel on to the art.
class LevelItemScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        test::GameUiTest::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failed base set-up has to
        // be noticed here before anything built on it is used.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "chapterFront.bundle"}));
        CEngine::enterDataModule("CDataStory");
        CEngine::enterDataModule(CModules::D_STORY_PROGRESS);
        auto& modules = CEngine::sharedEngine().moduleManager();
        drama = test::replaceWithRecorder(modules, "CModuleDRAMA");
        ASSERT_TRUE(drama);
        listening.listen(CEventBus::sharedBus(), StoryEvent::CHOOSE_HARD,
                         [this](platform::Event&, const json& data) { chosen.push_back(data); });
        art = std::make_shared<platform::display::Sprite>();
        art->setName("chapterArt");
        // The item sits inside the art, so a click that bubbles past the item is counted here.
        listening.listen(*art, platform::display::MouseEvent::CLICK, [this] { ++artTaps; });
        QCpuRootNode::o().normalLayer().addChild(art);
    }
    // The listeners capture this and go first. The null checks matter because SetUp() may have
    // returned early. The art hangs in the shared root layer and has to be taken out by hand, and
    // DramasHelper is reset because a test may have made it read a changed table.
    void TearDown() override {
        listening.clear();
        if (item) item->dispose();
        item.reset();
        if (art && art->parent()) art->parent()->removeChild(art.get());
        art.reset();
        DramasHelper::reset();
        test::GameUiTest::TearDown();
    }

    // An item on a fresh level clip of the art, placed in the chapter art, showing the record.
    LevelItem& make(const json& record, bool boss = false) {
        auto cls = CClass::getClassDirect(WorldMapChapterFrontView::LEVEL_CLIP_CLASS);
        auto clip = cls ? cls->createAs<MovieClip>() : nullptr;
        EXPECT_TRUE(clip) << "no level clip class";
        // The level is read as an int here, so a record given to make() needs a real number in
        // stageLevelId. Records with numeric texts go through update() instead.
        clip->setName("stageonelevel" + std::to_string(record.value("stageLevelId", json(0)).get<int>()));
        clip->setX(400);
        clip->setY(200);
        // The clip has to be in the art before wrap(), because the item takes over the clip's
        // place among its siblings.
        art->addChild(clip);
        item = LevelItem::wrap(clip);
        item->isBossLevel = boss;
        item->update(record);
        item->show();
        ui().frame();
        return *item;
    }
    // False if the icon cannot be tapped, for example when the item is hidden or its listener is
    // removed.
    bool tap() { return ui().tap(*item->getLevelIconDisplayObject()); }
    // Frames of the stars as shown: 0 for a hidden star.
    std::vector<int> stars() const {
        // Frame numbers start at 1, so 0 is free to stand for a hidden star. A shown star is dark
        // on frame 1 and lit on frame 15.
        std::vector<int> out;
        for (int i = 1; i <= 3; ++i) out.push_back(item->star(i)->visible() ? item->star(i)->currentFrame() : 0);
        return out;
    }
    std::vector<json> sentOf(const std::string& route) {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == route) out.push_back(s.msg);
        return out;
    }
    // Ends the drama the item entered, as the drama player does once it has left.
    void endDrama() {
        // Exactly one drama must have been entered since SetUp(), so this helper does not fit a
        // second drama in the same test.
        ASSERT_EQ(drama->entered(), 1);
        // The item hands over its continuation as a reference in the enter parameters. Calling it
        // is what carries the tap on to the first-entry request.
        ASSERT_TRUE(ParamRef::call(drama->lastEnter()["callback"]));
        // Gives the scripted reply time to arrive, so callers can check the outcome at once.
        advance(50);
    }
    // Looks into the progress store rather than the item's own copy. The result is null if no
    // record has this chapter and level.
    json storedRecord(int chapter, int level) {
        for (const auto& r : CEngine::sharedEngine()
                                 .dataManager()
                                 .getDataModuleAs<CDataStoryProgress>(CModules::D_STORY_PROGRESS)
                                 ->records())
            if (r["mapStageId"] == chapter && r["stageLevelId"] == level) return r;
        return nullptr;
    }

    std::shared_ptr<test::Recording<CModuleBase>> drama;
    std::shared_ptr<platform::display::Sprite> art;
    std::shared_ptr<LevelItem> item;
    std::vector<json> chosen;
    int artTaps = 0;
    platform::Subscriptions listening;
};

TEST_F(LevelItemScreen, TheClipStaysWhereItWasInTheChapterArt) {
    auto cls = CClass::getClassDirect(WorldMapChapterFrontView::LEVEL_CLIP_CLASS);
    auto below = std::make_shared<platform::display::Sprite>();
    auto above = std::make_shared<platform::display::Sprite>();
    auto clip = cls->createAs<MovieClip>();
    clip->setX(123);
    art->addChild(below);
    art->addChild(clip);
    art->addChild(above);
    item = LevelItem::wrap(clip);
    // The item stands at index 1, where the clip was, between below at 0 and above at 2. Any other
    // index would change what is drawn over what.
    EXPECT_EQ(art->getChildIndex(item.get()), 1);
    EXPECT_EQ(clip->parent(), item.get());
    EXPECT_EQ(item->getLevelIconDisplayObject().get(), clip.get());
    // The position stays on the clip itself, although the clip now has the item as its parent.
    EXPECT_DOUBLE_EQ(clip->x(), 123);
    // Made hidden: no boss flag, no stars.
    EXPECT_FALSE(item->bossFlag()->visible());
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(item->star(i)->visible()) << i;
}

TEST_F(LevelItemScreen, NumberStarsAndBossFlagFollowTheRecord) {
    struct Case {
        json record;
        bool boss;
        std::string number;
        std::vector<int> stars;
    };
    // passHardType is the number of lit stars: 2 gives the frames 15, 15 and 1. With 0 the stars
    // are hidden instead of dark.
    const std::vector<Case> cases = {
        {rec(1, 5, 0), true, "1-5", {0, 0, 0}},             // nothing passed: no star at all, not three dark
        {rec(2, 3, 1), false, "2-3", {15, 1, 1}},           // first lit, the others dark
        {rec("3", "10", "2"), false, "3-10", {15, 15, 1}},  // numeric texts read as numbers
        {rec(4, 1, 3), true, "4-1", {15, 15, 15}},
    };
    // One item serves all rows, so each update() also has to replace what the row before it left,
    // such as the boss flag that goes from shown to hidden after the first row.
    make(rec(1, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.dump());
        item->isBossLevel = c.boss;
        item->update(c.record);
        EXPECT_EQ(item->levelNum()->text(), c.number);
        EXPECT_EQ(stars(), c.stars);
        EXPECT_EQ(item->bossFlag()->visible(), c.boss);
        // The record is kept as it was given: the texts "3", "10" and "2" are read as numbers for
        // display but not rewritten.
        EXPECT_EQ(item->record(), c.record);
    }
}

TEST_F(LevelItemScreen, AnAnimatedStarPlaysAfterHalfASecondAndCallsBackAtItsLastFrame) {
    make(rec(1, 2, 0));
    int calls = 0;
    // The second argument asks for the animation, the third is called when it has ended.
    item->update(rec(1, 2, 1), true, [&] { ++calls; });
    // The record already says one star, but with the animation that star starts dark like the
    // others.
    EXPECT_EQ(stars(), (std::vector<int>{1, 1, 1}));
    advance(450);
    EXPECT_EQ(item->star(1)->currentFrame(), 1) << "the star waits half a second";
    // 450 and 100 ms make 550 ms, just past the half second of waiting. The ten frames after it
    // are about a third of a second, enough to be playing but not finished.
    advance(100);
    for (int i = 0; i < 10; ++i) advance(1000.0 / 30);
    const int shown = item->star(1)->currentFrame();
    EXPECT_GT(shown, 1) << "the star plays";
    EXPECT_LT(shown, 20);
    EXPECT_EQ(calls, 0);
    // At most 40 more frames, about 1.3 seconds. The limit turns a callback that does not come
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 40 && calls == 0; ++i) advance(1000.0 / 30);
    EXPECT_EQ(calls, 1);
    // An animated star rests on its last frame, while update() without animation puts a lit star
    // on frame 15.
    EXPECT_EQ(item->star(1)->currentFrame(), item->star(1)->totalFrames());
    EXPECT_EQ(item->star(2)->currentFrame(), 1);
    EXPECT_EQ(item->star(3)->currentFrame(), 1);
    advance(2000);
    EXPECT_EQ(calls, 1) << "called back once";
}

TEST_F(LevelItemScreen, AStarStillWaitingWhenTheItemGoesNeverCallsBack) {
    make(rec(1, 2, 0));
    int calls = 0;
    item->update(rec(1, 2, 2), true, [&] { ++calls; });
    // Disposed within the half second of waiting, before the star has begun to play. TearDown()
    // disposes the item once more, so dispose() has to bear a second call.
    item->dispose();
    // Long enough for the wait and the whole animation, had they gone on.
    advance(3000);
    EXPECT_EQ(calls, 0);
}

TEST_F(LevelItemScreen, TheHeadComesFromTheLevelRowButLevelOneFiveFollowsTheVersion) {
    struct Case {
        std::string version;
        int level;
        std::string head;
    };
    // An empty head stands for the one in the level's row. Versions are compared part by part as
    // numbers: 2.10.1 counts as later than 2.2.0, although as plain text it would sort before it.
    // An empty version keeps the row's head.
    const std::vector<Case> cases = {
        {"2.1.9", 5, ""}, {"2.2.0", 5, "card_head_7011_1.png"}, {"2.10.1", 5, "card_head_7011_1.png"},
        {"2.2.0", 4, ""},  // other levels keep their row's head
        {"", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version + " level " + std::to_string(c.level));
        // The version changes while the item lives on, so update() on an existing item has to
        // follow it.
        rt().settings().set("app.version", c.version);
        if (!item) make(rec(1, c.level));
        item->update(rec(1, c.level));
        std::string expected = c.head;
        // The key joins chapter, level and difficulty 1: level 4 is looked up as "1_4_1".
        if (expected.empty())
            expected = CEngine::sharedEngine()
                           .dataManager()
                           .getDataModuleAs<CDataStory>("CDataStory")
                           ->getConfig("1_" + std::to_string(c.level) + "_1")["headpic"];
        EXPECT_EQ(item->headPicture(), expected);
        ASSERT_TRUE(item->head());
        EXPECT_EQ(item->head()->parent()->name(), "flagMC");
        EXPECT_EQ(item->head()->source(), "media/" + expected);
    }
}

TEST_F(LevelItemScreen, TheFirstTapPlaysTheDramaThenAsksTheServerThenChooses) {
    scripted().onRequest(LevelItem::FIRST_LOAD_ROUTE, json{{"code", 200}});
    // The store gets the same record as the item, because a successful first entry has to be noted
    // in both. isFirstLoad is the text "0" here, which must count as a first entry just like the
    // number 0.
    CEngine::setData(CModules::D_STORY_PROGRESS, json::array({rec(1, 2, 0, "0")}));
    make(rec(1, 2, 0, "0"));
    ASSERT_TRUE(tap()) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(artTaps, 0) << "the tap goes no further up";
    ASSERT_EQ(drama->entered(), 1);
    // The drama is found by a name made of chapter and level, story_1_2 for level 1-2.
    EXPECT_EQ(drama->lastEnter()["dramaID"], DramasHelper::getDramaByName("story_1_2")->dramaid);
    EXPECT_TRUE(sentOf(LevelItem::FIRST_LOAD_ROUTE).empty()) << "nothing asked before the drama ends";
    EXPECT_TRUE(chosen.empty());

    ASSERT_NO_FATAL_FAILURE(endDrama());
    ASSERT_EQ(sentOf(LevelItem::FIRST_LOAD_ROUTE), (std::vector<json>{{{"chapterId", 1}, {"levelId", 2}}}));
    ASSERT_EQ(chosen.size(), 1u);
    // The choice is announced with the flag already raised, so a listener sees the record as it is
    // after the first entry.
    EXPECT_EQ(chosen[0]["isFirstLoad"], 1);
    EXPECT_EQ(item->record()["isFirstLoad"], 1);
    EXPECT_EQ(storedRecord(1, 2)["isFirstLoad"], 1) << "the stored progress keeps the first entry";
    // The loading overlay has to be gone after the reply, or it would stay over the difficulty
    // choice.
    EXPECT_FALSE(CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading")->isEnter());

    // The second tap goes straight to the choice.
    ASSERT_TRUE(tap());
    advance(50);
    // Still 1 from the first tap: with isFirstLoad at 1 neither the drama nor the request is
    // repeated.
    EXPECT_EQ(drama->entered(), 1);
    EXPECT_EQ(sentOf(LevelItem::FIRST_LOAD_ROUTE).size(), 1u);
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(LevelItemScreen, ARefusedFirstEntryShowsTheServersTextAndPlaysTheDramaAgainNextTime) {
    scripted().onRequest(LevelItem::FIRST_LOAD_ROUTE, json{{"errcode", 1101}, {"errmsg", "尚未到达该关卡"}});
    make(rec(1, 3, 0, 0));
    ASSERT_TRUE(tap());
    ASSERT_NO_FATAL_FAILURE(endDrama());
    EXPECT_EQ(ui().shownMessage(), "尚未到达该关卡");
    EXPECT_TRUE(chosen.empty());
    // A refusal leaves the flag at 0, and that is why the next tap starts again with the drama.
    EXPECT_EQ(item->record()["isFirstLoad"], 0);
    EXPECT_FALSE(CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading")->isEnter());
    // The message box has to be closed before the level can be tapped again.
    ui().tapAt(10, 10);  // closes the box
    advance(500);
    ASSERT_TRUE(tap()) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(drama->entered(), 2);
}

TEST_F(LevelItemScreen, AFirstEntryWithoutItsDramaGoesOnToTheRequest) {
    json map = json::array();
    const auto full = JsonManager::o().getJson("dramaMap");
    ASSERT_TRUE(full);
    for (const auto& row : *full)
        if (row["dramaname"] != "story_1_4") map.push_back(row);
    // The shipped table without the one row for level 1-4, so the lookup by name finds nothing
    // while the other dramas stay as they are.
    putTable("dramaMap", map);
    // DramasHelper may hold what it read before, so it is reset after the table is replaced, not
    // before.
    DramasHelper::reset();
    scripted().onRequest(LevelItem::FIRST_LOAD_ROUTE, json{{"code", 200}});
    make(rec(1, 4, 0, 0));
    ASSERT_TRUE(tap());
    advance(50);
    EXPECT_EQ(drama->entered(), 0);
    EXPECT_EQ(sentOf(LevelItem::FIRST_LOAD_ROUTE).size(), 1u);
    ASSERT_EQ(chosen.size(), 1u) << "the tap does not hang";
    EXPECT_EQ(chosen[0]["isFirstLoad"], 1);
}

TEST_F(LevelItemScreen, ALevelWithoutItsStoryRowIsNotOpen) {
    // The record says first entry, so without the missing story row this tap would lead to a
    // drama. The tap itself still lands; the refusal comes after it as a message.
    make(rec(8, 9, 0, 0));
    ASSERT_TRUE(tap());
    advance(50);
    EXPECT_EQ(ui().shownMessage(), LevelItem::NOT_OPEN);
    EXPECT_EQ(drama->entered(), 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(LevelItemScreen, ACheckThatTakesTheTapStopsIt) {
    int checks = 0;
    bool takes = true;
    make(rec(1, 7, 0, 0));
    // A check that returns true has dealt with the tap, and the item does nothing more. takes is
    // captured by reference, so changing it below changes the answer for the next tap.
    item->checkFn = [&] {
        ++checks;
        return takes;
    };
    ASSERT_TRUE(tap());
    advance(50);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(drama->entered(), 0);
    EXPECT_TRUE(chosen.empty());
    takes = false;
    ASSERT_TRUE(tap());
    advance(50);
    EXPECT_EQ(drama->entered(), 1) << "the check let it through";
}

TEST_F(LevelItemScreen, HiddenOrLockedItemsTakeNoTaps) {
    // isFirstLoad is 1 here, so a tap that lands shows up at once in chosen, without a drama
    // between.
    make(rec(1, 1, 1));
    item->removeListener();
    EXPECT_FALSE(ui().tap(*item->getLevelIconDisplayObject()));
    item->addListener();
    ASSERT_TRUE(ui().tap(*item->getLevelIconDisplayObject())) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(chosen.size(), 1u);
    item->hide();
    EXPECT_FALSE(item->visible());
    EXPECT_FALSE(ui().tap(*item->getLevelIconDisplayObject()));
    // show() brings the boss flag up to date by itself; no update() is needed after isBossLevel
    // changes.
    item->isBossLevel = true;
    item->show();
    EXPECT_TRUE(item->bossFlag()->visible());
}

}  // namespace
}  // namespace zentrove

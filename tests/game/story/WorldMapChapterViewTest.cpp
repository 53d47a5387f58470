// The chapter map: what it shows for the progress (levels, stars, hero,
// tower and dig site), its numbers (stars and income), where it opens, the
// drag, the taps it answers, the push while it is open, and the module's
// opening and closing.
#include <filesystem>

#include "engine/asset/JsonManager.h"
#include "engine/event/CEventBus.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/story/ChapterMapFixture.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/story/MapScrollContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Texture.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using test::chapterRecords;
using test::joined;
using test::record;

using platform::display::DisplayObjectPtr;

// The hero's holder as the map's art has it.
std::shared_ptr<platform::display::DisplayObject> heroHolder(WorldMapChapterView& v) {
    // The cast yields null when the art is missing or is no container, and the function then
    // returns null. The tests that call it open a chapter with its art first, so they dereference
    // the result directly.
    auto art = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(v.artNode());
    return art ? art->getChildByName("moveHero") : nullptr;
}

// Adds to the shared fixture what several tests here repeat. Tests that call open() go through the
// module and can end with close(); those that call build() hand over their own art and have to
// take the scene down themselves when they build again.
class ChapterMap : public test::ChapterMapTest {
protected:
    // Leaves through the module, as the game does, then lets time pass so that the exit has
    // finished before a test checks what is left or opens the next chapter.
    void close() {
        CEngine::exitModule(CModuleWorldMapChapter::NAME);
        advance(40);
    }
    bool shown(const DisplayObjectPtr& node) { return node && test::UiDriver::isShown(*node); }
    // A level number beyond the chapter's story rows has no item, so the null check makes such a
    // level count as not shown.
    bool itemShown(int level) {
        auto* item = view()->levelItem(level);
        return item && test::UiDriver::isShown(*item);
    }
    // An art whose hero is a plain figure at heroX (in its own holder's coordinates) and whose first level's clip
    // lies at levelX.
    std::shared_ptr<platform::display::DisplayObjectContainer> artWithFigure(double heroX, double levelX) {
        // Both positions are set by hand so that the opening offset can be worked out from them.
        // The original moveHero holder is taken out, so a search by that name can only find the
        // new one with the plain figure.
        auto art = makeArt(1);
        auto holder = std::make_shared<platform::display::Sprite>();
        holder->setName("moveHero");
        auto figure = std::make_shared<platform::display::Sprite>();
        figure->setName("hero");
        figure->setX(heroX);
        holder->addChild(figure);
        art->removeChild(art->getChildByName("moveHero"));
        art->addChild(holder);
        // The first level is the one moved because the test using this art sets a progress of one
        // level, which makes level 1 the latest.
        mapLayerOf(art)->getChildByName("stageonelevel1")->setX(levelX);
        return art;
    }
};

// Runs the same chapter at three points of progress: at level 1 neither extra button is there, at
// level 7 the dig site has appeared, and at level 10 the tower as well. Each case opens the map
// anew, since the progress is set before opening.
TEST_F(ChapterMap, TheLatestLevelDecidesLevelsHeroTowerAndDigSite) {
    struct Case {
        int latest;
        int heroFrame;
        bool tower, dig;
    } cases[] = {{1, 1, false, false}, {7, 162, false, true}, {10, 243, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("latest level " + std::to_string(c.latest));
        setProgress(chapterRecords(1, c.latest));
        ASSERT_NO_FATAL_FAILURE(open(1));
        // Goes through all ten levels and not only the reached ones, so a level shown too early
        // fails as surely as one that is missing. With latest level 7, levels 1 to 7 must show and
        // 8 to 10 must not.
        for (int l = 1; l <= 10; ++l) EXPECT_EQ(itemShown(l), l <= c.latest) << "level " << l;
        ASSERT_TRUE(view()->heroClip() && view()->pathClip());
        EXPECT_EQ(view()->heroClip()->currentFrame(), c.heroFrame);
        EXPECT_EQ(view()->pathClip()->currentFrame(), c.heroFrame) << "the path is drawn as far as the hero";
        EXPECT_TRUE(shown(view()->heroFigure()));
        EXPECT_EQ(view()->towerButtonShown(), c.tower);
        EXPECT_EQ(shown(view()->digButton()), c.dig);
        EXPECT_EQ(view()->latestRecord()["stageLevelId"], c.latest);
        // The check belongs to the level's place and not to the progress: level 7 has it even in
        // the first case, where its item is still hidden.
        for (int l = 1; l <= 10; ++l)
            EXPECT_EQ(static_cast<bool>(view()->levelItem(l)->checkFn), l == 7)
                << "only level 7 has the eight-card check";
        close();
        EXPECT_EQ(module()->mainView(), nullptr);
    }
}

TEST_F(ChapterMap, AChapterBeforeTheLatestShowsItsStarsButNoHero) {
    // Chapter 2 has a record, so chapter 1 is no longer the latest. The stars add up as 3 + 3 + 2
    // + 1 for the first four levels and 6 times 3 for the rest, which gives the 27 expected below.
    setProgress(joined({chapterRecords(1, 10, {3, 3, 2, 1, 3, 3, 3, 3, 3, 3}), chapterRecords(2, 1)}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_FALSE(heroHolder(*view())->visible());
    for (int l = 1; l <= 10; ++l) EXPECT_TRUE(itemShown(l)) << l;
    // Level 3 has two stars and level 4 has one, so the last lit star and the first dark one are
    // both checked.
    EXPECT_EQ(starFrame(3, 2), LevelItem::STAR_LIT);
    EXPECT_EQ(starFrame(3, 3), LevelItem::STAR_DARK);
    EXPECT_EQ(starFrame(4, 2), LevelItem::STAR_DARK);
    EXPECT_EQ(view()->stars(), 27);
    close();
    ASSERT_NO_FATAL_FAILURE(open(2));
    EXPECT_TRUE(heroHolder(*view())->visible()) << "the latest chapter shows its hero";
    EXPECT_TRUE(itemShown(1));
    EXPECT_FALSE(itemShown(2));
}

// In chapter 5 the button is shown and takes the tap like the others, yet the dig module must not
// be entered. The expected number of entries is therefore 0 there, while the tap itself still has
// to succeed.
TEST_F(ChapterMap, TheDigSiteOpensItsChapterButNotInChapterFive) {
    struct Case {
        int chapter;
        int opened;
    } cases[] = {{1, 1}, {2, 1}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter));
        // The recorder lives through all three cases. Without clearing it, the entry from chapter
        // 1 would still be counted in chapter 2.
        recorders["CModuleDig"]->enters.clear();
        json progress = json::array();
        // Each earlier chapter is filled with its ten levels, so the opened chapter is the latest
        // one. Its own seven levels are enough for the dig site to show.
        for (int ch = 1; ch < c.chapter; ++ch) progress = joined({progress, chapterRecords(ch, 10)});
        setProgress(joined({progress, chapterRecords(c.chapter, 7)}));
        ASSERT_NO_FATAL_FAILURE(open(c.chapter));
        ASSERT_TRUE(shown(view()->digButton()));
        // The map is wider than the screen, so the button is scrolled into reach before the tap.
        bringIntoView(*view()->digButton());
        EXPECT_TRUE(ui().tap(*view()->digButton())) << ui().lastFailure();
        advance(50);
        EXPECT_EQ(recorders["CModuleDig"]->entered(), c.opened);
        if (c.opened) {
            EXPECT_EQ(recorders["CModuleDig"]->lastEnter(), json({{"chapter", c.chapter}}));
        }
        close();
    }
}

TEST_F(ChapterMap, TheTowerOpensItsChapterAndPassesTheTowerTutorialStepOnce) {
    passAllGuides({"guide_tower"});
    GuideService::inst().updateGuide2("guide_tower");  // step 1 passed, step 2 not
    // Chapter 2 is opened rather than 1, so the towerId checked below must come from the chapter
    // and cannot be a fixed 1.
    setProgress(joined({chapterRecords(1, 10), chapterRecords(2, 10)}));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_TRUE(view()->towerButtonShown());
    bringIntoView(*view()->towerButton());
    EXPECT_TRUE(ui().tap(*view()->towerButton())) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(recorders["CModuleTower"]->lastEnter(), json({{"towerId", 2}}));
    EXPECT_TRUE(GuideService::inst().isGuide("guide_tower", 2));
    EXPECT_FALSE(GuideService::inst().isGuide("guide_tower", 3));
    // The second tap enters the tower again, which brings the count to 2, but must leave the
    // tutorial alone. If the step were advanced on every tap, step 3 would now be passed.
    EXPECT_TRUE(ui().tap(*view()->towerButton()));
    advance(50);
    EXPECT_EQ(recorders["CModuleTower"]->entered(), 2);
    EXPECT_FALSE(GuideService::inst().isGuide("guide_tower", 3)) << "a passed step 2 is not advanced again";
}

TEST_F(ChapterMap, SixteenLevelsAtThreeStarsShowFortyEightOfFortyEight) {
    // The number of levels follows the story table and not a fixed ten. The walk rows and the
    // art's level clips are extended to 16 as well, so that each level has its data and its place
    // on the map.
    useTable("story", storyRows(1, 16));
    useTable("stagelevelconfig", walkRows(1, 16));
    auto art = makeArt(1);
    ASSERT_NO_FATAL_FAILURE(addLevelClips(art, 16));
    setProgress(chapterRecords(1, 16, std::vector<int>(16, 3)));
    ASSERT_NO_FATAL_FAILURE(build(art, 1));
    EXPECT_EQ(view()->levelCount(), 16);
    EXPECT_EQ(view()->stars(), 48);
    EXPECT_EQ(frontText("progressTxt"), "48/48");
    for (int l = 1; l <= 16; ++l) EXPECT_EQ(starFrame(l, 3), LevelItem::STAR_LIT) << l;
}

// Calls the calculation directly, without opening a map. The total is the income of one star times
// the number of stars: chapter 2 pays 1000, player level 21 gives 114 %, so one star brings 1140.
// A missing chapter or player level row gives 0 and not an error.
TEST_F(ChapterMap, ChapterIncomeByChapterPlayerLevelAndStars) {
    struct Case {
        int chapter, playerLevel;
        std::vector<int> stars;
        int income;
    } cases[] = {
        {1, 1, {3, 2, 0}, 2500},  // 500 at 100 %
        {2, 21, {1}, 1140},       // 1000 at 114 %
        {5, 1, {3, 3}, 0},        // no income row
        {3, 4, {1, 1, 1}, 3060},  // 1020 each, cut after each addition
        {1, 0, {3}, 0},           // no level row
        {1, 3, {1, 1, 1}, 1530},  // 510 each
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " at player level " + std::to_string(c.playerLevel));
        EXPECT_EQ(WorldMapChapterView::calCrtChapterIncome(
                      chapterRecords(c.chapter, static_cast<int>(c.stars.size()), c.stars), c.chapter, c.playerLevel),
                  c.income);
    }
    // The total is cut after each addition: 499.5 gives 499, then 998.5 gives 998 (not 999).
    putTable("chapterIncomeConfig", json::array({{{"chapterid", "1"}, {"income", "333"}}}));
    // One star is worth 333 at 150 %, which is 499.5. A fraction of one half is what tells the two
    // ways of rounding apart, as the whole amounts in the cases above come out the same either
    // way.
    putTable("playerLevelup", json::array({{{"level", "1"}, {"map", "150"}}}));
    EXPECT_EQ(WorldMapChapterView::calCrtChapterIncome(chapterRecords(1, 2, {1, 1}), 1, 1), 998);
}

TEST_F(ChapterMap, TheOverlayShowsTheIncomeAndTheStars) {
    setPlayerLevel(1);
    // Five stars at 500 each give 2500. The 30 is three stars for each of the chapter's ten
    // levels, reached or not.
    setProgress(chapterRecords(1, 3, {3, 2, 0}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_EQ(frontText("comeinTxt"), "2500");
    EXPECT_EQ(frontText("progressTxt"), "5/30");
}

// The hero and the latest level each ask for a move that would bring them to x 480, and only when
// they lie to the right of it. Both distances are taken from the positions in the art, so they add
// up: at 600 and 600 each asks for -120 and the map ends at -240. At 700 and 1800 the sum would be
// -1540, and the map stops at its limit of -960.
TEST_F(ChapterMap, TheMapOpensWithTheHeroAndTheLatestLevelNearTheMiddle) {
    struct Case {
        double heroX, levelX, offset;
    } cases[] = {
        {600, 600, -240},   // two moves of -120
        {300, 300, 0},      // both left of the middle
        {900, 300, -420},   // the hero alone
        {700, 1800, -960},  // the second move is clamped
        {400, 700, -220},   // the level alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("hero at " + std::to_string(c.heroX) + ", level at " + std::to_string(c.levelX));
        setProgress(chapterRecords(1, 1));
        ASSERT_NO_FATAL_FAILURE(build(artWithFigure(c.heroX, c.levelX), 1));
        EXPECT_DOUBLE_EQ(view()->mapOffset(), c.offset);
        EXPECT_DOUBLE_EQ(view()->scroller()->horizontalScrollPosition(), -c.offset) << "the picture follows";
        // The map was built without the module, so close() does not apply. The scene and the
        // fixture's own hold on it are dropped by hand, and time passes before the next case
        // builds its map.
        QELDirector::o().dropScene(_scene);
        _own.reset();
        advance(40);
    }
}

TEST_F(ChapterMap, MovesAreClampedToTheMapAndTweenOnRequest) {
    setProgress(chapterRecords(1, 1));
    ASSERT_NO_FATAL_FAILURE(open(1));
    // Opening may already have moved the map to the hero, so the offset is set to 0 to give the
    // moves a known start.
    view()->setMapOffset(0);
    view()->boundCheck(-300);
    EXPECT_DOUBLE_EQ(view()->mapOffset(), -300);
    view()->boundCheck(-5000);
    EXPECT_DOUBLE_EQ(view()->mapOffset(), WorldMapChapterView::MIN_OFFSET);
    view()->boundCheck(100000);
    EXPECT_DOUBLE_EQ(view()->mapOffset(), 0);
    // The tween lasts one second. The first look after 100 ms must find the map between 0 and
    // -400, and the second, 1200 ms after the start, must find it at its end.
    view()->boundCheck(-400, true, 1);
    advance(100);
    EXPECT_LT(view()->mapOffset(), 0);
    EXPECT_GT(view()->mapOffset(), -400) << "on its way";
    advance(1100);
    EXPECT_DOUBLE_EQ(view()->mapOffset(), -400);
    // The direct setter keeps the same limits: 50 would leave a gap at the left edge, so it
    // becomes 0.
    view()->setMapOffset(50);
    EXPECT_DOUBLE_EQ(view()->mapOffset(), 0);
}

TEST_F(ChapterMap, ADragMovesThePictureAndLeavesTheMapWhereTheDragEnded) {
    setProgress(chapterRecords(1, 4));
    ASSERT_NO_FATAL_FAILURE(open(1));
    // The offset on opening depends on where the hero stands, so the drag is compared with it and
    // not with 0.
    const double before = view()->mapOffset();
    ui().mouseDown(700, 600);
    // Eight steps of 40 lead from 700 to 380, where the button is released. The time between the
    // steps lets the scroller see a movement and not a single jump.
    for (int i = 1; i <= 8; ++i) {
        ui().mouseMove(700 - 40 * i, 600);
        advance(16);
    }
    EXPECT_TRUE(view()->scroller()->isScrolling());
    EXPECT_FALSE(view()->artNode()->visible()) << "the picture moves while the classic art hides";
    ui().mouseUp(380, 600);
    // The picture may glide on after the release. The loop waits for it to rest, but gives up
    // after 300 steps so that a scroller that never stops fails the test instead of hanging it.
    for (int i = 0; i < 300 && view()->scroller()->isScrolling(); ++i) advance(16);
    advance(50);
    EXPECT_TRUE(view()->artNode()->visible());
    EXPECT_LT(view()->mapOffset(), before) << "dragged to the left";
    // The scroll position grows to the right while the map offset falls below 0, hence the sign.
    // The two must agree again once the classic art is back, or the map would jump.
    EXPECT_DOUBLE_EQ(view()->mapOffset(), -view()->scroller()->horizontalScrollPosition());
}

// Pushed records are stored in the progress at once and counted in the overlay, while the level
// items wait for the refresh. The stars go from 5 to 3 + 2 + 2 + 0 = 7, and at 500 each the income
// becomes 3500.
TEST_F(ChapterMap, APushWhileOpenChangesTheNumbersButNotTheLevels) {
    setPlayerLevel(1);
    setProgress(chapterRecords(1, 3, {3, 2, 0}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    scripted().push("storyNewLevel", {{"data", record(1, 3, 2)}});
    scripted().push("storyNewLevel", {{"data", record(1, 4, 0, true)}});
    advance(50);
    EXPECT_EQ(frontText("progressTxt"), "7/30");
    EXPECT_EQ(frontText("comeinTxt"), "3500");
    EXPECT_EQ(view()->updatedLevels().size(), 2u);
    EXPECT_EQ(starFrame(3, 1), 0) << "level 3 shows no star until the player is back";
    EXPECT_FALSE(itemShown(4));
    const json groups = CEngine::getData("CDataStoryProgress");
    ASSERT_EQ(groups[0].size(), 4u) << "the progress keeps the pushed records";
    EXPECT_EQ(groups[0][2]["passHardType"], 2);
}

TEST_F(ChapterMap, LevelTapsOpenTheDifficultyChoiceButNotWhileTheRefreshRuns) {
    setProgress(chapterRecords(1, 3, {3, 2, 0}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    auto& choose = *recorders["CModuleDifficultChoose"];
    EXPECT_TRUE(ui().tap(*view()->levelItem(2)->getLevelIconDisplayObject())) << ui().lastFailure();
    advance(50);
    ASSERT_EQ(choose.entered(), 1);
    // Level 2 has two stars in the progress, and that number is passed on as currentDifficult.
    // After the refresh below, level 3 passes 1 in the same way, taken from its pushed record.
    EXPECT_EQ(choose.lastEnter(), json({{"pickedStageLevel", 2}, {"currentStage", 1}, {"currentDifficult", 2}}));

    // The push alone starts no refresh; it only leaves level 3 waiting as updated. The event for
    // the return to the map then starts it.
    scripted().push("storyNewLevel", {{"data", record(1, 3, 1)}});
    advance(20);
    CEventBus::sharedBus().dispatchEventWith("qelt.game.ui.storyMode.back_to_map");
    advance(100);
    ASSERT_TRUE(view()->isRefreshing());
    ui().tap(*view()->levelItem(2)->getLevelIconDisplayObject());
    ui().tap(*view()->towerButton());
    advance(50);
    EXPECT_EQ(choose.entered(), 1) << "no level takes a tap while the map refreshes";
    // The taps come back only when the refresh has ended, so the test waits for it, at most 200
    // steps, before tapping level 3.
    for (int i = 0; i < 200 && view()->isRefreshing(); ++i) advance(20);
    ASSERT_FALSE(view()->isRefreshing());
    EXPECT_TRUE(ui().tap(*view()->levelItem(3)->getLevelIconDisplayObject()));
    advance(50);
    EXPECT_EQ(choose.entered(), 2);
    EXPECT_EQ(choose.lastEnter()["currentDifficult"], 1);
}

TEST_F(ChapterMap, AChapterWithoutItsArtShowsNothingAndEndsTheLoading) {
    setProgress(joined({chapterRecords(1, 10), chapterRecords(9, 1)}));
    // The module is entered directly, because no view will come up that could be waited for.
    CEngine::enterModule(CModuleWorldMapChapter::NAME, {{"chapterId", 9}});
    advance(500);
    EXPECT_EQ(module()->mainView(), nullptr);
    EXPECT_FALSE(module()->isEnter()) << "the module leaves again";
    EXPECT_EQ(QELDirector::o().runningScene(), starter) << "nothing was pushed";
    auto* loading = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isEnter()) << "the loading overlay is lifted";
    EXPECT_TRUE(
        logHas("[ERROR] [CModuleWorldMapChapter] no qel.game.view.story.ChapterView9 in worldmapchapter9.bundle; "
               "the chapter map is not shown"))
        << ::testing::PrintToString(logLines());
    // The module opens another chapter afterwards.
    ASSERT_NO_FATAL_FAILURE(open(1));
}

TEST_F(ChapterMap, ClosingTheMapStopsItsListenersAndDropsItsPicture) {
    setProgress(chapterRecords(1, 4));
    ASSERT_NO_FATAL_FAILURE(open(1));
    auto texture = view()->scroller()->texture();
    ASSERT_TRUE(texture);
    // Both are held here because the view is gone after close(), and their state can then still be
    // looked at.
    auto scroller = view()->scroller();
    close();
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_TRUE(texture->disposed());
    EXPECT_EQ(scroller->parent(), nullptr);
    EXPECT_FALSE(CEventBus::sharedBus().hasEventListener(WorldMapChapterView::PATH_COMPLETE));
    // The pushed record carries one star while the stored one has none, so a listener left behind
    // would show as a 1 in the progress.
    scripted().push("storyNewLevel", {{"data", record(1, 4, 1)}});
    CEventBus::sharedBus().dispatchEventWith("qelt.game.ui.storyMode.back_to_map");
    CEventBus::sharedBus().dispatchEventWith("qelt.game.ui.storyMode.choose_hard", false, record(1, 2, 1));
    advance(100);
    EXPECT_EQ(recorders["CModuleDifficultChoose"]->entered(), 0) << "a closed map hears nothing";
    EXPECT_EQ(CEngine::getData("CDataStoryProgress")[0][3]["passHardType"], 0)
        << "a push while no map is open is not stored by the map";
}

TEST_F(ChapterMap, ATapAnywhereTakesTheCardHintOffButTheMapItselfMakesNoSound) {
    setProgress(chapterRecords(1, 10));
    ASSERT_NO_FATAL_FAILURE(open(1));
    auto hint = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_TRUE(hint);
    QCpuRootNode::o().aboveLayer().addChild(hint);
    EXPECT_TRUE(ui().tapAt(520, 330)) << ui().lastFailure();
    advance(50);
    EXPECT_EQ(hint->parent(), nullptr);
    EXPECT_EQ(recorders["CModuleDifficultChoose"]->entered(), 0) << "an empty spot opens nothing";
    // The view hears the tap alone; its tappable parts also play the click sound.
    EXPECT_EQ(view()->listenerCount(platform::display::MouseEvent::CLICK), 1u);
    EXPECT_EQ(view()->towerButton()->listenerCount(platform::display::MouseEvent::CLICK), 2u);
    EXPECT_EQ(view()->digButton()->listenerCount(platform::display::MouseEvent::CLICK), 2u);
}

TEST_F(ChapterMap, MissingRowsAreLoggedAndTheMapStillOpens) {
    // The walk table lacks level 1-3; the story table knows two levels of chapter 1.
    json walks = json::array();
    // The rows are copied into a new table without the one for level 1-3, which leaves the shipped
    // table as it is. Level 3 is the latest, so the missing row is the very one the hero needs.
    const auto shipped = JsonManager::o().getJson("stagelevelconfig");
    for (const auto& row : *shipped)
        if (row["currentstagelevelid"] != "STAGE_LEVEL_1_3") walks.push_back(row);
    useTable("stagelevelconfig", walks);
    setProgress(chapterRecords(1, 3, {1, 1, 0}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_EQ(view()->heroClip()->currentFrame(), 1) << "without its walk row the hero stands at frame 1";
    EXPECT_TRUE(logHas("[ERROR] [WorldMapChapterView] no walk row for level 1-3: the hero stands at frame 1"));
    close();
    // The progress still holds three records, but the story table now knows only two levels. The
    // third record must neither create an item nor stop the map from opening.
    useTable("story", storyRows(1, 2));
    ASSERT_NO_FATAL_FAILURE(open(1));
    EXPECT_EQ(view()->levelCount(), 2);
    EXPECT_TRUE(itemShown(2));
    EXPECT_EQ(view()->levelItem(3), nullptr);
}
}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {

// Compares pixels and not values, so it needs the real pictures in place. It has its own name so
// that it can be run or left out apart from the tests above.
class ChapterMapScreenshot : public test::ChapterMapTest {};

TEST_F(ChapterMapScreenshot, ChapterOneWithFourLevelsReachedMatchesTheReference) {
    std::vector<std::string> media = {CModuleWorldMapChapter::backgroundName(1)};
    // The heads the demo game has pictures for.
    for (int l = 1; l <= 4; ++l)
        if (const auto head = LevelItem::headPictureOf(1, l);
            std::filesystem::exists(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset/media" / head))
            media.push_back(head);
    // The pictures have to be there before the map opens and asks for them. The 500 ms after
    // opening give them time to load and the screen time to settle.
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    // Three star numbers for four levels: the last level counts as having none, so the overlay
    // shows 3 + 2 + 1 = 6 of 30.
    setProgress(test::chapterRecords(1, 4, {3, 2, 1}));
    ASSERT_NO_FATAL_FAILURE(open(1));
    advance(500);
    for (int l = 1; l <= 4; ++l)
        EXPECT_TRUE(ui().visible("WorldMapChapterView/**/stageonelevel" + std::to_string(l)))
            << ui().whyNotVisible("WorldMapChapterView/**/stageonelevel" + std::to_string(l));
    EXPECT_FALSE(ui().visible("WorldMapChapterView/**/stageonelevel5"));
    EXPECT_EQ(frontText("progressTxt"), "6/30");
    test::expectScreenLikeReference(ui(), "chapter_map.png");
}

}  // namespace
}  // namespace zentrove

// The hall: its mode choice with the locks by level, the taps and their
// messages, and how it opens and closes.
#include <gtest/gtest.h>

#include "game/hall/HallTestSupport.h"
#include "game/module/hall/CModuleHall.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/hall/HallChooseModeView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

// Runs the real hall while the three modes behind its buttons are recorders, so a tap on an open
// mode only raises an entry count in `rec`. Each test sets the player before it opens the hall,
// because the locks are drawn from the level at that time.
class HallModes : public HallTest {
protected:
    // Takes the place of the base's list and adds nothing to it, so `rec` holds these three names.
    // Looking up another name would insert a null pointer.
    std::vector<const char*> recorded() const override {
        return {"CModuleHallFree", "CModuleHallLadder", "CModuleHallArena"};
    }
    CModuleHall* hall() { return module<CModuleHall>(CModuleHall::NAME); }
    // Steps the clock until the view is initialized, 50 steps of 20 at most, as the art loads over
    // time. The assertion returns from this helper alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void open() {
        CEngine::enterModule(CModuleHall::NAME);
        for (int i = 0; i < 50 && !(hall()->view() && hall()->view()->isInitialized()); ++i) advance(20);
        ASSERT_TRUE(hall()->view()) << "the hall did not come up";
        advance(100);
    }
    // A message left up would be read by the next shownMessage() check, so time runs on both sides
    // of the tap to let it open fully and go.
    void closeMessage() {
        advance(1200);
        ui().tapAt(480, 320);
        advance(600);
    }
    // A missing node counts as not grey. The level 11 case, which expects both buttons grey, is
    // therefore the one that shows the paths lead to real nodes.
    static bool grey(const platform::display::DisplayObject* o) { return o && !o->filters().empty(); }
};

TEST_F(HallModes, LocksFollowTheLevelAndTheFlagsOnEveryTap) {
    // Levels on both sides of each limit: 11 and 12 for the ladder, 14 and 15 for the arena.
    struct Case {
        int level;
        bool ladderOpen, arenaOpen;
    } cases[] = {{11, false, false}, {12, true, false}, {14, true, false}, {15, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(player(c.level, 1));
        ASSERT_NO_FATAL_FAILURE(open());
        const std::string base = "HallChooseModeView/**/";
        EXPECT_EQ(grey(ui().find(base + "ladderMC")), !c.ladderOpen);
        EXPECT_EQ(grey(ui().find(base + "arenaMC")), !c.arenaOpen);
        EXPECT_EQ(ui().visible(base + "ladderLock"), !c.ladderOpen);
        EXPECT_EQ(ui().visible(base + "arenaLock"), !c.arenaOpen);
        if (!c.ladderOpen) {
            EXPECT_EQ(ui().text(base + "ladderLock/**/ladderLockText"), "12");
        }
        if (!c.arenaOpen) {
            // The text inside the arena's lock is also named ladderLockText, so the lock's own
            // name in the path tells the two apart.
            EXPECT_EQ(ui().text(base + "arenaLock/**/ladderLockText"), "15");
        }

        // The recorders live through the whole loop and keep counting. At level 15 the ladder has
        // already been entered at 12 and 14, so its count goes from 2 to 3 and only the difference
        // says what this tap did.
        const int ladderBefore = rec["CModuleHallLadder"]->entered();
        const int arenaBefore = rec["CModuleHallArena"]->entered();
        // The lock lies over the button and lets the tap through to it.
        ASSERT_TRUE(ui().tap(base + "ladderButton")) << ui().lastFailure();
        advance(50);
        EXPECT_EQ(rec["CModuleHallLadder"]->entered() - ladderBefore, c.ladderOpen ? 1 : 0);
        EXPECT_EQ(ui().shownMessage(), c.ladderOpen ? "" : lang("LADDER_LOCKED_NEW", {{"value1", "12"}}));
        if (!c.ladderOpen) {
            // Closed before the arena is tapped, so that the check after that tap reads the
            // arena's message alone.
            ASSERT_NO_FATAL_FAILURE(closeMessage());
        }
        ASSERT_TRUE(ui().tap(base + "arenaBtn")) << ui().lastFailure();
        advance(50);
        EXPECT_EQ(rec["CModuleHallArena"]->entered() - arenaBefore, c.arenaOpen ? 1 : 0);
        EXPECT_EQ(ui().shownMessage(), c.arenaOpen ? "" : lang("ARENA_LOCKED", {{"value1", "15"}}));
        if (!c.arenaOpen) {
            ASSERT_NO_FATAL_FAILURE(closeMessage());
        }
        // The next case needs a newly built view, since an open hall keeps the locks it was drawn
        // with.
        CEngine::exitModule(CModuleHall::NAME);
        advance(50);
        EXPECT_FALSE(ui().find("HallChooseModeView"));
    }
}

TEST_F(HallModes, ALockedMessageNamesTheLevelInItsText) {
    ASSERT_NO_FATAL_FAILURE(player(11, 1));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ui().tap("HallChooseModeView/**/ladderButton"));
    advance(50);
    const std::string shown = ui().shownMessage();
    // Comparing with lang() would also pass if the text had no place for the level, so the number
    // itself is looked for.
    EXPECT_NE(shown.find("12"), std::string::npos) << shown;
}

TEST_F(HallModes, AModeUnlockedWhileTheHallIsOpenIsEnteredUnderItsLock) {
    ASSERT_NO_FATAL_FAILURE(player(11, 1));
    ASSERT_NO_FATAL_FAILURE(open());
    // Raises the level from 11 to 12 behind the open hall, without entering it again. The tap
    // below must go by this new level and not by the lock still drawn over the button.
    CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 12}});
    ButtonService::inst().unlockButton();
    EXPECT_TRUE(ui().visible("HallChooseModeView/**/ladderLock")) << "the picture stays as it was built";
    ASSERT_TRUE(ui().tap("HallChooseModeView/**/ladderButton"));
    advance(50);
    EXPECT_EQ(rec["CModuleHallLadder"]->entered(), 1);
    EXPECT_EQ(ui().shownMessage(), "");
}

TEST_F(HallModes, FreeFightOpensAfterItsFirstGuideStepOrAtLevelFifteen) {
    // Either condition is enough. The two level 10 rows differ only in the guide step, and level
    // 14 without the guide is the last level that stays locked.
    struct Case {
        const char* what;
        int level, step;
        bool open;
    } cases[] = {{"level 10, no guide", 10, 0, false},
                 {"level 14, no guide", 14, 0, false},
                 {"level 10, guide step 1", 10, 1, true},
                 {"level 15, no guide", 15, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(player(c.level, c.step));
        ASSERT_NO_FATAL_FAILURE(open());
        const int before = rec["CModuleHallFree"]->entered();
        ASSERT_TRUE(ui().tap("HallChooseModeView/**/freeButton"));
        advance(50);
        EXPECT_EQ(rec["CModuleHallFree"]->entered() - before, c.open ? 1 : 0);
        EXPECT_EQ(ui().shownMessage(), c.open ? "" : lang("FREE_LOCKED"));
        if (!c.open) {
            ASSERT_NO_FATAL_FAILURE(closeMessage());
        }
        CEngine::exitModule(CModuleHall::NAME);
        advance(50);
    }
}

TEST_F(HallModes, CloseLeavesTheHallAndTheHubShowsAgain) {
    ASSERT_NO_FATAL_FAILURE(player(15));
    ASSERT_NO_FATAL_FAILURE(open());
    // The hall runs in a scene of its own above the hub, so closing has to take that scene off as
    // well as leave the module.
    EXPECT_NE(QELDirector::o().runningScene(), hub);
    ASSERT_TRUE(ui().tap("HallChooseModeView/**/closeButton"));
    advance(50);
    EXPECT_FALSE(hall()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), hub);
    EXPECT_FALSE(ui().find("HallChooseModeView"));
}

TEST_F(HallModes, TheArtLoadsUnderTheBlankOverlayAndASecondEntryPushesNothing) {
    ASSERT_NO_FATAL_FAILURE(player(15));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(blankWaits(), 0);
    // Counted with the hall already on the stack, so the same number must hold after a second
    // entry and after leaving and entering once more.
    const auto stack = QELDirector::o().sceneStack().size();
    CEngine::enterModule(CModuleHall::NAME);
    advance(100);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), stack);
    EXPECT_EQ(ui().findAll("HallChooseModeView").size(), 1u);
    // Left and entered again: the art is there, so the screen comes at once.
    CEngine::exitModule(CModuleHall::NAME);
    CEngine::enterModule(CModuleHall::NAME);
    // No time is advanced after the entry, so the view has to exist by the time enterModule
    // returns.
    EXPECT_TRUE(hall()->view());
    EXPECT_EQ(blankWaits(), 0);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), stack);
}

TEST_F(HallModes, AHallClearedOffTheStackByOthersOpensAgain) {
    ASSERT_NO_FATAL_FAILURE(player(15));
    ASSERT_NO_FATAL_FAILURE(open());
    // Removes the scene without exitModule, so the module still has to notice that its scene is
    // gone. Otherwise the next entry would be taken for a second one and add nothing.
    QELDirector::o().dropScene(hall()->scene());
    advance(50);
    ASSERT_FALSE(ui().find("HallChooseModeView"));
    CEngine::enterModule(CModuleHall::NAME);
    advance(100);
    EXPECT_TRUE(ui().find("HallChooseModeView"));
}

TEST_F(HallModes, CloseSoundsAsAPanelClosingAndTheModesClick) {
    // Level 15 with guide step 1 opens all three modes, so no locked message comes up over the
    // next button.
    ASSERT_NO_FATAL_FAILURE(player(15, 1));
    ASSERT_NO_FATAL_FAILURE(open());
    // The close button comes last because it takes the other buttons away with the hall.
    for (const char* button : {"freeButton", "ladderButton", "arenaBtn", "closeButton"}) {
        SCOPED_TRACE(button);
        renewSounds();
        ASSERT_TRUE(ui().tap(std::string("HallChooseModeView/**/") + button)) << ui().lastFailure();
        // Read before time advances: the sound must start with the tap itself.
        EXPECT_EQ(lastSound(), std::string(button) == "closeButton" ? "s_close" : "s_click");
        advance(50);
    }
}

TEST_F(HallModes, ScreenshotOfTheModeChoice) {
    // At level 12 the ladder is open and the arena locked, so one picture holds both looks.
    ASSERT_NO_FATAL_FAILURE(player(12, 1));
    ASSERT_NO_FATAL_FAILURE(open());
    expectScreenLikeReference(ui(), "hall_modes.png");
}

// No hall art in the application folder: the loader reports no failure.
class HallWithoutArt : public HallModes {
protected:
    // Leaves out the hall's bundle and keeps the message box's.
    std::vector<std::string> bundles() const override { return {"msgbox.bundle"}; }
};

TEST_F(HallWithoutArt, TheBlankOverlayNeverStaysAndNoSceneIsPushed) {
    ASSERT_NO_FATAL_FAILURE(player(15));
    const auto stack = QELDirector::o().sceneStack().size();
    CEngine::enterModule(CModuleHall::NAME);
    EXPECT_EQ(blankWaits(), 1) << "input is blocked while the art loads";
    advance(500);
    EXPECT_EQ(blankWaits(), 0);
    EXPECT_FALSE(hall()->view());
    EXPECT_EQ(QELDirector::o().sceneStack().size(), stack);
    // Not stuck as shown: the next entry tries again.
    CEngine::enterModule(CModuleHall::NAME);
    // A depth of 1, not 2, shows that the first wait was closed and a new one begun.
    EXPECT_EQ(blankWaits(), 1);
    advance(500);
    EXPECT_EQ(blankWaits(), 0);
}

}  // namespace
}  // namespace zentrove::test

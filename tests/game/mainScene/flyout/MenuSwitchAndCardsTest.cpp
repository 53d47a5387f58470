/*
 * Checks the menu's switcher while the hub is being dragged, and the tutorial steps that a tap on
 * the cards item advances. The drag tests give the menu a callback for the drag state and compare
 * the switcher's own state with where the items stand after each press. The cards test runs a
 * table: each case rebuilds the guide progress, the level and the menu, taps the item and compares
 * the guide steps.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/module/CModuleManager.h"
#include "game/mainScene/flyout/MenuFixture.h"
#include "game/ui/guide/ButtonService.h"
#include "support/RecordingModule.h"

using namespace zentrove;
using test::MenuFixture;

namespace {

class MenuSwitchAndCards : public MenuFixture {
protected:
    // Runs no frames, so the caller must advance past the half-second flight before it looks at
    // positions.
    void press() {
        auto c = test::UiDriver::screenCentre(*menu->menuBtn()->picture());
        ui().mouseDown(c.x, c.y);
        ui().mouseUp(c.x, c.y);
    }
};

TEST_F(MenuSwitchAndCards, APressDuringADragTurnsTheSwitcherButMovesNoItem) {
    bool dragging = false;
    mount();
    // The callback refers to the local variable, so changing that variable is enough to start or
    // end the drag for the menu.
    menu->setScrollingSource([&] { return dragging; });
    auto* sw = menu->menuBtn();

    dragging = true;
    press();
    advance(600);
    EXPECT_FALSE(sw->openMenu());
    EXPECT_TRUE(sw->light()->visible());
    // A full turn from 0 is the closed position; opening turns it back.
    EXPECT_DOUBLE_EQ(sw->picture()->rotation(), 360);
    // Home is x 10 and the mailbox flies out by 120, so -110 means it has not moved.
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), -110);  // still out
    EXPECT_DOUBLE_EQ(menu->mailBtn()->alpha(), 1);

    // Dragged again: the switcher says open, the items still stand out.
    press();
    advance(600);
    EXPECT_TRUE(sw->openMenu());
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), -110);

    // The drag is over: the next press closes, state and items together.
    dragging = false;
    press();
    advance(600);
    EXPECT_FALSE(sw->openMenu());
    for (auto* item : {menu->mailBtn(), menu->sysBtn()}) {
        EXPECT_DOUBLE_EQ(item->x(), item->homeX());
        EXPECT_DOUBLE_EQ(item->y(), item->homeY());
        EXPECT_DOUBLE_EQ(item->alpha(), 0);
    }
}

// An odd number of presses during a drag leaves the switcher closed with the items out. The next
// press sends the items where the new state wants them instead of reversing their position, so
// both read open, and the press after that closes both.
TEST_F(MenuSwitchAndCards, AfterAPressDuringADragTheNextPressBringsStateAndItemsTogether) {
    bool dragging = true;
    mount();
    menu->setScrollingSource([&] { return dragging; });
    press();  // closed while dragged: items stay out
    advance(600);
    dragging = false;
    press();  // open again, and the items fly out (where they already are)
    advance(600);
    EXPECT_TRUE(menu->menuBtn()->openMenu());
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), -110);
    press();
    advance(600);
    EXPECT_FALSE(menu->menuBtn()->openMenu());
    EXPECT_DOUBLE_EQ(menu->mailBtn()->alpha(), 0);
}

// One row of the table. Only the guides named in after are compared, so a step changed elsewhere
// goes unnoticed.
struct CardCase {
    const char* what;
    std::map<std::string, int> before;  // guide steps passed
    int level;
    std::map<std::string, int> after;
};

// The cards item's tutorial checks run in order, each seeing what the ones before advanced.
TEST_F(MenuSwitchAndCards, TheCardsTapAdvancesTheTutorialChecksInOrder) {
    // guide_home_card_btn adds up what the checks advance: 1 with deck edit unlocked, 2 with
    // upgrade as well, 3 with everything. A subject already taught adds nothing, and level 8 gives
    // a step without any unlock guide. Each row passes guide_card, without which the cards item
    // would not be on the layer.
    const CardCase cases[] = {
        {"nothing unlocked: only the first card guide",
         {{"guide_card", 1}},
         1,
         {{"guide_home_card_btn", 0}, {"guide_first_card", 1}}},
        {"deck edit unlocked",
         {{"guide_card", 1}, {"guide_card_edit_unlock", 1}},
         1,
         {{"guide_home_card_btn", 1}, {"guide_first_card", 1}}},
        {"deck edit already taught",
         {{"guide_card", 1}, {"guide_card_edit_unlock", 1}, {"gcard_deck_edit", 1}},
         1,
         {{"guide_home_card_btn", 0}}},
        {"edit and upgrade unlocked",
         {{"guide_card", 1}, {"guide_card_edit_unlock", 1}, {"gudie_card_up_unlock", 1}},
         1,
         {{"guide_home_card_btn", 2}, {"guide_card_up_first_in", 1}}},
        {"upgrade already taught",
         {{"guide_card", 1}, {"gudie_card_up_unlock", 1}, {"gcard_upgrade", 1}},
         1,
         {{"guide_home_card_btn", 0}, {"guide_card_up_first_in", 1}}},
        {"fragments by level only", {{"guide_card", 1}}, 8, {{"guide_home_card_btn", 1}}},
        {"everything: three steps, the fourth sees the third",
         {{"guide_card", 1}, {"guide_card_edit_unlock", 1}, {"gudie_card_up_unlock", 1}, {"guide_eight_unlocked", 1}},
         8,
         {{"guide_home_card_btn", 3}, {"guide_eight_unlocked", 2}, {"guide_first_card", 1}}},
        {"eight cards at step 2 already",
         {{"guide_card", 1}, {"guide_eight_unlocked", 2}},
         1,
         {{"guide_eight_unlocked", 2}, {"guide_home_card_btn", 1}}},
        {"first card passed stays",
         {{"guide_card", 1}, {"guide_first_card", 1}, {"guide_card_up_first_in", 1}},
         1,
         {{"guide_first_card", 1}, {"guide_card_up_first_in", 1}}},
    };
    // The deck overview has its own tests; here only that the tap enters it counts.
    auto overview = test::replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleCardGroup");
    ASSERT_TRUE(overview);
    for (const auto& c : cases) {
        // Both services are shared and would carry the steps of the last case into this one.
        GuideService::reset();
        ButtonService::reset();
        GuideService::inst();
        CEngine::setData("CDataUserInfo", {{"level", c.level}});
        for (const auto& [guide, steps] : c.before) passSteps(guide, steps);
        // Comes after the level and the steps, from which the unlocks follow, and before mount(),
        // so that the new menu finds them settled.
        ButtonService::inst().unlockButton();
        if (menu) {
            menu->dispose();
            menu->parent()->removeChild(menu.get());
        }
        mount();
        ASSERT_TRUE(menu->cardBtn()->parent()) << c.what;
        // Lit by hand so that the check below shows the tap putting it out.
        menu->cardBtn()->showAninLight();
        // The recorder counts over all the cases, so the tap is measured as a difference of one.
        const int entered = overview->entered();
        ASSERT_TRUE(ui().tap("spr_ms_menu_kz")) << c.what;
        for (const auto& [guide, steps] : c.after) EXPECT_EQ(step(guide), steps) << c.what << ": " << guide;
        EXPECT_FALSE(shown(menu->cardBtn(), "light")) << c.what;
        EXPECT_EQ(overview->entered(), entered + 1) << c.what;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/asset/JsonManager.h"
#include "game/mainScene/flyout/MenuFixture.h"
#include "game/ui/guide/ButtonService.h"
#include "support/UiDriver.h"

using namespace zentrove;
using test::MenuFixture;

namespace {

class MenuFlight : public MenuFixture {};

// Art sizes of the items' pictures: mailbox 70 x 60, tasks 64 x 64, cards 72 x 66
// with a size marker 60 wide, system menu 60 x 58; base point (80, 84).
TEST_F(MenuFlight, AtFirstEntryTheMailboxFliesLeftAndTheSystemMenuUp) {
    mount();
    ASSERT_TRUE(menu->menuBtn()->openMenu());
    ASSERT_EQ(menu->leftGroup()->items().size(), 1u);
    ASSERT_EQ(menu->upGroup()->items().size(), 1u);
    EXPECT_EQ(menu->leftGroup()->items()[0].get(), menu->mailBtn());
    EXPECT_EQ(menu->upGroup()->items()[0].get(), menu->sysBtn());

    // Mailbox: home (10, 24); out by 20 + 70 + 30 to the left.
    auto* mail = menu->mailBtn();
    EXPECT_DOUBLE_EQ(mail->homeX(), 10);
    EXPECT_DOUBLE_EQ(mail->homeY(), 24);
    EXPECT_DOUBLE_EQ(mail->x(), -110);
    EXPECT_DOUBLE_EQ(mail->y(), 24);
    EXPECT_DOUBLE_EQ(mail->alpha(), 1);
    // Its right edge stands w + 50 left of the base point.
    EXPECT_DOUBLE_EQ(mail->x() + 70, 80 - (70 + 50));

    // System menu: home (20, 26); up by -20 + 58 + 30.
    auto* sys = menu->sysBtn();
    EXPECT_DOUBLE_EQ(sys->x(), 20);
    EXPECT_DOUBLE_EQ(sys->y(), 26 - 68);
    EXPECT_DOUBLE_EQ(sys->alpha(), 1);

    // Not due yet: not even on the layer.
    EXPECT_EQ(menu->taskBtn()->parent(), nullptr);
    EXPECT_EQ(menu->cardBtn()->parent(), nullptr);
    for (const char* route : {MenuContainer::ROUTE_MENU_NEW_EVENT, MenuContainer::ROUTE_CHECK_AWARD,
                              MenuContainer::ROUTE_CHECK_MAIL, MenuContainer::ROUTE_TASK_AWARD})
        EXPECT_EQ(sent(route), 1) << route;
}

TEST_F(MenuFlight, TheFlightTakesHalfASecondWithQuadraticEaseOut) {
    serve();
    menu = std::make_shared<MenuContainer>();
    scene->gpuScene->normalLayer().addChild(menu);
    advance(1);  // set up on the stage; the flight starts with the next frames
    const double home = menu->mailBtn()->homeX();
    advance(250);
    // Half the time: quadratic ease-out has covered three quarters of the way.
    const double covered = (home - menu->mailBtn()->x()) / 120;
    EXPECT_NEAR(covered, 0.75, 0.06);
    advance(300);
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), home - 120);
}

TEST_F(MenuFlight, CardsJoinLaterLeftOfThoseOutWithoutClosingTheMenu) {
    mount();
    passSteps("guide_card", 1);
    ASSERT_TRUE(ButtonService::inst().cardUnlocked());
    menu->setButtonVisible();
    advance(600);
    EXPECT_TRUE(menu->menuBtn()->openMenu());
    ASSERT_EQ(menu->leftGroup()->items().size(), 2u);
    EXPECT_EQ(menu->leftGroup()->items()[1].get(), menu->cardBtn());
    // Cards: home (8, 18); out by 120 + 70 + 30.
    EXPECT_DOUBLE_EQ(menu->cardBtn()->x(), 8 - 220);
    EXPECT_DOUBLE_EQ(menu->cardBtn()->alpha(), 1);
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), -110);
    EXPECT_DOUBLE_EQ(menu->mailBtn()->alpha(), 1);

    // Tasks after the cards: the cards count by their size marker (60), not their picture (72).
    passSteps("guide2", 5);
    menu->setButtonVisible();
    advance(600);
    ASSERT_EQ(menu->leftGroup()->items().size(), 3u);
    EXPECT_EQ(menu->leftGroup()->items()[2].get(), menu->taskBtn());
    EXPECT_DOUBLE_EQ(menu->taskBtn()->x(), 16 - (220 + 60 + 30));

    // Asking again adds nothing and moves nothing.
    menu->setButtonVisible();
    advance(600);
    EXPECT_EQ(menu->leftGroup()->items().size(), 3u);
    EXPECT_DOUBLE_EQ(menu->taskBtn()->x(), 16 - 310);
}

TEST_F(MenuFlight, ANewItemWhileClosedWaitsAtHomeUnseen) {
    mount();
    ASSERT_TRUE(ui().tap("spr_ms_menu"));
    advance(600);
    ASSERT_FALSE(menu->menuBtn()->openMenu());
    passSteps("guide_card", 1);
    menu->setButtonVisible();
    advance(600);
    EXPECT_DOUBLE_EQ(menu->cardBtn()->x(), 8);
    EXPECT_DOUBLE_EQ(menu->cardBtn()->alpha(), 0);
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), 10);
}

struct TaskCase {
    Json guideType;
    std::vector<std::pair<std::string, int>> passed;
    bool due;
};

TEST_F(MenuFlight, TheTasksItemFollowsTheTutorialVariant) {
    const TaskCase cases[] = {
        {2, {}, false},
        {2, {{"guide2", 4}}, false},
        {2, {{"guide2", 5}}, true},
        {2, {{"guide_prelude_7_0", 1}}, false},
        {1, {{"guide2", 5}}, false},
        {1, {{"guide_prelude_7_0", 1}}, true},
        {"1", {{"guide_prelude_7_0", 1}}, true},
    };
    auto dic = JsonManager::o().getJson("xdataDic");
    ASSERT_TRUE(dic);
    for (const auto& c : cases) {
        GuideService::reset();
        ButtonService::reset();
        GuideService::inst();
        auto changed = *dic;
        changed["guidetype"] = c.guideType;
        putTable("xdataDic", changed);
        for (const auto& [guide, steps] : c.passed) passSteps(guide, steps);
        if (menu) {
            menu->dispose();
            menu->parent()->removeChild(menu.get());
        }
        mount();
        EXPECT_EQ(menu->taskBtn()->parent() != nullptr, c.due) << c.guideType << " " << c.passed.size();
        if (c.due) {
            EXPECT_DOUBLE_EQ(menu->taskBtn()->alpha(), 1);
        }
    }
}

TEST_F(MenuFlight, ThePressTurnsTheSwitcherAndTheMenuFollows) {
    mount();
    auto* sw = menu->menuBtn();
    const double rest = sw->picture()->rotation();
    auto centre = test::UiDriver::screenCentre(*sw->picture());
    // On the press itself: flag, light and the start of the turn, before any release.
    ui().mouseDown(centre.x, centre.y);
    EXPECT_FALSE(sw->openMenu());
    EXPECT_TRUE(sw->light()->visible());
    ui().mouseUp(centre.x, centre.y);
    advance(250);
    EXPECT_GT(sw->picture()->rotation(), rest);  // closing turns clockwise
    advance(350);
    EXPECT_DOUBLE_EQ(sw->picture()->rotation(), rest + 360);
    for (auto* item : {menu->mailBtn(), menu->sysBtn()}) {
        EXPECT_DOUBLE_EQ(item->x(), item->homeX());
        EXPECT_DOUBLE_EQ(item->y(), item->homeY());
        EXPECT_DOUBLE_EQ(item->alpha(), 0);
    }

    ui().mouseDown(centre.x, centre.y);
    ui().mouseUp(centre.x, centre.y);
    advance(250);
    EXPECT_LT(sw->picture()->rotation(), rest + 360);  // opening turns counter-clockwise
    advance(350);
    EXPECT_DOUBLE_EQ(sw->picture()->rotation(), rest);
    EXPECT_TRUE(sw->openMenu());
    EXPECT_FALSE(sw->light()->visible());
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), -110);
    EXPECT_DOUBLE_EQ(menu->sysBtn()->alpha(), 1);
}

TEST_F(MenuFlight, APressDuringAFlightTakesItOver) {
    mount();
    ASSERT_TRUE(ui().tap("spr_ms_menu"));
    advance(200);
    ASSERT_TRUE(ui().tap("spr_ms_menu"));
    advance(600);
    EXPECT_TRUE(menu->menuBtn()->openMenu());
    EXPECT_DOUBLE_EQ(menu->mailBtn()->x(), -110);
    EXPECT_DOUBLE_EQ(menu->mailBtn()->alpha(), 1);
    EXPECT_DOUBLE_EQ(menu->menuBtn()->picture()->rotation(), 0);
}

}  // namespace

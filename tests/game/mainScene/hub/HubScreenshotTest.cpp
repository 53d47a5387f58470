// What the hub looks like by day and by night on the 960 x 640 screen, from
// the demo content, against kept reference pictures
// (ZENTROVE_UPDATE_REFERENCE=1 renews them).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/mainScene/hub/HubFixture.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/mainScene/BgButton.h"
#include "game/ui/mainScene/MainSceneUserInfo.h"
#include "game/ui/mainScene/TopButtonContainer.h"
#include "game/ui/mainScene/bg/MainSceneBg.h"
#include "game/ui/mainScene/menu/BtnItem.h"
#include "game/ui/mainScene/menu/MenuBtn.h"
#include "game/ui/mainScene/menu/MenuContainer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/ReferenceImage.h"
#include "support/ScreenGeometry.h"
#include "support/UiDriver.h"

using namespace zentrove;
using namespace zentrove::test;
namespace fs = std::filesystem;

namespace {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Point;

int brightness(std::uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
}

class HubScreenshot : public HubTest {
protected:
    // The hub at that hour as a player past the tutorial and its feature introductions sees it: figures on
    // every counter of the panel, a newcomer's gift and the first-charge gift in the top row, mail waiting and
    // an event on; the first show, its fallback and every fade over. With `everyOffer` the player is no VIP and
    // has the notice board unlocked: all five buttons stand in the top row, the last on a second line.
    void enterFullHub(int hour, bool everyOffer = false) {
        // The player's head picture, as the client keeps it in its media folder.
        const fs::path media = appDir() / "asset/media";
        fs::create_directories(media);
        fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/card_head_0000.png", media / "card_head_0000.png",
                      fs::copy_options::overwrite_existing);
        at(hour, 0);
        std::map<std::string, int> steps = {{"first_in", 1},          {"guide2", 5},         {"guide_ladder_fight", 1},
                                            {"guide_arena_fight", 1}, {"guide_fragment", 1}, {"gudie_shop", 1}};
        if (everyOffer) steps[GuideList::GUIDE7] = 1;
        BreakFruitManager::isValid = everyOffer;
        ASSERT_NO_FATAL_FAILURE(progress(steps, 30));
        scriptNewcomerOffers();
        eventList = {{"uncompleteNum", 1}, {"eventList", Json::array({Json{{"event_id", 1}, {"event_order_id", 7}}})}};
        CEngine::setData("CDataUserInfo", {{"uid", 101},
                                           {"level", 30},
                                           {"nickname", "星辰旅人"},
                                           {"headpic", "card_head_0000.png"},
                                           {"coin", 123456},
                                           {"diamond", 888},
                                           {"energy", 42},
                                           {"exp", 1200}});
        CEngine::setData("CDataUserVipInfo", {{"viplevel", everyOffer ? 0 : 3}});
        ASSERT_NO_FATAL_FAILURE(enterHub());
        advance(6000);
    }
    void TearDown() override {
        BreakFruitManager::isValid = _noticesWere;
        HubTest::TearDown();
    }

private:
    bool _noticesWere = BreakFruitManager::isValid;
};

TEST_F(HubScreenshot, DayAndNightMatchTheirReferences) {
    TempDir dir;
    std::optional<ScreenImage> frames[2];
    const std::pair<int, const char*> moments[] = {{12, "hub_day.png"}, {20, "hub_night.png"}};
    for (int i = 0; i < 2; ++i) {
        const auto& [hour, file] = moments[i];
        SCOPED_TRACE(file);
        ASSERT_NO_FATAL_FAILURE(enterFullHub(hour));
        EXPECT_EQ(CModuleMainSceneGpu::crtTime(), hour == 12 ? "day" : "night");
        const auto shot = dir.path() / file;
        const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / file;
        ASSERT_TRUE(ui().screenshot(shot.string()));
        const auto pair = shotBesideReference(shot, reference);
        ASSERT_TRUE(pair);
        EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
        frames[i] = pair->shot;
        CEngine::exitModule(CModuleMainSceneGpu::NAME);
    }
    // The sky above the planet: a bright one by day, a dark one by night.
    for (const auto& [x, y] : {std::pair{480, 200}, std::pair{100, 300}, std::pair{860, 300}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const auto day = frames[0]->rgb(x, y);
        const auto night = frames[1]->rgb(x, y);
        EXPECT_NE(day, night);
        EXPECT_GT(brightness(day), brightness(night) + 60) << std::hex << day << " by day, " << night << " by night";
    }
}

// One thing a player sees on the hub: its pictures' corners on the screen
// (a turned building's four, else its bounds).
struct Thing {
    std::string what;
    std::vector<std::array<Point, 4>> pictures;
};

std::array<Point, 4> boundsOf(const DisplayObject& node) {
    const auto b = node.getBounds(nullptr);
    return {Point{b.x, b.y}, Point{b.x + b.width, b.y}, Point{b.x + b.width, b.y + b.height},
            Point{b.x, b.y + b.height}};
}

// The player panel, the top-row buttons, the fly-out menu, the event
// button and the buildings on the planet lie clear of one another on both
// hubs, wherever the planet is turned, so none covers another's figures.
TEST_F(HubScreenshot, PanelButtonsAndBuildingsStandApart) {
    for (const auto& [hour, everyOffer] : {std::pair{12, false}, std::pair{20, false}, std::pair{12, true}}) {
        SCOPED_TRACE(std::to_string(hour) + (everyOffer ? ", every offer" : ""));
        ASSERT_NO_FATAL_FAILURE(enterFullHub(hour, everyOffer));
        std::vector<Thing> things;
        const auto shown = [](const DisplayObject* node) { return node && UiDriver::isShown(*node); };
        ASSERT_TRUE(shown(view()->userInfo()));
        things.push_back({"the player panel", {boundsOf(*view()->userInfo())}});
        int topButtons = 0;
        for (const auto& child : view()->topButtons()->children()) {
            auto* button = dynamic_cast<BgButton*>(child.get());
            if (!button || !shown(button)) continue;
            ++topButtons;
            // Its picture, without the soft light around it.
            things.push_back({"top-row button " + button->name(), {boundsOf(*button->getUI())}});
        }
        EXPECT_EQ(topButtons, everyOffer ? 5 : 3) << "quick recharge, first charge and the newcomer's gift, with "
                                                     "every offer also become-VIP and the notice board";
        auto* menu = view()->menu();
        const std::pair<const char*, BtnItem*> items[] = {{"mailbox", menu->mailBtn()},
                                                          {"tasks", menu->taskBtn()},
                                                          {"cards", menu->cardBtn()},
                                                          {"system menu", menu->sysBtn()}};
        for (const auto& [what, item] : items) {
            if (!item || !shown(item)) continue;
            const auto* main = findNamed(*item, "main");
            ASSERT_TRUE(main) << what;
            things.push_back({std::string("the menu's ") + what, {boundsOf(*main)}});
        }
        ASSERT_TRUE(shown(menu->menuBtn()));
        // The switcher's round picture (the part of its art that bears the art's name, under the button and the
        // art of that name) turns as it is pressed: the square about its circle.
        const DisplayObject* switcher = menu->menuBtn();
        while (const auto* inner = findNamed(*switcher, "spr_ms_menu")) switcher = inner;
        const auto* face = dynamic_cast<const DisplayObjectContainer*>(switcher);
        ASSERT_TRUE(face && !face->children().empty());
        const auto& round = *face->children().front();
        const auto rb = round.localBounds();
        const Point middle = round.localToGlobal({rb.x + rb.width / 2, rb.y + rb.height / 2});
        const double r = rb.width / 2;
        things.push_back({"the menu switcher",
                          {{Point{middle.x - r, middle.y - r}, Point{middle.x + r, middle.y - r},
                            Point{middle.x + r, middle.y + r}, Point{middle.x - r, middle.y + r}}}});
        ASSERT_TRUE(shown(view()->spEnterButton()));
        things.push_back({"the event button", {boundsOf(*view()->spEnterButton())}});
        // The buildings, as the hub starts and turned to both ends and the middle of its range.
        auto* earth = view()->background()->bgEarth().get();
        const std::vector<Thing> fixed = things;
        for (const std::optional<double> position :
             {std::optional<double>{}, std::optional{-360.0}, std::optional{0.0}, std::optional{368.0}}) {
            SCOPED_TRACE(position ? "turned to " + std::to_string(*position) : std::string("at the start"));
            if (position) view()->background()->turnTo(*position);
            things = fixed;
            for (const BgButtonPtr& b :
                 {earth->storyDecoration(), earth->storyBtn(), earth->friendBtn(), earth->heroBtn(), earth->shopBtn(),
                  earth->taskBtn(), earth->fragmentBtn(), earth->fightBtn(), earth->eventDecoration()}) {
                if (!b || !shown(b->getSkin().get())) continue;
                const auto* art = findNamed(*b->getSkin(), "art");
                ASSERT_TRUE(art) << b->name();
                things.push_back({"building " + b->getSkin()->name(), {cornersOf(*art)}});
            }
            for (std::size_t i = 0; i < things.size(); ++i)
                for (std::size_t j = i + 1; j < things.size(); ++j)
                    for (const auto& p : things[i].pictures)
                        for (const auto& q : things[j].pictures)
                            EXPECT_FALSE(overlap(p, q)) << things[i].what << " lies over " << things[j].what;
        }
        CEngine::exitModule(CModuleMainSceneGpu::NAME);
    }
}

}  // namespace

// What the hub looks like by day and by night on the 960 x 640 screen, from
// the demo content, against kept reference pictures
// (ZENTROVE_UPDATE_REFERENCE=1 renews them).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "game/mainScene/hub/HubFixture.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
namespace fs = std::filesystem;

namespace {

using HubScreenshot = HubTest;

int brightness(std::uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
}

TEST_F(HubScreenshot, DayAndNightMatchTheirReferences) {
    TempDir dir;
    // The player's head picture, as the client keeps it in its media folder.
    const fs::path media = appDir() / "asset/media";
    fs::create_directories(media);
    fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/card_head_0000.png", media / "card_head_0000.png",
                  fs::copy_options::overwrite_existing);
    std::optional<ScreenImage> frames[2];
    const std::pair<int, const char*> moments[] = {{12, "hub_day.png"}, {20, "hub_night.png"}};
    for (int i = 0; i < 2; ++i) {
        const auto& [hour, file] = moments[i];
        SCOPED_TRACE(file);
        at(hour, 0);
        // A player past the tutorial and its feature introductions, with figures on every counter of the
        // panel, a newcomer's gift and the first-charge gift in the top row, mail waiting and an event on.
        ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1},
                                          {"guide2", 5},
                                          {"guide_ladder_fight", 1},
                                          {"guide_arena_fight", 1},
                                          {"guide_fragment", 1},
                                          {"gudie_shop", 1}},
                                         30));
        auto& server = scripted();
        server.onRequest("main.userAccountHandler.isNewPlayer",
                         Json{{"isNewPlayer", {{"isNew", true}, {"leftTime", (26 * 60 + 5) * 60 * 1000}}}});
        server.onRequest("main.shopHandler.isFirstCharge", Json{{"isGetFirstChargeAward", false}});
        server.onRequest("main.mailHandler.checkAward", Json{{"awardNum", 0}});
        server.onRequest("main.mailHandler.checkMail", Json{{"count", 2}});
        eventList = {{"uncompleteNum", 1}, {"eventList", Json::array({Json{{"event_id", 1}, {"event_order_id", 7}}})}};
        CEngine::setData("CDataUserInfo", {{"uid", 101},
                                           {"level", 30},
                                           {"nickname", "星辰旅人"},
                                           {"headpic", "card_head_0000.png"},
                                           {"coin", 123456},
                                           {"diamond", 888},
                                           {"energy", 42},
                                           {"exp", 1200}});
        CEngine::setData("CDataUserVipInfo", {{"viplevel", 3}});
        ASSERT_NO_FATAL_FAILURE(enterHub());
        EXPECT_EQ(CModuleMainSceneGpu::crtTime(), hour == 12 ? "day" : "night");
        // The first show, its fallback and every fade are over by then.
        advance(6000);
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

}  // namespace

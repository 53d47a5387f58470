// What the login screen looks like on the 960 x 640 screen, from the demo
// content, against a kept reference picture (ZENTROVE_UPDATE_REFERENCE=1 renews it).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "game/login/LoginFixture.h"
#include "platform/display/Rectangle.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
namespace display = platform::display;
namespace fs = std::filesystem;

namespace {

class LoginScreenshot : public LoginFixture {
protected:
    display::Rectangle bounds(const std::string& name) {
        auto mc = login()->view()->mc();
        auto* c = dynamic_cast<display::DisplayObjectContainer*>(mc.get());
        auto child = c ? c->getChildByName(name) : nullptr;
        EXPECT_TRUE(child) << name;
        return child ? child->getBounds(c) : display::Rectangle{};
    }
    static bool inside(const display::Rectangle& inner, const display::Rectangle& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
               inner.bottom() <= outer.bottom();
    }
    static bool apart(const display::Rectangle& a, const display::Rectangle& b) { return a.intersected(b).isEmpty(); }
};

std::array<int, 3> channels(std::uint32_t rgb) {
    return {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF)};
}

TEST_F(LoginScreenshot, TheScreenMatchesItsReferenceWithEveryPartInItsPlace) {
    AuthManager::setServerId("1");
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    advance(100);

    // The parts a player reads and taps sit on the panel, apart from one
    // another; the server's name and its change button sit in the server field.
    const auto panel = bounds("panel");
    const auto field = bounds("serverFrame");
    const auto enter = bounds("loginInByMobileButton");
    EXPECT_TRUE(inside(field, panel));
    EXPECT_TRUE(inside(enter, panel));
    EXPECT_TRUE(apart(field, enter));
    EXPECT_TRUE(inside(bounds("serverNameText"), field));
    EXPECT_TRUE(inside(bounds("changeServerButton"), field));
    EXPECT_TRUE(apart(bounds("serverNameText"), bounds("changeServerButton")));
    EXPECT_TRUE(apart(bounds("versionTxt"), panel));

    TempDir dir;
    const auto shot = dir.path() / "login.png";
    const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "login.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto pair = shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";

    // The enter button is a warm orange face beside its label; the server
    // field is dark behind the server's name; the backdrop is a dusk sky, not
    // a flat fill.
    const auto button = channels(pair->shot.rgb(static_cast<int>(enter.x) + 20, static_cast<int>(enter.y) + 30));
    EXPECT_TRUE(button[0] > 180 && button[0] > button[1] + 40 && button[1] > button[2])
        << button[0] << "," << button[1] << "," << button[2];
    const auto inset = channels(pair->shot.rgb(static_cast<int>(field.x) + 224, static_cast<int>(field.y) + 26));
    EXPECT_LT(inset[0] + inset[1] + inset[2], 180) << inset[0] << "," << inset[1] << "," << inset[2];
    const auto top = channels(pair->shot.rgb(20, 300)), high = channels(pair->shot.rgb(20, 20));
    EXPECT_GT(top[0], high[0] + 60) << "the sky glows towards the horizon";
}

}  // namespace

/*
 * Tests a badge that shows a ladder rank as one frame of a 15-frame clip. A static function maps a
 * rank code to a frame, and the badge moves its clip there when it is built or refreshed. The clip
 * is built only once the badge is on the stage and its art bundle has been read, so a code set
 * earlier is kept until then. Plain tests cover the mapping alone, one fixture loads the bundle
 * beforehand and another leaves it to arrive while badges wait.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/WidgetTestSupport.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "platform/display/Bitmap.h"
#include "support/UiTest.h"

namespace zentrove {
namespace {

// Loads the art before each test, so a badge added to the stage is built within addChild.
class LadderBadge : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        test::copyBundles(appDir(), {"battle_normal.bundle"});
        bool loaded = false;
        CClass::loadBundle({"battle_normal.bundle"}, nullptr, [&] { loaded = true; });
        advance(50);
        ASSERT_TRUE(loaded);
    }
    // The picture of the badge's visible rank medallion; none when no picture shows.
    static const platform::display::BitmapData* shownBadge(const LadderBadgeSprite& badge) {
        for (const auto& c : badge.content()->children())
            if (auto b = std::dynamic_pointer_cast<platform::display::Bitmap>(c); b && b->visible())
                return b->bitmapData().get();
        return nullptr;
    }
};

// A valid code has a tens digit from 1 to 5 and a units digit from 1 to 3, and its frame is (tens
// - 1) * 3 + units: 42 gives 3 * 3 + 2 = 11. Anything else falls back to frame 1, including
// negative codes and longer numbers that merely end in a valid pair.
TEST(LadderBadgeFrame, EveryCodeOfTheTableAndNothingElse) {
    const std::vector<std::pair<int, int>> table = {
        {11, 1},  {12, 2},  {13, 3},  {21, 4},  {22, 5},  {23, 6},  {31, 7},  {32, 8},  {33, 9},        {41, 10},
        {42, 11}, {43, 12}, {51, 13}, {52, 14}, {53, 15}, {0, 1},   {24, 1},  {-11, 1}, {14, 1},        {54, 1},
        {10, 1},  {20, 1},  {61, 1},  {1, 1},   {3, 1},   {111, 1}, {-53, 1}, {530, 1}, {1000000011, 1}};
    for (auto [code, frame] : table) EXPECT_EQ(LadderBadgeSprite::getBadgeFrame(code), frame) << code;
}

TEST(LadderBadgeFrame, TheNamedCodesRunThroughTheFramesInOrder) {
    const std::vector<std::string> order = {"HeiTie3",   "HeiTie2",   "HeiTie1",  "QingTong3", "QingTong2",
                                            "QingTong1", "BaiYin3",   "BaiYin2",  "BaiYin1",   "Huangjin3",
                                            "Huangjin2", "Huangjin1", "ZuanShi3", "ZuanShi2",  "ZuanShi1"};
    const auto& t = LadderBadgeSprite::BadgeConsts::table();
    // Equal sizes, together with each expected name being found, rule out extra names in the
    // table.
    ASSERT_EQ(t.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_TRUE(t.count(order[i])) << order[i];
        EXPECT_EQ(LadderBadgeSprite::getBadgeFrame(t.at(order[i])), static_cast<int>(i) + 1) << order[i];
    }
}

TEST_F(LadderBadge, ABadgeRefreshedBeforeItIsBuiltShowsTheLastCode) {
    auto badge = std::make_shared<LadderBadgeSprite>(11);
    // No clip exists yet, so the new code is only stored; it must win over the one from the
    // constructor when the clip is built.
    badge->refreshBadge(42);
    EXPECT_FALSE(badge->content());  // built only on reaching the stage
    screen().stage().addChild(badge);
    ASSERT_TRUE(badge->content());
    EXPECT_EQ(badge->content()->currentFrame(), 11);
    // The same medallion as a badge made with that code.
    auto same = std::make_shared<LadderBadgeSprite>(42);
    screen().stage().addChild(same);
    ASSERT_TRUE(same->content());
    ASSERT_NE(shownBadge(*badge), nullptr);
    EXPECT_EQ(shownBadge(*badge), shownBadge(*same));
}

TEST_F(LadderBadge, ABuiltBadgeMovesToTheFrameOfEachNewCodeAndStaysThere) {
    auto badge = std::make_shared<LadderBadgeSprite>(11);
    screen().stage().addChild(badge);
    ASSERT_TRUE(badge->content());
    EXPECT_EQ(badge->content()->totalFrames(), 15);
    EXPECT_EQ(badge->content()->currentFrame(), 1);
    // Every frame shows its own badge.
    std::set<const platform::display::BitmapData*> seen;
    for (int code : {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43, 51, 52, 53}) {
        badge->refreshBadge(code);
        EXPECT_EQ(badge->content()->currentFrame(), LadderBadgeSprite::getBadgeFrame(code));
        ASSERT_NE(shownBadge(*badge), nullptr) << code;
        seen.insert(shownBadge(*badge));
    }
    // The set holds distinct addresses, so 15 means that no two codes share a picture.
    EXPECT_EQ(seen.size(), 15u);
    badge->refreshBadge(42);
    advance(500);  // the clip does not play on by itself
    EXPECT_EQ(badge->content()->currentFrame(), 11);
    // 99 is no valid code and shows frame 1, yet the badge reports the code as it was given.
    badge->refreshBadge(99);
    EXPECT_EQ(badge->content()->currentFrame(), 1);
    EXPECT_EQ(badge->ladderBadge(), 99);
}

// Has no SetUp of its own, so the bundle is not loaded when a test begins.
class LadderBadgeBeforeItsArt : public test::UiTest {};

TEST_F(LadderBadgeBeforeItsArt, ABadgeWhoseArtArrivesLaterIsBuiltThenAndAGoneOneNever) {
    // Only copies the file; reading it is still to come when the badges reach the stage.
    test::copyBundles(appDir(), {"battle_normal.bundle"});
    auto badge = std::make_shared<LadderBadgeSprite>(33);
    auto gone = std::make_shared<LadderBadgeSprite>(53);
    screen().stage().addChild(badge);
    screen().stage().addChild(gone);
    EXPECT_FALSE(badge->content());  // the bundle is still being read
    // Disposed while it waits for the art, so the arrival of the bundle must no longer build it.
    gone->dispose();
    advance(50);
    ASSERT_TRUE(badge->content());
    // Code 33 gives (3 - 1) * 3 + 3 = 9.
    EXPECT_EQ(badge->content()->currentFrame(), 9);
    EXPECT_EQ(badge->numChildren(), 1);
    EXPECT_FALSE(gone->content());
}

}  // namespace
}  // namespace zentrove

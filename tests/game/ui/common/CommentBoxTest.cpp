// The review request: store address by system version, the one request on
// confirm, the callback once, buttons only.
#include <gtest/gtest.h>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/CommentBox.h"
#include "platform/device/DeviceInfo.h"
#include "platform/web/UrlOpener.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::web::UrlOpener;

// Follows a review request from the tap on its buttons to what it leaves behind: the request sent
// on this route, the address given to UrlOpener, the callback count and
// BreakFruitManager::hasCommented. The fixture scripts the server's replies and installs a phone
// with a chosen system version, because that version decides which store page opens. Replies
// arrive as the virtual clock advances, so the flag is checked after an advance and not straight
// after the tap.
const char* kRoute = "main.shareHandler.queryCommentReward";

// Lets a test choose the system description; the manufacturer is fixed, and there is no screen
// size or network interface to report.
class PhoneDevice : public platform::DeviceInfo {
public:
    explicit PhoneDevice(std::string os) : _os(std::move(os)) {}
    std::string manufacturer() const override { return "iOS"; }
    std::string osDescription() const override { return _os; }
    std::optional<platform::ScreenSize> screenSize() const override { return std::nullopt; }
    std::vector<platform::NetworkInterfaceInfo> networkInterfaces() const override { return {}; }

private:
    std::string _os;
};

class CommentBoxScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        scripted();
        advance(10);
        // Version 7 is above 6, so a confirm in this fixture opens the game page unless a test
        // installs another device.
        platform::DeviceInfo::install(std::make_unique<PhoneDevice>("iPhone OS 7.1.2"));
    }
    void TearDown() override {
        // The installed device is shared by the whole process, so it is taken out before the next
        // test can see it.
        platform::DeviceInfo::install(nullptr);
        GameUiTest::TearDown();
    }
    std::string setting(const char* key) { return rt().settings().getString(key); }
    size_t requestsSent() const {
        size_t n = 0;
        // The cast is there because scripted() is not const. Only sends on the review route are
        // counted, so other traffic does not disturb the tests.
        for (const auto& s : const_cast<CommentBoxScreen*>(this)->scripted().sent()) n += s.route == kRoute;
        return n;
    }
};

// "iPhone OS " fills ten characters, so the number begins at index 10 and "10.3.1" gives 10, not
// 1. "iPhone  OS7.0" also has its 7 at index 10, while "Android OS 4.4" has a space there and must
// give 0 rather than 4.
TEST(CommentBoxStore, TheMajorVersionStartsAtTheEleventhCharacterAndIsANumber) {
    const std::vector<std::pair<std::string, long>> cases = {
        {"iPhone OS 7.0.4", 7}, {"iPhone OS 6.1.3", 6}, {"iPhone OS 10.3.1", 10},
        {"iPhone OS 12", 12},   {"iPhone OS ", 0},      {"", 0},
        {"iPhone OS beta", 0},  {"iPhone OS 5", 5},     {"iPhone  OS7.0", 7},
        {"Android OS 4.4", 0},
    };
    for (const auto& [os, major] : cases) EXPECT_EQ(CommentBox::osMajorVersion(os), major) << os;
}

TEST_F(CommentBoxScreen, TheGamesPageAboveVersionSixElseTheReviewPage) {
    // With an empty or equal pair of settings the comparisons below could not tell the two pages
    // apart.
    ASSERT_FALSE(setting(CommentBox::SETTING_GAME_PAGE).empty());
    ASSERT_FALSE(setting(CommentBox::SETTING_REVIEW_PAGE).empty());
    ASSERT_NE(setting(CommentBox::SETTING_GAME_PAGE), setting(CommentBox::SETTING_REVIEW_PAGE));
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"iPhone OS 7.0.4", CommentBox::SETTING_GAME_PAGE},
        {"iPhone OS 6.1.3", CommentBox::SETTING_REVIEW_PAGE},
        {"iPhone OS 10.3", CommentBox::SETTING_GAME_PAGE},
        {"iPhone OS 5.1", CommentBox::SETTING_REVIEW_PAGE},
    };
    for (const auto& [os, key] : cases) EXPECT_EQ(CommentBox::storeAddress(os), setting(key)) << os;
}

TEST_F(CommentBoxScreen, ConfirmSendsOneRequestOpensTheStoreAndTheNextDialogOpens) {
    scripted().onRequest(kRoute, json{{"code", 200}});
    int confirmed = 0, second = 0;
    auto first = CommentBox::popWithData([&] { ++confirmed; });
    // Queued behind the first, this one must stay unopened until the first has closed, and its
    // callback must not run in this test.
    auto next = CommentBox::popWithData([&] { ++second; });
    EXPECT_EQ(QELDialogQueue::o().currentDialog(), first);
    EXPECT_EQ(first->style(), QELDialogBase::STYLE_VERTICAL);
    advance(1000);  // the drop from above has ended
    ASSERT_TRUE(ui().tap("CommentBox/**/okBtn"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(requestsSent(), 1u);
    ASSERT_FALSE(scripted().sent().empty());
    EXPECT_EQ(scripted().sent().back().msg, json::object());
    // Comparing the whole list also proves that the store was opened once and not twice.
    EXPECT_EQ(UrlOpener::recorded(), (std::vector<std::string>{setting(CommentBox::SETTING_GAME_PAGE)}));
    EXPECT_FALSE(first->stage());
    EXPECT_EQ(QELDialogQueue::o().currentDialog(), next);
    advance(20);
    EXPECT_TRUE(BreakFruitManager::hasCommented);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(requestsSent(), 1u);
}

TEST_F(CommentBoxScreen, OnlyAReplyWithoutAnErrorCountsAsReviewed) {
    struct Case {
        json reply;
        bool commented;
    };
    // An errcode of 0 must still leave the flag false; a zero there does not make the reply a
    // success.
    const std::vector<Case> cases = {
        {json{{"code", 200}}, true},
        {json{{"errcode", 500}, {"errmsg", "busy"}}, false},
        {json{{"errcode", 0}}, false},
    };
    for (const auto& c : cases) {
        // The flag is static and outlives a box, so the true left by the first row would otherwise
        // carry over into the failing ones.
        BreakFruitManager::hasCommented = false;
        scripted().onRequest(kRoute, c.reply);
        CommentBox::popWithData();
        advance(1000);
        ASSERT_TRUE(ui().tap("CommentBox/**/okBtn")) << c.reply.dump();
        advance(20);
        EXPECT_EQ(BreakFruitManager::hasCommented, c.commented) << c.reply.dump();
    }
    // Not connected: the client-made failure does not count either.
    BreakFruitManager::hasCommented = false;
    scripted().close();
    advance(20);
    CommentBox::popWithData();
    advance(1000);
    ASSERT_TRUE(ui().tap("CommentBox/**/okBtn"));
    advance(20);
    EXPECT_FALSE(BreakFruitManager::hasCommented);
}

TEST_F(CommentBoxScreen, TheButtonsWorkDuringTheDrop) {
    scripted().onRequest(kRoute, json{{"code", 200}});
    int confirmed = 0;
    auto box = CommentBox::popWithData([&] { ++confirmed; });
    advance(650);  // settling after the overshoot, slow enough for a press and release
    // The panel rests at y 0, so any other value proves that the tap lands during the drop.
    ASSERT_NE(box->panel()->y(), 0) << "still moving";
    ASSERT_TRUE(ui().tap("CommentBox/**/cancelBtn"));
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(box->stage());
}

TEST_F(CommentBoxScreen, CancelClosesWithTheCallbackAndNothingElse) {
    BreakFruitManager::hasCommented = false;
    int confirmed = 0;
    // The box takes a single callback, which runs for cancel as well as for confirm; the two
    // differ in the request, the store and the flag.
    auto box = CommentBox::popWithData([&] { ++confirmed; });
    advance(1000);
    ASSERT_TRUE(ui().tap("CommentBox/**/cancelBtn"));
    advance(50);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(requestsSent(), 0u);
    EXPECT_TRUE(UrlOpener::recorded().empty());
    EXPECT_FALSE(BreakFruitManager::hasCommented);
    EXPECT_FALSE(box->stage());
    EXPECT_FALSE(QELDialogQueue::o().queueBusy());
}

TEST_F(CommentBoxScreen, TapsBesideTheButtonsDoNothing) {
    int confirmed = 0;
    auto box = CommentBox::popWithData([&] { ++confirmed; });
    advance(1000);
    for (auto [x, y] : {std::pair{20, 20}, std::pair{480, 300}, std::pair{940, 620}, std::pair{250, 400}}) {
        ui().tapAt(x, y);
        // Time passes after each tap so that a delayed close or request would show up as well.
        advance(600);
    }
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(box->stage());
    EXPECT_EQ(requestsSent(), 0u);
    EXPECT_EQ(QELDialogQueue::o().currentDialog(), box);
}

}  // namespace
}  // namespace zentrove

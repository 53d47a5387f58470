#include <gtest/gtest.h>

#include "platform/web/NativeWebView.h"
#include "platform/web/NativeWebViewEvent.h"
#include "platform/web/UrlOpener.h"
#include "support/TestRuntime.h"

namespace zentrove::platform::web {
namespace {

class WebStandIn : public test::TestRuntime {
protected:
    void watch(NativeWebView& view) {
        for (const char* type : {NativeWebViewEvent::LOCATION_CHANGING, NativeWebViewEvent::LOCATION_CHANGE,
                                 NativeWebViewEvent::COMPLETE, NativeWebViewEvent::ERROR}) {
            auto l = listener([this, &view](Event& e) {
                auto* w = e.as<NativeWebViewEvent>();
                events.push_back(e.type() + " " + (w ? w->location() : "?") + " title=" + view.title());
            });
            view.addEventListener(type, l);
            _keep.push_back(l);
        }
    }
    std::vector<std::string> events;

private:
    std::vector<Listener> _keep;
};

TEST(WebAddress, OnlyHttpAndHttpsWithAHostCount) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://example.org", true},
        {"https://example.org/a?b=1", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"http://", false},
        {"https://", false},
        {"", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"itms-apps://x/id1", false},
        {" http://example.org", false},
        {"httpx://example.org", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(NativeWebView::isWebAddress(url), ok) << url;
}

TEST_F(WebStandIn, ALoadAnnouncesChangingChangedAndCompleteOnLaterTurns) {
    auto view = std::make_shared<NativeWebView>();
    watch(*view);
    view->loadURL("https://example.org/page");
    EXPECT_TRUE(events.empty());
    advance(20);
    EXPECT_EQ(events,
              (std::vector<std::string>{"locationChanging https://example.org/page title=",
                                        "locationChange https://example.org/page title=https://example.org/page",
                                        "complete https://example.org/page title=https://example.org/page"}));
    EXPECT_EQ(view->location(), "https://example.org/page");
    EXPECT_EQ(UrlOpener::recorded(), (std::vector<std::string>{"https://example.org/page"}));
}

TEST_F(WebStandIn, AnAddressThatIsNoWebPageGivesAnErrorAndOpensNothing) {
    auto view = std::make_shared<NativeWebView>();
    watch(*view);
    view->loadURL("file:///etc/passwd");
    advance(20);
    EXPECT_EQ(events, (std::vector<std::string>{"error file:///etc/passwd title="}));
    EXPECT_TRUE(UrlOpener::recorded().empty());
    EXPECT_EQ(view->location(), "");
}

TEST_F(WebStandIn, DisposingSilencesWhatIsStillDueAndASecondDisposeDoesNothing) {
    auto view = std::make_shared<NativeWebView>();
    watch(*view);
    view->setViewPort(display::Rectangle{1, 2, 3, 4});
    view->loadURL("http://example.org/");
    view->dispose();
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(view->viewPort());
    view->dispose();
    view->loadURL("http://example.org/again");
    advance(20);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(UrlOpener::recorded().size(), 1u);  // the first address had gone out already
}

TEST_F(WebStandIn, AViewWhoseLastOwnerLetsGoWhileItIsHeardIsNotTouchedAfterwards) {
    auto view = std::make_shared<NativeWebView>();
    int heard = 0;
    auto drop = listener([&] {
        ++heard;
        view.reset();
    });
    view->addEventListener(NativeWebViewEvent::LOCATION_CHANGING, drop);
    view->loadURL("http://example.org/");
    advance(20);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(view);
}

class RecordedOpening : public test::TestRuntime {
protected:
    Settings initialSettings() const override {
        Settings s;
        s.set("platform.openUrl", "record");
        return s;
    }
};

TEST_F(RecordedOpening, TheSettingKeepsAddressesOfAnySchemeAndRefusesNone) {
    EXPECT_TRUE(UrlOpener::recording());
    EXPECT_TRUE(UrlOpener::open("itms-apps://itunes.apple.com/app/id100000001"));
    EXPECT_TRUE(UrlOpener::open("https://example.org"));
    EXPECT_FALSE(UrlOpener::open(""));
    EXPECT_EQ(UrlOpener::recorded(),
              (std::vector<std::string>{"itms-apps://itunes.apple.com/app/id100000001", "https://example.org"}));
}

TEST_F(WebStandIn, HeadlessWithoutTheSettingOnlyRecords) {
    ASSERT_FALSE(rt().settings().has("platform.openUrl"));
    ASSERT_EQ(rt().window(), nullptr);
    EXPECT_TRUE(UrlOpener::recording());
}

}  // namespace
}  // namespace zentrove::platform::web

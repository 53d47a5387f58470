/*
 * Opens CustomWebView on a booted classic root and checks where its page lies, what it tells its
 * owner and what is left after it is disposed. The fixture loads the message box bundle and a
 * connecting text, then hands out views whose events are written to one list of strings. Loading
 * is answered on later turns, so the tests call loadUrl, advance the clock and only then compare
 * the list and the title. The address book of opened pages is a recording, which lets the tests
 * see what would have gone to a browser. One test checks the placement arithmetic alone, without a
 * screen.
 */
#include <gtest/gtest.h>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/ui/WidgetTestSupport.h"
#include "engine/ui/cpu/CustomWebView.h"
#include "engine/ui/cpu/CustomWebViewEvent.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "platform/web/UrlOpener.h"
#include "support/UiTest.h"

namespace zentrove {
namespace {

using platform::display::Rectangle;
using platform::web::UrlOpener;

const char* kConnecting = "正在连接";

// A screen 960 x 720: the design area of 960 x 640 lies 40 pixels below the top.
class WebViewScreen : public test::UiTest {
protected:
    std::pair<int, int> windowSize() const override { return {960, 720}; }
    void SetUp() override {
        UiTest::SetUp();
        // The bundle must lie in the application directory before loadBundle looks for it. The
        // load ends on a later turn, hence the advance before the flag is checked; a failed
        // assertion here keeps the test body from running.
        test::copyBundles(appDir(), {"msgbox.bundle"});
        test::useLanguage({{{"langid", "WEBVIEW_CONNECTING"}, {"lang_cn", kConnecting}}});
        ASSERT_TRUE(ui().bootEngine());
        bool loaded = false;
        CClass::loadBundle({"msgbox.bundle"}, nullptr, [&] { loaded = true; });
        advance(50);
        ASSERT_TRUE(loaded);
    }
    void TearDown() override {
        // The language table is shared state, so it is reset for the tests that follow.
        CToolLanguage::reset();
        UiTest::TearDown();
    }
    // Makes a view on the current stage and records its three kinds of event. The listeners are
    // kept in the fixture, so they last as long as the test, even when the view goes first.
    std::unique_ptr<CustomWebView> open() {
        auto view = std::make_unique<CustomWebView>(screen().stagePtr());
        for (const char* type : {CustomWebViewEvent::URL_FINISH_LOADED, CustomWebViewEvent::URL_ERROE,
                                 CustomWebViewEvent::WEB_VIEW_CLOSE}) {
            auto l = platform::listener([this](platform::Event& e) {
                auto* w = e.as<CustomWebViewEvent>();
                heard.push_back(e.type() + (w && !w->url.empty() ? " " + w->url : std::string()));
            });
            view->addEventListener(type, l);
            _keep.push_back(l);
        }
        return view;
    }
    std::string title(const CustomWebView& v) const { return v.titleField() ? v.titleField()->text() : "<none>"; }

    std::vector<std::string> heard;

private:
    std::vector<platform::Listener> _keep;
};

TEST_F(WebViewScreen, ThePageFillsTheDesignAreaBelowTheBarAndBesideTheButton) {
    auto view = open();
    ASSERT_TRUE(view->bar());
    ASSERT_TRUE(view->titleField());
    EXPECT_EQ(view->titleField()->height(), 60);
    // The bar lies on top of the popup layer.
    auto& above = QCpuRootNode::o().aboveLayer();
    ASSERT_GT(above.numChildren(), 0);
    EXPECT_EQ(above.getChildAt(above.numChildren() - 1), view->bar());
    ASSERT_TRUE(view->viewPort());
    // The top is 40 for the border plus 60 for the bar. The button takes 60 of the 960 in width
    // and the bar 60 of the 640 in height.
    EXPECT_EQ(*view->viewPort(), (Rectangle{0, 100, 900, 580}));
    EXPECT_EQ(view->nativeView()->stage(), screen().stagePtr());
}

// Bar and button sizes are given in design units and scale with the device area over 960 x 640;
// what the stage has beyond that area is split into equal borders. For 1920 x 1440 with an area of
// 1920 x 1280 the scale is 2, so the top is 80 + 120 = 200, the width 1920 - 120 = 1800 and the
// height 1280 - 120 = 1160.
TEST(WebViewPlacement, BordersBarAndButtonScaleWithTheDesignArea) {
    struct Case {
        double stageW, stageH, deviceW, deviceH, barH, buttonW;
        Rectangle want;
    };
    const std::vector<Case> cases = {
        {960, 720, 960, 640, 60, 60, {0, 100, 900, 580}},
        {1136, 640, 960, 640, 60, 60, {88, 60, 900, 580}},
        {1920, 1440, 1920, 1280, 60, 60, {0, 200, 1800, 1160}},
        {480, 320, 480, 320, 60, 0, {0, 30, 480, 290}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomWebView::placement(c.stageW, c.stageH, c.deviceW, c.deviceH, c.barH, c.buttonW), c.want)
            << c.stageW << "x" << c.stageH;
}

TEST_F(WebViewScreen, AViewMadeAfterAResizeTakesTheDesignAreaOfThatMoment) {
    EXPECT_EQ(CApplicationConfig::DeviceStageWitdh(), 960u);  // read and kept before the resize
    screen().resize(1920, 1440);
    advance(20);
    ASSERT_EQ(QCpuRootNode::o().scaleX(), 2);
    // The configured width stays at 960 after the resize, so the placement has to come from the
    // root's present scale; otherwise the page would still have the size for the old window.
    auto view = open();
    ASSERT_TRUE(view->viewPort());
    EXPECT_EQ(*view->viewPort(), (Rectangle{0, 200, 1800, 1160}));
    EXPECT_EQ(CApplicationConfig::DeviceStageWitdh(), 960u);
}

TEST_F(WebViewScreen, LoadingTellsTheOwnerTwiceAndTheTitleFollowsThePage) {
    auto view = open();
    view->loadUrl("https://example.org/notice");
    EXPECT_EQ(title(*view), kConnecting);
    EXPECT_TRUE(heard.empty());  // the native view answers on later turns
    advance(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"url_finish_load https://example.org/notice",
                                               "url_finish_load https://example.org/notice"}));
    EXPECT_EQ(title(*view), "https://example.org/notice");
    // Headless, the address only is recorded: no browser starts.
    EXPECT_TRUE(UrlOpener::recording());
    EXPECT_EQ(UrlOpener::recorded(), (std::vector<std::string>{"https://example.org/notice"}));

    // A redirect: both events carry the new location.
    heard.clear();
    view->nativeView()->navigate("https://example.org/login?code=7");
    advance(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"url_finish_load https://example.org/login?code=7",
                                               "url_finish_load https://example.org/login?code=7"}));
    EXPECT_EQ(title(*view), "https://example.org/login?code=7");
}

TEST_F(WebViewScreen, AnAddressThatIsNoWebPageIsRefusedWithAnError) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "http://", "ftp://example.org/x",
                            "itms-apps://itunes.apple.com/app/id1"}) {
        heard.clear();
        auto view = open();
        view->loadUrl(url);
        advance(20);
        // A refusal gives one error event without an address. The title keeps its connecting text
        // and nothing is recorded as opened.
        EXPECT_EQ(heard, (std::vector<std::string>{"url_error"})) << url;
        EXPECT_EQ(title(*view), kConnecting) << url;
        view->dispose();
    }
    EXPECT_TRUE(UrlOpener::recorded().empty());
}

TEST_F(WebViewScreen, TheCloseButtonAsksTheOwnerAndDisposingTwiceChangesNothingMore) {
    auto view = open();
    view->loadUrl("http://example.org/");
    advance(20);
    heard.clear();
    // The second tap is tried only if the first path finds no button, so at most one close is
    // asked for.
    ASSERT_TRUE(ui().tap("messagebox.webview/closeButton") || ui().tap("**/closeButton"));
    EXPECT_EQ(heard, (std::vector<std::string>{"web_view_close"}));
    // The view does not close itself.
    EXPECT_TRUE(view->viewPort());
    EXPECT_TRUE(view->bar()->stage());

    // Both are taken before disposal, because the view lets go of its parts and they could not be
    // examined through it afterwards.
    auto bar = view->bar();
    auto native = view->nativeView();
    view->loadUrl("http://example.org/late");  // answers still due when it goes
    const int before = QCpuRootNode::o().aboveLayer().numChildren();
    view->dispose();
    EXPECT_FALSE(view->viewPort());
    EXPECT_FALSE(bar->parent());
    EXPECT_TRUE(native->disposed());
    EXPECT_FALSE(native->viewPort());
    EXPECT_EQ(QCpuRootNode::o().aboveLayer().numChildren(), before - 1);
    view->dispose();
    EXPECT_EQ(QCpuRootNode::o().aboveLayer().numChildren(), before - 1);
    heard.clear();
    advance(50);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(native->listenerCount("locationChange"), 0u);
}

TEST_F(WebViewScreen, AnOwnerMayDisposeTheViewWhileItHearsIt) {
    auto view = open();
    // Disposes the view from inside its own event. The object itself stays alive in the test's
    // pointer, so the accessors can still be asked below.
    auto close = platform::listener([&] { view->dispose(); });
    view->addEventListener(CustomWebViewEvent::URL_FINISH_LOADED, close);
    view->loadUrl("https://example.org/oauth");
    advance(20);
    // The first announcement is the last: the rest died with the native view.
    EXPECT_EQ(heard, (std::vector<std::string>{"url_finish_load https://example.org/oauth"}));
    EXPECT_FALSE(view->nativeView());
    EXPECT_FALSE(view->titleField());
}

}  // namespace
}  // namespace zentrove

// The hub's settings: the switches, the battle speed and the reminders stored
// and applied, and the binding to a microblog or QQ account through their
// sign-in pages (here the in-game web page, answered by the test).
#include <gtest/gtest.h>

#include <regex>

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/menu/SystemMenuFixture.h"
#include "game/microblog/MicroBlog.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "game/ui/login/QQLoginView.h"
#include "game/ui/menu/SystemView.h"
#include "platform/Runtime.h"
#include "platform/display/MouseEvent.h"
#include "platform/web/NativeWebView.h"
#include "platform/web/UrlOpener.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

class SettingsScreen : public SystemMenuFixture {
protected:
    void SetUp() override {
        SystemMenuFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({CModuleMenu::BUNDLE, "msgbox.bundle"}));
        scripted();
        advance(10);
        platform::web::UrlOpener::reset();
    }
    void TearDown() override {
        platform::web::UrlOpener::reset();
        CModuleLocalNotification::SWITCH_ACITIVITY = false;
        SystemMenuFixture::TearDown();
    }

    // The menu opened and its settings entry answered with the binding query's reply.
    SystemView* openSettings(const json& bindInfo) {
        if (!openMenu()) return nullptr;
        if (!ui().tap(entry("systemBtn"))) return nullptr;
        if (!scripted().reply(MenuView::ROUTE_BIND_INFO, bindInfo)) return nullptr;
        for (int i = 0; i < 20; ++i) {
            advance(10);
            auto* v = dynamic_cast<SystemView*>(ui().find("SystemView"));
            if (v && ui().find(part("closeBtn"))) return v;
        }
        return nullptr;
    }
    static std::string part(const std::string& name) { return "SystemView/**/" + name; }
    json settings() { return CEngine::getData(CSystemSetting::NAME); }
    // The requests sent on the route since the start of the test.
    std::vector<json> sentOn(const std::string& route) { return scripted().sentOn(route); }
    std::optional<std::string> messageShown() {
        return ui().find("MessageBox") ? ui().text("MessageBox/**/msg") : std::nullopt;
    }
    // The page of the running QQ sign-in comes to the address.
    void redirectQQ(SystemView& v, const std::string& url) {
        ASSERT_TRUE(v.qqLogin() && v.qqLogin()->page());
        v.qqLogin()->page()->nativeView()->navigate(url);
        advance(10);
    }
    static std::string setting(const char* key) { return platform::Runtime::current()->settings().getString(key); }
};

TEST_F(SettingsScreen, TheBindingStatesShowEitherTheBindButtonOrTheBoundAccount) {
    struct Case {
        const char* name;
        json reply;
        bool weiboBound, qqBound;
        const char* weiboText;
        const char* qqText;
    } cases[] = {
        {"both bound here",
         {{"weiboStatus", 100}, {"qqStatus", 120}, {"weiboNickname", "微博君"}, {"qqNickname", "企鹅"}},
         true,
         true,
         "已绑定微博账号：\n微博君",
         "已绑定QQ账号：\n企鹅"},
        {"bound elsewhere and unbound", {{"weiboStatus", 200}, {"qqStatus", 20}}, false, false, "", ""},
        {"states as texts",
         {{"weiboStatus", "10"}, {"qqStatus", "120"}, {"qqNickname", "企鹅"}},
         false,
         true,
         "",
         "已绑定QQ账号：\n企鹅"},
        {"malformed states", {{"weiboStatus", "x"}, {"qqStatus", json::array()}}, false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* v = openSettings(c.reply);
        ASSERT_TRUE(v);
        EXPECT_EQ(ui().visible(part("bindWeiboBtn")), !c.weiboBound);
        EXPECT_EQ(ui().visible(part("weibotxt")), c.weiboBound);
        EXPECT_EQ(ui().visible(part("bindQQBtn")), !c.qqBound);
        EXPECT_EQ(ui().visible(part("qqtxt")), c.qqBound);
        if (c.weiboBound) {
            EXPECT_EQ(ui().text(part("weibotxt")), c.weiboText);
        }
        if (c.qqBound) {
            EXPECT_EQ(ui().text(part("qqtxt")), c.qqText);
        }
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

TEST_F(SettingsScreen, EachSwitchIsStoredAtOnceAndApplied) {
    if (!CEngine::sharedEngine().moduleManager().getModule("CModuleSound")->isEnter())
        CEngine::enterModule("CModuleSound");
    struct Case {
        const char* prefix;
        const char* key;
    } cases[] = {{"music", "music"}, {"sfx", "sound"}, {"animate", "animation"}, {"notify", "notification"}};
    ASSERT_TRUE(openSettings({{"weiboStatus", 10}, {"qqStatus", 20}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        const std::string p = c.prefix;
        EXPECT_TRUE(ui().visible(part(p + "OnBtn")));
        EXPECT_FALSE(ui().visible(part(p + "OnBtn2")));
        ASSERT_TRUE(ui().tap(part(p + "OffBtn")));
        EXPECT_EQ(settings()[c.key], false);
        EXPECT_TRUE(ui().visible(part(p + "OffBtn2")));
        EXPECT_FALSE(ui().visible(part(p + "OffBtn")));
    }
    // Every switch changed the one record: the earlier ones stay off.
    for (const auto& c : cases) EXPECT_EQ(settings()[c.key], false) << c.key;
    EXPECT_TRUE(CSoundManager::getInstance().isMusicMute());
    EXPECT_TRUE(CSoundManager::getInstance().isSoundMute());
    EXPECT_FALSE(CSystemSetting::animationOn());
    EXPECT_FALSE(CSystemSetting::notificationOn());

    ASSERT_TRUE(ui().tap(part("notifyOnBtn2")));
    EXPECT_TRUE(CSystemSetting::notificationOn());
    ASSERT_TRUE(ui().tap(part("musicOnBtn2")));
    EXPECT_FALSE(CSoundManager::getInstance().isMusicMute());

    // A new opening shows what is stored.
    CEngine::exitModule(CModuleMenu::NAME);
    ASSERT_TRUE(openSettings({{"weiboStatus", 10}, {"qqStatus", 20}}));
    EXPECT_TRUE(ui().visible(part("musicOnBtn")));
    EXPECT_TRUE(ui().visible(part("sfxOnBtn2")));
    EXPECT_TRUE(ui().visible(part("notifyOnBtn")));
}

TEST_F(SettingsScreen, TheChosenBattleSpeedIsTheOneTheBattleReadsAndSurvivesOtherSwitches) {
    CSystemSettingManager::setBattleSpeed(1);
    ASSERT_TRUE(openSettings({{"weiboStatus", 10}, {"qqStatus", 20}}));
    struct Case {
        const char* tap;
        double speed;
    } cases[] = {{"speed2Btn", 2}, {"speed1_5Btn", 1.5}, {"speed1Btn", 1}, {"speed2Btn", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        ASSERT_TRUE(ui().tap(part(c.tap)));
        EXPECT_EQ(CSystemSettingManager::getBattleSpeed(), c.speed);
        for (const auto& [speed, suffix] : SystemView::SPEEDS) {
            EXPECT_EQ(ui().visible(part(std::string("speed") + suffix + "OnBtn")), speed == c.speed) << suffix;
            EXPECT_EQ(ui().visible(part(std::string("speed") + suffix + "Btn")), speed != c.speed) << suffix;
        }
    }
    // A switch tapped after the speed stores the same record, the speed in it.
    ASSERT_TRUE(ui().tap(part("sfxOffBtn")));
    EXPECT_EQ(CSystemSettingManager::getBattleSpeed(), 2);
    CEngine::exitModule(CModuleMenu::NAME);
    ASSERT_TRUE(openSettings({{"weiboStatus", 10}, {"qqStatus", 20}}));
    EXPECT_TRUE(ui().visible(part("speed2OnBtn")));
}

TEST_F(SettingsScreen, TheQQPageAddressCarriesEncodedValuesAndAFreshStrongState) {
    auto* v = openSettings({{"weiboStatus", 10}, {"qqStatus", 20}});
    ASSERT_TRUE(v);
    const std::string key = setting(QQLoginView::SETTING_APP_KEY);
    const std::string page = setting(QQLoginView::SETTING_AUTHORIZE_PAGE);
    ASSERT_FALSE(key.empty());
    ASSERT_NE(page.find("/cgi-bin/oauth2/authorize"), std::string::npos);
    std::vector<std::string> states;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ui().tap(part("bindQQBtn")));
        advance(10);
        ASSERT_TRUE(v->qqLogin());
        const std::string state = v->qqLogin()->state();
        EXPECT_TRUE(std::regex_match(state, std::regex(key + "[0-9]{20}"))) << state;
        const std::string want = page + "?response_type=code&client_id=" + key +
                                 "&redirect_uri=http%3A%2F%2F127.0.0.1%3A3001%2Foauth%2Fqq%2Fcallback&state=" + state;
        EXPECT_EQ(v->qqLogin()->pageAddress(), want);
        ASSERT_FALSE(platform::web::UrlOpener::recorded().empty());
        EXPECT_EQ(platform::web::UrlOpener::recorded().back(), want) << "the page loads that address";
        EXPECT_TRUE(CModuleLocalNotification::SWITCH_ACITIVITY) << "no reminders while the page holds the screen";
        states.push_back(state);
        ASSERT_TRUE(ui().tap("**/closeButton")) << "the player closes the page";
        advance(10);
        EXPECT_FALSE(v->qqLogin()->pageOpen());
        EXPECT_FALSE(CModuleLocalNotification::SWITCH_ACITIVITY);
    }
    EXPECT_NE(states[0], states[1]);
    EXPECT_TRUE(sentOn(SystemView::ROUTE_BIND_QQ).empty()) << "a closed page binds nothing";
}

TEST_F(SettingsScreen, OnlyACompleteQQRedirectWithOurStateBinds) {
    const std::string cb = "http://127.0.0.1:3001/oauth/qq/callback";
    struct Case {
        const char* name;
        std::string query;  // after "?"; {S} stands for the state sent
        bool pageStays;
        const char* codeSent;  // null: nothing sent
    } cases[] = {
        {"an error page, code and all", "error=denied&code=C1&openid=o&openkey=k&state={S}", true, nullptr},
        {"a key is missing", "code=C1&openid=o&state={S}", true, nullptr},
        {"another state", "code=C1&openid=o&openkey=k&state=27182818299999", false, nullptr},
        {"an empty open id", "code=C1&openid=&openkey=k&state={S}", false, nullptr},
        {"complete, the code encoded", "code=A%2BB%3D&openid=o&openkey=k&state={S}", false, "A+B="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* v = openSettings({{"weiboStatus", 10}, {"qqStatus", 20}});
        ASSERT_TRUE(v);
        const size_t sentBefore = sentOn(SystemView::ROUTE_BIND_QQ).size();
        ASSERT_TRUE(ui().tap(part("bindQQBtn")));
        advance(10);
        std::string query = c.query;
        if (auto at = query.find("{S}"); at != std::string::npos) query.replace(at, 3, v->qqLogin()->state());
        ASSERT_NO_FATAL_FAILURE(redirectQQ(*v, cb + "?" + query));
        EXPECT_EQ(v->qqLogin()->pageOpen(), c.pageStays);
        const auto sent = sentOn(SystemView::ROUTE_BIND_QQ);
        if (c.codeSent) {
            ASSERT_EQ(sent.size(), sentBefore + 1);
            EXPECT_EQ(sent.back(), (json{{"code", c.codeSent}}));
            EXPECT_EQ(overlay()->depth(), 0) << "the QQ bind waits without the overlay";
            ASSERT_TRUE(scripted().reply(SystemView::ROUTE_BIND_QQ, {{"errcode", 1}}));
            advance(10);
        } else {
            EXPECT_EQ(sent.size(), sentBefore);
        }
        EXPECT_FALSE(ui().find("MessageBox"));
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

TEST_F(SettingsScreen, TheBindRepliesShowTheirMessageAndOnlyOwnBindingChangesTheView) {
    struct Case {
        const char* name;
        bool weibo;
        json reply;
        std::optional<std::string> message;
        bool bound;
    } cases[] = {
        {"QQ bound here", false, {{"state", 120}, {"nickname", "企鹅"}}, "绑定成功！", true},
        {"QQ bound elsewhere", false, {{"state", 220}, {"nickname", "企鹅"}}, "该QQ账号已绑定其他游戏账号", false},
        {"QQ refused", false, {{"errcode", 500}, {"state", 120}}, std::nullopt, false},
        {"QQ odd state", false, {{"state", 7}}, std::nullopt, false},
        {"microblog bound here", true, {{"state", "100"}, {"nickname", "微博君"}}, "绑定成功！", true},
        {"microblog bound elsewhere", true, {{"state", 200}}, "该微博账号已绑定其他游戏账号", false},
        {"microblog refused", true, {{"errcode", 500}}, std::nullopt, false},
        {"microblog reply not an object", true, json::array({1}), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* v = openSettings({{"weiboStatus", 10}, {"qqStatus", 20}});
        ASSERT_TRUE(v);
        const std::string button = c.weibo ? "bindWeiboBtn" : "bindQQBtn";
        const std::string text = c.weibo ? "weibotxt" : "qqtxt";
        const char* route = c.weibo ? SystemView::ROUTE_BIND_WEIBO : SystemView::ROUTE_BIND_QQ;
        ASSERT_TRUE(ui().tap(part(button)));
        advance(10);
        const size_t before = sentOn(route).size();
        if (c.weibo) {
            ASSERT_TRUE(v->microBlog() && v->microBlog()->page());
            v->microBlog()->page()->nativeView()->navigate(setting(MicroBlog::SETTING_REDIRECT) +
                                                           "?state=" + v->microBlog()->state() + "&code=W1");
        } else {
            ASSERT_TRUE(v->qqLogin() && v->qqLogin()->page());
            v->qqLogin()->page()->nativeView()->navigate(setting(QQLoginView::SETTING_REDIRECT) +
                                                         "?code=Q1&openid=o&openkey=k&state=" + v->qqLogin()->state());
        }
        advance(10);
        ASSERT_EQ(sentOn(route).size(), before + 1);
        EXPECT_EQ(sentOn(route).back(), (json{{"code", c.weibo ? "W1" : "Q1"}}));
        EXPECT_EQ(overlay()->depth(), c.weibo ? 1 : 0) << "the microblog bind waits behind the overlay";
        ASSERT_TRUE(scripted().reply(route, c.reply));
        advance(10);
        EXPECT_EQ(overlay()->depth(), 0);
        EXPECT_EQ(messageShown(), c.message);
        // The message covers the view until tapped away.
        if (auto* box = ui().find("MessageBox")) static_cast<QCpuNode*>(box)->removeFromParent(true);
        EXPECT_EQ(ui().visible(part(button)), !c.bound);
        EXPECT_EQ(ui().visible(part(text)), c.bound);
        if (c.bound) {
            const std::string nick = c.weibo ? "微博君" : "企鹅";
            EXPECT_EQ(ui().text(part(text)), (c.weibo ? "已绑定微博账号：\n" : "已绑定QQ账号：\n") + nick);
        }
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

TEST_F(SettingsScreen, TheMicroblogPageIsAnsweredOnlyByItsRedirectWithOurState) {
    const std::string redirect = setting(MicroBlog::SETTING_REDIRECT);
    const std::string key = setting(MicroBlog::SETTING_APP_KEY);
    struct Case {
        const char* name;
        std::string url;  // {S} stands for the state sent
        bool pageStays;
        bool sent;
    } cases[] = {
        {"an error", redirect + "?error_code=21330&state={S}", false, false},
        {"another page naming the redirect", "http://127.0.0.1:3001/login?next=" + redirect + "&code=W1", true, false},
        {"another state", redirect + "?code=W1&state=" + key + "1", false, false},
        {"no state", redirect + "?code=W1", false, false},
        {"ours", redirect + "?code=W1&state={S}", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* v = openSettings({{"weiboStatus", 10}, {"qqStatus", 20}});
        ASSERT_TRUE(v);
        ASSERT_TRUE(ui().tap(part("bindWeiboBtn")));
        advance(10);
        ASSERT_TRUE(v->microBlog());
        const std::string state = v->microBlog()->state();
        EXPECT_TRUE(std::regex_match(state, std::regex(key + "[0-9]{20}"))) << state;
        const std::string address = v->microBlog()->pageAddress();
        EXPECT_EQ(address, setting(MicroBlog::SETTING_AUTHORIZE_PAGE) + "?client_id=" + key + "&state=" + state +
                               "&display=mobile&response_type=code&redirect_uri=http%3A%2F%2F127.0.0.1%3A3001%2Foauth%"
                               "2Fweibo%2Fcallback");
        std::string url = c.url;
        if (auto at = url.find("{S}"); at != std::string::npos) url.replace(at, 3, state);
        const size_t before = sentOn(SystemView::ROUTE_BIND_WEIBO).size();
        ASSERT_TRUE(v->microBlog()->page());
        v->microBlog()->page()->nativeView()->navigate(url);
        advance(10);
        EXPECT_EQ(v->microBlog()->pageOpen(), c.pageStays);
        EXPECT_EQ(sentOn(SystemView::ROUTE_BIND_WEIBO).size(), before + (c.sent ? 1 : 0));
        EXPECT_EQ(overlay()->depth(), c.sent ? 1 : 0);
        if (c.sent) {
            ASSERT_TRUE(scripted().reply(SystemView::ROUTE_BIND_WEIBO, {{"errcode", 1}}));
        }
        advance(10);
        CEngine::exitModule(CModuleMenu::NAME);
    }
}

TEST_F(SettingsScreen, AMicroblogReplyAfterTheViewWentStillEndsTheWaitAndTouchesNothing) {
    auto* v = openSettings({{"weiboStatus", 10}, {"qqStatus", 20}});
    ASSERT_TRUE(v);
    ASSERT_TRUE(ui().tap(part("bindWeiboBtn")));
    advance(10);
    ASSERT_TRUE(v->microBlog() && v->microBlog()->page());
    v->microBlog()->page()->nativeView()->navigate(setting(MicroBlog::SETTING_REDIRECT) +
                                                   "?code=W1&state=" + v->microBlog()->state());
    advance(10);
    ASSERT_EQ(overlay()->depth(), 1);
    CEngine::exitModule(CModuleMenu::NAME);
    ASSERT_TRUE(scripted().reply(SystemView::ROUTE_BIND_WEIBO, {{"state", 100}, {"nickname", "微博君"}}));
    advance(10);
    EXPECT_EQ(overlay()->depth(), 0);
    EXPECT_FALSE(ui().find("MessageBox")) << "nothing is shown for a view that is gone";
}

TEST_F(SettingsScreen, ClosingWithTheBattleAnimationOffTakesTheViewDownAtOnce) {
    json record = settings();
    record["animation"] = false;
    CEngine::setData(CSystemSetting::NAME, record);
    ASSERT_TRUE(openSettings({{"weiboStatus", 10}, {"qqStatus", 20}}));
    ASSERT_TRUE(ui().tap(part("closeBtn")));
    advance(10);
    EXPECT_FALSE(ui().find("SystemView")) << "with the animation off it closes at once";
    EXPECT_EQ(overlay()->depth(), 0);
}

TEST_F(SettingsScreen, ClosingWithTheBattleAnimationOnWaitsForTheMovieArtBehindTheOverlay) {
    CEngine::setData(CSystemSetting::NAME, json{{"music", true}, {"sound", true}, {"animation", true}});
    ASSERT_NO_FATAL_FAILURE(copyMedia({"B_s_renbubing_1.xml", "B_s_renbubing_1.png"}));
    auto& loader = BattleMovieLoadController::o();
    loader.setAssets({"B_s_renbubing_1.xml"});
    loader.setHasLoaded(false);
    ASSERT_TRUE(openSettings({{"weiboStatus", 10}, {"qqStatus", 20}}));
    // The click alone: a tap would turn frames, and the art could come in meanwhile.
    auto* close = ui().find(part("closeBtn"));
    ASSERT_TRUE(close);
    close->dispatchEventWith(platform::display::MouseEvent::CLICK);
    EXPECT_EQ(overlay()->depth(), 1) << "input is held while the art loads";
    EXPECT_TRUE(ui().find("SystemView")) << "the view stays until the art is in";
    ASSERT_TRUE(pumpUntil([&] { return !ui().find("SystemView"); }, 5, 20));
    EXPECT_EQ(overlay()->depth(), 0);
    EXPECT_TRUE(loader.hasLoaded());
}

TEST_F(SettingsScreen, TheLiteFormShowsTheMiddleBandAndAnyClickClosesIt) {
    ASSERT_TRUE(openMenu());
    // Even a click on the bind button, in the band, closes the view and starts no sign-in.
    for (bool onButton : {true, false}) {
        SCOPED_TRACE(onButton ? "on the bind button" : "in the stage's corner");
        auto lite = std::make_shared<SystemView>(SystemView::WEIBO_NOT_BOUND, SystemView::QQ_NOT_BOUND, std::nullopt,
                                                 std::nullopt, true);
        QCpuRootNode::o().normalLayer().addChild(lite);
        for (int i = 0; i < 20 && !ui().find(part("bindQQBtn")); ++i) advance(10);
        auto* bindQQ = ui().find(part("bindQQBtn"));
        ASSERT_TRUE(bindQQ);
        auto* clip = bindQQ->parent();
        ASSERT_TRUE(clip && clip->mask());
        const auto band = clip->mask()->getBounds(lite.get());
        EXPECT_EQ(band.x, 0);
        EXPECT_NEAR(band.y, 640 / 3.0, 0.01);
        EXPECT_EQ(band.width, 960);
        EXPECT_EQ(band.height, 320);
        const auto at = onButton ? UiDriver::screenCentre(*bindQQ) : platform::display::Point{5, 5};
        ASSERT_TRUE(ui().tapAt(at.x, at.y));
        advance(10);
        EXPECT_FALSE(ui().find("SystemView"));
        EXPECT_TRUE(platform::web::UrlOpener::recorded().empty());
    }
}

TEST_F(SettingsScreen, LooksAsDesigned) {
    CSystemSettingManager::setBattleSpeed(1.5);
    ASSERT_TRUE(openSettings({{"weiboStatus", 100}, {"qqStatus", 20}, {"weiboNickname", "星辰大海"}}));
    advance(100);
    expectScreenLikeReference(ui(), "settings.png");
}

}  // namespace

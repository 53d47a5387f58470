// The login screen: automatic login, the channel login and the token
// exchange, its failures and the server picker.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/auth/CDataAuth.h"
#include "game/login/LoginFixture.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

std::map<std::string, std::string> fieldsOf(const ScriptedHttp::Request& r) {
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : ScriptedHttp::form(r.body)) out[k] = v;
    return out;
}

class LoginScreen : public LoginFixture {};

}  // namespace

TEST_F(LoginScreen, ShowsTheVersionAndTheCurrentServerWithTheExtraPartsHidden) {
    AuthManager::setServerId("1");
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    ASSERT_NE(text("versionTxt"), nullptr);
    EXPECT_EQ(text("versionTxt")->text(), "版本号:2.2.0");
    ASSERT_NE(text("serverNameText"), nullptr);
    EXPECT_EQ(text("serverNameText")->text(), "晨曦之地");
    for (const char* hidden : {"alertBox", "loginInByWeiboButton", "loginInByQQButton"}) {
        auto* node = ui().find(std::string(hidden));
        ASSERT_NE(node, nullptr) << hidden;
        EXPECT_FALSE(UiDriver::isShown(*node)) << hidden;
    }
    for (const char* shown : {"loginInByMobileButton", "changeServerButton"}) {
        auto* node = ui().find(std::string(shown));
        ASSERT_NE(node, nullptr) << shown;
        EXPECT_TRUE(UiDriver::isShown(*node)) << shown;
        // Its action and the layer's click sound.
        EXPECT_EQ(node->listenerCount("click"), 2u) << shown;
    }
}

TEST_F(LoginScreen, StartsTheChannelLoginByItselfOnlyOnAnzhiOrWithAStoredToken) {
    struct Case {
        std::string channel;
        json uid, token;
        bool starts;
    };
    const std::vector<Case> cases = {
        {"guanfang", nullptr, nullptr, false},
        {"anzhi", nullptr, nullptr, true},
        {"guanfang", nullptr, "stored-token", true},
        {"xiaomi", "12", nullptr, false},
    };
    const auto& success = heard(CEventConsts::KEvent_Darura_LoginSuccess);
    size_t requests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel + " token " + c.token.dump());
        CApplicationConfig::CHANID = c.channel;
        AuthManager::setUidAndToken(c.uid, c.token);
        const size_t before = success.size();
        http.hold();
        ASSERT_NO_FATAL_FAILURE(enterLogin());
        EXPECT_EQ(overlayUp(), c.starts) << "the overlay comes up with the channel login";
        advance(20);
        EXPECT_EQ(success.size() - before, c.starts ? 1u : 0u);
        if (c.starts) {
            ASSERT_TRUE(waitForRequests(++requests)) << "the token exchange follows the channel login";
        } else {
            advance(200);
            EXPECT_EQ(http.requestCount(), requests) << "nothing is sent until the button is pressed";
        }
        CEngine::exitModule(CModuleLogin::NAME);
        CEngine::exitModule("CModuleNetworkLoading");
        advance(10);
    }
}

TEST_F(LoginScreen, TappingLoginExchangesTheChannelAccountForTheGamesToken) {
    AuthManager::setServerId("102");
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    http.reply(200, R"({"uid": "3001", "token": "game-token"})");
    ASSERT_TRUE(ui().tap("loginInByMobileButton"));
    EXPECT_TRUE(overlayUp());
    ASSERT_TRUE(waitForRequests(1));
    const auto req = http.requests()[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, LoginView::TOKEN_PATH);
    EXPECT_EQ(fieldsOf(req), (std::map<std::string, std::string>{{"channelID", "9"},
                                                                 {"channelUserID", "cu-42"},
                                                                 {"token", "sdk token&1"},
                                                                 {"userID", "u-42"},
                                                                 {"username", "星光"},
                                                                 {"productCode", "pc-1"},
                                                                 {"version", "2.2.0"}}));
    auto* connect = standIn("CModuleConnectServer");
    ASSERT_TRUE(pumpUntil([&] { return AuthManager::getToken() == "game-token"; }, 1, 10));
    EXPECT_EQ(AuthManager::getUid(), "3001");
    if (connect) {
        EXPECT_EQ(connect->enters.size(), 1u);
    }
    EXPECT_TRUE(overlayUp()) << "the overlay stays up for the connection";
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoginScreen, TheAddressIsTheCurrentRowsAuthHostAndPort) {
    EXPECT_EQ(LoginView::tokenUrl(row("1", "a", 41005)), "http://127.0.0.1:41005/auth/getTokenByLengJing");
    json numeric = row("1", "a", 0);
    numeric["authhost"] = "10.0.0.7";
    numeric["authport"] = 8080;
    EXPECT_EQ(LoginView::tokenUrl(numeric), "http://10.0.0.7:8080/auth/getTokenByLengJing");
    numeric.erase("authhost");
    EXPECT_EQ(LoginView::tokenUrl(numeric), "");
}

TEST_F(LoginScreen, FailedExchangesShowTheirMessageLeaveTheRecordAndLetThePlayerRetry) {
    struct Case {
        std::string what;
        int status;
        std::string body;  // "hold": no answer within 15 s
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"not JSON", 200, "<html>busy</html>", lang("LOGIN_CONNECT_FAIL")},
        {"a bare JSON null", 200, "null", lang("LOGIN_CONNECT_FAIL")},
        {"a bare JSON text", 200, R"("ok")", lang("LOGIN_CONNECT_FAIL")},
        {"error status", 500, "{}", lang("LOGIN_CONNECT_FAIL")},
        {"time-out", 0, "hold", lang("LOGIN_USER_NOTEXIST")},
        {"server refusal with a text", 200, R"({"errcode": 501, "errmsg": "账号已冻结"})", "账号已冻结"},
        {"server refusal without a text", 200, R"({"errcode": 501})", lang("LOGIN_USER_NOTEXIST")},
        {"a success without the game's token", 200, R"({"uid": "9"})", lang("LOGIN_USER_NOTEXIST")},
        {"a success with an empty token", 200, R"({"uid": "9", "token": ""})", lang("LOGIN_USER_NOTEXIST")},
    };
    ASSERT_FALSE(lang("LOGIN_CONNECT_FAIL").empty());
    ASSERT_FALSE(lang("LOGIN_USER_NOTEXIST").empty());
    ASSERT_NE(lang("LOGIN_CONNECT_FAIL"), lang("LOGIN_USER_NOTEXIST"));
    AuthManager::setUidAndToken("5", nullptr);
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.body == "hold") http.hold();
        else http.reply(c.status, c.body);
        ASSERT_TRUE(ui().tap("loginInByMobileButton"));
        ASSERT_TRUE(waitForRequests(++n));
        if (c.body == "hold") advance(15000);
        ASSERT_TRUE(pumpUntil([] { return !messages().empty(); }, 1, 10));
        EXPECT_EQ(messages(), std::vector<std::string>{c.shown});
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(AuthManager::getUid(), "5");
        EXPECT_TRUE(AuthManager::getToken().is_null());
        clearMessages();
    }
    // The same screen still logs in.
    http.reply(200, R"({"uid": "5", "token": "t-ok"})");
    ASSERT_TRUE(ui().tap("loginInByMobileButton"));
    ASSERT_TRUE(waitForRequests(++n));
    ASSERT_TRUE(pumpUntil([&] { return AuthManager::getToken() == "t-ok"; }, 1, 10));
    EXPECT_TRUE(messages().empty());
}

TEST_F(LoginScreen, AChannelLoginFailureShowsTheChannelsBoxAndThePlayerCanTryAgain) {
    rt().settings().set("channel.loginFails", true);
    rt().settings().set("channel.loginFailReason", "账号或密码错误");
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    const auto& failed = heard(CEventConsts::KEvent_Darura_LoginFailed);
    ASSERT_TRUE(ui().tap("loginInByMobileButton"));
    if (auto* overlay = standIn("CModuleNetworkLoading")) {
        EXPECT_EQ(overlay->enters.size(), 1u) << "the overlay came up for the channel login";
    }
    advance(20);
    // The channel's own box tells the reason; its answer waits for the player.
    ASSERT_TRUE(ui().visible("ChannelSdkDialog/msg"));
    EXPECT_EQ(ui().text("ChannelSdkDialog/msg").value_or(""), "账号或密码错误");
    EXPECT_EQ(ui().text("ChannelSdkDialog/okBtn/okText").value_or(""), "确定");
    EXPECT_TRUE(failed.empty());
    // It lies above the login screen: a press on the login button reaches the box, not a second login.
    ui().tap("loginInByMobileButton");
    advance(20);
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(ui().visible("ChannelSdkDialog/msg"));
    ASSERT_TRUE(ui().tap("ChannelSdkDialog/okBtn"));
    advance(20);
    EXPECT_FALSE(ui().visible("ChannelSdkDialog"));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_FALSE(overlayUp()) << "the listener took the overlay down";
    EXPECT_EQ(http.requestCount(), 0u);
    EXPECT_TRUE(messages().empty()) << "the client adds no message of its own";

    // Again, and this time the channel lets the player in.
    rt().settings().set("channel.loginFails", false);
    http.reply(200, R"({"uid": "5", "token": "t-ok"})");
    ASSERT_TRUE(ui().tap("loginInByMobileButton"));
    ASSERT_TRUE(waitForRequests(1));
    ASSERT_TRUE(pumpUntil([&] { return AuthManager::getToken() == "t-ok"; }, 1, 10));
}

TEST_F(LoginScreen, ALoginSuccessWithoutALoginScreenSendsNothing) {
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_LoginSuccess, false,
                                             json{{"userID", "x"}, {"token", "y"}});
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    CEngine::exitModule(CModuleLogin::NAME);
    advance(10);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_LoginSuccess, false,
                                             json{{"userID", "x"}, {"token", "y"}});
    EXPECT_FALSE(pumpUntil([&] { return http.requestCount() > 0; }, 1, 1));
}

TEST_F(LoginScreen, ThePickerOffersThisChannelsServersWithTheCurrentOneMarked) {
    useServers(json::array({row("1", "晨曦之地", 1), row("103", "合作专区", 1, true),
                            row("102", "星辰之海", 1, false, true), row("104", "合作二区", 1, true)}));
    struct Case {
        std::string channel, stored;
        json rows;
    };
    const std::vector<Case> cases = {
        {"guanfang", "102",
         json::array({{{"text", "晨曦之地"}, {"serverid", "1"}, {"isSelected", false}},
                      {{"text", "星辰之海"}, {"serverid", "102"}, {"isSelected", true}}})},
        {"pelka", "104",
         json::array({{{"text", "合作专区"}, {"serverid", "103"}, {"isSelected", false}},
                      {{"text", "合作二区"}, {"serverid", "104"}, {"isSelected", true}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        CApplicationConfig::CHANID = c.channel;
        ServerManager::saveCurrentServer(c.stored);
        ASSERT_NO_FATAL_FAILURE(enterLogin());
        ASSERT_TRUE(ui().tap("changeServerButton"));
        advance(20);
        auto* picker =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleScrollSelector>(CModuleScrollSelector::NAME);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(picker->items());
        json rows = json::array();
        for (const auto& item : *picker->items())
            rows.push_back(
                {{"text", item["text"]}, {"serverid", item["serverid"]}, {"isSelected", item["isSelected"]}});
        EXPECT_EQ(rows, c.rows);
        CEngine::exitModule(CModuleScrollSelector::NAME);
        CEngine::exitModule(CModuleLogin::NAME);
        advance(10);
    }
}

// What the player sees of the picker: every row's name drawn in its colour (white, the current one orange).
TEST_F(LoginScreen, ThePickersRowsAreDrawnWithTheirNamesInTheirColours) {
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    ASSERT_TRUE(ui().tap("changeServerButton"));
    advance(20);
    std::map<std::string, ScrollSelectUnit*> rows;
    for (auto* n : ui().findAll("ScrollSelectView/**"))
        if (auto* r = dynamic_cast<ScrollSelectUnit*>(n); r && r->textField()) rows[r->textField()->text()] = r;
    ASSERT_EQ(rows.size(), 2u);
    screen().renderFrame();
    SDL_Surface* frame = screen().readFrame();
    ASSERT_NE(frame, nullptr);
    // Pixels near the colour in a box around the centre of the row's name.
    auto near = [&](ScrollSelectUnit* row, uint32_t rgb) {
        const auto c = UiDriver::screenCentre(*row->textField());
        int n = 0;
        for (int y = static_cast<int>(c.y) - 12; y <= static_cast<int>(c.y) + 12; ++y) {
            for (int x = static_cast<int>(c.x) - 40; x <= static_cast<int>(c.x) + 40; ++x) {
                if (x < 0 || y < 0 || x >= frame->w || y >= frame->h) continue;
                const uint32_t p =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch)[x];
                int d = 0;
                for (int shift : {16, 8, 0})
                    d += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF));
                n += d < 60;
            }
        }
        return n;
    };
    EXPECT_GT(near(rows.at("晨曦之地"), ScrollSelectUnit::NORMAL_COLOR), 20);
    EXPECT_EQ(near(rows.at("晨曦之地"), ScrollSelectUnit::SELECTED_COLOR), 0);
    EXPECT_GT(near(rows.at("星辰之海"), ScrollSelectUnit::SELECTED_COLOR), 20) << "the current server";
    SDL_FreeSurface(frame);
}

TEST_F(LoginScreen, APickedServerIsShownAndSurvivesARestart) {
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    EXPECT_EQ(text("serverNameText")->text(), "星辰之海") << "the default row first";
    ASSERT_TRUE(ui().tap("changeServerButton"));
    advance(20);
    auto* picker =
        CEngine::sharedEngine().moduleManager().getModuleAs<CModuleScrollSelector>(CModuleScrollSelector::NAME);
    ASSERT_TRUE(picker && picker->view()) << "the picker is shown";
    ui().frame();
    ScrollSelectUnit* other = nullptr;
    for (auto* n : ui().findAll("ScrollSelectView/**"))
        if (auto* r = dynamic_cast<ScrollSelectUnit*>(n); r && r->textField() && r->textField()->text() == "晨曦之地")
            other = r;
    ASSERT_NE(other, nullptr) << "the row of the other server";
    const auto c = UiDriver::screenCentre(*other);
    ui().mouseDown(c.x, c.y);
    ui().mouseUp(c.x, c.y);
    advance(50);
    EXPECT_EQ(text("serverNameText")->text(), "晨曦之地");
    EXPECT_EQ(AuthManager::getUidAndToken().value("serverid", ""), "1");

    restart();
    CEngine::enterDataModule(CDataAuth::NAME);
    EXPECT_EQ(ServerManager::getCurrentServer().value("serverid", ""), "1");
}

TEST_F(LoginScreen, EnteringAgainWhileShownKeepsOneScreenAndExitPopsIt) {
    ASSERT_NO_FATAL_FAILURE(enterLogin());
    const auto view = login()->view();
    const size_t stack = QELDirector::o().sceneStack().size();
    CEngine::enterModule(CModuleLogin::NAME);
    advance(50);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), stack);
    EXPECT_EQ(login()->view(), view);
    CEngine::exitModule(CModuleLogin::NAME);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), stack - 1);
    EXPECT_EQ(view->stage(), nullptr);
    // The disposed view no longer hears the channel's answers.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Darura_LoginSuccess, false, json{{"userID", "x"}});
    EXPECT_FALSE(pumpUntil([&] { return http.requestCount() > 0; }, 1, 1));
}

#pragma once
// The login screen under test: its bundles loaded, the channel SDK stand-in
// with a known account, a scripted auth service for the token exchange, and
// recording stand-ins for the overlay and the connection module when the build
// has none of its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/ServerManager.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/lengjing/LengJingListener.h"
#include "game/module/login/CModuleLogin.h"
#include "game/support/GameUiTest.h"
#include "game/support/ScriptedHttp.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/login/LoginView.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class LoginFixture : public GameUiTest {
protected:
    platform::Settings initialSettings() const override {
        auto s = GameUiTest::initialSettings();
        s.set("app.version", "2.2.0");
        s.set("channel.account.userID", "u-42");
        s.set("channel.account.username", "星光");
        s.set("channel.account.token", "sdk token&1");
        s.set("channel.account.channelID", "9");
        s.set("channel.account.channelUserID", "cu-42");
        s.set("channel.account.productCode", "pc-1");
        s.set("channel.loginFails", false);
        return s;
    }
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"login.bundle", "loading.bundle", "msgbox.bundle", "guide.bundle", "card_selector.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleNetworkLoading", "CModuleConnectServer"}) {
            if (modules.getModule(name)) continue;
            auto m = registerRecorder(modules, name);
            ASSERT_TRUE(m);
            standIns.push_back(m);
        }
        CApplicationConfig::CHANID = "guanfang";
        GameProxy::getInstance().init();
        GameProxy::getInstance().setuserListener(std::make_shared<LengJingListener>());
        useServers(Json::array({row("1", "晨曦之地", http.port()), row("102", "星辰之海", http.port(), false, true)}));
    }
    void TearDown() override {
        CApplicationConfig::CHANID = "guanfang";
        GameUiTest::TearDown();
    }

    static Json row(const std::string& id, const std::string& name, int authport, bool pelka = false,
                    bool isdefault = false) {
        Json r = {{"serverid", id},  {"servername", name},      {"gatehost", "127.0.0.1"},
                  {"gateport", "1"}, {"authhost", "127.0.0.1"}, {"authport", std::to_string(authport)}};
        if (pelka) r["pelka"] = true;
        if (isdefault) r["isdefault"] = "1";
        return r;
    }
    void useServers(Json rows) {
        putTable("servers", std::move(rows));
        ServerManager::reset();
    }

    CModuleLogin* login() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLogin>(CModuleLogin::NAME);
    }
    RecordingModule* standIn(const std::string& name) {
        return dynamic_cast<RecordingModule*>(CEngine::sharedEngine().moduleManager().getModule(name));
    }
    bool overlayUp() {
        auto* m = CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading");
        return m && m->isEnter();
    }
    // Enters the login module and turns the loop until its view is shown.
    void enterLogin() {
        CEngine::enterModule(CModuleLogin::NAME);
        for (int i = 0; i < 50 && !(login()->view() && login()->view()->stage()); ++i) advance(10);
        ASSERT_TRUE(login()->view() && login()->view()->stage()) << "the login screen is not shown";
    }
    platform::display::TextField* text(const std::string& name) {
        auto mc = login()->view()->mc();
        auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(mc.get());
        return c ? dynamic_cast<platform::display::TextField*>(c->getChildByName(name).get()) : nullptr;
    }
    // The texts of the message boxes on the popup layer, bottom to top.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& c : QCpuRootNode::o().aboveLayer().children()) {
            auto box = std::dynamic_pointer_cast<MessageBox>(c);
            if (!box) continue;
            auto* art = dynamic_cast<platform::display::DisplayObjectContainer*>(box->content().get());
            auto tf =
                art ? std::dynamic_pointer_cast<platform::display::TextField>(art->getChildByName("msg")) : nullptr;
            out.push_back(tf ? tf->text() : "?");
        }
        return out;
    }
    static void clearMessages() {
        auto& layer = QCpuRootNode::o().aboveLayer();
        while (layer.numChildren() > 0) layer.removeChildAt(0);
    }
    static std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }
    // Turns the loop on real time until the auth service saw n requests.
    bool waitForRequests(size_t n) {
        return pumpUntil([&] { return http.requestCount() >= n; }, 1, 10);
    }

    ScriptedHttp http;
    std::vector<std::shared_ptr<RecordingModule>> standIns;
};

}  // namespace zentrove::test

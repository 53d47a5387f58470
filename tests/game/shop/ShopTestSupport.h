/*
 * Runs the shop against canned server replies and gives its tests helpers to enter the shop, look
 * at what is on screen, tap dialogs and leave again. SetUp wires the routes to lambdas that append
 * the request to a log member and answer from a reply member, so a test can change a reply until
 * the moment it is asked for. Time moves through advance(), which the helpers call in small steps.
 * Calls into the four replaced modules end in recorders, where a test reads the parameters the
 * shop passed. Helpers that take a module name default to CModuleShop, so the same checks serve
 * another shop module by its name.
 */
#pragma once
// The shop's screen tests: the real shop modules over a scripted server, the
// screens they open (card details, sharing, the VIP panel, the card library)
// stood in by recorders.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/LooseValue.h"
#include "game/module/cardShow/CModuleCardShow.h"
#include "game/module/shop/CModuleShop.h"
#include "game/module/shop/CModuleShopB.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/shop/ShopAfterBuyGpuView.h"
#include "game/ui/shop/ShopMainView.h"
#include "game/ui/shop/ShopPackageItem.h"
#include "game/ui/shop/ShopPackageView.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class ShopUiTest : public GameUiTest {
protected:
    using json = Json;

    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "card.bundle", "cardshow.bundle", "guidepig.bundle", "shop.bundle"}));
        ASSERT_NO_FATAL_FAILURE(copyGpuBundles({"smallcard"}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"shopbg.png", "cardPackage1.png", "cardPackage2.png"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleCardShow", "CModuleShareWeibo", "CModuleVip", "CModuleCardLib"}) {
            // Those screens have their own tests; here only what the shop hands them counts.
            recorders[name] = replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]) << name;
        }
        // Entered ahead of account(), which writes this data module by name.
        CEngine::enterDataModule("CDataUserInfo");
        auto& s = scripted();
        // The lambda captures this and reads guides when the request arrives, so a list changed
        // after SetUp is still the one served.
        s.onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        s.onRequest(GuideService::ROUTE_OVER, [this](const json& m) {
            passed.push_back(m);
            return json{{"code", 200}};
        });
        s.onRequest(CModuleShopBase::ROUTE_PACKAGES, [this](const json& m) {
            packageAsks.push_back(m);
            return packagesReply;
        });
        s.onRequest(CModuleShopBase::ROUTE_OPEN, [this](const json& m) {
            opens.push_back(m);
            return openReply;
        });
        // Both routes get a fixed answer, not valid and with an empty list, and their requests are
        // not logged.
        for (const char* route : {CModuleShopBase::ROUTE_RECHARGE, CModuleShopBase::ROUTE_VIP})
            s.onRequest(route, json{{"valid", false}, {"data", json::array()}});
        // The guide was passed on an earlier visit, unless a test says otherwise.
        ASSERT_NO_FATAL_FAILURE(
            loadGuideProgress(guides, {{ShopMainView::GUIDE_SHOP, 3}, {ShopMainView::GUIDE_COIN, 2}}, 20, 30));
        account({{"uid", 101},
                 {"level", 20},
                 {"coin", 12345},
                 {"diamond", 678},
                 {"vxticket", 3},
                 {"luck_in_shop", 7},
                 {"luck_in_shop2", 90}});
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    // The dialog queue is emptied while the base fixture is still up, so a dialog left open by one
    // test does not reach the next.
    void TearDown() override {
        QELDialogQueue::reset();
        GameUiTest::TearDown();
    }

    void account(const json& a) { CEngine::setData("CDataUserInfo", a); }
    // Steps of 50 ms round the time up: settle(120) advances three steps, 150 ms, and settle(0)
    // none.
    void settle(double ms = 1200) {
        for (double t = 0; t < ms; t += 50) advance(50);
    }

    // Builds one package row. Entries of extra are written last, so they replace a default of the
    // same key or add a new one: {{"numOpen", 10}} turns the default 1 into 10.
    static json package(int id, const std::string& cost, double price, json extra = json::object()) {
        json r = {{"id", id},
                  {"cost", cost},
                  {"price", price},
                  {"desc", "礼包" + std::to_string(id)},
                  {"descColor", "0xFFE070"},
                  {"pic", "cardPackage1.png"},
                  {"discount", 1},
                  {"numOpen", 1}};
        for (auto& [k, v] : extra.items()) r[k] = v;
        return r;
    }
    static json mainPackages() {
        return json::array({package(1001, "coin", 1000, {{"numOpen", 10}}), package(1002, "diamond", 100),
                            package(1003, "ticket", 1), package(1013, "diamond", 1)});
    }

    template <class M = CModuleShop>
    M* module(const char* name = M::NAME) {
        return CEngine::sharedEngine().moduleManager().getModuleAs<M>(name);
    }
    // Null when the module is not found, and otherwise whatever mainView() holds, which can still
    // be null before the screen is built; callers have to check.
    ShopMainView* view(const char* name = CModuleShop::NAME) {
        auto* m = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleShopBase>(name);
        return m ? m->mainView() : nullptr;
    }
    // Enters the shop and turns the loop until its screen is on the running scene.
    void enterShop(const json& params = nullptr, const char* name = CModuleShop::NAME) {
        CEngine::enterModule(name, params);
        // Waits at most 100 turns of 20 ms, 2 s of test time, and stops early once the view has a
        // stage.
        for (int i = 0; i < 100 && !(view(name) && view(name)->stage()); ++i) advance(20);
        // A failure here ends this helper and not the calling test; wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there.
        ASSERT_TRUE(view(name)) << "the shop screen did not show";
        settle(200);
    }
    void exitShop(const char* name = CModuleShop::NAME) {
        CEngine::exitModule(name);
        settle(200);
    }
    // A missing view and an unknown path both give false, so a check for "not shown" also passes
    // when the shop is not open.
    bool shown(const std::string& path, const char* name = CModuleShop::NAME) {
        auto* v = view(name);
        auto* p = v ? v->part(path) : nullptr;
        return p && UiDriver::isShown(*p);
    }
    ShopPackageItem* tile(int index, const char* name = CModuleShop::NAME) {
        auto* v = view(name);
        return v && v->packageView() ? v->packageView()->tileFor(index) : nullptr;
    }
    // Needs an open shop, since the view is used without a null check. dump() gives JSON text: the
    // number 1001 becomes "1001", while a string id would keep its quotes.
    std::vector<std::string> sellIds(const char* name = CModuleShop::NAME) {
        std::vector<std::string> ids;
        for (const auto& r : view(name)->getSellData()) ids.push_back(r["id"].dump());
        return ids;
    }
    // The open dialog of the queue, tapped once its entry has ended.
    bool confirmQueuedDialog() {
        // The wait comes before the lookup so that the entry animation is over when the panel is
        // tapped; false means there was no open dialog with a panel, or the tap failed.
        settle(1200);
        auto d = QELDialogQueue::o().currentDialog();
        if (!d || d->closed() || !d->panel()) return false;
        const bool ok = ui().tap(*d->panel());
        settle(600);
        return ok;
    }
    std::string currentDialogClass() {
        auto d = QELDialogQueue::o().currentDialog();
        return d && !d->closed() ? d->qualifiedClassName() : "";
    }
    // The card details closing, as a close of the real panel announces it.
    void closeCardShow() {
        // The recorder in place of the card details has no panel to close, so the event is sent by
        // hand.
        CEventBus::sharedBus().dispatchEventWith(CModuleCardShow::EXIT_MODULE);
        advance(20);
    }
    // Card ids in the order the shop opened their details, one for each enter, so a card shown
    // twice is listed twice.
    std::vector<int> cardsShown() {
        std::vector<int> ids;
        for (const auto& e : recorders["CModuleCardShow"]->enters)
            ids.push_back(LooseValue::whole(e["card"]["cardid"]));
        return ids;
    }

    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    json guides = json::array();
    std::vector<json> passed;
    std::vector<json> packageAsks;
    std::vector<json> opens;
    // Served for each package request; replace it before enterShop() to change what the shop
    // sells.
    json packagesReply = {{"status", 200}, {"data", mainPackages()}};
    json openReply = {{"data", json::array({2001})}, {"coin", 0}, {"showLuck", false}, {"packtype", "1001"}};
    std::shared_ptr<QCpuLayerScene> starter;
};

}  // namespace zentrove::test

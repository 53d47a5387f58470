#pragma once
// The VIP panel under test: its art and the dialogs' art loaded, a plain
// classic scene to lie over, the account and the VIP record set, and a
// scripted server answering the VIP info from a record the test sets.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/data/vip/VipDataManager.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/module/vip/CModuleVip.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/vip/VipBenefits.h"
#include "game/ui/vip/VipBriefView.h"
#include "game/ui/vip/VipItemRenderer.h"
#include "game/ui/vip/VipMainView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class VipTest : public GameUiTest {
protected:
    using json = zentrove::Json;

    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "card.bundle", "main.bundle", "cardshow.bundle", CModuleVip::BUNDLE}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_0000.png", "card_head_1021.png", "card_head_201_1.png",
                                           "card_head_202_1.png", "card_head_202_2.png", "card_head_205_1.png",
                                           "card_head_205_2.png", "card_head_206_1.png", "card_head_10001_1.png"}));
        for (const char* name : {"CModuleCardShow", "CModuleShop"}) {
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(r) << name;
            recorders[name] = r;
        }
        CEngine::enterDataModule(CDataUserInfo::NAME);
        CEngine::setData(CDataUserInfo::NAME,
                         json{{"uid", 9}, {"nickname", "阿兰"}, {"headpic", "card_head_1021.png"}});
        CEngine::enterDataModule(CDataUserVipInfo::NAME);
        setLevel(2);
        VipDataManager::reset();
        scripted();
        scene = std::make_shared<QCpuLayerScene>("VipTestScene");
        QELDirector::o().pushScene(scene);
        advance(10);
    }
    void TearDown() override {
        CEngine::exitModule(CModuleVip::NAME);
        scene.reset();
        GameUiTest::TearDown();
        CardDataManager::reset();
    }

    static void setLevel(int level) { CEngine::setData(CDataUserVipInfo::NAME, json{{"viplevel", level}}); }

    CModuleVip* module() { return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleVip>(CModuleVip::NAME); }
    CModuleNetworkLoading* overlay() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    }
    bool overlayUp() { return overlay() && overlay()->isEnter(); }

    // Opens the panel and turns the loop until it shows; its view, or none.
    // The info route answers from `info` once a test opened the panel this way (before, requests wait).
    std::shared_ptr<VipMainView> open(const json& params = nullptr) {
        if (!infoScripted) scripted().onRequest(CModuleVip::ROUTE_INFO, [this](const json&) { return info; });
        infoScripted = true;
        CEngine::enterModule(CModuleVip::NAME, params);
        for (int i = 0; i < 30 && !(module()->view() && module()->view()->isInitialized()); ++i) advance(20);
        advance(20);
        return module()->view();
    }
    void close() {
        CEngine::exitModule(CModuleVip::NAME);
        advance(20);
    }
    std::vector<json> sentOn(const std::string& route) { return scripted().sentOn(route); }
    static std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }
    static int frameOf(const platform::display::DisplayObject* node) {
        auto* tl = dynamic_cast<const platform::display::TimelineClip*>(node);
        return tl ? tl->currentFrame() : -1;
    }
    static std::string textOf(const platform::display::DisplayObjectPtr& node) {
        auto* tf = dynamic_cast<platform::display::TextField*>(node.get());
        return tf ? tf->text() : "<no text>";
    }
    // The name of the dialog open in the queue ("" when none).
    static std::string currentDialog() {
        auto d = QELDialogQueue::o().currentDialog();
        return d && !d->closed() ? d->qualifiedClassName() : "";
    }
    // Waits out a queued dialog's entry, taps beside it, waits out its exit.
    void tapThroughDialog() {
        advance(1000);
        ui().tapAt(40, 40);
        advance(700);
    }

    // A VIP info of a VIP 2 player with every grade's list filled as the demo server fills it.
    static json vipInfo(int status = 200, double lefttime = 36 * 3600000.0) {
        return {{"status", status},
                {"lefttime", lefttime},
                {"vipcardlist",
                 {{"card_b_vip1", {2021}},
                  {"card_b_vip2", {2022}},
                  {"card_b_vip3", {2022, 100011}},
                  {"card_a_vip1", json::array()},
                  {"card_a_vip2", {2051}},
                  {"card_a_vip3", {2052}},
                  {"card_s_vip1", json::array()},
                  {"card_s_vip2", json::array()},
                  {"card_s_vip3", {2061}}}},
                {"diamond", false},
                {"energy", 0},
                {"hamburg", false},
                {"bcardId", 0},
                {"acardId", 0},
                {"scardId", 0}};
    }

    // The row of that name's language key, scrolled into the panel's window; its renderer, or none.
    VipItemRenderer* row(const std::string& key) {
        auto view = module()->view();
        if (!view) return nullptr;
        const auto& rows = view->rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].value("itemName", "") != lang(key)) continue;
            view->list()->scrollToIndex(static_cast<unsigned>(i), 0, 0);
            advance(100);
            for (auto* node : ui().findAll("VipMainView/**/VipItemRenderer")) {
                auto* r = dynamic_cast<VipItemRenderer*>(node);
                if (r && r->index() == static_cast<int>(i)) return r;
            }
        }
        return nullptr;
    }
    // What a row shows per level: the value clip's frame and its text ("" without one).
    struct Shown {
        int frame;
        std::string text;
        bool operator==(const Shown&) const = default;
    };
    static std::vector<Shown> valuesOf(const CListItemRender& r) {
        std::vector<Shown> out;
        for (int l = 1; l <= 3; ++l) {
            auto clip = platform::display::findDescendant(&r, "value" + std::to_string(l));
            auto value = clip ? platform::display::findDescendant(clip, "value") : nullptr;
            out.push_back({frameOf(clip.get()), value && value->visible() ? textOf(value) : ""});
        }
        return out;
    }
    // Taps the claim button of a row; false when it is not there to tap.
    bool tapClaim(const std::string& key) {
        auto* r = row(key);
        if (!r) return false;
        auto button = platform::display::findDescendant(r, "button");
        return button && ui().tap(*button);
    }
    // Whether a row shows its button, its received mark: {button, got}.
    std::pair<bool, bool> claimShown(const std::string& key) {
        auto* r = row(key);
        if (!r) return {false, false};
        auto button = platform::display::findDescendant(r, "button");
        auto got = platform::display::findDescendant(r, "got");
        return {button && button->visible(), got && got->visible()};
    }
    // A text of the open queued dialog's panel, by child name.
    static std::string dialogText(const std::string& name) {
        auto d = QELDialogQueue::o().currentDialog();
        if (!d || d->closed()) return "<no dialog>";
        return textOf(platform::display::findDescendant(d->panel(), name));
    }
    static uint32_t bigCardShown() {
        auto* big = dynamic_cast<RewardBoxBigCard*>(QELDialogQueue::o().currentDialog().get());
        return big && !big->closed() ? big->cardId() : 0;
    }

    // Analytics reach the recorder only on a phone.
    void actAsPhone() {
        PlatformServices::reset();
        device = PhoneDevice::install("iOS");
    }

    json info = vipInfo();
    bool infoScripted = false;
    std::unique_ptr<PhoneDevice::Installed> device;
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::shared_ptr<QCpuLayerScene> scene;
};

}  // namespace zentrove::test

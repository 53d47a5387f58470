#include "game/ui/menu/MenuView.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ManufacturerUtils.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/data/auth/AuthManager.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/menu/SystemView.h"
#include "game/ui/menu/TutorialView.h"
#include "game/ui/shop/DHMBox.h"
#include "game/ui/shop/SBMBox.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "platform/web/UrlOpener.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::SimpleButton;
using platform::display::TextField;

namespace {

constexpr const char* kMenuModule = "CModuleMenu";
constexpr const char* kOverlay = "CModuleNetworkLoading";

// The entries whose face carries a label, with the text key of each.
constexpr std::pair<const char*, const char*> kLabels[] = {
    {"systemBtn", "MENU_SYSTEM"},      {"galleryBtn", "MENU_GALLERY"}, {"achievementBtn", "MENU_ACHIEVEMENT"},
    {"tutorialBtn", "MENU_TUTORIAL"},  {"dhmBtn", "MENU_DHM"},         {"sbmBtn", "MENU_SBM"},
    {"moreAppsBtn", "MENU_MORE_APPS"}, {"weiboBtn", "MENU_WEIBO"},     {"quitBtn", "MENU_QUIT"}};

// Sets the text field "label" in every state picture of a button (each state is its own picture).
void setButtonLabel(DisplayObject* button, const std::string& text) {
    auto* b = dynamic_cast<SimpleButton*>(button);
    if (!b) return;
    for (const DisplayObjectPtr& state : {b->upState(), b->overState(), b->downState()}) {
        if (!state || !state->isContainer()) continue;
        auto label = static_cast<DisplayObjectContainer&>(*state).getChildByName("label");
        if (auto* tf = dynamic_cast<TextField*>(label.get())) CFontUtils::setEmbeddedFonts(*tf, text);
    }
}

}  // namespace

MenuView::MenuView(DisplayObjectPtr mc) : QCpuLayer(LAYER_NAME), _mc(std::move(mc)) {
    if (_mc) addChild(_mc);
}

DisplayObject* MenuView::part(const std::string& name) const {
    if (!_mc || !_mc->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*_mc).getChildByName(name).get();
}

void MenuView::_wire(const std::string& name, void (MenuView::*action)()) {
    auto* target = part(name);
    if (!target) {
        CToolLog::o().warn("MenuView: the menu art has no " + name);
        return;
    }
    auto l = platform::listener([this, action] { (this->*action)(); });
    target->addEventListener(MouseEvent::CLICK, l);
    _clicks.emplace_back(target, std::move(l));
}

void MenuView::onInitialize() {
    for (const auto& [name, key] : kLabels) setButtonLabel(part(name), CToolLanguage::o().getLanguageString(key));
    if (auto* title = dynamic_cast<TextField*>(part("titleTxt")))
        CFontUtils::setEmbeddedFonts(*title, CToolLanguage::o().getLanguageString("MENU_TITLE"));
    // Wired before the layer hands out the click sounds, so every entry gets one.
    _wire("closeBtn", &MenuView::onClose);
    _wire("systemBtn", &MenuView::onSystem);
    _wire("galleryBtn", &MenuView::onGallery);
    _wire("achievementBtn", &MenuView::onAchievement);
    _wire("tutorialBtn", &MenuView::onTutorial);
    _wire("dhmBtn", &MenuView::onDhm);
    _wire("sbmBtn", &MenuView::onSbm);
    _wire("weiboBtn", &MenuView::onWeibo);
    _wire("quitBtn", &MenuView::onQuit);
    // The code boxes belong to the features the server's switch gates.
    for (const char* gated : {"dhmBtn", "sbmBtn"})
        if (auto* p = part(gated)) p->setVisible(BreakFruitManager::isValid);
    if (auto* p = part("moreAppsBtn")) p->setVisible(false);
    _showAchNewIcon();

    // A scene pushed over the menu and popped again puts the view back on the stage.
    _onAdded = platform::listener([this] { _showAchNewIcon(); });
    addEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
    _onLogout = {CEventBus::sharedBus(), CEventConsts::KEvent_Darura_Logout, platform::listener([this] { logout(); })};
    _listening = true;
    QCpuLayer::onInitialize();
}

void MenuView::onDispose() {
    // The quit's wait would otherwise outlive the menu that opened it.
    _timers.cancelAll();
    if (_quitTimer) {
        _quitTimer = 0;
        CEngine::exitModule(kOverlay);
    }
    if (_listening) {
        _onLogout.reset();
        removeEventListener(platform::display::DisplayEvents::ADDED_TO_STAGE, _onAdded);
        _listening = false;
    }
    for (auto& [target, l] : _clicks) target->removeEventListener(MouseEvent::CLICK, l);
    _clicks.clear();
    QCpuLayer::onDispose();
}

void MenuView::_showAchNewIcon() {
    if (auto* icon = part("achNewIcon")) icon->setVisible(AchDataManager::hasNewAch);
}

void MenuView::onClose() { CEngine::exitModule(kMenuModule); }

void MenuView::onSystem() {
    CEngine::enterModule(kOverlay);
    // The overlay ends with the reply even when the menu is gone by then: the wait was entered here.
    auto shown = _timers.wrap([this](const Json& reply) { _onBindInfo(reply); });
    CRemoteCall::o().request(ROUTE_BIND_INFO, Json::object(), [shown](const Json& reply) mutable {
        CEngine::exitModule(kOverlay);
        shown(reply);
    });
}

void MenuView::_onBindInfo(const Json& reply) {
    // A failed query leaves the menu as it is, without a message.
    if (!reply.is_object() || reply.contains("errcode")) return;
    addChild(SystemView::fromBindInfo(reply));
}

void MenuView::onGallery() {
    CEngine::enterModule("CModuleHandbook");
    UmengameManager::Event("EVENT_GALLERY_CLICK");
}

void MenuView::onAchievement() {
    CEngine::enterModule("CModuleAchViewerGpu");
    UmengameManager::Event("EVENT_ACHIEVEMENT_CLICK");
}

void MenuView::onTutorial() {
    addChild(std::make_shared<TutorialView>());
    UmengameManager::Event("EVENT_TUTORIAL_CLICK");
}

void MenuView::onDhm() { DHMBox::pop(); }

void MenuView::onSbm() { SBMBox::pop(); }

void MenuView::onWeibo() {
    auto* rt = platform::Runtime::current();
    const std::string url = rt ? rt->settings().getString(SETTING_WEIBO_URL, "") : "";
    if (url.empty()) {
        CToolLog::o().warn(std::string("MenuView: no microblog page set (") + SETTING_WEIBO_URL + ")");
        return;
    }
    if (!platform::web::UrlOpener::open(url)) CToolLog::o().warn("MenuView: the system did not open " + url);
}

void MenuView::onQuit() {
    // Elsewhere the channel account has no logout of its own.
    if (ManufacturerUtils::getManufacturerType() != ManufacturerUtils::TYPE_ANDROID) return;
    if (!platform::Runtime::current() || _quitTimer) return;
    CEngine::enterModule(kOverlay, {{"blanktime", 0}});
    _quitTimer = _timers.after(QUIT_DELAY_MS, [this] {
        _quitTimer = 0;
        GameProxy::getInstance().logout();
    });
}

void MenuView::logout() {
    if (!_listening) return;
    // Exiting the menu disposes this view: keep it alive until the steps are done.
    auto self = shared_from_this();
    logoutSteps();
}

void MenuView::logoutSteps() {
    CEngine::exitModule(kOverlay);
    CEngine::exitModule(kMenuModule);
    CRemoteCall::o().disconnect();
    AuthManager::setUidAndToken(nullptr, nullptr);
    CEngine::changeState("CStateNotLogin");
}

}  // namespace zentrove

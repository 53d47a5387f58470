/*
 * Runs the shop screen as a small state machine over one art clip: _state names the view on show,
 * and each state's method switches the title, buttons and backgrounds, shows one sub-view and
 * hides the others. The module name must be set before onInitialize, which builds bus event names
 * and sub-views from it. Package records may come earlier and wait in _pendingSell. The tiles
 * report their draws over the bus, which drives the first-visit guide, and onClose steps back to
 * the packages or leaves the module, depending on the enter parameters.
 */
#include "game/ui/shop/ShopMainView.h"

#include <sstream>
#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/LooseValue.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/shop/CModuleShop.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/common/RuleBox.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/shop/ShopAfterBuyGpuView.h"
#include "game/ui/shop/ShopChargeView.h"
#include "game/ui/shop/ShopPackageView.h"
#include "game/ui/shop/ShopVIPView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t GREEN = 0x32FE98;
constexpr uint32_t PURPLE = 0x6633FF;
constexpr uint32_t ORANGE = 0xFE6500;

void logError(const std::string& what) { CToolLog::o().error("[ShopMainView] " + what); }

void setText(DisplayObject* field, const std::string& text) {
    if (auto* tf = dynamic_cast<TextField*>(field)) CFontUtils::setEmbeddedFonts(*tf, text);
}

// A parent that is null or no container gives null, so lookups can be chained without checks.
DisplayObjectPtr childOf(DisplayObject* parent, const std::string& name) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(parent);
    return c ? c->getChildByName(name) : nullptr;
}

bool guidePassed(const char* guide, int step) { return GuideService::inst().isGuide(guide, step); }

}  // namespace

// The list of bought cards is handed in ready-made, while the other three sub-views are made in
// onInitialize.
ShopMainView::ShopMainView(DisplayObjectPtr clip, std::shared_ptr<ShopAfterBuyGpuView> list, int state)
    : QCpuLayer(NAME), _clip(std::move(clip)), _list(std::move(list)), _state(state) {
    if (_clip) addChild(_clip);
}

ShopMainView::~ShopMainView() = default;

// The upper bound belongs to its tier: 20 is white, 50 green, 120 purple and 121 orange. A
// negative number fits no tier and turns orange too, which is what showHeader causes with its -1
// for a luck that is no number.
uint32_t ShopMainView::luckColor(double luck) {
    if (luck >= 0 && luck <= 20) return WHITE;
    if (luck > 20 && luck <= 50) return GREEN;
    if (luck > 50 && luck <= 120) return PURPLE;
    return ORANGE;
}

void ShopMainView::setModuleName(const std::string& name) { _moduleName = name; }

// Looked up on each call instead of kept, so callers must be ready for null.
CModuleShopBase* ShopMainView::module() const {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleShopBase>(_moduleName);
}

// Walks down one name at a time: "bMC/goldTxt" finds bMC in the clip, then goldTxt in bMC, and a
// missing step ends the walk with null. The result is a bare pointer into the display tree, so use
// it at once and do not keep it.
DisplayObject* ShopMainView::part(const std::string& path) const {
    DisplayObject* at = _clip.get();
    std::istringstream names(path);
    for (std::string name; at && std::getline(names, name, '/');) at = childOf(at, name).get();
    return at;
}

void ShopMainView::setPartVisible(const std::string& path, bool visible) {
    if (auto* p = part(path)) p->setVisible(visible);
}

void ShopMainView::setFrame(const std::string& path, int frame) {
    if (auto* clip = dynamic_cast<platform::display::TimelineClip*>(part(path))) clip->gotoAndStop(frame);
}

// The listener is held in _clicks until onDispose clears it, since an action may capture this.
void ShopMainView::wire(const std::string& path, std::function<void()> action) {
    auto* target = part(path);
    if (!target) {
        logError("the shop art has no " + path);
        return;
    }
    _clicks.listen(*target, MouseEvent::CLICK, [action = std::move(action)] { action(); });
}

// Builds the sub-views, hides them and wires buttons and events. No state is entered here, so a
// show method has to follow to bring up a view.
void ShopMainView::onInitialize() {
    // The no-diamond question switches a shown shop to its recharge list instead of entering it again.
    NoMoneyDialog::showRechargeOnShopView = [](DisplayObject& view) {
        // The hook captures nothing and works on the view it is handed, so it does not depend on
        // this screen staying alive.
        auto* shop = dynamic_cast<ShopMainView*>(&view);
        if (!shop) return false;
        shop->showRecharge();
        return true;
    };
    _guideCounter = 0;
    auto& bus = CEventBus::sharedBus();
    _bus.listen(bus, PACKAGE_DRAWN, _timers.wrap([this] { onPackageDrawn(); }));
    // Without "cards" in the art there is no tile view, which is why _packages is tested for null
    // before use.
    if (auto cards = childOf(_clip.get(), "cards")) {
        _packages = std::make_shared<ShopPackageView>(cards, _moduleName);
        if (auto* holder = dynamic_cast<DisplayObjectContainer*>(cards.get())) holder->addChild(_packages);
    }
    _charge = std::make_shared<ShopChargeView>(childOf(_clip.get(), "chargeMC"), _moduleName);
    _vip = std::make_shared<ShopVIPView>(childOf(_clip.get(), "vipMC"), _moduleName);
    addChild(_charge);
    addChild(_vip);
    if (_packages) _packages->hide();
    _charge->hide();
    _vip->hide();
    if (_list) _list->hide();
    showHeader(CEngine::getData(CDataUserInfo::NAME));
    for (const char* p : {"alipayBtn", "appPayBtn", "rbg1", "rbg2", "rebateTip", "bMC/freediamondBtn", "vipbtn",
                          "rechargeBG", "paybackTip"})
        setPartVisible(p, false);
    if (auto* tip = part("paybackTip")) {
        tip->setMouseEnabled(false);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(tip)) c->setMouseChildren(false);
    }
    wire("closeBtn", [this] { onClose(); });
    wire("bMC/rechargBtn", [this] {
        UmengameManager::Event("EVENT_RECHARGE_CLICK");
        enterRechargeState();
    });
    wire("vipbtn", [this] {
        UmengameManager::EventWithLabel("EVENT_VIP_BUY", "shop");
        enterVipState();
    });
    wire("vipDescBtn", [] {
        UmengameManager::EventWithLabel("EVENT_VIP_BRIEF_CLICK", "shop");
        CEngine::enterModule(VIP_MODULE, {{"showBrief", true}});
    });
    wire("bMC/continueBtn", [this] {
        if (_state != AFTER_BUY ||
            LooseValue::flag(LooseValue::field(module() ? module()->enterParam() : Json(), "exitim")))
            return;
        if (_packages) _packages->againOpen();
    });
    wire("alipayBtn", [this] { onPayTab(true); });
    wire("appPayBtn", [this] { onPayTab(false); });
    wire("luckMC/infoBtn", [] { RuleBox::popWithData(LUCK_RULE); });
    wire("luckMC/infoBtn2", [] { RuleBox::popWithData(LUCK_RULE2); });
    _bus.listen(bus, CDataEventConsts::KDataUserInfo,
                _timers.wrap([this](platform::Event& e) { showHeader(e.data()); }));
    _bus.listen(bus, showCardsEvent(), _timers.wrap([this](platform::Event& e) { onShowCards(e.data()); }));
    _bus.listen(bus, hideMainEvent(), _timers.wrap([this] { onHideMain(); }));
    // Delivers records that came before the tile view existed. The flag tells an empty list that
    // was set from no list at all.
    if (_hasPendingSell && _packages) _packages->setSellData(_pendingSell);
    QCpuLayer::onInitialize();
}

// Timers and listeners go first because their callbacks use this object; the base class is
// disposed last.
void ShopMainView::onDispose() {
    _timers.cancelAll();
    _bus.clear();
    _clicks.clear();
    dropGuideClip();
    QCpuLayer::onDispose();
}

// Runs at start and again on each user data event. The faction shop, "CModuleShopB", reads its
// luck from another field and has its own rule button and background.
void ShopMainView::showHeader(const Json& account) {
    setText(part("bMC/goldTxt"),
            CToolNumberChange::numberToString(LooseValue::field(account, "coin"), COIN_SHORT_FROM));
    setText(part("bMC/diamondTxt"),
            CToolNumberChange::numberToString(LooseValue::field(account, "diamond"), DIAMOND_SHORT_FROM));
    setText(part("bMC/ticketTxt"), LooseValue::text(LooseValue::field(account, "vxticket")));
    const bool faction = _moduleName == "CModuleShopB";
    const Json& luck = LooseValue::field(account, faction ? "luck_in_shop2" : "luck_in_shop");
    setText(part("luckMC/luckTxt"), LooseValue::text(luck));
    if (auto* tf = dynamic_cast<TextField*>(part("luckMC/luckTxt")))
        tf->setTextColor(luckColor(LooseValue::numberOr(luck, -1)));
    setPartVisible("luckMC/infoBtn", !faction);
    setPartVisible("luckMC/bg1", !faction);
    setPartVisible("luckMC/infoBtn2", faction);
    setPartVisible("luckMC/bg2", faction);
}

// Keeps the records that are objects with an id, because deletePackage finds them by it, and logs
// the others. Null gives an empty list without an error; any other value that is no list is logged
// and gives an empty list too.
void ShopMainView::setSellData(const Json& records) {
    Json kept = Json::array();
    if (records.is_array()) {
        for (const auto& r : records) {
            if (r.is_object() && !CModuleShopBase::idText(LooseValue::field(r, "id")).empty()) kept.push_back(r);
            else logError("a package record without an id is not shown: " + r.dump());
        }
    } else if (!records.is_null()) {
        logError("the package list is no list: " + records.dump());
    }
    _pendingSell = std::move(kept);
    _hasPendingSell = true;
    if (_packages) _packages->setSellData(_pendingSell);
}

// The reference points into the tile view or into _pendingSell, which setSellData replaces, so
// copy the list before changing it.
const Json& ShopMainView::getSellData() const { return _packages ? _packages->getSellData() : _pendingSell; }

// Edits a copy and passes it through setSellData. With ids 5, 7, 5, deleting 5 leaves 7, 5; the
// loop stops there because erase has made its iterator invalid.
void ShopMainView::deletePackage(const Json& id) {
    Json records = getSellData();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->is_object() && CModuleShopBase::sameId(LooseValue::field(*it, "id"), id)) {
            records.erase(it);
            break;
        }
    }
    setSellData(records);
}

// Sets all the shared parts, not just the differences, because it can be entered from any other
// state. The payback tip follows ShopMainMenuTip::data as it is at this call.
void ShopMainView::showPackageView() {
    _state = PACKAGES;
    setFrame("titleMC", 2);
    setPartVisible("bMC", true);
    setPartVisible("bMC/rechargBtn", true);
    setPartVisible("paybackTip", LooseValue::flag(LooseValue::field(ShopMainMenuTip::data, "payback")));
    setPartVisible("bMC/continueBtn", false);
    setPartVisible("luckMC", true);
    setPartVisible("vipbtn", true);
    setPartVisible("vipDescBtn", false);
    setPartVisible("bgMC", true);
    setPartVisible("rechargeBG", false);
    for (const char* p : {"alipayBtn", "appPayBtn", "rbg1", "rbg2", "rebateTip"}) setPartVisible(p, false);
    if (_packages) _packages->show();
    if (_list) _list->hide();
    if (_charge) _charge->hide();
    if (_vip) _vip->hide();
}

// With "exitim" in the enter parameters there is no continue button, and onClose leaves the module
// instead of going back to the tiles. Entries that are no objects are skipped, and anything but an
// array shows an empty list.
void ShopMainView::showAfterBuyView(const Json& cards) {
    _state = AFTER_BUY;
    const bool exitim = LooseValue::flag(LooseValue::field(module() ? module()->enterParam() : Json(), "exitim"));
    setFrame("titleMC", 3);
    setPartVisible("bMC", true);
    setPartVisible("bMC/rechargBtn", false);
    setPartVisible("paybackTip", false);
    setPartVisible("bMC/continueBtn", !exitim);
    setPartVisible("luckMC", CModuleShop::showLuck);
    setPartVisible("vipbtn", false);
    setPartVisible("vipDescBtn", false);
    setPartVisible("bgMC", false);
    setPartVisible("rechargeBG", false);
    for (const char* p : {"alipayBtn", "appPayBtn", "rbg1", "rbg2", "rebateTip"}) setPartVisible(p, false);
    if (_packages) _packages->hide();
    if (_charge) _charge->hide();
    if (_vip) _vip->hide();
    if (_list) {
        std::vector<Card> list;
        if (cards.is_array())
            for (const auto& c : cards)
                if (c.is_object()) list.push_back(Card::fromJson(c));
        _list->setCard(list);
        _list->show();
    }
}

void ShopMainView::showRecharge() {
    setPartVisible("bgMC", true);
    UmengameManager::Event("EVENT_RECHARGE_CLICK");
    enterRechargeState();
}

void ShopMainView::showVIP() { enterVipState(); }

// Leaves the pay tabs alone: the package and bought-cards states hide them, and it takes a call of
// enableAliPayInApp to show those that apply. The rebate tip likewise waits for refreshRebateTip.
void ShopMainView::enterRechargeState() {
    _state = RECHARGE;
    setFrame("titleMC", 1);
    setPartVisible("bMC", true);
    setPartVisible("bMC/rechargBtn", false);
    setPartVisible("paybackTip", false);
    setPartVisible("bMC/continueBtn", false);
    setPartVisible("luckMC", false);
    setPartVisible("vipbtn", false);
    setPartVisible("vipDescBtn", false);
    setPartVisible("bgMC", true);
    setPartVisible("rechargeBG", true);
    if (_packages) _packages->hide();
    if (_list) _list->hide();
    if (_vip) _vip->hide();
    if (_charge) _charge->show();
}

// Hides the whole bMC bar, and with it the coins and diamonds, and offers vipDescBtn in place of
// vipbtn.
void ShopMainView::enterVipState() {
    _state = VIP;
    setFrame("titleMC", 4);
    setPartVisible("bMC", false);
    setPartVisible("bMC/rechargBtn", false);
    setPartVisible("paybackTip", false);
    setPartVisible("bMC/continueBtn", false);
    setPartVisible("luckMC", false);
    setPartVisible("vipbtn", false);
    setPartVisible("vipDescBtn", true);
    setPartVisible("rechargeBG", true);
    setPartVisible("rebateTip", false);
    if (_packages) _packages->hide();
    if (_list) _list->hide();
    if (_charge) _charge->hide();
    if (_vip) _vip->show();
}

// Needs the caller's flag, the App Store channel and a high enough level. With "alipayLevel" at
// 10, level 9 is refused and level 10 passes. The limit falls back to 1 when the table or number
// is missing, and an account without a level counts as 0, so it fails even then.
bool ShopMainView::isAliPayAllowed(bool valid) const {
    if (!valid || CApplicationConfig::CHANID != APP_STORE) return false;
    const double level = LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "level"), 0);
    auto table = JsonManager::o().getJson("xdataDic");
    const double need = table ? LooseValue::numberOr(LooseValue::field(*table, "alipayLevel"), 1) : 1;
    return level >= need;
}

// Puts the tabs in their starting look, where background frame 2 means selected and 1 not. Outside
// the App Store channel valid is ignored and the AliPay tab stands alone. Inside it, App Store pay
// starts selected, and AliPay joins it only if isAliPayAllowed agrees.
void ShopMainView::enableAliPayInApp(bool valid) {
    auto* ali = part("alipayBtn");
    auto* app = part("appPayBtn");
    if (CApplicationConfig::CHANID != APP_STORE) {
        // One tab: AliPay in the App Store tab's place, selected.
        if (ali && app) {
            ali->setX(app->x());
            ali->setY(app->y());
        }
        setPartVisible("alipayBtn", true);
        setPartVisible("appPayBtn", false);
        setFrame("alipayBtn/labelMC", 2);
        setFrame("alipayBtn/bgMC", 2);
        setPartVisible("rbg1", false);
        setPartVisible("rbg2", false);
        return;
    }
    const bool allowed = isAliPayAllowed(valid);
    setPartVisible("appPayBtn", true);
    setFrame("appPayBtn/bgMC", 2);
    setPartVisible("alipayBtn", allowed);
    setFrame("alipayBtn/bgMC", 1);
    setFrame("alipayBtn/labelMC", 1);
    setPartVisible("rbg2", allowed);
    setPartVisible("rbg1", false);
}

// Only the list of the current state gets the new pay type.
void ShopMainView::onPayTab(bool alipay) {
    const char* type = alipay ? ShopChargeView::PAY_ALIPAY : ShopChargeView::PAY_APPSTORE;
    if (_state == RECHARGE && _charge) _charge->setPayType(type);
    if (_state == VIP && _vip) _vip->setPayType(type);
    if (_state == RECHARGE) setFrame("titleMC", 1);
    if (_state == VIP) setFrame("titleMC", 4);
    // Put off until the click has run through, so these frames replace any set by the calls above.
    // Tapping AliPay gives its tab frame 2 and the other frame 1; rbg2 needs both tabs in view, so
    // it also depends on the AliPay tab being visible.
    _timers.after(0, [this, alipay] {
        setFrame("alipayBtn/bgMC", alipay ? 2 : 1);
        setFrame("appPayBtn/bgMC", alipay ? 1 : 2);
        auto* ali = part("alipayBtn");
        setPartVisible("rbg1", alipay);
        setPartVisible("rbg2", !alipay && ali && ali->visible());
    });
}

// A reply can arrive after the user has moved on, so it is dropped outside the recharge state. An
// empty text also returns early and leaves a tip already on show as it is.
void ShopMainView::refreshRebateTip(const Json& reply) {
    const std::string text = LooseValue::text(LooseValue::field(reply, "rebateStr"));
    if (text.empty() || _state != RECHARGE) return;
    auto* field = dynamic_cast<TextField*>(part("rebateTip/rebateText"));
    if (field) {
        if (const auto size = LooseValue::number(LooseValue::field(reply, "fontSize"))) field->setSize(*size);
        CFontUtils::setEmbeddedFonts(*field, text);
    }
    setPartVisible("rebateTip", true);
}

// A state that the enter parameters asked for has no view to go back to, so closing it leaves the
// module. Otherwise the state steps back to the packages, and closing there leaves. A user who
// went from the tiles to recharge thus closes twice to get out.
void ShopMainView::onClose() {
    // The const reference keeps a temporary alive to the end of the method, so params can be read
    // even when there is no module.
    const Json& params = module() ? module()->enterParam() : Json::object();
    auto leave = [this] { CEngine::exitModule(_moduleName); };
    switch (_state) {
        case AFTER_BUY:
            if (LooseValue::flag(LooseValue::field(params, "exitim"))) return leave();
            showPackageView();
            diamondTipCheck();
            return;
        case RECHARGE:
            if (LooseValue::flag(LooseValue::field(params, "showRecharge"))) return leave();
            showPackageView();
            return;
        case VIP:
            if (LooseValue::flag(LooseValue::field(params, "showVip"))) return leave();
            showPackageView();
            return;
        default: leave();
    }
}

// Runs the guide check on every third draw report: seven reports give checks at the third and
// sixth and leave the counter at 1.
void ShopMainView::onPackageDrawn() {
    if (++_guideCounter < 3) return;
    _guideCounter = 0;
    guideCheck();
}

// Works only over the package tiles. Step 1 is a clip to tap, followed by the reward box, whose
// callback comes back here so that step 2 can follow. Step 2 puts a hand on a tile and is
// completed in ShopPackageItem::onTap.
void ShopMainView::guideCheck() {
    if (_state != PACKAGES) return;
    if (!guidePassed(GUIDE_SHOP, 1)) {
        putGuideClip(7, [this] {
            GuideService::inst().nextGuide(GUIDE_SHOP);
            dropGuideClip();
            RewardBox::popWithData("", Json::array({{{"name", "coin"}, {"value", GUIDE_COINS}}}),
                                   _timers.wrap([this] { guideCheck(); }));
            UmengameManager::Event("EVENT_C1_SHOP1");
        });
    } else if (!guidePassed(GUIDE_SHOP, 2)) {
        _timers.after(0, [this] {
            if (_packages) _packages->addGuideGusture();
        });
    }
    diamondTipCheck();
}

// Applies when step 2 of the shop guide and step 1 of the coin guide are done but step 2 of the
// coin guide is not. The first tap moves both guides on and puts up frame 23, where a tap on
// hitAreaMC closes the view through onClose.
void ShopMainView::diamondTipCheck() {
    if (!(guidePassed(GUIDE_SHOP, 2) && guidePassed(GUIDE_COIN, 1) && !guidePassed(GUIDE_COIN, 2))) return;
    putGuideClip(15, [this] {
        GuideService::inst().nextGuide(GUIDE_SHOP);
        dropGuideClip();
        GuideService::inst().nextGuide(GUIDE_COIN);
        UmengameManager::Event("EVENT_C1_SHOP3");
        // Without a handler for the clip as a whole, only the hit area answers. If the asset is
        // missing, _guideClip is null, the lookup finds nothing and no listener is made.
        putGuideClip(23, nullptr);
        if (auto hit = childOf(_guideClip.get(), "hitAreaMC")) {
            _guideHitTap = {*hit, MouseEvent::CLICK, platform::listener(_timers.wrap([this] {
                                dropGuideClip();
                                onClose();
                            }))};
        }
    });
}

// Takes down the earlier clip and its listeners first, so this view has at most one hint up at a
// time.
void ShopMainView::putGuideClip(int frame, std::function<void()> onTap) {
    dropGuideClip();
    auto clip = GuideManager::inst().getGuideAsset(GUIDE_CLIP);
    if (!clip) {
        logError("no guide clip " + std::string(GUIDE_CLIP) + ": the shop guide is not shown");
        return;
    }
    _guideClip = clip;
    if (auto* tl = dynamic_cast<platform::display::TimelineClip*>(clip.get())) tl->gotoAndStop(frame);
    // The clip is shared with the tile's hand, which turns its taps off.
    clip->setMouseEnabled(true);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(clip.get())) c->setMouseChildren(true);
    addChild(clip);
    if (onTap) _guideTap = {*clip, MouseEvent::CLICK, platform::listener(_timers.wrap(std::move(onTap)))};
}

// Does no harm when no clip is up. The clip leaves whatever parent it has now, which need not be
// this view because the clip is shared with a tile.
void ShopMainView::dropGuideClip() {
    _guideTap.reset();
    _guideHitTap.reset();
    if (auto clip = std::exchange(_guideClip, nullptr))
        if (auto* parent = clip->parent()) parent->removeChild(clip.get());
}

// Leaves _state as it is; onShowCards makes the screen visible again.
void ShopMainView::onHideMain() {
    setVisible(false);
    if (_list) _list->hide();
}

// The screen is back with the new cards before the reward box's do-not-disturb mode and the card
// count block are lifted, so whatever these let through finds the bought-cards state already set.
void ShopMainView::onShowCards(const Json& data) {
    setVisible(true);
    showAfterBuyView(LooseValue::field(data, "data"));
    RewardBox::SetDoNotDisturbMode(false);
    if (auto* counts =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardCountsCheck>(CModuleShopBase::CARD_COUNTS))
        counts->setToBlock(false);
}

}  // namespace zentrove

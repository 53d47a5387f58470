/*
 * Runs the shop screen for both shops, which differ by the _faction flag. An opening passes
 * through onEnter, loadArt, requestPackages, build and afterPush, with the waits between them
 * under the _entry guard; takeDown resets that guard, so closing the shop stops the chain wherever
 * it stands. Later requests go through ask, which ties the reply and its loading overlay either to
 * the visit (_entry, _visitWaits) or to the module's life (_life, _waits). Missing art or a
 * refused package list exits the module.
 */
#include "game/module/shop/CModuleShopBase.h"

#include <cmath>
#include <utility>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/heroCard/HeroReply.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/shop/CModuleShop.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/shop/ShopAfterBuyGpuView.h"
#include "game/ui/shop/ShopMainView.h"

namespace zentrove {

namespace {

constexpr const char* LEVEL_PREFIX = "package_";
constexpr const char* LEVEL_SUFFIX = "_level";

CModuleCardCountsCheck* cardCounts() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardCountsCheck>(CModuleShopBase::CARD_COUNTS);
}

// Does nothing where the card-count module is not there.
void holdCards(bool hold) {
    if (auto* m = cardCounts()) m->setToBlock(hold);
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// 1013 followed by one or more digits: a faction package.
bool isFactionPackage(const std::string& id) {
    // At least one digit must follow the prefix: "101302" passes, "1013" alone and "1013a" do not.
    if (!startsWith(id, "1013") || id.size() <= 4) return false;
    for (size_t i = 4; i < id.size(); ++i)
        if (id[i] < '0' || id[i] > '9') return false;
    return true;
}

}  // namespace

// 0 means success, and an absent or null errcode counts as that. A reply that is no object, or a
// code that cannot be read as a number, gives -1, so callers that test for 0 treat it as a
// failure.
int shopErrcode(const Json& reply) {
    if (!reply.is_object()) return -1;
    const auto& code = LooseValue::field(reply, "errcode");
    if (code.is_null()) return 0;
    const auto n = LooseValue::number(code);
    return n ? LooseValue::wholeOf(*n) : -1;
}

// The server's own words win, then the network text for the call layer's three codes; any other
// failure without words yields an empty string.
std::string shopFailureText(const Json& reply) {
    const auto& msg = LooseValue::field(reply, "errmsg");
    if (!msg.is_null() && !LooseValue::text(msg).empty()) return LooseValue::text(msg);
    const int code = shopErrcode(reply);
    // The call layer's own failures carry no words of the server.
    if (code == CRemoteCall::ERROR_NOTCONNECT || code == CRemoteCall::ERROR_NETWORKERROR ||
        code == CRemoteCall::ERROR_TIMEOUT)
        return CToolLanguage::o().getLanguageStringOrEmpty(HeroReply::NETWORK_TEXT_KEY);
    return {};
}

CModuleShopBase::CModuleShopBase(std::string name, bool faction) : CModuleBase(std::move(name)), _faction(faction) {}

CModuleShopBase::~CModuleShopBase() {
    // The guards go first: callbacks that hold this are cut off before the members they use are
    // destroyed.
    _entry.reset();
    _life.reset();
    _loading.exit();
    _waits.clear();
}

// The order decides when several keys are set: showAfter, then showRecharge, then showVip. An
// empty showAfter array still means AFTER_BUY, while a showAfter that is no array is passed over.
int CModuleShopBase::viewStateOf(const Json& params) {
    if (!params.is_object()) return PACKAGES;
    if (LooseValue::field(params, "showAfter").is_array()) return AFTER_BUY;
    if (LooseValue::flag(LooseValue::field(params, "showRecharge"))) return RECHARGE;
    if (LooseValue::flag(LooseValue::field(params, "showVip"))) return VIP;
    return PACKAGES;
}

// Ids are compared as text, so the number 1001 matches the string "1001". An empty text matches
// nothing, so two records without an id are not the same.
bool CModuleShopBase::sameId(const Json& a, const Json& b) {
    const auto x = idText(a);
    return !x.empty() && x == idText(b);
}

std::string CModuleShopBase::idText(const Json& id) {
    return id.is_number() || id.is_string() ? LooseValue::text(id) : std::string();
}

// Removes the faction packages whose required level lies above the player's. With
// "package_101302_level": 20 in xdataDic, a player of level 12 loses record 101302 and one of
// level 20 keeps it. A package without an entry in the table stays. Records that are no array give
// an empty list, and a table that is no object filters nothing.
Json CModuleShopBase::gateByLevel(const Json& records, double level, const Json& xdataDic) {
    if (!records.is_array()) return Json::array();
    Json kept = records;
    if (!xdataDic.is_object()) return kept;
    for (const auto& [key, value] : xdataDic.items()) {
        // 8 and 6 are the lengths of the prefix and the suffix. The size test matters for a key
        // such as "package_level": its 13 characters fit both by sharing the underscore, and the
        // length taken for the id below would wrap below zero.
        if (!startsWith(key, LEVEL_PREFIX) || key.size() <= 8 + 6 || key.compare(key.size() - 6, 6, LEVEL_SUFFIX) != 0)
            continue;
        const std::string id = key.substr(8, key.size() - 8 - 6);
        if (!isFactionPackage(id)) continue;
        const auto need = LooseValue::number(value);
        // Reaching the level exactly is enough, and a requirement that gives no number hides
        // nothing.
        if (!need || !(*need > level)) continue;
        Json left = Json::array();
        for (const auto& r : kept)
            if (!(r.is_object() && sameId(LooseValue::field(r, "id"), Json(id)))) left.push_back(r);
        kept = std::move(left);
    }
    return kept;
}

void CModuleShopBase::onEnter(const Params& params) {
    if (isEnter()) {
        // One shop screen per module: a second enter keeps the shown one, turned to the list it asks for.
        CModuleBase::onEnter(params);
        // Without a view the first opening is still loading; it goes on with the parameters it was
        // entered with.
        if (_view) {
            const int state = viewStateOf(params);
            if (state == RECHARGE) _view->showRecharge();
            else if (state == VIP) _view->showVIP();
        }
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    _params = params.is_object() ? params : Json::object();
    // The overlay stays up across the loads and the package request, until build,
    // leaveWithArtMissing or takeDown ends it.
    _loading = LoadingHold::enter();
    loadArt();
}

void CModuleShopBase::loadArt() {
    GpuBundleManager::o().loadGpuBundle(GPU_BUNDLE, _entry.wrap([this] {
        // The callback alone does not tell whether the bundle came, so it is looked up.
        if (!GpuBundleManager::o().getBundle(GPU_BUNDLE)) {
            leaveWithArtMissing(std::string("the GPU bundle ") + GPU_BUNDLE);
            return;
        }
        CClass::loadBundle({BUNDLE, CARDSHOW_BUNDLE}, nullptr,
                           [fn = _entry.wrap([this] { requestPackages(); })]() mutable { fn(); });
    }));
}

void CModuleShopBase::requestPackages() {
    if (!CClass::getClassDirect(CLASS_NAME, BUNDLE)) {
        leaveWithArtMissing(std::string(CLASS_NAME) + " of " + BUNDLE);
        return;
    }
    const auto& after = LooseValue::field(_params, "showAfter");
    // With a showAfter list and exitim set the server is not asked: a local reply with status 200
    // and no records takes the same road through build and afterPush, which then shows the
    // after-buy view.
    if (after.is_array() && LooseValue::flag(LooseValue::field(_params, "exitim"))) {
        build({{"status", 200}, {"data", Json::array()}});
        return;
    }
    const Json body = _faction ? Json{{"type", 2}} : Json::object();
    CRemoteCall::o().request(ROUTE_PACKAGES, body, _entry.wrap([this](const Json& reply) { build(reply); }));
}

void CModuleShopBase::leaveWithArtMissing(const std::string& what) {
    CToolLog::o().error("[" + name() + "] " + what + " is not there; the shop is not shown");
    _loading.exit();
    CEngine::sharedEngine().moduleManager().exitModule(name());
}

void CModuleShopBase::build(const Json& reply) {
    _loading.exit();
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    auto art = cls ? cls->create() : nullptr;
    if (!art) {
        leaveWithArtMissing(std::string(CLASS_NAME) + " of " + BUNDLE);
        return;
    }
    _list = std::make_shared<ShopAfterBuyGpuView>();
    _scene = std::make_shared<QCpuGpuScene>();
    _scene->gpuScene->normalLayer().addChild(_list);
    if (_params.contains("showBefore")) {
        // Copied out and erased before the call, so that it runs once for this opening and the
        // value stays valid after the erase.
        const Json before = _params["showBefore"];
        _params.erase("showBefore");
        ParamRef::call(before);
    }
    _view = std::make_shared<ShopMainView>(art, _list, viewStateOf(_params));
    _view->setModuleName(name());
    _scene->cpuScene->normalLayer().addChildAt(_view, 0);
    // The view gets its records only after the push. The reply is captured by value because the
    // reference may not last until then.
    QELDirector::o().pushScene(_scene, _entry.wrap([this, reply] { afterPush(reply); }));
}

void CModuleShopBase::afterPush(const Json& reply) {
    const auto status = LooseValue::number(LooseValue::field(reply, "status"));
    if (!status || *status != 200) {
        // This route's message is read from err_msg, whereas shopFailureText looks at errmsg, so
        // the fallback covers both spellings.
        std::string text = LooseValue::text(LooseValue::field(reply, "err_msg"));
        // The call layer's own failures carry no words of the server: the network message says what happened.
        if (text.empty()) text = shopFailureText(reply);
        CToolLog::o().warn("[" + name() + "] the package list was refused: " + reply.dump());
        // The exit comes first, so that the message is popped after the shop's own scene has been
        // given up.
        CEngine::sharedEngine().moduleManager().exitModule(name());
        MessageBox::popWithData(text);
        return;
    }
    if (!_view) return;
    Json data = LooseValue::field(reply, "data");
    if (!data.is_array()) data = Json::array();
    if (_faction) {
        // An unknown level counts as 0, which hides each faction package with a requirement above
        // 0. Without the table nothing is hidden.
        const double level = LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "level"), 0);
        auto table = JsonManager::o().getJson("xdataDic");
        data = gateByLevel(data, level, table ? *table : Json::object());
    }
    _view->setSellData(data);
    switch (viewStateOf(_params)) {
        case AFTER_BUY: _view->showAfterBuyView(LooseValue::field(_params, "showAfter")); break;
        case RECHARGE: _view->showRecharge(); break;
        case VIP: _view->showVIP(); break;
        default: _view->showPackageView(); break;
    }
}

void CModuleShopBase::ask(const char* route, const Json& msg, std::function<void(const Json&)> onReply, bool ofVisit) {
    const uint64_t id = ++_nextWait;
    auto& waits = ofVisit ? _visitWaits : _waits;
    // The overlay is stored under its id before the request goes out, so a reply that comes at
    // once finds it to erase. Several requests can wait side by side, each ending only its own
    // overlay.
    waits.emplace(id, LoadingHold::enter());
    auto done = [this, id, ofVisit, onReply = std::move(onReply)](const Json& reply) {
        (ofVisit ? _visitWaits : _waits).erase(id);
        // The wait is already over here, so a box or dialog opened by the reply does not share the
        // screen with this request's overlay.
        onReply(reply);
    };
    if (ofVisit) CRemoteCall::o().request(route, msg, _entry.wrap(std::move(done)));
    else CRemoteCall::o().request(route, msg, _life.wrap(std::move(done)));
}

void CModuleShopBase::openCardPackage(const Json& packageId, ReplyCallback callback, int numOpen) {
    // The cards are blocked from before the request on. A refused opening or one without cards
    // lifts the block; with cards it is still set when the callback gets the reply.
    holdCards(true);
    ask(ROUTE_OPEN, {{"packType", packageId}, {"numOpen", numOpen}},
        [this, packageId, callback = std::move(callback)](const Json& reply) {
            if (shopErrcode(reply) != 0) {
                holdCards(false);
                showOpenFailure(packageId, reply);
                return;
            }
            onOpened(packageId, reply, callback);
        });
}

void CModuleShopBase::onOpened(const Json& packageId, const Json& reply, const ReplyCallback& callback) {
    CModuleShop::showLuck = LooseValue::flag(LooseValue::field(reply, "showLuck"));
    const auto& cards = LooseValue::field(reply, "data");
    const bool noCards = !cards.is_array() || cards.empty();
    const std::string id = idText(packageId);
    if (id == "1001" && !GuideService::inst().isGuide(GUIDE_COIN, 1)) GuideService::inst().nextGuide(GUIDE_COIN);
    if (noCards) {
        // Nothing to present: nothing may stay held for a presentation that never comes. The coins and the
        // gift's removal below still count, as the purchase did.
        CToolLog::o().warn("[" + name() + "] an opening without cards: " + reply.dump());
        holdCards(false);
        RewardBox::SetDoNotDisturbMode(false);
    }
    // After the coins, the cards, or the word that none came.
    auto next = [callback, reply, noCards] {
        if (noCards) MessageBox::popWithData(CToolLanguage::o().getLanguageString(EMPTY_OPENING));
        else if (callback) callback(reply);
    };
    const double coin = LooseValue::numberOr(LooseValue::field(reply, "coin"), 0);
    // With coin 50 the reward box comes first and is handed next to run afterwards; with 0 or no
    // coin, next runs at once. The first-charge step below does not wait for the box.
    if (coin > 0) RewardBox::popWithData("", Json::array({{{"name", "coin"}, {"value", coin}}}), next);
    else next();
    // Compared as text, so the reply may carry the type as a number or a string.
    if (idText(LooseValue::field(reply, "packtype")) == std::to_string(FIRST_CHARGE)) {
        if (_view) _view->deletePackage(Json(FIRST_CHARGE));
        if (auto* hub = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleMainSceneGpu>(HUB))
            hub->hideFirstChargeBtn();
    }
}

void CModuleShopBase::showOpenFailure(const Json& packageId, const Json& reply) {
    const int code = shopErrcode(reply);
    const std::string id = idText(packageId);
    CToolLog::o().warn("[" + name() + "] opening " + id + " refused: " + reply.dump());
    // The package id picks the currency named in the dialog: 1003 the ticket, 1002 the diamond,
    // 1001 the coin. Ids of the 1013 family count as diamond packages only in the faction shop.
    if (code == ERR_NO_MONEY) {
        if (id == "1003") NoMoneyDialog::popNoTicketDialog();
        else if (id == "1002" || id == "1010" || id == "1011" || (_faction && isFactionPackage(id)))
            NoMoneyDialog::popNoDiamondDialog();
        else if (id == "1001" || id == "1012") NoMoneyDialog::popNoCoinDialog();
        return;
    }
    if (code == ERR_NOT_RECHARGED) {
        // The question can outlast the visit, so its answer hangs on _life. If the shop has closed
        // meanwhile it is entered anew with showRecharge, which viewStateOf turns into RECHARGE;
        // if it is still open the view just switches.
        QuestionBox::popWithData(NOT_RECHARGED_QUESTION, _life.wrap([this] {
            if (!isEnter()) {
                CEngine::enterModule(name(), {{"showRecharge", true}});
                return;
            }
            if (_view) _view->showRecharge();
        }));
        return;
    }
    MessageBox::popWithData(shopFailureText(reply));
}

// The request belongs to the visit: closing the shop drops both the reply and its overlay. The
// callback runs on success only and gets the data field alone, not the whole reply.
void CModuleShopBase::getRechargePackage(ReplyCallback callback) {
    ask(
        ROUTE_RECHARGE, Json::object(),
        [this, callback = std::move(callback)](const Json& reply) {
            if (shopErrcode(reply) != 0) {
                MessageBox::popWithData(shopFailureText(reply));
                return;
            }
            if (_view) {
                _view->enableAliPayInApp(LooseValue::flag(LooseValue::field(reply, "valid")));
                _view->refreshRebateTip(reply);
            }
            if (callback) callback(LooseValue::field(reply, "data"));
        },
        true);
}

void CModuleShopBase::getVipPackage(ReplyCallback callback) {
    ask(
        ROUTE_VIP, Json::object(),
        [this, callback = std::move(callback)](const Json& reply) {
            if (shopErrcode(reply) != 0) {
                MessageBox::popWithData(shopFailureText(reply));
                return;
            }
            // The VIP reply carries this switch as well as the recharge reply, so the one that
            // arrived last decides it.
            if (_view) _view->enableAliPayInApp(LooseValue::flag(LooseValue::field(reply, "valid")));
            if (callback) callback(LooseValue::field(reply, "data"));
        },
        true);
}

void CModuleShopBase::onExit(const Params& params) {
    // An exit without an enter, or a second one, leaves everything as it is.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    takeDown();
}

// Ends the visit and can run again with nothing left to end, as when onDestroy follows onExit.
// _waits is left alone, because requests tied to the module's life go on after the shop closes.
void CModuleShopBase::takeDown() {
    _entry.reset();
    _loading.exit();
    _visitWaits.clear();
    // The members are emptied before the drop, so code that runs during it finds no view or scene
    // of this visit.
    auto scene = std::move(_scene);
    _scene.reset();
    _view.reset();
    _list.reset();
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleShopBase::onDestroy(const Params& params) {
    takeDown();
    // What takeDown spares ends here: replies tied to the module's life are cut off before their
    // overlays go.
    _life.reset();
    _waits.clear();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove

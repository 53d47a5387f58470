/*
 * Starts a purchase by the pay type of its record: a store event, a web page in the browser, or
 * the channel's SDK. Only the SDK path keeps state: a running flag, an overlay, a payment number
 * and a time-out. Such a payment ends in finish, reached by the SDK's answer, by the app becoming
 * active or by the time-out, whichever is first. While it runs, pay starts nothing else of any
 * type.
 */
#include "game/ui/shop/ShopPayment.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/publicConfig/CPublicConfig.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/lengjing/XMPayCallback.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/ui/common/MessageBox.h"
#include "platform/JsonText.h"
#include "platform/net/HttpClient.h"
#include "platform/web/UrlOpener.h"

namespace zentrove {

namespace {

void info(const std::string& what) { CToolLog::o().info("[ShopPayment] " + what); }

// The SDK's answer ends the payment it belongs to; one that comes after that payment ended (the player came back
// first, or the safety time-out passed) must not end a later payment's overlay or guard.
class ShopPayListener : public XMPayCallback {
public:
    explicit ShopPayListener(std::function<void()> done) : _done(std::move(done)) {}
    // Success and failure do the same: they end the waiting. What the purchase brought is not
    // handled here.
    void onSuccess(const std::string&) override { _done(); }
    void onFail(const std::string&) override { _done(); }

private:
    std::function<void()> _done;
};

// Cuts off the fraction, so 12.9 gives 12. Text that is no number, infinite values and values
// beyond int give 0; the range is tested first because converting such a double to int is
// undefined.
int wholeOr0(const Json& v) {
    const auto n = LooseValue::number(v);
    if (!n || !std::isfinite(*n) || std::fabs(*n) > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(std::trunc(*n));
}

}  // namespace

ShopPayment::ShopPayment() = default;

ShopPayment::~ShopPayment() {
    // The overlay of a payment still running goes with the list.
    if (_running) CEngine::exitModule(OVERLAY);
}

std::string ShopPayment::defaultPayType() {
    return CApplicationConfig::CHANID == CApplicationConfig::CHANID_APPSTORE ? PAY_APPSTORE : PAY_LENGJING;
}

// A missing or unreadable price counts as 0, which makes the record a free one.
bool ShopPayment::priced(const Json& record) { return LooseValue::numberOr(LooseValue::field(record, "rmb"), 0) > 0; }

// The requests carry "0" when nobody is logged in, not an empty field.
std::string ShopPayment::uid() {
    const std::string id = AuthManager::getUid();
    return id.empty() ? "0" : id;
}

std::string ShopPayment::alipayUrl(const Json& record) {
    std::string base = CPublicConfig::o().PHP_SERVER_BASE;
    // The configured base may come with or without its final slash; the page name needs exactly
    // one before it.
    if (!base.empty() && base.back() != '/') base.push_back('/');
    return base + ALIPAY_PAGE + "?" +
           platform::HttpClient::encodeForm(
               {{"eid", LooseValue::text(LooseValue::field(record, "eid"))}, {"uid", uid()}});
}

// Built from the server selected at the moment of paying. A port that cannot be read becomes 0.
std::string ShopPayment::notifyUrl() {
    const Json server = ServerManager::getCurrentServer();
    return "http://" + LooseValue::text(LooseValue::field(server, "authhost")) + ":" +
           std::to_string(wholeOr0(LooseValue::field(server, "authport"))) + NOTIFY_PATH;
}

// The eid keeps the JSON type it has in the record, while the web page's address carries it as
// text.
std::string ShopPayment::callbackInfo(const Json& record) {
    return platform::dumpJsonText(Json{{"eid", LooseValue::field(record, "eid")}, {"uid", uid()}});
}

int ShopPayment::totalFen(const Json& record) {
    const double rmb = LooseValue::numberOr(LooseValue::field(record, "rmb"), 0);
    const double fen = std::trunc(rmb * 100);
    // A price of 30 gives 3000 fen. One of 30000000 would give three billion, more than an int
    // holds, and returns 0, which payChannel refuses.
    if (!std::isfinite(fen) || fen > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(fen);
}

int ShopPayment::count(const Json& record) { return wholeOr0(LooseValue::field(record, "diamond")); }

void ShopPayment::pay(const Json& record) {
    if (!priced(record)) return;
    // The flag is set only by payChannel, but it holds back store and web payments as well.
    if (_running) {
        info("a payment is still running; the tap starts nothing");
        return;
    }
    const std::string type = LooseValue::text(LooseValue::field(record, "type"));
    if (type == PAY_APPSTORE) {
        CSoundManager::getInstance().playClickSound();
        auto& bus = CEventBus::sharedBus();
        // Asked before the dispatch, because a listener may remove itself while handling the
        // event. The event goes out either way, and the player gets the message only if nobody was
        // listening.
        const bool heard = bus.hasEventListener(IAP_EVENT);
        bus.dispatchEventWith(IAP_EVENT, false, Json{{"iapproductid", LooseValue::field(record, "iapproductid")}});
        if (!heard) {
            info("no store purchase on this desktop build");
            MessageBox::popWithData(CToolLanguage::o().getLanguageString(STORE_UNAVAILABLE));
        }
    } else if (type == PAY_ALIPAY) {
        const std::string url = alipayUrl(record);
        info("web payment " + url);
        if (!platform::web::UrlOpener::open(url)) CToolLog::o().warn("[ShopPayment] the browser refused " + url);
    } else if (type == PAY_LENGJING) {
        payChannel(record);
    } else {
        info("unknown pay type \"" + type + "\": nothing to pay with");
    }
}

void ShopPayment::payChannel(const Json& record) {
    const int fen = totalFen(record);
    if (fen <= 0) {
        // A price the channel cannot be asked for (beyond what fen can hold): nothing is paid.
        CToolLog::o().warn("[ShopPayment] no payment for the price " +
                           LooseValue::text(LooseValue::field(record, "rmb")));
        return;
    }
    const std::string url = notifyUrl();
    const std::string cbInfo = callbackInfo(record);
    // Flag and overlay come before the SDK is called, so a second tap is already turned away while
    // it opens.
    _running = true;
    CEngine::enterModule(OVERLAY);
    // Leaving for the SDK's payment screen must not schedule reminders.
    CModuleLocalNotification::SWITCH_ACITIVITY = true;
    // Each payment gets its own number, which its listener keeps. If payment 1 times out and
    // payment 2 is running, a late answer to 1 compares 1 with 2 and is ignored.
    const uint64_t payment = ++_payment;
    GameProxy::getInstance().pay(fen, UNIT_NAME, count(record), cbInfo, url,
                                 std::make_shared<ShopPayListener>(_timers.wrap([this, payment] {
                                     if (payment == _payment) finish();
                                 })));
    // Without this an SDK that never answers would leave the overlay up and block further payments
    // until the app is activated again.
    _safety = _timers.after(SAFETY_MS, [this] {
        info("no answer from the channel's payment; the overlay goes");
        finish();
    });
}

void ShopPayment::onActivate() {
    // Cleared at each activation, with or without a payment, so reminders are held back only
    // during the absence.
    CModuleLocalNotification::SWITCH_ACITIVITY = false;
    finish();
}

void ShopPayment::finish() {
    // The several endings can follow one another, as when the app returns and the answer comes
    // later; only the first does anything.
    if (!_running) return;
    _running = false;
    // Left running, the timer would later end the next payment before its own time was up.
    _timers.cancel(_safety);
    CEngine::exitModule(OVERLAY);
}

}  // namespace zentrove

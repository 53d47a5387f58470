#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// The three ways a recharge or VIP record is paid, shared by both lists. The
// client never learns the outcome (the server credits and pushes); it only
// keeps one payment at a time and takes its overlay down when the channel SDK
// answers, when the player returns to the application, or after a long
// safety time-out.
class ShopPayment {
public:
    static constexpr const char* PAY_APPSTORE = "AppStore";
    static constexpr const char* PAY_ALIPAY = "alipay";
    static constexpr const char* PAY_LENGJING = "lengjing";
    static constexpr const char* IAP_EVENT = "KEvent_IAP_RequestProduct_Complete";
    static constexpr const char* UNIT_NAME = "晶钻";
    static constexpr const char* NOTIFY_PATH = "/iap/buyIAPLengJing";
    static constexpr const char* ALIPAY_PAGE = "alipay/alipayapi.php";
    static constexpr const char* OVERLAY = "CModuleNetworkLoading";
    static constexpr const char* CLICK_EVENT = "EVENT_RECHARGE_ITEM_CLICK";
    // Nothing on the desktop carries out a store purchase.
    static constexpr const char* STORE_UNAVAILABLE = "SHOP_PAY_STORE_UNAVAILABLE";
    // A channel payment screen can stay up a long while; the overlay stays with it.
    static constexpr double SAFETY_MS = 120000;

    ShopPayment();
    ~ShopPayment();
    ShopPayment(const ShopPayment&) = delete;
    ShopPayment& operator=(const ShopPayment&) = delete;

    // "AppStore" in the channel "App Store", else "lengjing".
    static std::string defaultPayType();
    // "rmb" above 0.
    static bool priced(const Json& record);
    // The player's user id, "0" without one.
    static std::string uid();
    // The web base's AliPay page for the record, its parameters encoded.
    static std::string alipayUrl(const Json& record);
    // Where the channel's payment service reports the payment: the auth host of the current server.
    static std::string notifyUrl();
    // {"eid", "uid"} as JSON text.
    static std::string callbackInfo(const Json& record);
    // "rmb" in fen, a whole number.
    static int totalFen(const Json& record);
    static int count(const Json& record);

    // Pays the record along the path of its "type"; a free record or a tap while a
    // payment runs starts nothing. The analytics event is the caller's.
    void pay(const Json& record);
    bool running() const { return _running; }
    // The player came back to the application.
    void onActivate();

private:
    void payChannel(const Json& record);
    void finish();

    bool _running = false;
    uint64_t _payment = 0;  // the channel payment started last
    platform::OwnedTimers _timers;
    platform::TimerId _safety{};
};

}  // namespace zentrove

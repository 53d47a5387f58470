#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Guard.h"

namespace zentrove::platform {

namespace display {
class Sprite;
}
class Settings;
class Timers;
class HttpClient;

// The account a channel login hands back.
struct ChannelUser {
    std::string userID;
    std::string username;
    std::string token;
    std::string channelID;
    std::string channelUserID;
    std::string productCode;
};

// Desktop stand-in for the distribution channel's SDK. There is no channel
// here: its metadata comes from the settings "channel.metadata.<key>", the
// logged-in account from "channel.account.*"; "channel.loginFails" makes every
// login fail ("channel.loginFailReason" its reason). Answers come on a later
// loop turn, exactly one per request, as they would from the SDK's own screens:
// a failed login first shows the channel's own message box with the reason, on
// top of everything on the screen, and answers when the player closes it (at
// once when there is no screen). A payment follows the setting "channel.pay":
// "refuse" (the default) answers that there is no channel payment, "hold"
// never answers (the payment screen left open), "notify" posts {eid, uid,
// total, count} to the payment's notify address as the channel's service
// would and answers success when that address took it with 200. Unless
// "channel.ownExitDialog" says so, no exit dialog of the channel's own.
class ChannelSdk {
public:
    struct UserCallbacks {
        std::function<void(const ChannelUser&)> onLoginSuccess;
        std::function<void(const std::string& reason)> onLoginFailed;
        std::function<void()> onLogout;
    };
    // ok false: the payment failed; info is the SDK's text.
    using PayCallback = std::function<void(bool ok, const std::string& info)>;
    // channelConfirmed true: the channel's own exit dialog was confirmed;
    // false: the channel has none, the client asks itself.
    using ExitCallback = std::function<void(bool channelConfirmed)>;

    // Answers are timed on the timers when given, else on the current runtime's.
    explicit ChannelSdk(const Settings& settings, Timers* timers = nullptr);
    ~ChannelSdk();

    // Logs once what the stand-in stands in for.
    void init();
    bool isInit() const { return _init; }
    void setUserCallbacks(UserCallbacks callbacks) { _user = std::move(callbacks); }
    // "UMENG_CHANNEL" answers "guanfang" unless a setting says otherwise.
    std::string getMetaDataConfig(const std::string& key) const;

    void login();
    void logout();
    void pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
             const std::string& callBackUrl, PayCallback callback);
    // One payment as the client asked it.
    struct Payment {
        int total = 0;
        std::string unitName;
        int count = 0;
        std::string callBackInfo;
        std::string callBackUrl;
        // A held payment's answer, for a test to give when it likes (none for the other modes).
        PayCallback heldAnswer;
    };
    // Kept in order, for a test to read, while keepPayments is on (off unless asked).
    static void keepPayments(bool on);
    const std::vector<Payment>& payments() const { return _payments; }
    // Logged; kept in order, for a test to read, while keepRoleData is on (off unless asked).
    static void keepRoleData(bool on);
    void setExtRoleData(const std::string& json);
    const std::vector<std::string>& extRoleData() const { return _roleData; }
    void exit(ExitCallback callback);
    // Drops every answer still on its way; later requests are refused.
    void release();
    bool released() const { return _released; }

    static constexpr const char* PAY_SETTING = "channel.pay";
    static constexpr const char* PAY_REFUSE = "refuse";
    static constexpr const char* PAY_HOLD = "hold";
    static constexpr const char* PAY_NOTIFY = "notify";
    // What the desktop answers to a payment.
    static constexpr const char* NO_PAYMENT = "no channel payment on the desktop";
    // The channel's message box: "ChannelSdkDialog" with the texts "title" and
    // "msg" and the button "okBtn" (its text "okText").
    static constexpr const char* DIALOG_NAME = "ChannelSdkDialog";
    static constexpr const char* DIALOG_TITLE = "渠道登录";
    static constexpr const char* DIALOG_OK = "确定";
    // The box on show, or none.
    const std::shared_ptr<display::Sprite>& dialog() const { return _dialog; }

private:
    void later(std::function<void()> fn);
    // The failure as the channel's own screen shows it; the answer follows its closing.
    void showLoginFailure(const std::string& reason);
    void closeDialog();

    const Settings& _settings;
    Timers* _timers;
    UserCallbacks _user;
    std::vector<std::string> _roleData;
    std::vector<Payment> _payments;
    bool _init = false;
    bool _released = false;
    std::shared_ptr<display::Sprite> _dialog;
    std::string _dialogReason;
    Listener _dialogOk;
    std::unique_ptr<HttpClient> _http;
    Guard _guard;
};

}  // namespace zentrove::platform

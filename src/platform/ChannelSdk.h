#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Guard.h"

namespace zentrove::platform {

class Settings;
class Timers;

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
// login fail. Answers come on a later loop turn, exactly one per request, as
// they would from the SDK's own screens. There is no channel payment and, unless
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
    explicit ChannelSdk(const Settings& settings, Timers* timers = nullptr) : _settings(settings), _timers(timers) {}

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
    // Kept in order (and logged) so a run or a test can read what was reported.
    void setExtRoleData(const std::string& json);
    const std::vector<std::string>& extRoleData() const { return _roleData; }
    void exit(ExitCallback callback);
    // Drops every answer still on its way; later requests are refused.
    void release();
    bool released() const { return _released; }

    // What the desktop answers to a payment.
    static constexpr const char* NO_PAYMENT = "no channel payment on the desktop";

private:
    void later(std::function<void()> fn);

    const Settings& _settings;
    Timers* _timers;
    UserCallbacks _user;
    std::vector<std::string> _roleData;
    bool _init = false;
    bool _released = false;
    Guard _guard;
};

}  // namespace zentrove::platform

#include "platform/ChannelSdk.h"

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Timers.h"

namespace zentrove::platform {

void ChannelSdk::init() {
    if (_init) return;
    _init = true;
    _released = false;
    notice(
        "[ChannelSdk] desktop stand-in for the channel SDK: login answers with the account of the settings "
        "channel.account.*, no payment, no exit dialog of its own");
}

std::string ChannelSdk::getMetaDataConfig(const std::string& key) const {
    const std::string fallback = key == "UMENG_CHANNEL" ? "guanfang" : "";
    return _settings.getString("channel.metadata." + key, fallback);
}

void ChannelSdk::later(std::function<void()> fn) {
    Timers* timers = _timers;
    if (!timers) {
        if (auto* rt = Runtime::current()) timers = &rt->timers();
    }
    if (!timers) {
        notice("[ChannelSdk] no loop to answer on: the answer is dropped");
        return;
    }
    timers->setTimeout(0, _guard.wrap(std::move(fn)));
}

void ChannelSdk::login() {
    if (_released) {
        notice("[ChannelSdk] login after release: ignored");
        return;
    }
    if (_settings.getBool("channel.loginFails", false)) {
        const std::string reason = _settings.getString("channel.loginFailReason", "login refused by the channel");
        notice("[ChannelSdk] login fails: " + reason);
        later([this, reason] {
            if (_user.onLoginFailed) _user.onLoginFailed(reason);
        });
        return;
    }
    ChannelUser user;
    user.userID = _settings.getString("channel.account.userID");
    user.username = _settings.getString("channel.account.username");
    user.token = _settings.getString("channel.account.token");
    user.channelID = _settings.getString("channel.account.channelID");
    user.channelUserID = _settings.getString("channel.account.channelUserID");
    user.productCode = _settings.getString("channel.account.productCode");
    notice("[ChannelSdk] login as " + user.username + " (" + user.userID + ")");
    later([this, user] {
        if (_user.onLoginSuccess) _user.onLoginSuccess(user);
    });
}

void ChannelSdk::logout() {
    if (_released) return;
    later([this] {
        if (_user.onLogout) _user.onLogout();
    });
}

void ChannelSdk::pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
                     const std::string& callBackUrl, PayCallback callback) {
    std::string line = "[ChannelSdk] pay ";
    line.append(std::to_string(total)).append(" for ").append(std::to_string(count)).append(" ").append(unitName);
    line.append(" (").append(callBackInfo).append(", notice ").append(callBackUrl).append("): ").append(NO_PAYMENT);
    notice(line);
    if (!callback) return;
    later([callback = std::move(callback)] { callback(false, NO_PAYMENT); });
}

void ChannelSdk::setExtRoleData(const std::string& json) {
    notice("[ChannelSdk] role data " + json);
    _roleData.push_back(json);
}

void ChannelSdk::exit(ExitCallback callback) {
    if (!callback) return;
    const bool own = _settings.getBool("channel.ownExitDialog", false);
    later([callback = std::move(callback), own] { callback(own); });
}

void ChannelSdk::release() {
    _guard.reset();
    _released = true;
    _init = false;
    notice("[ChannelSdk] released");
}

}  // namespace zentrove::platform

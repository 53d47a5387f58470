#pragma once
#include <string>

namespace zentrove::platform {

class Settings;

// Desktop stand-in for the distribution channel's SDK. There is no channel
// here: its metadata comes from the settings "channel.metadata.<key>".
class ChannelSdk {
public:
    explicit ChannelSdk(const Settings& settings) : _settings(settings) {}
    // "UMENG_CHANNEL" answers "guanfang" unless a setting says otherwise.
    std::string getMetaDataConfig(const std::string& key) const;

private:
    const Settings& _settings;
};

}  // namespace zentrove::platform

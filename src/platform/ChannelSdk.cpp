#include "platform/ChannelSdk.h"

#include "platform/Settings.h"

namespace zentrove::platform {

std::string ChannelSdk::getMetaDataConfig(const std::string& key) const {
    const std::string fallback = key == "UMENG_CHANNEL" ? "guanfang" : "";
    return _settings.getString("channel.metadata." + key, fallback);
}

}  // namespace zentrove::platform

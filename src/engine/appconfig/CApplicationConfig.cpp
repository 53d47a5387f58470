/*
 * Builds the settings instance on first use and keeps the device stage size in statics beside it,
 * so that each is worked out once and then read. The constructor asks the current runtime, if
 * there is one, for the web server address and the channel, so the runtime has to be in place
 * before the first o(). Because sizes and channel outlive the instance, reset() restores them as
 * well.
 */
#include "engine/appconfig/CApplicationConfig.h"

#include <memory>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
std::unique_ptr<CApplicationConfig>& slot() {
    static std::unique_ptr<CApplicationConfig> instance;
    return instance;
}

std::string webServer() {
    auto* rt = platform::Runtime::current();
    std::string base = rt ? rt->settings().getString("server.web", "http://127.0.0.1:3001") : "http://127.0.0.1:3001";
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}
}  // namespace

CApplicationConfig::CApplicationConfig() : UPDATE_SERVER(webServer() + "/mobile/version/check") {
    if (auto* rt = platform::Runtime::current()) CHANID = rt->channelSdk().getMetaDataConfig("UMENG_CHANNEL");
}

CApplicationConfig& CApplicationConfig::o() {
    auto& s = slot();
    if (!s) s.reset(new CApplicationConfig());
    return *s;
}

const std::string& CApplicationConfig::productName() {
    if (_productName.empty()) _productName = CToolLanguage::o().getLanguageString("PRODUCT_NAME_ZENTROVE");
    return _productName;
}

uint32_t CApplicationConfig::DeviceStageWitdh() {
    // Zero stands for not yet computed. A scale of 1.5 gives 1.5 * 960 = 1440, fractions dropped.
    if (_deviceStageWidth == 0) {
        _deviceStageWidth = static_cast<uint32_t>(QCpuRootNode::o().scaleX() * o().STAGE_WIDTH);
    }
    return _deviceStageWidth;
}

uint32_t CApplicationConfig::DeviceStageHeight() {
    if (_deviceStageHeight == 0) {
        _deviceStageHeight = static_cast<uint32_t>(QCpuRootNode::o().scaleY() * o().STAGE_HEIGHT);
    }
    return _deviceStageHeight;
}

void CApplicationConfig::reset() {
    slot().reset();
    _deviceStageWidth = 0;
    _deviceStageHeight = 0;
    CHANID = CHANID_GUANFANG;
}

}  // namespace zentrove

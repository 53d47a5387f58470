#include "engine/appconfig/CApplicationConfig.h"

#include <memory>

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

void CApplicationConfig::reset() {
    slot().reset();
    CHANID = CHANID_GUANFANG;
}

}  // namespace zentrove

/*
 * Looks the analytics key up in the runtime's settings, with a built-in key when no runtime
 * exists.
 */
#include "engine/appconfig/CGameConsts.h"

#include "platform/Runtime.h"

namespace zentrove {

std::string CGameConsts::UMENGAME_APPKEY_IOS() {
    const std::string fallback = "5a1c3e5f7b9d2f4a6c8e0b1d";
    auto* rt = platform::Runtime::current();
    return rt ? rt->settings().getString("analytics.appKey", fallback) : fallback;
}

}  // namespace zentrove

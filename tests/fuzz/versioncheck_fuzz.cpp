// The version-check reply as the loading screen reads it: the body parsed as
// the web call parses it (not JSON: a failure), its "data" taken as the public
// configuration, and the bounds of its "version" compared with the client's
// version and with each other. A comparison is never true both ways, no
// version is below itself, and every text the screen would show reads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/utils/LooseValue.h"
#include "game/data/publicConfig/CPublicConfig.h"
#include "game/module/loadingAndUpdate/CModuleLoadingAndUpdate.h"
#include "platform/Diagnostics.h"

using namespace zentrove;

namespace {

void compare(const Json& a, const Json& b) {
    const auto text = [](const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    if (!(a.is_string() || a.is_number()) || !(b.is_string() || b.is_number())) {
        (void)CModuleLoadingAndUpdate::isVersionBelow("1.0.0", b);
        return;
    }
    const bool below = CModuleLoadingAndUpdate::isVersionBelow(text(a), b);
    const bool above = CModuleLoadingAndUpdate::isVersionBelow(text(b), a);
    if (below && above) std::abort();
    if (CModuleLoadingAndUpdate::isVersionBelow(text(a), a)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (platform::setNoticeSink([](const std::string&) {}), true);
    (void)quiet;
    if (size > (1u << 20)) return 0;
    const Json reply = Json::parse(data, data + size, nullptr, false);
    if (reply.is_discarded() || !reply.is_object() || reply.contains("errcode")) return 0;
    const auto dataIt = reply.find("data");
    if (dataIt == reply.end() || !dataIt->is_object()) return 0;
    const Json& config = *dataIt;
    CPublicConfig::reset();
    CPublicConfig::o().assign(config);
    (void)CPublicConfig::o().toJson();

    const Json direct = config.value("directUser", Json());
    for (const char* key : {"direct", "force", "update-text", "download-url"})
        (void)LooseValue::text(LooseValue::field(direct, key));
    const auto versionIt = config.find("version");
    if (versionIt == config.end() || !versionIt->is_object()) return 0;
    const Json& version = *versionIt;
    for (const char* key : {"download-url", "too-lower-text", "update-text", "max-version"})
        (void)LooseValue::text(LooseValue::field(version, key));

    std::vector<Json> bounds = {Json("1.0.0"), Json("2.10.3")};
    for (const char* key : {"min-version", "suggest-update", "max-version"})
        bounds.push_back(version.value(key, Json()));
    for (const auto& a : bounds)
        for (const auto& b : bounds) compare(a, b);
    CPublicConfig::reset();
    return 0;
}

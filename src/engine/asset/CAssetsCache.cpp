/*
 * Turns an asset path into its platform form, has the update manager read it under "media/" and
 * hands the bytes to the caller's completion. Nothing is kept between loads: addObject gives its
 * value straight back.
 */
#include "engine/asset/CAssetsCache.h"

#include <algorithm>
#include <cctype>

#include "engine/loader/CUpdateManager.h"
#include "engine/utils/ManufacturerUtils.h"

namespace zentrove {

// On Android "ui/Card.GTX" becomes "gtxAndroid/ui/Card.GTX": only the copy of the extension is
// lowered for the test. A type other than Android or iOS falls to the Windows folder.
std::string CAssetsCache::resolvePath(const std::string& path) {
    auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != "gtx") return path;
    const std::string type = ManufacturerUtils::getManufacturerType();
    if (type == ManufacturerUtils::TYPE_ANDROID) return "gtxAndroid/" + path;
    if (type == ManufacturerUtils::TYPE_IOS) return "gtxiOs/" + path;
    return "gtxWindows/" + path;
}

void CAssetsCache::loadDataFromCacheOrURL(const std::string& filefullPath, Complete complete, bool) {
    std::string resolved = resolvePath(filefullPath);
    // The callback owns copies of what it needs, because it runs after this function has returned.
    CUpdateManager::o().loadFileBytes(
        "media/" + resolved, _guard.wrap([resolved, complete = std::move(complete)](platform::SharedBytes bytes) {
            Result result;
            result.bytes = std::move(bytes);
            result.filePath = resolved;
            if (complete) complete(result);
        }));
}

platform::SharedBytes CAssetsCache::addObject(const std::string&, platform::SharedBytes value) { return value; }

platform::SharedBytes CAssetsCache::getObject(const std::string& key) const {
    auto it = _memDictionary.find(key);
    return it == _memDictionary.end() ? nullptr : it->second;
}

void CAssetsCache::removeFrom(const std::string&) {}

void CAssetsCache::purge() { _memDictionary.clear(); }

void CAssetsCache::removeAll() { _memDictionary.clear(); }

}  // namespace zentrove

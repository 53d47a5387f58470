#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/Bytes.h"
#include "platform/Guard.h"

namespace zentrove {

// Supplies the bytes of the asset groups' files through the resource update,
// so a file the server's list names in a newer version is fetched. It keeps
// nothing: every load reads the file again.
class CAssetsCache {
public:
    static constexpr int SLoadfromAppStorage = 0;

    struct Result {
        int type = SLoadfromAppStorage;
        // None when the file cannot be had (no local copy, no answer from the server).
        platform::SharedBytes bytes;
        // The path under media/ as resolved (compressed textures in the platform's folder).
        std::string filePath;
    };
    using Complete = std::function<void(const Result& result)>;

    // Reads "media/" + the resolved path; complete is called once, from a
    // later turn, unless this cache is gone by then. writeToCache is not used.
    void loadDataFromCacheOrURL(const std::string& filefullPath, Complete complete, bool writeToCache = true);
    // A ".gtx" path goes under "gtxAndroid/", "gtxiOs/" or "gtxWindows/" by platform.
    static std::string resolvePath(const std::string& path);

    platform::SharedBytes addObject(const std::string& key, platform::SharedBytes value);
    platform::SharedBytes getObject(const std::string& key) const;
    void removeFrom(const std::string& key);
    void purge();
    void removeAll();

private:
    std::map<std::string, platform::SharedBytes> _memDictionary;
    platform::Guard _guard;
};

}  // namespace zentrove

#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/loader/FPathUtils.h"
#include "platform/Bytes.h"

namespace zentrove {

// Keeps the resources current by MD5 lists (the application's, the storage
// folder's and the server's) and gives every reader the copy the server's
// list names, downloading it when no local copy matches.
class CUpdateManager {
public:
    using BytesCallback = std::function<void(platform::SharedBytes bytes)>;

    static inline const std::string fileMd5CheckName = "md5.json";
    static inline const std::string fileMd5CheckRemoteName = "md5_new.json";

    static CUpdateManager& o();
    // Drops the instance and every transfer on its way; for a fresh start in tests.
    static void reset();

    static std::string getApplicationVersionNumber();
    static std::string getApplicationName();
    // True when the first version is at least the second, compared part by part as numbers.
    static bool compareVersion(const std::string& a, const std::string& b);

    void loadAppCheckFile();
    void loadStorageCheckFile();
    void loadRemoteCheckFile(std::function<void()> finish = nullptr);
    void loadDiffectFiles(std::function<void(double ratio)> onProgress = nullptr,
                          std::function<void()> onComplete = nullptr);
    void loadRemoteFile(const std::string& fileName, BytesCallback callback);
    // The bytes of a resource as the server's list names them; null when they cannot be had.
    void loadFileBytes(const std::string& fileName, BytesCallback callback, bool onlyFromLocal = false);
    std::optional<FPathUtils::Location> getLocalPath(const std::string& fileName) const;
    std::string getRemotePath(const std::string& fileName) const;

    const nlohmann::json& appList() const { return _appList; }
    const nlohmann::json& storageList() const { return _storageList; }
    const nlohmann::json& remoteList() const { return _remoteList; }

private:
    CUpdateManager();
    nlohmann::json _appList = nlohmann::json::object();
    nlohmann::json _storageList = nlohmann::json::object();
    nlohmann::json _remoteList = nlohmann::json::object();
};

}  // namespace zentrove

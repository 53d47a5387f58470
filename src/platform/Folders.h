#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zentrove::platform {

// The application folder (read only: what the build laid out) and the
// storage folder (writable: what the client keeps between runs).
class Folders {
public:
    Folders() = default;
    Folders(std::filesystem::path appDir, std::filesystem::path storageDir)
        : _appDir(std::move(appDir)), _storageDir(std::move(storageDir)) {}

    const std::filesystem::path& appDir() const { return _appDir; }
    const std::filesystem::path& storageDir() const { return _storageDir; }

    // $XDG_DATA_HOME/zentrove, else ~/.local/share/zentrove.
    static std::filesystem::path defaultStorageDir();
    // Checks the application folder and makes the storage folder; gives an error text.
    std::optional<std::string> prepare() const;

private:
    std::filesystem::path _appDir;
    std::filesystem::path _storageDir;
};

}  // namespace zentrove::platform

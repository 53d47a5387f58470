#include "platform/Folders.h"

#include <cstdlib>
#include <system_error>

#include "platform/fs/WholeFile.h"

namespace zentrove::platform {

std::filesystem::path Folders::defaultStorageDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "zentrove";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "zentrove";
    }
    return std::filesystem::temp_directory_path() / "zentrove";
}

std::optional<std::string> Folders::prepare() const {
    std::error_code ec;
    if (!std::filesystem::is_directory(_appDir, ec))
        return "application folder " + _appDir.string() + " does not exist";
    // Made for the player alone; a folder given on the command line keeps its own mode.
    if (auto e = WholeFile::makeFolders(_storageDir)) return "cannot make storage folder: " + *e;
    return std::nullopt;
}

}  // namespace zentrove::platform

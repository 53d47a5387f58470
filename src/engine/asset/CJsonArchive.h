#pragma once
#include <cstddef>

#include "platform/Bytes.h"
#include "platform/zip/ZipArchive.h"

namespace zentrove {

namespace platform::display {
class AssetManager;
}

// Reads the table archive (media/alljson.zip): every entry, parsed as UTF-8
// JSON, goes into the store under its table name (JsonManager::getName).
class CJsonArchive {
public:
    // Gives the number of tables stored. An entry that is not JSON, has no
    // name or cannot be read is skipped with one log line; an archive that
    // cannot be opened (or holds more than its limits allow) gives one log
    // line and stores nothing.
    static size_t load(const platform::Bytes& bytes, platform::display::AssetManager& store,
                       const platform::ZipLimits& limits = {});
};

}  // namespace zentrove

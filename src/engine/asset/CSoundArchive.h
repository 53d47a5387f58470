#pragma once
#include <cstddef>

#include "platform/Bytes.h"
#include "platform/zip/ZipArchive.h"

namespace zentrove {

namespace platform::display {
class AssetManager;
}

// Reads the sound archive (allsound.zip): every entry, decoded as a sound,
// goes into the store under its base name (AssetGroupManager::getName).
class CSoundArchive {
public:
    // Gives the number of sounds stored. An entry that does not decode, has no
    // name or cannot be read is skipped with one log line; an archive that
    // cannot be opened (or holds more than its limits allow) gives one log
    // line and stores nothing.
    static size_t load(const platform::Bytes& bytes, platform::display::AssetManager& store,
                       const platform::ZipLimits& limits = {});
};

}  // namespace zentrove

/*
 * Opens the archive over its own copy of the bytes and passes each readable entry to take, in the
 * order the archive lists them. A bad entry costs only itself, while going over the total ends the
 * walk.
 */
#include "engine/asset/ArchiveEntries.h"

#include <memory>
#include <stdexcept>

#include "engine/utils/CToolLog.h"

namespace zentrove {

bool ArchiveEntries::each(const platform::Bytes& bytes, const platform::ZipLimits& limits, const std::string& kind,
                          const NameOf& nameOf, const Take& take) {
    std::string error;
    auto archive = platform::ZipArchive::open(std::make_shared<const platform::Bytes>(bytes), &error, limits);
    if (!archive) {
        CToolLog::o().error(kind + " archive unreadable: " + error);
        return false;
    }
    for (const auto& entry : archive->entries()) {
        if (entry.isDirectory) continue;
        std::string name;
        // Only std::invalid_argument means "no name"; other exceptions from nameOf leave the walk.
        try {
            name = nameOf(entry.name);
        } catch (const std::invalid_argument& e) {
            CToolLog::o().warn(kind + " archive entry skipped: " + std::string(e.what()));
            continue;
        }
        bool totalExceeded = false;
        auto content = archive->read(entry, &error, &totalExceeded);
        // Tested before the content, or an archive over its limit would pass for one with a single
        // unreadable entry.
        if (totalExceeded) {
            CToolLog::o().error(kind + " archive unreadable: " + error);
            return false;
        }
        if (!content) {
            CToolLog::o().warn(kind + " " + name + " skipped: " + error);
            continue;
        }
        take(name, *content);
    }
    return true;
}

}  // namespace zentrove

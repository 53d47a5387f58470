#include "engine/asset/CJsonArchive.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/ArchiveEntries.h"
#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/gpu/AssetManager.h"

namespace zentrove {

size_t CJsonArchive::load(const platform::Bytes& bytes, platform::display::AssetManager& store,
                          const platform::ZipLimits& limits) {
    // Everything is parsed before anything is stored, so an archive that
    // turns out too large as a whole leaves the store as it was.
    std::vector<std::pair<std::string, std::shared_ptr<Json>>> tables;
    const bool whole = ArchiveEntries::each(
        bytes, limits, "table", JsonManager::getName, [&](const std::string& name, const platform::Bytes& content) {
            try {
                tables.emplace_back(name, std::make_shared<Json>(Json::parse(content)));
            } catch (const Json::exception& e) {
                CToolLog::o().warn("table " + name + " skipped, not JSON: " + e.what());
            }
        });
    if (!whole) return 0;
    for (auto& [name, table] : tables) store.addObject(name, std::move(table));
    return tables.size();
}

}  // namespace zentrove

#include "engine/asset/CJsonArchive.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/gpu/AssetManager.h"

namespace zentrove {

size_t CJsonArchive::load(const platform::Bytes& bytes, platform::display::AssetManager& store,
                          const platform::ZipLimits& limits) {
    std::string error;
    auto archive = platform::ZipArchive::open(std::make_shared<const platform::Bytes>(bytes), &error, limits);
    if (!archive) {
        CToolLog::o().error("table archive unreadable: " + error);
        return 0;
    }
    // Everything is parsed before anything is stored, so an archive that
    // turns out too large as a whole leaves the store as it was.
    std::vector<std::pair<std::string, std::shared_ptr<nlohmann::json>>> tables;
    for (const auto& entry : archive->entries()) {
        if (entry.isDirectory) continue;
        std::string name;
        try {
            name = JsonManager::getName(entry.name);
        } catch (const std::invalid_argument& e) {
            CToolLog::o().warn("table archive entry skipped: " + std::string(e.what()));
            continue;
        }
        bool totalExceeded = false;
        auto content = archive->read(entry, &error, &totalExceeded);
        if (totalExceeded) {
            CToolLog::o().error("table archive unreadable: " + error);
            return 0;
        }
        if (!content) {
            CToolLog::o().warn("table " + name + " skipped: " + error);
            continue;
        }
        try {
            tables.emplace_back(name, std::make_shared<nlohmann::json>(
                                          nlohmann::json::parse(content->begin(), content->end())));
        } catch (const nlohmann::json::exception& e) {
            CToolLog::o().warn("table " + name + " skipped, not JSON: " + e.what());
        }
    }
    for (auto& [name, table] : tables) store.addObject(name, std::move(table));
    return tables.size();
}

}  // namespace zentrove

#include "engine/asset/CSoundArchive.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"

namespace zentrove {

size_t CSoundArchive::load(const platform::Bytes& bytes, platform::display::AssetManager& store,
                           const platform::ZipLimits& limits) {
    std::string error;
    auto archive = platform::ZipArchive::open(std::make_shared<const platform::Bytes>(bytes), &error, limits);
    if (!archive) {
        CToolLog::o().error("sound archive unreadable: " + error);
        return 0;
    }
    std::vector<std::pair<std::string, std::shared_ptr<platform::sound::Sound>>> sounds;
    for (const auto& entry : archive->entries()) {
        if (entry.isDirectory) continue;
        std::string name;
        try {
            name = AssetGroupManager::getName(entry.name);
        } catch (const std::invalid_argument& e) {
            CToolLog::o().warn("sound archive entry skipped: " + std::string(e.what()));
            continue;
        }
        bool totalExceeded = false;
        auto content = archive->read(entry, &error, &totalExceeded);
        if (totalExceeded) {
            CToolLog::o().error("sound archive unreadable: " + error);
            return 0;
        }
        if (!content) {
            CToolLog::o().warn("sound " + name + " skipped: " + error);
            continue;
        }
        auto sound = platform::sound::Sound::fromBytes(*content);
        if (!sound) {
            CToolLog::o().warn("sound " + name + " skipped: not a sound");
            continue;
        }
        sounds.emplace_back(name, std::move(sound));
    }
    for (auto& [name, sound] : sounds) store.addSound(name, std::move(sound));
    return sounds.size();
}

}  // namespace zentrove

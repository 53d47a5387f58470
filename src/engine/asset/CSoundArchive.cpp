/*
 * Decodes a sound archive in two passes: each entry is first decoded into a local list, then the
 * list is moved into the asset store. The split leaves the store untouched when the archive fails
 * as a whole.
 */
#include "engine/asset/CSoundArchive.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/asset/ArchiveEntries.h"
#include "engine/asset/AssetGroupManager.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"

namespace zentrove {

size_t CSoundArchive::load(const platform::Bytes& bytes, platform::display::AssetManager& store,
                           const platform::ZipLimits& limits) {
    std::vector<std::pair<std::string, std::shared_ptr<platform::sound::Sound>>> sounds;
    const bool whole = ArchiveEntries::each(bytes, limits, "sound", AssetGroupManager::getName,
                                            [&](const std::string& name, const platform::Bytes& content) {
                                                auto sound = platform::sound::Sound::fromBytes(content);
                                                if (!sound) {
                                                    CToolLog::o().warn("sound " + name + " skipped: not a sound");
                                                    // Leaves only this entry's callback, so the other
                                                    // entries are still decoded.
                                                    return;
                                                }
                                                sounds.emplace_back(name, std::move(sound));
                                            });
    if (!whole) return 0;
    for (auto& [name, sound] : sounds) store.addSound(name, std::move(sound));
    // The moves empty the pointers but not the list, so its size still counts each decoded entry,
    // two with the same base name included.
    return sounds.size();
}

}  // namespace zentrove

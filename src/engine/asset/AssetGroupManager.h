#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zentrove {

namespace platform::display {
class AssetManager;
}

// Loads textures, atlases, sounds, JSON and particle files in named groups
// into the shared GPU asset manager, one queue at a time; releasing a group
// removes what no other group holds.
class AssetGroupManager {
public:
    static constexpr unsigned MAX_REMOVEQUEUE_CACHE_LENGTH = 0;
    static constexpr int STATE_FREE = 0;
    static constexpr int STATE_BUSY = 1;

    static AssetGroupManager& o();
    // Drops the instance and every load on its way; for a fresh start in tests.
    static void reset();

    // Paths are relative to "media/".
    void enqueueInGroup(const std::string& group, const std::vector<std::string>& paths);
    // onProgress gets 0..1; every run ends with exactly 1.
    void loadQueue(std::function<void(double ratio)> onProgress);
    void disposeAssetsByGroup(const std::string& groupName);
    void enqueueDirInGroup(const std::string& group, const std::string& dir);

    std::shared_ptr<platform::display::AssetManager> defaultGpuAsset() const;
    void setDefaultGpuAsset(std::shared_ptr<platform::display::AssetManager> manager);
};

}  // namespace zentrove

#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset/AssetQueue.h"
#include "engine/asset/AssetsData.h"
#include "engine/asset/CAssetsCache.h"
#include "platform/Guard.h"

namespace zentrove {

namespace platform::display {
class AssetManager;
class Texture;
}  // namespace platform::display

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
    ~AssetGroupManager();

    // Paths are relative to "media/". A path without a name part raises
    // std::invalid_argument and nothing of the call is queued.
    void enqueueInGroup(const std::string& group, const std::vector<std::string>& paths);
    // onProgress gets 0..1; every run ends with exactly 1. A call made while a
    // queue runs is parked and served after it.
    void loadQueue(std::function<void(double ratio)> onProgress);
    // Also drops the group's files that wait in a queue, so nothing of a
    // released group is registered afterwards.
    void disposeAssetsByGroup(const std::string& groupName);
    void enqueueDirInGroup(const std::string& group, const std::string& dir);

    std::shared_ptr<platform::display::AssetManager> defaultGpuAsset() const { return _defaultGpuAsset; }
    void setDefaultGpuAsset(std::shared_ptr<platform::display::AssetManager> manager);

    // The object cache under "AssetManagerUtilObject_" + key; it keeps nothing.
    platform::SharedBytes getObject(const std::string& key) const;
    void removeObject(const std::string& key);
    void purge();

    // The base name of a path: after the last slash or backslash, the first
    // run of letters, digits, "_", white space and "-" ("%20" read as a space).
    static std::string getName(const std::string& path);
    // The last dot-separated part, in lower case.
    static std::string getExtension(const std::string& path);

    int state() const { return _state; }
    // The record of a loaded or loading file, or none.
    const AssetsData* loadedAsset(const std::string& path) const;

private:
    AssetGroupManager();

    struct RawAsset {
        std::string name;
        std::string group;
        std::string asset;
    };
    using Record = std::shared_ptr<AssetsData>;
    using TextureDone = std::function<void(std::shared_ptr<platform::display::Texture>)>;

    void startRun(std::function<void(double)> onProgress);
    void endRun();
    void pump();
    void loadOne(const RawAsset& raw);
    void fileDone(uint64_t loadId);
    bool current(uint64_t loadId, const Record& record) const;
    // True (and the file counted done) when the file's group went while it loaded.
    bool abandoned(uint64_t loadId, const Record& record);
    // A file that cannot be had or read: one line, nothing kept, the run goes on.
    void giveUpFile(uint64_t loadId, const Record& record, const std::string& why);
    // Drops the record of a file that registered nothing, so a later request reads it again.
    void forget(const Record& record);
    void loadAtlas(uint64_t loadId, const RawAsset& raw, const Record& record);
    void loadTexture(uint64_t loadId, const RawAsset& raw, const Record& record);
    void loadData(uint64_t loadId, const RawAsset& raw, const Record& record, const std::string& ext);
    void readTexture(const std::string& path, TextureDone done);
    void release(const AssetsData& record);
    void dropQueued(const std::string& group);

    int _state = STATE_FREE;
    std::shared_ptr<platform::display::AssetManager> _defaultGpuAsset;
    std::unique_ptr<CAssetsCache> _memCache;
    std::vector<RawAsset> mRawAssets;
    std::optional<AssetQueue> _currentwaitQuene;
    std::vector<AssetQueue> _waitingQueue;
    std::map<std::string, Record> _LoadedAssetDic;
    std::deque<std::string> _removeAssetQueue;

    // The run under way.
    std::function<void(double)> _onProgress;
    size_t _total = 0;
    bool _pumping = false;
    bool _fileLoading = false;
    uint64_t _loadId = 0;
    // Never reset: its life token also tells pump() that a callback let go of the manager.
    platform::Guard _guard;
};

}  // namespace zentrove

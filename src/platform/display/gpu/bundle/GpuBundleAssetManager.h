#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Guard.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove::platform::gpu {

// Loads GPU bundles by name and holds them. Bundles are queued with their
// sources (a folder, or named byte arrays) and a frame rate; one queue loads
// at a time, from later turns of the loop, reporting ratios from 0 to 1 and
// exactly 1 at the end (at once for an empty queue). The pictures of its atlases are decoded
// on the runtime's workers, all of the queue's at once. A bundle that fails to
// load is one log line; the queue goes on without it.
class GpuBundleAssetManager {
public:
    using Progress = std::function<void(double ratio)>;

    GpuBundleAssetManager() = default;
    ~GpuBundleAssetManager();
    GpuBundleAssetManager(const GpuBundleAssetManager&) = delete;
    GpuBundleAssetManager& operator=(const GpuBundleAssetManager&) = delete;

    void enqueue(const std::string& name, const std::filesystem::path& folder, unsigned fps = 30);
    void enqueue(const std::string& name, std::vector<GpuBundleFile> files, unsigned fps = 30);
    size_t queueLength() const { return _queue.size(); }
    bool isLoading() const { return _loading; }

    // False (logged, nothing reported) while another queue loads.
    bool loadQueue(Progress onProgress);

    // Reads and decodes the PNG pictures of a bundle folder on the workers, from now on, ahead of
    // a queue that will load the folder: that load takes a picture decoded here when its file still
    // holds the same bytes, waiting for it if it is still on a worker, and decodes it itself otherwise.
    // A folder whose bundle is loaded, or a picture decoded ahead already, is left alone.
    void prefetch(const std::string& name, const std::filesystem::path& folder);
    // Forgets what was decoded ahead and not taken (a decode still running is dropped when it ends).
    void dropPrefetched();
    // Pictures decoded ahead (or being decoded) and not taken yet.
    size_t prefetchedCount() const { return _ahead.size(); }

    std::shared_ptr<GpuBundle> getBundle(const std::string& name) const;
    std::vector<std::string> bundleNames() const;
    // Frees the bundle's textures and layout.
    void removeBundle(const std::string& name);
    void purge();

    // Most files a bundle folder may hold, and most bytes of one file.
    static constexpr size_t MAX_FILES = 256;
    static constexpr uintmax_t MAX_FILE_BYTES = 64u << 20;

private:
    struct Entry {
        std::string name;
        std::filesystem::path folder;  // empty: files given
        std::vector<GpuBundleFile> files;
        unsigned fps = 30;
        // While its queue loads: its files read and its pictures decoded (on the workers).
        bool ready = false;
        bool readFailed = false;
        size_t picturesLeft = 0;
        DecodedPictures decoded;
    };
    // Every entry of the queue is read and decoded at once; they are built in queue order.
    void start(size_t index);
    void readFolder(size_t index);
    void decode(size_t index);
    void step();
    void build(Entry& entry);

    // A picture decoded ahead: the bytes it came from, and the picture once its worker is done.
    struct Ahead {
        bool done = false;
        SharedBytes bytes;  // once done: what the file held (none when it could not be read)
        DecodedPicture picture;
        std::function<void(DecodedPicture)> taker;  // a load waiting for it,
        SharedBytes wanted;                         // with the bytes that load read
    };
    // Takes the picture decoded ahead from the same bytes at that path, now or when its worker is
    // done; false when there is none.
    bool takeAhead(const std::filesystem::path& file, const SharedBytes& bytes,
                   std::function<void(DecodedPicture)> taker);

    std::map<std::filesystem::path, Ahead> _ahead;
    std::vector<Entry> _queue;
    std::vector<Entry> _running;
    size_t _done = 0;
    bool _loading = false;
    Progress _progress;
    std::map<std::string, std::shared_ptr<GpuBundle>> _bundles;
    Guard _guard;
};

}  // namespace zentrove::platform::gpu

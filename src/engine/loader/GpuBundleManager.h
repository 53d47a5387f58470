#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Guard.h"
#include "platform/display/gpu/bundle/GpuBundleAssetManager.h"

namespace zentrove {

// The one place the program loads, shares and releases GPU bundles: by name,
// counting every use, from a folder per platform of the application folder.
// The runtime loads one queue at a time: a load asked while another runs
// waits for it and then loads; every caller gets its completion once its
// bundles can be taken by name (or have failed, logged by the runtime).
class GpuBundleManager {
public:
    static inline const std::string FORMAT_PNG = "png";
    static inline const std::string FORMAT_GTX = "gtx";
    static inline const std::string FORMAT_DEFAULT = "default";
    using Complete = std::function<void()>;
    using Progress = std::function<void(double ratio)>;

    static GpuBundleManager& o();
    // Drops the instance and its bundles (tests).
    static void reset();

    GpuBundleManager();
    ~GpuBundleManager();

    void loadGpuBundle(const std::string& bundleName, Complete onComplete = nullptr, unsigned fps = 30,
                       const std::string& platForm = FORMAT_DEFAULT);
    void loadMultiGpuBundle(const std::vector<std::string>& bundleNameList, Complete onComplete = nullptr,
                            Progress onProgress = nullptr, unsigned fps = 30,
                            const std::string& platForm = FORMAT_DEFAULT);
    // Starts decoding the pictures of bundles that a load will ask for soon (see
    // GpuBundleAssetManager::prefetch); what no load takes is dropped by dropPrefetched.
    void prefetch(const std::vector<std::string>& bundleNameList, const std::string& platForm = FORMAT_DEFAULT);
    void dropPrefetched() { _bundleAssetManager.dropPrefetched(); }
    void disposeGpuBundle(const std::string& bundleName, bool reduceCount0 = false);
    void purgeCachedBundle();
    std::shared_ptr<platform::gpu::GpuBundle> getBundle(const std::string& bundleName) const;
    platform::gpu::GpuBundleAssetManager& bundleAssetManager() { return _bundleAssetManager; }

    void loadGpuBundleZip(const std::string& bundleName, Complete onComplete = nullptr, unsigned fps = 30,
                          const std::string& platForm = "");
    void loadMultiGpuBundleZip(const std::vector<std::string>& bundleNameList, Complete onComplete = nullptr,
                               Progress onProgress = nullptr, unsigned fps = 30, const std::string& platForm = "");

    // The uses counted for a name; none without a record.
    std::optional<int> count(const std::string& bundleName) const;
    const std::string& platForm() const { return _platForm; }
    const std::string& platFormGtx() const { return _platFormGtx; }
    // The folder of a bundle for a folder choice.
    std::string bundleFolder(const std::string& bundleName, const std::string& platForm = FORMAT_DEFAULT) const;

private:
    struct Source {
        std::string name;
        std::string folder;                               // a bundle folder, or
        std::vector<platform::gpu::GpuBundleFile> files;  // the files of an archive
        bool zipped = false;
    };
    struct Job {
        std::vector<Source> sources;
        std::set<std::string> waitFor;  // names whose first load another job runs
        Progress onProgress;
        Complete onComplete;
        unsigned fps = 30;
        bool queued = false;  // its own sources finished loading
    };
    std::string resolve(const std::string& platForm) const;
    bool isLoading(const std::string& name) const { return _loadingNames.count(name) != 0; }
    void submit(std::shared_ptr<Job> job);
    void runNext();
    void jobLoaded(const std::shared_ptr<Job>& job);
    void settle();

    platform::gpu::GpuBundleAssetManager _bundleAssetManager;
    std::string _platForm, _platFormPng = "png", _platFormGtx;
    struct Record {
        int count = 0;
    };
    std::map<std::string, Record> _bundleDic;
    std::set<std::string> _loadingNames;
    std::deque<std::shared_ptr<Job>> _jobs;      // waiting for the runtime
    std::vector<std::shared_ptr<Job>> _waiting;  // loaded their own, waiting for others
    bool _running = false;
    platform::Guard _guard;
};

}  // namespace zentrove

/*
 * Loads bundles of GPU images from folders or zip archives and counts their users, so that a
 * bundle is dropped once its last user disposes of it. A load becomes a job that submit() queues;
 * runNext() hands one job at a time to the asset manager, and jobLoaded() ends it and starts the
 * next. Jobs whose bundles are being read by another job rest in _waiting until settle() finds
 * them ready. Completions can run inside the load call itself, when there is nothing to read. A
 * load that completes does not prove the bundle is there: getBundle() tells.
 */
#include "engine/loader/GpuBundleManager.h"

#include "engine/utils/CToolLog.h"
#include "engine/utils/ManufacturerUtils.h"
#include "platform/Runtime.h"
#include "platform/fs/FileAccess.h"
#include "platform/zip/ZipArchive.h"

namespace zentrove {

namespace {
struct ZipChain {
    std::vector<std::string> names;
    GpuBundleManager::Complete done;
    unsigned fps;
    std::string platForm;
};

// Loads name i and passes itself on as the completion for i + 1, so an archive is opened only
// after the one before has completed. The chain's own completion runs once, past the last name, or
// at once for an empty list.
void zipStep(GpuBundleManager& m, const std::shared_ptr<ZipChain>& c, size_t i) {
    if (i >= c->names.size()) {
        if (c->done) c->done();
        return;
    }
    m.loadGpuBundleZip(
        c->names[i], [&m, c, i] { zipStep(m, c, i + 1); }, c->fps, c->platForm);
}

// Held by pointer so that reset() can destroy the manager and the next o() builds a new one.
// References taken from o() earlier are invalid after a reset.
std::unique_ptr<GpuBundleManager>& instance() {
    static std::unique_ptr<GpuBundleManager> o;
    return o;
}
}  // namespace

GpuBundleManager& GpuBundleManager::o() {
    if (!instance()) instance() = std::make_unique<GpuBundleManager>();
    return *instance();
}

void GpuBundleManager::reset() { instance().reset(); }

// Chooses the folder names per device type: _platForm for the default format, _platFormGtx for
// FORMAT_GTX. They differ on iOS, where the default is "png" and GTX means "iOS".
GpuBundleManager::GpuBundleManager() {
    const std::string type = ManufacturerUtils::getManufacturerType();
    if (type == ManufacturerUtils::TYPE_ANDROID) {
        _platForm = "Android";
        _platFormGtx = "Android";
    } else if (type == ManufacturerUtils::TYPE_IOS) {
        _platForm = "png";
        _platFormGtx = "iOS";
    } else {
        _platForm = "png";
        _platFormGtx = "png";
    }
}

GpuBundleManager::~GpuBundleManager() = default;

// Any text other than the two named formats gets the device's default folder.
std::string GpuBundleManager::resolve(const std::string& platForm) const {
    if (platForm == FORMAT_PNG) return _platFormPng;
    if (platForm == FORMAT_GTX) return _platFormGtx;
    return _platForm;
}

// With the default format on Android, bundle "hero" gives "asset/media/gpubundle/Android/hero/".
// The trailing slash matters, as loadGpuBundleZip appends the archive name directly.
std::string GpuBundleManager::bundleFolder(const std::string& bundleName, const std::string& platForm) const {
    return "asset/media/gpubundle/" + resolve(platForm) + "/" + bundleName + "/";
}

// None means the name is not counted at all, either never loaded or already purged.
std::optional<int> GpuBundleManager::count(const std::string& bundleName) const {
    auto it = _bundleDic.find(bundleName);
    if (it == _bundleDic.end()) return std::nullopt;
    return it->second.count;
}

std::shared_ptr<platform::gpu::GpuBundle> GpuBundleManager::getBundle(const std::string& bundleName) const {
    return _bundleAssetManager.getBundle(bundleName);
}

void GpuBundleManager::loadGpuBundle(const std::string& bundleName, Complete onComplete, unsigned fps,
                                     const std::string& platForm) {
    auto job = std::make_shared<Job>();
    job->fps = fps;
    job->onComplete = std::move(onComplete);
    auto it = _bundleDic.find(bundleName);
    if (it != _bundleDic.end()) {
        // The count rises with each request, even while the bundle is still loading, so each load
        // needs its own disposeGpuBundle call.
        ++it->second.count;
        if (isLoading(bundleName)) {
            job->waitFor.insert(bundleName);
            job->queued = true;
            _waiting.push_back(job);
            return;
        }
        if (getBundle(bundleName)) {
            // Already in memory: the completion runs before this call returns.
            if (job->onComplete) job->onComplete();
            return;
        }
        // Counted, but its earlier load failed: read it again.
    } else {
        _bundleDic[bundleName].count = 1;
    }
    job->sources.push_back({bundleName, bundleFolder(bundleName, platForm), {}, false});
    submit(job);
}

// Reads only the bundles that are neither loaded nor loading and completes once for the whole
// list. For the new names {a, b, a} the counts become a = 2 and b = 1, while a and b are each read
// once.
void GpuBundleManager::loadMultiGpuBundle(const std::vector<std::string>& bundleNameList, Complete onComplete,
                                          Progress onProgress, unsigned fps, const std::string& platForm) {
    auto job = std::make_shared<Job>();
    job->fps = fps;
    job->onComplete = std::move(onComplete);
    job->onProgress = std::move(onProgress);
    std::set<std::string> mine;
    for (const auto& name : bundleNameList) {
        auto it = _bundleDic.find(name);
        if (it != _bundleDic.end()) {
            ++it->second.count;
            // Nothing is submitted until the loop ends, so a repeated name is neither loading nor
            // loaded yet; without this test it would be queued twice.
            if (mine.count(name)) continue;
            if (isLoading(name)) {
                job->waitFor.insert(name);
                continue;
            }
            if (getBundle(name)) continue;
        } else {
            _bundleDic[name].count = 1;
        }
        mine.insert(name);
        job->sources.push_back({name, bundleFolder(name, platForm), {}, false});
    }
    // Nothing to read: settle() completes the job at once unless it waits for bundles of other
    // loads.
    if (job->sources.empty()) {
        job->queued = true;
        _waiting.push_back(job);
        settle();
        return;
    }
    submit(job);
}

// Leaves the counts alone, so a bundle fetched ahead still has to be requested by a load before it
// is held for a user.
void GpuBundleManager::prefetch(const std::vector<std::string>& bundleNameList, const std::string& platForm) {
    platform::Runtime* rt = platform::Runtime::current();
    if (!rt) return;
    for (const auto& name : bundleNameList) {
        if (getBundle(name) || isLoading(name)) continue;
        _bundleAssetManager.prefetch(name, rt->folders().appDir() / bundleFolder(name, platForm));
    }
}

void GpuBundleManager::submit(std::shared_ptr<Job> job) {
    // Names are entered when the job is queued, not when its turn comes, so later requests wait
    // for it instead of reading the same bundle again.
    for (const auto& s : job->sources) _loadingNames.insert(s.name);
    _jobs.push_back(std::move(job));
    runNext();
}

void GpuBundleManager::runNext() {
    // Jobs run strictly one after another. Calling this while one is running does nothing;
    // jobLoaded() calls it again afterwards.
    if (_running || _jobs.empty() || _bundleAssetManager.isLoading()) return;
    auto job = _jobs.front();
    _jobs.pop_front();
    _running = true;
    platform::Runtime* rt = platform::Runtime::current();
    const auto appDir = rt ? rt->folders().appDir() : std::filesystem::path();
    // A zipped source brings its files in memory, which are moved out of the job here; the others
    // are read from their folder under the application folder.
    for (auto& s : job->sources) {
        if (s.zipped) _bundleAssetManager.enqueue(s.name, std::move(s.files), job->fps);
        else _bundleAssetManager.enqueue(s.name, appDir / s.folder, job->fps);
    }
    _bundleAssetManager.loadQueue(_guard.wrap([this, job](double ratio) {
        if (ratio < 1) {
            // Its own share; the last step waits for the bundles of other loads too.
            if (job->onProgress) job->onProgress(ratio);
            return;
        }
        jobLoaded(job);
    }));
}

void GpuBundleManager::jobLoaded(const std::shared_ptr<Job>& job) {
    // Cleared before settle(), whose completions may submit new loads that can then start right
    // away.
    _running = false;
    for (const auto& s : job->sources) {
        // The names must go before settle() runs, or the jobs waiting for them would still look
        // pending.
        _loadingNames.erase(s.name);
        // Released while it loaded: drop it again.
        if (!_bundleDic.count(s.name)) _bundleAssetManager.removeBundle(s.name);
    }
    job->queued = true;
    // The load that read the bundles completes before those that waited for it.
    _waiting.insert(_waiting.begin(), job);
    settle();
    runNext();
}

void GpuBundleManager::settle() {
    // Completions may start new loads: take the ready ones out first.
    std::vector<std::shared_ptr<Job>> ready;
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        bool pending = false;
        for (const auto& n : (*it)->waitFor)
            if (isLoading(n)) pending = true;
        if (pending) {
            ++it;
        } else {
            ready.push_back(*it);
            it = _waiting.erase(it);
        }
    }
    // The ratio 1 is reported only here, right before the completion, so it also covers the
    // bundles the job merely waited for.
    for (const auto& job : ready) {
        if (job->onProgress) job->onProgress(1);
        if (job->onComplete) job->onComplete();
    }
}

// Gives back one use, or with reduceCount0 all of them: a count of 3 drops to 2 and the bundle
// stays, or to 0 and it goes. An entry purged during its load is dropped from the asset manager
// again by jobLoaded().
void GpuBundleManager::disposeGpuBundle(const std::string& bundleName, bool reduceCount0) {
    auto it = _bundleDic.find(bundleName);
    if (it != _bundleDic.end()) {
        --it->second.count;
        if (reduceCount0) it->second.count = 0;
    }
    purgeCachedBundle();
}

// Sweeps the whole table, not just the name last disposed of, and removes each entry whose count
// is 0 or less.
void GpuBundleManager::purgeCachedBundle() {
    for (auto it = _bundleDic.begin(); it != _bundleDic.end();) {
        if (it->second.count <= 0) {
            _bundleAssetManager.removeBundle(it->first);
            it = _bundleDic.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads and unpacks the archive within the call, then queues the unpacked files as a job like any
// other.
void GpuBundleManager::loadGpuBundleZip(const std::string& bundleName, Complete onComplete, unsigned fps,
                                        const std::string& platForm) {
    // A name already counted goes through loadGpuBundle, which adds the use and completes or waits
    // as needed, so the archive is not opened again.
    auto it = _bundleDic.find(bundleName);
    if (it != _bundleDic.end()) {
        loadGpuBundle(bundleName, std::move(onComplete), fps, platForm.empty() ? FORMAT_DEFAULT : platForm);
        return;
    }
    platform::Runtime* rt = platform::Runtime::current();
    std::filesystem::path file =
        (rt ? rt->folders().appDir() : std::filesystem::path()) /
        (bundleFolder(bundleName, platForm.empty() ? FORMAT_DEFAULT : platForm) + bundleName + ".zip");
    // Handed to each step in turn, so that the warning can give the reason of the one that failed.
    std::string error;
    auto bytes = platform::FileAccess::read(file, &error);
    std::unique_ptr<platform::ZipArchive> zip = bytes ? platform::ZipArchive::open(*bytes, &error) : nullptr;
    std::vector<platform::gpu::GpuBundleFile> files;
    if (zip) {
        for (const auto& e : zip->entries()) {
            if (e.isDirectory) continue;
            auto content = zip->read(e, &error);
            if (!content) {
                // One unreadable entry fails the whole archive: with zip empty, the check after
                // the loop takes the failure path and the files gathered so far are discarded.
                zip.reset();
                break;
            }
            // Keeps only the file name: "hero/a.png" gives "a.png". Without a slash, npos + 1
            // wraps to 0 and the whole name stays.
            std::string name = e.name.substr(e.name.find_last_of('/') + 1);
            files.push_back({name, std::make_shared<const platform::Bytes>(std::move(*content))});
        }
    }
    if (!zip) {
        CToolLog::o().debug(std::string("加载错误"));
        CToolLog::o().warn("GPU bundle archive " + file.string() + " could not be read: " + error);
        // Completed without the bundle, as a folder that does not load: a chain of loads goes on.
        if (onComplete) onComplete();
        return;
    }
    // Counted only once the archive has been read, so a failed one leaves no entry and the next
    // request tries it again.
    _bundleDic[bundleName].count = 1;
    auto job = std::make_shared<Job>();
    job->fps = fps;
    job->onComplete = std::move(onComplete);
    job->sources.push_back({bundleName, {}, std::move(files), true});
    submit(job);
}

void GpuBundleManager::loadMultiGpuBundleZip(const std::vector<std::string>& bundleNameList, Complete onComplete,
                                             Progress, unsigned fps, const std::string& platForm) {
    // One after another; the progress is never reported.
    auto chain = std::make_shared<ZipChain>(ZipChain{bundleNameList, std::move(onComplete), fps, platForm});
    zipStep(*this, chain, 0);
}

}  // namespace zentrove

#include "platform/display/gpu/bundle/GpuBundleAssetManager.h"

#include <algorithm>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/fs/FileAccess.h"

namespace zentrove::platform::gpu {

namespace fs = std::filesystem;

GpuBundleAssetManager::~GpuBundleAssetManager() { purge(); }

void GpuBundleAssetManager::enqueue(const std::string& name, const fs::path& folder, unsigned fps) {
    _queue.push_back({name, folder, {}, fps});
}

void GpuBundleAssetManager::enqueue(const std::string& name, std::vector<GpuBundleFile> files, unsigned fps) {
    _queue.push_back({name, {}, std::move(files), fps});
}

bool GpuBundleAssetManager::loadQueue(Progress onProgress) {
    if (_loading) {
        notice("GPU bundles: a queue is loading already");
        return false;
    }
    if (_queue.empty()) {
        if (onProgress) onProgress(1);
        return true;
    }
    _running = std::move(_queue);
    _queue.clear();
    _done = 0;
    _loading = true;
    _progress = std::move(onProgress);
    Runtime* rt = Runtime::current();
    if (!rt) {
        notice("GPU bundles: no runtime to load on");
        _running.clear();
        _loading = false;
        if (_progress) std::exchange(_progress, nullptr)(1);
        return true;
    }
    rt->timers().setTimeout(0, _guard.wrap([this] { step(); }));
    return true;
}

void GpuBundleAssetManager::step() {
    if (_done >= _running.size()) {
        _running.clear();
        _loading = false;
        auto progress = std::exchange(_progress, nullptr);
        if (progress) progress(1);
        return;
    }
    Entry& e = _running[_done];
    if (_bundles.count(e.name)) {  // listed twice, or loaded meanwhile: read once
        finish(e);
        return;
    }
    if (!e.folder.empty()) readFolder(e);
    else finish(e);
}

void GpuBundleAssetManager::readFolder(Entry entry) {
    std::error_code ec;
    std::vector<fs::path> paths;
    for (fs::directory_iterator it(entry.folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (paths.size() >= MAX_FILES) {
            notice("GPU bundle \"" + entry.name + "\": its folder holds too many files");
            break;
        }
        paths.push_back(it->path());
    }
    if (ec || paths.empty()) {
        notice("GPU bundle \"" + entry.name + "\": cannot read the folder " + entry.folder.string());
        ++_done;
        Runtime::current()->timers().setTimeout(0, _guard.wrap([this] { step(); }));
        return;
    }
    std::sort(paths.begin(), paths.end());
    auto pending = std::make_shared<size_t>(paths.size());
    auto files = std::make_shared<std::vector<GpuBundleFile>>();
    auto failed = std::make_shared<bool>(false);
    auto index = _done;
    for (const auto& p : paths) {
        std::string why;
        if (fs::file_size(p, ec) > MAX_FILE_BYTES) {
            *failed = true;
            why = "too large";
        }
        auto done = [this, pending, files, failed, index, name = p.filename().string()](SharedBytes bytes,
                                                                                        const std::string&) {
            if (bytes) files->push_back({name, bytes});
            else *failed = true;
            if (--*pending == 0 && index == _done && _loading) {
                Entry& e = _running[_done];
                if (*failed) notice("GPU bundle \"" + e.name + "\": a file of its folder cannot be read");
                e.files = std::move(*files);
                finish(e);
            }
        };
        if (*failed || !FileAccess::readAsync(p, _guard, done, &why)) {
            *failed = true;
            done(nullptr, why);
        }
    }
}

void GpuBundleAssetManager::finish(const Entry& e) {
    if (!_bundles.count(e.name)) {
        std::string error;
        auto bundle = GpuBundle::load(e.name, e.files, e.fps, &error);
        if (bundle) _bundles[e.name] = bundle;
        else notice(error);
    }
    ++_done;
    if (_done < _running.size() && _progress) _progress(static_cast<double>(_done) / _running.size());
    if (Runtime* rt = Runtime::current()) rt->timers().setTimeout(0, _guard.wrap([this] { step(); }));
}

std::shared_ptr<GpuBundle> GpuBundleAssetManager::getBundle(const std::string& name) const {
    auto it = _bundles.find(name);
    return it == _bundles.end() ? nullptr : it->second;
}

std::vector<std::string> GpuBundleAssetManager::bundleNames() const {
    std::vector<std::string> out;
    for (const auto& [n, b] : _bundles) out.push_back(n);
    return out;
}

void GpuBundleAssetManager::removeBundle(const std::string& name) {
    auto it = _bundles.find(name);
    if (it == _bundles.end()) return;
    it->second->dispose();
    _bundles.erase(it);
}

void GpuBundleAssetManager::purge() {
    for (auto& [n, b] : _bundles) b->dispose();
    _bundles.clear();
}

}  // namespace zentrove::platform::gpu

/*
 * Loads queued bundles in two phases: files are read and pictures decoded for the whole queue at
 * once, then bundles are built one after another in queue order. A timer set by loadQueue calls
 * start for the entries of _running and then step. The callback of an entry's last picture marks
 * it ready and calls step again, which returns while the entry at _done is not ready. Callbacks
 * hold an index into _running, so its size and order must not change while _loading is set.
 * Pictures decoded ahead wait in _ahead, keyed by path, until decode asks for them.
 */
#include "platform/display/gpu/bundle/GpuBundleAssetManager.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/WorkerPool.h"
#include "platform/fs/FileAccess.h"

namespace zentrove::platform::gpu {

namespace fs = std::filesystem;

namespace {
// A null matches nothing, not even another null, so a failed read cannot pass for a match. The
// sizes are compared first because std::equal would otherwise read past the end of a shorter b.
bool sameBytes(const SharedBytes& a, const SharedBytes& b) {
    return a && b && (a == b || (a->size() == b->size() && std::equal(a->begin(), a->end(), b->begin())));
}
}  // namespace

GpuBundleAssetManager::~GpuBundleAssetManager() { purge(); }

void GpuBundleAssetManager::enqueue(const std::string& name, const fs::path& folder, unsigned fps) {
    Entry e;
    e.name = name;
    e.folder = folder;
    e.fps = fps;
    _queue.push_back(std::move(e));
}

void GpuBundleAssetManager::enqueue(const std::string& name, std::vector<GpuBundleFile> files, unsigned fps) {
    Entry e;
    e.name = name;
    e.files = std::move(files);
    e.fps = fps;
    _queue.push_back(std::move(e));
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
    // Entries enqueued from here on collect in _queue and wait for another loadQueue; they do not
    // join the running one.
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
        // The slot is emptied and _loading reset before the call, so the callback may itself call
        // loadQueue.
        if (_progress) std::exchange(_progress, nullptr)(1);
        return true;
    }
    rt->timers().setTimeout(0, _guard.wrap([this] {
        for (size_t i = 0; i < _running.size(); ++i) start(i);
        // Entries that start marked ready without a callback, such as a loaded bundle or an
        // unreadable folder, depend on this call to move the queue on.
        step();
    }));
    return true;
}

void GpuBundleAssetManager::start(size_t index) {
    Entry& e = _running[index];
    bool earlier = false;  // listed twice: read once
    // A repeated name skips reading and decoding here, and build skips it too once the earlier
    // entry has made the bundle.
    for (size_t i = 0; i < index && !earlier; ++i) earlier = _running[i].name == e.name;
    if (earlier || _bundles.count(e.name)) {
        e.ready = true;
        return;
    }
    if (!e.folder.empty()) readFolder(index);
    else decode(index);
}

void GpuBundleAssetManager::readFolder(size_t index) {
    Entry& entry = _running[index];
    std::error_code ec;
    std::vector<fs::path> paths;
    for (fs::directory_iterator it(entry.folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The 257th regular file ends the listing; the load goes on with the 256 found before it.
        if (paths.size() >= MAX_FILES) {
            notice("GPU bundle \"" + entry.name + "\": its folder holds too many files");
            break;
        }
        paths.push_back(it->path());
    }
    if (ec || paths.empty()) {
        notice("GPU bundle \"" + entry.name + "\": cannot read the folder " + entry.folder.string());
        entry.readFailed = true;
        entry.ready = true;
        return;
    }
    std::sort(paths.begin(), paths.end());
    // Counts the files still to be answered. It starts at the full number, so a file refused at
    // once in the loop below cannot bring it to zero while others are outstanding.
    auto pending = std::make_shared<size_t>(paths.size());
    auto files = std::make_shared<std::vector<GpuBundleFile>>();
    auto failed = std::make_shared<bool>(false);
    for (const auto& p : paths) {
        std::string why;
        // On an error file_size returns the largest uintmax_t, so a file whose size cannot be read
        // is refused here too.
        if (fs::file_size(p, ec) > MAX_FILE_BYTES) {
            *failed = true;
            why = "too large";
        }
        auto done = [this, pending, files, failed, index, name = p.filename().string()](SharedBytes bytes,
                                                                                        const std::string&) {
            if (bytes) files->push_back({name, bytes});
            else *failed = true;
            // The count must go down for a failed file as well, so it comes first in the
            // condition; the callback that reaches zero carries on for the whole folder.
            if (--*pending != 0 || !_loading || index >= _running.size()) return;
            Entry& e = _running[index];
            if (*failed) notice("GPU bundle \"" + e.name + "\": a file of its folder cannot be read");
            // Reads may finish in any order; sorting gives the bundle the same file order on each
            // load.
            std::sort(files->begin(), files->end(), [](const auto& a, const auto& b) { return a.name < b.name; });
            e.files = std::move(*files);
            decode(index);
        };
        // After one failure the remaining files are not read but still counted. With five files
        // and the third too large, the last three bring the count to 2 and the two running reads
        // bring it to 0.
        if (*failed || !FileAccess::readAsync(p, _guard, done, &why)) {
            *failed = true;
            done(nullptr, why);
        }
    }
}

void GpuBundleAssetManager::decode(size_t index) {
    Entry& e = _running[index];
    Runtime* rt = Runtime::current();
    std::vector<const GpuBundleFile*> pictures;
    for (const auto& f : e.files)
        if (f.bytes && f.name.ends_with(".png") && GpuBundle::isPngPicture(f.name)) pictures.push_back(&f);
    // With nothing to decode no callback will come, so the entry is made ready and the queue moved
    // on from here.
    if (!rt || pictures.empty()) {
        e.ready = true;
        step();
        return;
    }
    IMG_Init(IMG_INIT_PNG);  // on the loop, before a worker decodes: the decoder's set-up is not for threads
    // Set in full before the first picture is handed out, because takeAhead may run the callback
    // at once.
    e.picturesLeft = pictures.size();
    for (const GpuBundleFile* f : pictures) {
        auto decoded = _guard.wrap([this, index, name = f->name](DecodedPicture picture) {
            if (!_loading || index >= _running.size()) return;
            Entry& entry = _running[index];
            entry.decoded[name] = std::move(picture);
            if (--entry.picturesLeft != 0) return;
            entry.ready = true;
            step();
        });
        // The callback is passed as a copy, since it is still needed below when takeAhead refuses.
        if (!e.folder.empty() && takeAhead(e.folder / f->name, f->bytes, decoded)) continue;
        rt->workers().submit<DecodedPicture>([bytes = f->bytes] { return GpuBundle::decodePng(*bytes); },
                                             std::move(decoded));
    }
}

void GpuBundleAssetManager::prefetch(const std::string& name, const fs::path& folder) {
    Runtime* rt = Runtime::current();
    if (!rt || _bundles.count(name)) return;
    std::error_code ec;
    std::vector<fs::path> pictures;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (it->is_regular_file(ec) && file.ends_with(".png") && GpuBundle::isPngPicture(file))
            pictures.push_back(it->path());
    }
    std::sort(pictures.begin(), pictures.end());
    IMG_Init(IMG_INIT_PNG);  // on the loop, as in decode
    for (const auto& p : pictures) {
        if (_ahead.count(p)) continue;
        // The entry is made before the worker starts, so a load that comes meanwhile finds it and
        // can wait, and a second prefetch passes it over.
        _ahead[p];
        // Read on the worker too: the loop only learns what the file held.
        struct Read {
            SharedBytes bytes;
            DecodedPicture picture;
        };
        rt->workers().submit<Read>(
            [p] {
                Read r;
                std::error_code ec;
                // A result without bytes matches no load, so the load then decodes its own copy.
                if (fs::file_size(p, ec) > MAX_FILE_BYTES || ec) return r;
                auto bytes = FileAccess::read(p);
                if (!bytes) return r;
                r.bytes = std::make_shared<const Bytes>(std::move(*bytes));
                r.picture = GpuBundle::decodePng(*r.bytes);
                return r;
            },
            _guard.wrap([this, p](Read r) {
                // Looked up again because dropPrefetched may have erased the entry meanwhile. If
                // it was then prefetched anew, two workers share one path: the first result is
                // kept and the second finds done set.
                auto it = _ahead.find(p);
                if (it == _ahead.end() || it->second.done) return;
                auto taker = std::move(it->second.taker);
                auto wanted = std::move(it->second.wanted);
                if (!taker) {
                    it->second.done = true;
                    it->second.bytes = std::move(r.bytes);
                    it->second.picture = std::move(r.picture);
                    return;
                }
                // Erased before the taker runs: the taker can reach step and the progress
                // callback, which may change _ahead themselves.
                _ahead.erase(it);
                if (sameBytes(r.bytes, wanted)) return taker(std::move(r.picture));
                // The file changed since: the load's own bytes are decoded after all.
                if (Runtime* now = Runtime::current())
                    now->workers().submit<DecodedPicture>([wanted] { return GpuBundle::decodePng(*wanted); },
                                                          std::move(taker));
            }));
    }
}

bool GpuBundleAssetManager::takeAhead(const fs::path& file, const SharedBytes& bytes,
                                      std::function<void(DecodedPicture)> taker) {
    auto it = _ahead.find(file);
    // An entry has room for one waiting load; another one asking for the same file gets false and
    // decodes by itself.
    if (it == _ahead.end() || it->second.taker || !bytes) return false;
    if (!it->second.done) {
        // Still on its worker: compared with the file's bytes once read there.
        it->second.taker = std::move(taker);
        it->second.wanted = bytes;
        return true;
    }
    const bool same = sameBytes(it->second.bytes, bytes);
    DecodedPicture picture = std::move(it->second.picture);
    // A finished picture is used up even when its bytes differ, since the file has changed and it
    // would not match later either.
    _ahead.erase(it);
    if (!same) return false;
    taker(std::move(picture));
    return true;
}

void GpuBundleAssetManager::dropPrefetched() {
    // A load waiting for a picture keeps it.
    for (auto it = _ahead.begin(); it != _ahead.end();) {
        if (it->second.taker) ++it;
        else it = _ahead.erase(it);
    }
}

// Builds the next entry when it is ready, one per turn, in queue order.
void GpuBundleAssetManager::step() {
    // Timers and picture callbacks both call this, so more calls than entries can arrive; one that
    // comes after the end stops here.
    if (!_loading) return;
    if (_done >= _running.size()) {
        _running.clear();
        _loading = false;
        // The state is reset before the last report, so the callback may start the next queue.
        auto progress = std::exchange(_progress, nullptr);
        if (progress) progress(1);
        return;
    }
    Entry& e = _running[_done];
    if (!e.ready) return;  // its pictures are still on the workers: the last one calls again
    build(e);
    ++_done;
    // The last entry is left out, so 1 is reported once, by the closing call: four entries give
    // 0.25, 0.5, 0.75 and then 1. Skipped and failed entries count too.
    if (_done < _running.size() && _progress) _progress(static_cast<double>(_done) / _running.size());
    if (Runtime* rt = Runtime::current()) rt->timers().setTimeout(0, _guard.wrap([this] { step(); }));
}

void GpuBundleAssetManager::build(Entry& e) {
    if (e.readFailed || _bundles.count(e.name)) return;
    std::string error;
    auto bundle = GpuBundle::load(e.name, e.files, e.fps, &error, e.decoded.empty() ? nullptr : &e.decoded);
    // Frees the decoded pictures now; the entry's files stay until the whole queue is done.
    e.decoded.clear();
    if (bundle) _bundles[e.name] = bundle;
    else notice(error);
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
    // Others may still hold the bundle, so erasing it alone would not free its textures.
    it->second->dispose();
    _bundles.erase(it);
}

// Touches loaded bundles only: a running queue and the pictures decoded ahead are left as they
// are.
void GpuBundleAssetManager::purge() {
    for (auto& [n, b] : _bundles) b->dispose();
    _bundles.clear();
}

}  // namespace zentrove::platform::gpu

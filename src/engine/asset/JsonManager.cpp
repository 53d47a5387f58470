/*
 * Hands out tables from the shared asset store and, apart from that, runs a queue that reads JSON
 * files into a map of its own. enqueue fills the raw queue; loadQueue then cycles through resume,
 * loadNext and arrived, one entry at a time, until the queue is empty. Each outcome of an entry,
 * loaded, skipped or failed, has to come back to resume, or the run would stop without its last
 * progress call.
 */
#include "engine/asset/JsonManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/AssetNames.h"
#include "engine/utils/CToolClone.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/FileAccess.h"

namespace zentrove {

namespace {
std::unique_ptr<JsonManager>& slot() {
    static std::unique_ptr<JsonManager> instance;
    return instance;
}

using assetnames::isNameChar;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

// State of one loadQueue call, shared by its timer and read callbacks so that it outlives the
// call. total stays as counted at the start; ratio is the share done at the latest resume.
struct JsonManager::Run {
    size_t total = 0;
    double ratio = 0;
    std::function<void(double)> onProgress;
};

JsonManager& JsonManager::o() {
    auto& s = slot();
    if (!s) s.reset(new JsonManager());
    return *s;
}

void JsonManager::reset() { slot().reset(); }

void JsonManager::dispose() {}

std::shared_ptr<Json> JsonManager::getJson(const std::string& name, bool withClone) const {
    auto store = AssetGroupManager::o().defaultGpuAsset();
    if (!store) return nullptr;
    auto table = store->getObject(name);
    if (!table || !withClone) return table;
    // The copy lets a caller change its table without changing what later readers get.
    return std::make_shared<Json>(CToolClone::clone(*table));
}

void JsonManager::addJson(const std::string& name, Json json) {
    // Logged before the check, so a refused duplicate shows in the trace too.
    CToolLog::o().debug("Adding json '" + name + "'");
    if (_jsons.count(name)) throw std::invalid_argument("Duplicate json name: " + name);
    _jsons[name] = std::make_shared<Json>(std::move(json));
}

void JsonManager::removeJson(const std::string& name) { _jsons.erase(name); }

// Emptying the queue also ends a run on its way: its next loadNext finds nothing and resume
// reports 1.
void JsonManager::purge() {
    _rawQueue.clear();
    _jsons.clear();
}

// "media/json/card%20list_v2.json" gives "card list_v2": the scan starts after the last slash and
// stops at the dot. "media/.json" leaves nothing and throws.
std::string JsonManager::getName(const std::string& rawPath) {
    const std::string path = assetnames::spacesDecoded(rawPath);
    auto slash = path.find_last_of("/\\");
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t end = start;
    while (end < path.size() && isNameChar(static_cast<unsigned char>(path[end]))) ++end;
    if (end == start) throw std::invalid_argument("Could not extract name from String '" + rawPath + "'");
    return path.substr(start, end - start);
}

void JsonManager::push(const std::string& address, const std::string& name) {
    std::string entryName = name.empty() ? getName(address) : name;
    CToolLog::o().debug("Enqueuing '" + entryName + "'");
    _rawQueue.push_back(RawEntry{entryName, address});
}

void JsonManager::enqueue(const Json& assets, const std::string& name) {
    if (assets.is_array()) {
        // The elements go in without name, so each one gets its own from its path; lists inside
        // lists are unfolded the same way.
        for (const auto& a : assets) enqueue(a);
    } else if (assets.is_string()) {
        push(assets.get<std::string>(), name);
    } else {
        CToolLog::o().debug(std::string("Ignoring unsupported asset type: ") + assets.type_name());
    }
}

void JsonManager::enqueue(const std::filesystem::path& fileOrFolder, const std::string& name) {
    std::error_code ec;
    const std::string address = fileOrFolder.string();
    if (!std::filesystem::exists(fileOrFolder, ec)) {
        CToolLog::o().debug("File or directory not found: '" + address + "'");
        return;
    }
    const std::string fileName = fileOrFolder.filename().string();
    if (fileName.starts_with(".")) return;  // hidden
    if (std::filesystem::is_directory(fileOrFolder, ec)) {
        std::vector<std::filesystem::path> listing;
        for (std::filesystem::directory_iterator it(fileOrFolder, ec), end; !ec && it != end; it.increment(ec))
            listing.push_back(it->path());
        // Directory iteration has no fixed order; sorting makes the queue order, and so which of
        // two files with the same table name is loaded, repeatable.
        std::sort(listing.begin(), listing.end());
        for (const auto& p : listing) enqueue(p);
        return;
    }
    std::string ext = lower(fileOrFolder.extension().string());
    if (!ext.empty()) ext.erase(0, 1);
    if (std::find(_supportedExtensions.begin(), _supportedExtensions.end(), ext) == _supportedExtensions.end()) {
        CToolLog::o().debug("Ignoring unsupported file '" + fileName + "'");
        return;
    }
    push(address, name);
}

void JsonManager::loadQueue(std::function<void(double ratio)> onProgress) {
    auto run = std::make_shared<Run>();
    run->total = _rawQueue.size();
    run->onProgress = std::move(onProgress);
    resume(run);
}

void JsonManager::resume(const std::shared_ptr<Run>& run) {
    // Entries queued during a run can push the queue above total; the cap keeps the ratio from
    // going below 0. With total 4 and 3 left the ratio is 0.25.
    const size_t left = std::min(_rawQueue.size(), run->total);
    run->ratio = run->total == 0 ? std::numeric_limits<double>::quiet_NaN()
                                 : 1.0 - static_cast<double>(left) / static_cast<double>(run->total);
    if (left > 0) {
        // The timer also lets the call stack unwind between entries; calling loadNext directly
        // would nest deeper with each one.
        if (auto* rt = platform::Runtime::current())
            rt->timers().setTimeout(1, _guard.wrap([this, run] { loadNext(run); }));
    }
    if (run->onProgress) run->onProgress(run->ratio);
}

void JsonManager::loadNext(const std::shared_ptr<Run>& run) {
    if (_rawQueue.empty()) return resume(run);
    RawEntry entry = std::move(_rawQueue.back());
    _rawQueue.pop_back();
    // The queue is taken from the back, so of two entries with the same name the later queued one
    // is loaded and the earlier is passed over here.
    if (_jsons.count(entry.name)) return resume(run);
    std::string address = entry.asset;
    if (address.starts_with("file://")) address.erase(0, 7);
    std::string error;
    bool started = platform::FileAccess::readAsync(
        address, _guard,
        [this, run, entry](platform::SharedBytes bytes, const std::string& why) {
            arrived(run, entry, bytes.get(), why);
        },
        &error);
    // A read that cannot start is treated like one that failed: arrived gets no bytes and the run
    // goes on.
    if (!started) arrived(run, entry, nullptr, error);
}

void JsonManager::arrived(const std::shared_ptr<Run>& run, const RawEntry& entry, const std::vector<uint8_t>* bytes,
                          const std::string& failure) {
    if (!bytes) {
        CToolLog::o().debug("IO error: " + failure);
        return resume(run);
    }
    // Stops just short of the entry's full share, as parsing is still to come: with total 4 and
    // ratio 0.25 this reports 0.4975, and resume then reports 0.5.
    if (run->onProgress && run->total > 0) run->onProgress(run->ratio + (1.0 / static_cast<double>(run->total)) * 0.99);
    auto dot = entry.asset.rfind('.');
    std::string ext = lower(dot == std::string::npos ? "" : entry.asset.substr(dot + 1));
    // Addresses enqueued as text have not been through the extension test that paths get in
    // enqueue, so it is made here.
    if (ext != "json") {
        // Only JSON files are loaded; anything else is passed over so the queue goes on.
        CToolLog::o().debug("Ignoring unsupported file '" + entry.asset + "'");
        return resume(run);
    }
    try {
        addJson(entry.name, Json::parse(bytes->begin(), bytes->end()));
    } catch (const std::exception& e) {  // not JSON, or a name added meanwhile
        CToolLog::o().warn("cannot load JSON " + entry.asset + ": " + e.what());
    }
    resume(run);
}

}  // namespace zentrove

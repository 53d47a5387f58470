/*
 * Queues files under group names, loads them one at a time through the cache into the GPU asset
 * manager, and releases them once no group holds them. enqueueInGroup fills the queue, loadQueue
 * starts a run, and pump takes one file after another, waiting until fileDone reports the current
 * one. Each file has a record, keyed by its path, with its groups and the object names that
 * release needs later. Calls made during a run gather in a batch that endRun starts afterwards.
 * Load id and record together tell a late completion whether it still counts.
 */
#include "engine/asset/AssetGroupManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/asset/AssetNames.h"
#include "engine/loader/CImageLoader.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/CompressedTexture.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/sound/Sound.h"
#include "platform/xml/XmlParser.h"

namespace zentrove {

using platform::display::AssetManager;
using platform::display::Texture;

namespace {

std::unique_ptr<AssetGroupManager>& slot() {
    static std::unique_ptr<AssetGroupManager> instance;
    return instance;
}

using assetnames::isNameChar;

bool isTextureExtension(const std::string& ext) {
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "gtx";
}

// For log lines only: the cache is given the path without this prefix.
std::string mediaPath(const std::string& path) { return "media/" + path; }

}  // namespace

AssetGroupManager& AssetGroupManager::o() {
    auto& s = slot();
    if (!s) s.reset(new AssetGroupManager());
    return *s;
}

// May be called from inside a progress callback; pump() notices through the life token and touches
// no member afterwards.
void AssetGroupManager::reset() { slot().reset(); }

AssetGroupManager::AssetGroupManager() : _memCache(std::make_unique<CAssetsCache>()) {}

AssetGroupManager::~AssetGroupManager() = default;

// Needed before a run starts: without a manager each new file is given up with a warning, though
// the run still goes through its queue.
void AssetGroupManager::setDefaultGpuAsset(std::shared_ptr<AssetManager> manager) {
    _defaultGpuAsset = std::move(manager);
}

// "ui/icon-2.png" gives "icon-2". In "ui/b/.png" the last slash is followed by a dot, so the one
// before it counts and the name is "b". "ui/" has no slash with a name after it and falls back to
// the first run, "ui".
std::string AssetGroupManager::getName(const std::string& rawPath) {
    const std::string path = assetnames::spacesDecoded(rawPath);
    // The run right after the last slash or backslash that is followed by a
    // name character; without one, the first run in the whole path.
    size_t start = std::string::npos;
    for (size_t i = path.size(); i-- > 0;) {
        if ((path[i] == '/' || path[i] == '\\') && i + 1 < path.size() &&
            isNameChar(static_cast<unsigned char>(path[i + 1]))) {
            start = i + 1;
            break;
        }
    }
    if (start == std::string::npos) {
        for (size_t i = 0; i < path.size(); ++i) {
            if (isNameChar(static_cast<unsigned char>(path[i]))) {
                start = i;
                break;
            }
        }
    }
    if (start == std::string::npos) throw std::invalid_argument("Could not extract name from String '" + rawPath + "'");
    size_t end = start;
    while (end < path.size() && isNameChar(static_cast<unsigned char>(path[end]))) ++end;
    return path.substr(start, end - start);
}

// Without a dot the whole path comes back, and a dot in a folder name counts too: "a.b/c" gives
// "b/c". Neither matches a known kind, so such files are ignored by loadData.
std::string AssetGroupManager::getExtension(const std::string& path) {
    auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? path : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The pointer is good only while the record stays in the dictionary; a failed load or a released
// group ends that.
const AssetsData* AssetGroupManager::loadedAsset(const std::string& path) const {
    auto it = _LoadedAssetDic.find(path);
    return it == _LoadedAssetDic.end() ? nullptr : it->second.get();
}

// ---- queuing and runs ----

void AssetGroupManager::enqueueInGroup(const std::string& group, const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const auto& p : paths) names.push_back(getName(p));  // raises before anything is queued
    if (_state == STATE_BUSY) {
        // All calls made during a run share one open batch until loadQueue closes it. Only the
        // paths are kept, since endRun derives the names again.
        if (!_currentwaitQuene) _currentwaitQuene.emplace();
        _currentwaitQuene->resourceQueue.push_back(AssetQueueStruct{group, paths});
        return;
    }
    for (size_t i = 0; i < paths.size(); ++i) mRawAssets.push_back(RawAsset{names[i], group, paths[i]});
}

void AssetGroupManager::loadQueue(std::function<void(double ratio)> onProgress) {
    if (_state == STATE_BUSY) {
        if (!_currentwaitQuene) {
            // Parked all the same: its caller waits for 1 like any other.
            CToolLog::o().debug("等在资源不存在");
            _currentwaitQuene.emplace();
        }
        // Closing the batch ties it to this callback, so each loadQueue call made during a run
        // gets a run and a ratio of its own.
        _currentwaitQuene->onProgress = std::move(onProgress);
        _waitingQueue.push_back(std::move(*_currentwaitQuene));
        // Moving out of an optional leaves it engaged, so it has to be emptied for the next
        // enqueue to open a new batch.
        _currentwaitQuene.reset();
        return;
    }
    startRun(std::move(onProgress));
    pump();
}

void AssetGroupManager::startRun(std::function<void(double)> onProgress) {
    _state = STATE_BUSY;
    _onProgress = std::move(onProgress);
    // The total is fixed for the whole run, as files queued from now on are parked instead of
    // joining it.
    _total = mRawAssets.size();
}

// Goes straight from one run to the next parked batch without calling anyone in between, so
// callers don't see the free state while batches wait.
void AssetGroupManager::endRun() {
    _state = STATE_FREE;
    _onProgress = nullptr;
    _total = 0;
    if (_waitingQueue.empty()) return;
    // The batch parked last is served first: with A and then B parked, B runs before A.
    AssetQueue batch = std::move(_waitingQueue.back());
    _waitingQueue.pop_back();
    // Last call first, each call's paths in order: taken from the end, the
    // first call's last path loads first.
    for (auto call = batch.resourceQueue.rbegin(); call != batch.resourceQueue.rend(); ++call) {
        // Calls [a, b] and then [c] are stored as c, a, b and therefore load as b, a, c.
        for (const auto& path : call->Assets) mRawAssets.push_back(RawAsset{getName(path), call->group, path});
    }
    startRun(std::move(batch.onProgress));
}

// Runs files one at a time; a file that completes at once is followed in
// this loop rather than by recursion, so a long run of present files and
// parked batches nests no deeper.
void AssetGroupManager::pump() {
    // fileDone calls pump() again from within loadOne when a file completes at once. That inner
    // call returns here, and the outer loop carries on because _fileLoading is off again.
    if (_pumping) return;
    _pumping = true;
    const auto alive = _guard.lifeToken();
    // Cleared however the loop is left (a callback may throw), unless the manager went.
    struct Unpump {
        AssetGroupManager* self;
        std::weak_ptr<const void> alive;
        ~Unpump() {
            if (!alive.expired()) self->_pumping = false;
        }
    } unpump{this, alive};
    while (_state == STATE_BUSY && !_fileLoading) {
        const size_t left = std::min(mRawAssets.size(), _total);
        // Four files report 0, 0.25, 0.5 and 0.75 before each is taken, then 1 once none is left.
        // An empty run has no division to make and reports 1 directly.
        const double ratio = _total == 0 ? 1.0 : 1.0 - static_cast<double>(left) / static_cast<double>(_total);
        // The callback is called through a copy, since it may drop the manager and with it the
        // member being run. The state is still busy here, so a loadQueue call made by the callback
        // is parked, even at ratio 1.
        if (auto report = _onProgress) {
            report(ratio);
            if (alive.expired()) return;  // the manager was dropped by the callback
        }
        // Looked at again after the report, because the callback may have released a group and
        // thereby shortened the queue.
        if (mRawAssets.empty() || _total == 0) {
            endRun();
            continue;
        }
        RawAsset raw = std::move(mRawAssets.back());
        mRawAssets.pop_back();
        // Set before loadOne, which may finish the file at once: fileDone ignores a completion
        // while the flag is off, and the flag would then stay set for good.
        _fileLoading = true;
        loadOne(raw);
        if (alive.expired()) return;
    }
}

// Counts a file once: a second completion finds the flag off, and one from an earlier file carries
// an older id. For a file that finished later, the pump() call is what resumes the run.
void AssetGroupManager::fileDone(uint64_t loadId) {
    if (loadId != _loadId || !_fileLoading) return;
    _fileLoading = false;
    pump();
}

// The dictionary must hold this very record, not just one for the same path.
bool AssetGroupManager::current(uint64_t loadId, const Record& record) const {
    if (loadId != _loadId) return false;
    auto it = _LoadedAssetDic.find(record->name);
    return it != _LoadedAssetDic.end() && it->second == record;
}

// Has to come first in each completion, before anything is registered. When it gives true the file
// is already counted done, so the caller just returns.
bool AssetGroupManager::abandoned(uint64_t loadId, const Record& record) {
    if (current(loadId, record)) return false;
    // The group went while the file loaded: nothing is kept for it.
    CToolLog::o().debug("增加资源关联对象错误,资源不存在!" + record->name);
    fileDone(loadId);
    return true;
}

// fileDone comes last because it may load further files and run a callback that drops the manager;
// after it no member may be used.
void AssetGroupManager::giveUpFile(uint64_t loadId, const Record& record, const std::string& why) {
    CToolLog::o().warn(why);
    forget(record);
    fileDone(loadId);
}

void AssetGroupManager::forget(const Record& record) {
    auto it = _LoadedAssetDic.find(record->name);
    if (it != _LoadedAssetDic.end() && it->second == record) _LoadedAssetDic.erase(it);
}

// ---- loading one file ----

void AssetGroupManager::loadOne(const RawAsset& raw) {
    const uint64_t id = ++_loadId;
    // A file on record only gains the group and counts as done at once. It is not read again,
    // which is why failed loads must remove their record.
    if (auto it = _LoadedAssetDic.find(raw.asset); it != _LoadedAssetDic.end()) {
        it->second->addGroup(raw.group);
        CToolLog::o().debug("loadQueue Exists group:{0} name:{1} " + raw.group + raw.name);
        fileDone(id);
        return;
    }
    auto record = std::make_shared<AssetsData>(raw.asset);
    record->addGroup(raw.group);
    // Entered before reading starts, so that releasing the group meanwhile can take the record
    // out; abandoned() recognises the release by its absence.
    _LoadedAssetDic[raw.asset] = record;
    if (!_defaultGpuAsset) {
        CToolLog::o().warn("no GPU asset manager to load " + mediaPath(raw.asset) + " into");
        forget(record);
        fileDone(id);
        return;
    }
    const std::string ext = getExtension(raw.asset);
    if (ext == "xml") {
        loadAtlas(id, raw, record);
    } else if (isTextureExtension(ext)) {
        loadTexture(id, raw, record);
    } else {
        loadData(id, raw, record, ext);
    }
}

// Calls done with the texture, or with null after logging the reason, so callers only have to
// clean up.
void AssetGroupManager::readTexture(const std::string& path, TextureDone done) {
    // The lambda does not capture the manager; callers pass a guarded done that looks after its
    // lifetime.
    _memCache->loadDataFromCacheOrURL(path, [path, done = std::move(done)](const CAssetsCache::Result& r) {
        if (!r.bytes) {
            CToolLog::o().warn("no such asset: " + mediaPath(r.filePath));
            done(nullptr);
            return;
        }
        std::shared_ptr<Texture> texture;
        if (getExtension(path) == "gtx") {
            std::string error;
            texture = platform::display::CompressedTexture::decode(*r.bytes, &error);
            if (!texture)
                CToolLog::o().warn("cannot decode compressed texture " + mediaPath(r.filePath) + ": " + error);
        } else {
            // Only PNG and JPEG, checked before decoding: the format guess takes any kind of file.
            std::string why;
            auto picture = CImageLoader::decodePicture(*r.bytes, &why);
            if (picture) texture = Texture::fromBitmapData(*picture);
            // Also reached when the picture was decoded but gave no texture; the reason may be
            // empty then, and the line goes without it.
            if (!texture)
                CToolLog::o().warn("cannot decode picture " + mediaPath(r.filePath) + (why.empty() ? "" : ": " + why));
        }
        done(std::move(texture));
    });
}

void AssetGroupManager::loadTexture(uint64_t id, const RawAsset& raw, const Record& record) {
    // Textures are registered by base name, not by path: "ui/a.png" and "fx/a.png" are both "a",
    // and the second is not read while the first is present.
    record->addObjectName(raw.name);
    if (_defaultGpuAsset->getTexture(raw.name)) {
        fileDone(id);
        return;
    }
    readTexture(raw.asset, _guard.wrap([this, id, raw, record](std::shared_ptr<Texture> texture) {
        if (abandoned(id, record)) return;
        if (texture) {
            _defaultGpuAsset->addTexture(raw.name, std::move(texture));
        } else {
            // Without a record the next request for this path tries the file again.
            forget(record);
        }
        fileDone(id);
    }));
}

void AssetGroupManager::loadAtlas(uint64_t id, const RawAsset& raw, const Record& record) {
    // Atlases are registered under the name of their image. Where the XML has the same base name,
    // this test saves reading it; where it differs, the test after parsing decides.
    if (_defaultGpuAsset->getTextureAtlas(raw.name)) {
        fileDone(id);
        return;
    }
    _memCache->loadDataFromCacheOrURL(raw.asset, _guard.wrap([this, id, raw, record](const CAssetsCache::Result& r) {
        if (abandoned(id, record)) return;
        // Captures by reference, so it may be used only while this callback runs, unlike finish
        // below.
        auto giveUp = [&](const std::string& why) { giveUpFile(id, record, why); };
        if (!r.bytes) return giveUp("no such asset: " + mediaPath(r.filePath));
        std::string error;
        auto doc = platform::xml::XmlParser::parse(*r.bytes, &error);
        if (!doc) return giveUp("cannot parse XML " + mediaPath(r.filePath) + ": " + error);
        const std::string rootName = platform::xml::XmlParser::rootName(*doc);
        if (rootName != "TextureAtlas")
            return giveUp("not a texture atlas: " + mediaPath(r.filePath) + " (root " + rootName + ")");
        const std::string imagePath = platform::xml::XmlParser::rootAttribute(*doc, "imagePath");
        std::string imageName;
        try {
            imageName = getName(imagePath);
        } catch (const std::invalid_argument&) {
            return giveUp("texture atlas without an image: " + mediaPath(r.filePath));
        }
        // Noted under the image's name, because that is the key release() has to remove.
        record->addObjectName(imageName);
        if (_defaultGpuAsset->getTextureAtlas(imageName)) {
            fileDone(id);
            return;
        }
        // May run well after this callback has returned, so it holds the parsed XML itself and
        // checks again whether the group is still wanted. The file stays the current one until the
        // image is in as well.
        auto finish = [this, id, record, imageName, doc](std::shared_ptr<Texture> texture) {
            if (abandoned(id, record)) return;
            if (!texture) {
                forget(record);
                fileDone(id);
                return;
            }
            _defaultGpuAsset->addTextureAtlas(imageName,
                                              std::make_shared<platform::display::TextureAtlas>(texture, *doc));
            // The atlas owns the texture now; its plain entry goes without freeing it.
            _defaultGpuAsset->removeTexture(imageName, false);
            fileDone(id);
        };
        // An image already loaded as a plain texture is taken over by the atlas and loses its
        // plain entry like a freshly read one.
        if (auto present = _defaultGpuAsset->getTexture(imageName)) {
            finish(present);
            return;
        }
        // The image path is used as the XML gives it, from the same root as queued paths and not
        // from the XML's own folder.
        readTexture(imagePath, _guard.wrap(finish));
    }));
}

void AssetGroupManager::loadData(uint64_t id, const RawAsset& raw, const Record& record, const std::string& ext) {
    static const std::set<std::string> known = {"json", "cmds", "pex", "sxml", "anims", "mp3"};
    // An unknown kind is no failure: its record stays, without object names, so later requests
    // count as done at once and releasing it removes nothing.
    if (!known.count(ext)) {
        CToolLog::o().debug("ignore res:{0} " + raw.asset);
        fileDone(id);
        return;
    }
    _memCache->loadDataFromCacheOrURL(
        raw.asset, _guard.wrap([this, id, raw, record, ext](const CAssetsCache::Result& r) {
            if (abandoned(id, record)) return;
            auto giveUp = [&](const std::string& why) { giveUpFile(id, record, why); };
            if (!r.bytes) return giveUp("no such asset: " + mediaPath(r.filePath));
            const auto& bytes = *r.bytes;
            if (ext == "json" || ext == "cmds" || ext == "anims") {
                Json value;
                try {
                    value = Json::parse(bytes.begin(), bytes.end());
                } catch (const Json::exception& e) {
                    return giveUp("cannot parse JSON " + mediaPath(r.filePath) + ": " + e.what());
                }
                // Animation lists register nothing with the GPU asset manager. Only the names
                // found are noted in the record, and entries without a text "name" are passed
                // over.
                if (ext == "anims") {
                    if (!value.is_array()) return giveUp("not a list of animations: " + mediaPath(r.filePath));
                    for (const auto& anim : value) {
                        if (anim.is_object() && anim.contains("name") && anim["name"].is_string())
                            record->addObjectName(anim["name"].get<std::string>());
                    }
                } else {
                    // The record keeps the full path while the object is registered by base name;
                    // release() turns one into the other.
                    record->addObjectName(raw.asset);
                    _defaultGpuAsset->addObject(raw.name, std::make_shared<Json>(std::move(value)));
                }
            } else if (ext == "pex" || ext == "sxml") {
                std::string error;
                auto doc = platform::xml::XmlParser::parse(bytes, &error);
                if (!doc) return giveUp("cannot parse XML " + mediaPath(r.filePath) + ": " + error);
                record->addObjectName(raw.asset);
                _defaultGpuAsset->addXml(raw.name, std::move(doc));
            } else {  // mp3
                // Reached by elimination, so an extension added to the known set without a branch
                // of its own would be decoded as sound.
                auto sound = platform::sound::Sound::fromBytes(bytes);
                if (!sound) return giveUp("cannot decode sound " + mediaPath(r.filePath));
                record->addObjectName(raw.asset);
                _defaultGpuAsset->addSound(raw.name, std::move(sound));
            }
            fileDone(id);
        }));
}

// ---- releasing ----

void AssetGroupManager::disposeAssetsByGroup(const std::string& groupName) {
    // First the group is taken off the records, and files left without one join the removal queue;
    // then its waiting files are dropped; last, the queue is cut to its allowed length. A file
    // still loading loses its record here, which makes its completion register nothing.
    for (auto& [path, record] : _LoadedAssetDic) {
        if (!record->removeGroup(groupName) || !record->relationGroupName.empty()) continue;
        auto queued = std::find(_removeAssetQueue.begin(), _removeAssetQueue.end(), path);
        // Taken out and put at the back, so a path is queued once and counts as newly released.
        if (queued != _removeAssetQueue.end()) _removeAssetQueue.erase(queued);
        _removeAssetQueue.push_back(path);
        CToolLog::o().debug("add to dispose queue " + path);
    }
    dropQueued(groupName);
    // Half the maximum may stay, the newest ones, as removal starts at the front. With the maximum
    // at 0 nothing is kept; a maximum of 10 with 8 queued would keep 5 and remove 3.
    const size_t keep = std::min<size_t>(_removeAssetQueue.size(), MAX_REMOVEQUEUE_CACHE_LENGTH / 2);
    size_t take = _removeAssetQueue.size() - keep;
    while (take-- > 0) {
        std::string path = std::move(_removeAssetQueue.front());
        _removeAssetQueue.pop_front();
        auto it = _LoadedAssetDic.find(path);
        // A file asked for again while it waited here stays.
        if (it == _LoadedAssetDic.end() || !it->second->relationGroupName.empty()) continue;
        // A second owner keeps the record alive past the erase, since release() still reads its
        // object names.
        Record record = it->second;
        _LoadedAssetDic.erase(it);
        release(*record);
        CToolLog::o().debug("dispose resource:" + path);
    }
}

void AssetGroupManager::dropQueued(const std::string& group) {
    // The run's total is left alone, so the ratio jumps: of 4 files with 3 waiting, dropping 2
    // leaves 1 and the next report is 0.75.
    std::erase_if(mRawAssets, [&](const RawAsset& r) { return r.group == group; });
    auto dropFrom = [&](AssetQueue& batch) {
        // A batch that loses all its calls is kept, so its callback is still served by a run of
        // its own.
        std::erase_if(batch.resourceQueue, [&](const AssetQueueStruct& call) { return call.group == group; });
    };
    if (_currentwaitQuene) dropFrom(*_currentwaitQuene);
    for (auto& batch : _waitingQueue) dropFrom(batch);
}

// The extension decides which store is cleared, and it has to match what the load functions
// registered. Kinds without a branch, such as "anims", have nothing to remove.
void AssetGroupManager::release(const AssetsData& record) {
    if (!_defaultGpuAsset) return;
    const std::string ext = getExtension(record.name);
    // Needed for the kinds whose records hold paths; atlas and texture records already hold the
    // registered name.
    auto baseName = [](const std::string& objectName) {
        try {
            return getName(objectName);
        } catch (const std::invalid_argument&) {
            return objectName;
        }
    };
    for (const auto& objectName : record.relationObjectName) {
        if (ext == "xml") {
            // Here true lets the texture go too, unlike the false used when an atlas takes over a
            // plain texture.
            _defaultGpuAsset->removeTextureAtlas(objectName, true);
        } else if (isTextureExtension(ext)) {
            _defaultGpuAsset->removeTexture(objectName, true);
        } else if (ext == "json" || ext == "cmds") {
            _defaultGpuAsset->removeObject(baseName(objectName));
        } else if (ext == "pex" || ext == "sxml") {
            _defaultGpuAsset->removeXml(baseName(objectName));
        } else if (ext == "mp3") {
            _defaultGpuAsset->removeSound(baseName(objectName));
        }
    }
}

// ---- the rest ----

void AssetGroupManager::enqueueDirInGroup(const std::string& group, const std::string& dir) {
    auto* rt = platform::Runtime::current();
    if (!rt) return;
    // A set, so a file found in both folders is queued once. Names come out sorted, and as files
    // are taken from the end of the queue they load in reverse order.
    std::set<std::string> names;
    for (const auto& root : {rt->folders().storageDir(), rt->folders().appDir()}) {
        std::error_code ec;
        std::filesystem::path folder = root / "asset" / "media" / dir;
        // A missing folder sets the error code and ends the loop without raising. Subfolders are
        // not entered.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec)) names.insert(it->path().filename().string());
        }
    }
    std::vector<std::string> paths;
    for (const auto& name : names) paths.push_back(dir + "/" + name);
    enqueueInGroup(group, paths);
}

platform::SharedBytes AssetGroupManager::getObject(const std::string& key) const {
    return _memCache->getObject("AssetManagerUtilObject_" + key);
}

void AssetGroupManager::removeObject(const std::string& key) { _memCache->removeFrom("AssetManagerUtilObject_" + key); }

// Empties only the cache; records and everything registered with the GPU asset manager stay until
// their groups are released.
void AssetGroupManager::purge() { _memCache->purge(); }

}  // namespace zentrove

#include "engine/loader/CUpdateManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CImageLoader.h"
#include "engine/utils/CToolAsync.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "engine/utils/ManufacturerUtils.h"
#include "platform/Runtime.h"
#include "platform/crypto/Md5.h"
#include "platform/fs/FileAccess.h"
#include "platform/fs/WholeFile.h"
#include "platform/net/HttpClient.h"

namespace zentrove {

namespace {
std::unique_ptr<CUpdateManager> g_instance;

const char* PUBLIC_CONFIG = "CDataPublicConfig";

// Names the image loaders read as pictures.
bool isPictureName(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// A reply counts only when it delivers the content: anything else, a redirect
// or an error page included, is a failed request.
bool delivered(const platform::HttpResult& r) { return r.ok && !r.timedOut && r.status == 200; }

std::string failureText(const platform::HttpResult& r) {
    if (r.timedOut) return "timed out";
    if (!r.ok) return r.error;
    return "status " + std::to_string(r.status);
}

// A refused address or an over-size body is the server's doing, not the line's: an error.
void logFailure(const std::string& what, const std::string& url, const platform::HttpResult& r) {
    const std::string line = what + ": " + url + " (" + failureText(r) + ")";
    if (r.refused || r.tooLarge) CToolLog::o().error(line);
    else CToolLog::o().warn(line);
}

// A list id as text: a server may send it as a number. None when absent.
std::optional<std::string> idText(const Json& config, const char* key) {
    const Json& id = LooseValue::field(config, key);
    if (!id.is_string() && !id.is_number()) return std::nullopt;
    return LooseValue::text(id);
}

platform::Bytes toBytes(const std::string& text) { return platform::Bytes(text.begin(), text.end()); }

// Keeps the entries a list may hold: objects whose "md5", when present, is a text.
Json sanitized(Json parsed, const std::string& what, size_t* dropped) {
    Json out = Json::object();
    *dropped = 0;
    for (auto& [name, entry] : parsed.items()) {
        const bool ok = entry.is_object() && (!entry.contains("md5") || entry["md5"].is_string());
        if (!ok) {
            ++*dropped;
            continue;
        }
        out[name] = std::move(entry);
    }
    if (*dropped && !out.empty())
        CToolLog::o().warn(what + ": skipped " + std::to_string(*dropped) + " entries of the wrong type");
    return out;
}

// The list the bytes hold, or none when they are no JSON object or an object
// none of whose entries is one (an error reply such as {"code": 500}).
std::optional<Json> parseList(const platform::Bytes& bytes, const std::string& what) {
    Json parsed = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    size_t dropped = 0;
    Json list = sanitized(std::move(parsed), what, &dropped);
    if (dropped && list.empty()) return std::nullopt;
    return list;
}
}  // namespace

namespace {
// What becomes of a download no list names with an MD5.
enum class Unlisted { Keep, ServeOnly, Refuse };

Unlisted judgeUnlisted(const std::string& fileName, const platform::Bytes& bytes, std::string* why) {
    // No list vouches for it: a picture is kept only when the decoder may have it,
    // or every later start would pay for it again; anything else serves this read only.
    if (!isPictureName(fileName) && !CImageLoader::isStillPicture(bytes)) return Unlisted::ServeOnly;
    if (std::string refused = CImageLoader::checkPicture(bytes); !refused.empty()) {
        if (why) *why = refused;
        return Unlisted::Refuse;
    }
    return Unlisted::Keep;
}

// The file's MD5, its bytes kept in *keep when asked; the reason when it cannot be read.
std::optional<std::string> hashFile(const std::filesystem::path& file, std::string* md5, platform::Bytes* keep) {
    if (keep) {
        std::string why;
        auto bytes = platform::WholeFile::read(file, &why);
        if (!bytes) return why;
        *md5 = platform::Md5::hex(*bytes);
        *keep = std::move(*bytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open " + file.string();
    platform::Md5::Stream stream;
    std::vector<char> buffer(65536);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        stream.update(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return "cannot read " + file.string();
    *md5 = stream.hex();
    return std::nullopt;
}

std::string listText(const Json& list) { return list.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The list written whole, then the journal it takes in removed: a kill between the two leaves a
// journal that the next start folds into the same list again.
std::optional<std::string> commitList(const std::filesystem::path& list, const std::filesystem::path& journal,
                                      const std::string& text) {
    if (auto e = platform::WholeFile::writeAtomic(list, toBytes(text))) return e;
    std::error_code ec;
    std::filesystem::remove(journal, ec);
    platform::WholeFile::syncFolder(journal.parent_path());
    return std::nullopt;
}
}  // namespace

// The storage list as the disk has it, and the journal's place: the writer's alone.
struct CUpdateManager::StoreState {
    std::filesystem::path list;
    std::filesystem::path journal;
    Json entries = Json::object();
    // Folders files were renamed into since the list was last written.
    std::vector<std::filesystem::path> folders;
    bool journaled = false;
};

struct CUpdateManager::Arrival {
    std::string name;
    std::filesystem::path target;
    // The body in its part file, or held in bytes.
    std::shared_ptr<platform::WholeFile::PartFile> part;
    platform::Bytes bytes;
    std::optional<std::string> expected;
    bool wantBytes = false;
};

struct CUpdateManager::Outcome {
    enum class Kind { Refused, ServeOnly, Kept, Entered, WriteFailed };
    Kind kind = Kind::Refused;
    std::string why;
    // Entered: under this MD5. Kept: a listed file replaced by one no list vouches for, its entry gone.
    std::string md5;
    bool dropped = false;
    platform::SharedBytes bytes;
};

namespace {
// On the writer: checks one arrival and keeps it. Its journal line is on disk
// before the rename, so a kill anywhere leaves the old file or a new one that
// the next start's fold finds named.
CUpdateManager::Outcome storeOnWriter(CUpdateManager::StoreState& state, CUpdateManager::Arrival& a) {
    using Kind = CUpdateManager::Outcome::Kind;
    CUpdateManager::Outcome out;
    platform::Bytes held;
    std::string md5;
    if (a.part) {
        if (auto failed = hashFile(a.part->temporaryPath(), &md5, a.wantBytes || !a.expected ? &held : nullptr)) {
            out.why = "it cannot be read back: " + *failed;
            return out;
        }
    } else {
        held = std::move(a.bytes);
        md5 = platform::Md5::hex(held);
    }
    // Kept out of storage, so the old copy stays in use and the next start selects it again.
    if (a.expected && md5 != *a.expected) {
        out.why = "its MD5 is not the list's";
        return out;
    }
    if (!a.expected) {
        switch (judgeUnlisted(a.name, held, &out.why)) {
            case Unlisted::Refuse: return out;
            case Unlisted::ServeOnly:
                out.kind = Kind::ServeOnly;
                if (a.wantBytes) out.bytes = std::make_shared<const platform::Bytes>(std::move(held));
                return out;
            case Unlisted::Keep: break;
        }
    }
    if (a.wantBytes) out.bytes = std::make_shared<const platform::Bytes>(std::move(held));
    // A file that could not be written is not entered, so it is fetched again later.
    out.kind = Kind::WriteFailed;
    const bool listed = state.entries.contains(a.name);
    if (a.expected || listed) {
        const Json line = {{"name", a.name}, {"md5", a.expected ? Json(*a.expected) : Json(nullptr)}};
        if (auto failed = platform::WholeFile::append(state.journal, listText(line) + "\n", true)) {
            out.why = *failed;
            return out;
        }
        state.journaled = true;
    }
    if (a.part) {
        if (auto failed = a.part->commit(false)) {
            out.why = *failed;
            return out;
        }
    } else if (a.target.empty()) {
        out.why = "no place in storage for " + a.name;
        return out;
    } else if (auto failed = platform::WholeFile::writeAtomic(a.target, out.bytes ? *out.bytes : held)) {
        out.why = *failed;
        return out;
    }
    const auto folder = a.target.parent_path();
    if (std::find(state.folders.begin(), state.folders.end(), folder) == state.folders.end())
        state.folders.push_back(folder);
    if (a.expected) {
        state.entries[a.name] = Json{{"md5", *a.expected}};
        out.kind = Kind::Entered;
        out.md5 = *a.expected;
    } else {
        if (listed) state.entries.erase(a.name);
        out.dropped = listed;
        out.kind = Kind::Kept;
    }
    return out;
}
}  // namespace

CUpdateManager& CUpdateManager::o() {
    if (!g_instance) g_instance.reset(new CUpdateManager());
    return *g_instance;
}

void CUpdateManager::reset() { g_instance.reset(); }

CUpdateManager::CUpdateManager() = default;
CUpdateManager::~CUpdateManager() = default;

platform::HttpClient& CUpdateManager::http() {
    if (!_http) _http = std::make_unique<platform::HttpClient>();
    return *_http;
}

std::string CUpdateManager::getApplicationVersionNumber() {
    if (auto* rt = platform::Runtime::current()) return rt->settings().getString("app.version", "");
    return "";
}

std::string CUpdateManager::getApplicationName() {
    if (auto* rt = platform::Runtime::current()) return rt->settings().getString("app.name", "");
    return "";
}

std::optional<std::vector<std::string>> CUpdateManager::getVersionParts(const std::string& version) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = version.find('.', start);
        std::string part = version.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty()) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        // Compared as numbers of any length: without leading zeros, a longer text is the larger number.
        const size_t first = part.find_first_not_of('0');
        parts.push_back(first == std::string::npos ? std::string() : part.substr(first));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}

bool CUpdateManager::compareVersion(const std::string& a, const std::string& b) {
    // A version that is not numbers and dots counts as 0.
    const auto pa = getVersionParts(a).value_or(std::vector<std::string>{});
    const auto pb = getVersionParts(b).value_or(std::vector<std::string>{});
    const size_t n = std::max(pa.size(), pb.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string& x = i < pa.size() ? pa[i] : std::string();  // missing parts are 0
        const std::string& y = i < pb.size() ? pb[i] : std::string();
        if (x.size() != y.size()) return x.size() > y.size();
        if (x != y) return x > y;
    }
    return true;
}

bool CUpdateManager::isSafeResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    // The client's own lists live there too: a download under their names would overwrite them.
    if (name == fileMd5CheckName || name == fileMd5CheckRemoteName || name == fileMd5JournalName) return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string step = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (step.empty() || step == "." || step == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

Json CUpdateManager::publicConfig() {
    Json config = CEngine::getData(PUBLIC_CONFIG);
    return config.is_object() ? config : Json::object();
}

Json CUpdateManager::readList(const FPathUtils::Location& location, const std::string& what) const {
    platform::Bytes bytes;
    if (!FPathUtils::o().readFileToByteArray(location, bytes)) return Json::object();
    auto list = parseList(bytes, what);
    if (!list) {
        CToolLog::o().warn(what + " is not a resource list: " + location);
        return Json::object();
    }
    return std::move(*list);
}

void CUpdateManager::loadAppCheckFile() {
    _appList = readList(FPathUtils::o().getAppPath(fileMd5CheckName), "application list");
}

void CUpdateManager::loadStorageCheckFile() {
    // What the writer holds is on disk before the list is read again.
    if (_writerThread) _writerThread->drain();
    _storageList = readList(FPathUtils::o().getStoragePath(fileMd5CheckName), "storage list");
    _foldLeftJournal();
    if (_writerThread) {
        _writerThread->submit<int>(
            [state = _storeState, entries = _storageList]() mutable {
                state->entries = std::move(entries);
                state->journaled = false;
                state->folders.clear();
                return 0;
            },
            [](int) {});
    }
    // Downloads cut off by a killed client leave their temporary files beside their places.
    if (auto* rt = platform::Runtime::current()) {
        const size_t removed =
            platform::WholeFile::removeLeftoversBelow(rt->folders().storageDir(), platform::WholeFile::LEFTOVER_AGE);
        if (removed > 0) CToolLog::o().info("update: removed unfinished downloads: " + std::to_string(removed));
    }
}

void CUpdateManager::_loadStorageRemoteCheckFile() {
    _remoteList = readList(FPathUtils::o().getStoragePath(fileMd5CheckRemoteName), "stored remote list");
}

void CUpdateManager::loadRemoteCheckFile(std::function<void()> finish) {
    const Json config = publicConfig();
    const std::string remoteId = idText(config, "MD5_REMOTE").value_or("");
    const auto localId = idText(config, "MD5_LOCAL");
    // Without an id (no version check ever answered) there is no list to ask for: the
    // server has no "md5_new.json..txt", and a silent one would hold the start for nothing.
    if (remoteId.empty() || (localId && *localId == remoteId)) {
        _loadStorageRemoteCheckFile();
        if (finish) finish();
        return;
    }
    platform::HttpRequest request;
    request.url = FPathUtils::o().getRemotePath(encodePath(fileMd5CheckRemoteName + "." + remoteId + ".txt"));
    request.timeoutMs = DOWNLOAD_TIMEOUT_MS;
    request.silenceMs = SILENCE_MS;
    http().send(request, _guard.wrap([this, remoteId, url = request.url, finish](const platform::HttpResult& r) {
        if (!delivered(r)) {
            logFailure("resource list not fetched", url, r);
            _loadStorageRemoteCheckFile();
            if (finish) finish();
            return;
        }
        auto list = parseList(r.body, "remote list");
        if (!list) {
            // Not taken as current: the stored list stays in use and the next start asks again.
            CToolLog::o().warn("remote list is not a resource list: " + url);
            _loadStorageRemoteCheckFile();
            if (finish) finish();
            return;
        }
        _remoteList = std::move(*list);
        // Only a stored list may be called current, or the next start would read an old one. The
        // writer stores it (its sync is no wait for the loop), before any file of the update, and
        // the downloads start meanwhile.
        const auto file = FPathUtils::o().resolve(FPathUtils::o().getStoragePath(fileMd5CheckRemoteName));
        if (!file) {
            CToolLog::o().error("refused to write outside the storage folder: " + fileMd5CheckRemoteName);
        } else {
            _writer().submit<std::string>(
                [file = *file, body = r.body]() { return platform::FileAccess::write(file, body).value_or(""); },
                _guard.wrap([remoteId](std::string failed) {
                    if (!failed.empty()) {
                        CToolLog::o().error("write failed: " + failed);
                        return;
                    }
                    Json config = publicConfig();
                    config["MD5_LOCAL"] = remoteId;
                    CEngine::setData(PUBLIC_CONFIG, config);
                }));
        }
        if (finish) finish();
    }));
}

std::vector<std::string> CUpdateManager::selectDiffectFiles() const {
    const std::string device = ManufacturerUtils::getManufacturerType();
    std::vector<std::string> selected;
    for (const auto& [name, entry] : _remoteList.items()) {
        if (entry.empty()) continue;
        const bool candidate =
            LooseValue::flag(LooseValue::field(entry, "update")) || name.find("alljson.zip") != std::string::npos;
        if (!candidate) continue;
        if (name.rfind("media/json", 0) == 0) continue;
        if (auto p = entry.find("platform"); p != entry.end() && !p->is_null()) {
            const bool empty = p->is_string() && p->get<std::string>().empty();
            if (!empty && !(p->is_string() && p->get<std::string>() == device)) continue;
        }
        const auto remote = _getMd5(_remoteList, name);
        if (remote == _getMd5(_appList, name) || remote == _getMd5(_storageList, name)) continue;
        if (!isSafeResourceName(name)) {
            CToolLog::o().error("refused resource name from the server: " + name);
            continue;
        }
        selected.push_back(name);
    }
    return selected;
}

void CUpdateManager::loadDiffectFiles(std::function<void(double)> onProgress, std::function<void()> onComplete) {
    std::vector<Json> selected;
    for (auto& name : selectDiffectFiles()) selected.emplace_back(std::move(name));
    const size_t total = selected.size();
    if (total == 0) {
        if (onComplete) onComplete();
        return;
    }
    // One batch: the storage list is written once, when every file is stored, and then it completes.
    ++_batches;
    auto finished = std::make_shared<size_t>(0);
    auto complete = std::make_shared<std::function<void()>>(std::move(onComplete));
    CToolAsync::eachLimit(
        selected, DOWNLOAD_LIMIT,
        [this, finished, total, onProgress, complete](const Json& item, CToolAsync::Callback cb) {
            // The next download starts once this one has arrived; the writer keeps it meanwhile.
            _fetch(
                item.get<std::string>(), false,
                [this, finished, total, onProgress, complete](platform::SharedBytes) {
                    ++*finished;
                    if (onProgress) onProgress(static_cast<double>(*finished) / static_cast<double>(total));
                    if (*finished < total) return;
                    --_batches;
                    _fold([complete] {
                        if (*complete) (*complete)();
                    });
                },
                [cb] { cb({}); });
        },
        [](const CToolAsync::Args&) {});
}

void CUpdateManager::loadRemoteFile(const std::string& fileName, BytesCallback callback) {
    _fetch(fileName, true, std::move(callback));
}

std::optional<uint64_t> CUpdateManager::listedSize(const std::string& fileName) const {
    auto it = _remoteList.find(fileName);
    if (it == _remoteList.end() || !it->is_object()) return std::nullopt;
    const Json& size = LooseValue::field(*it, "size");
    if (size.is_null()) return std::nullopt;
    const auto n = LooseValue::whole64(size);
    if (!n || *n < 0) return std::nullopt;
    return static_cast<uint64_t>(*n);
}

void CUpdateManager::_fetch(const std::string& fileName, bool wantBytes, BytesCallback callback,
                            std::function<void()> arrived) {
    if (!callback) callback = [](platform::SharedBytes) {};
    if (!arrived) arrived = [] {};
    if (!isSafeResourceName(fileName)) {
        CToolLog::o().error("refused resource name: " + fileName);
        callback(nullptr);
        arrived();
        return;
    }
    platform::HttpRequest request;
    request.url = getRemotePath(fileName);
    request.timeoutMs = DOWNLOAD_TIMEOUT_MS;
    request.silenceMs = SILENCE_MS;
    request.maxBodyBytes = listedSize(fileName);
    // Hashed by the writer, off the loop.
    request.hashBody = false;
    const auto target = FPathUtils::o().resolve(FPathUtils::o().getStoragePath(fileName));
    // Into a temporary file beside its place, so no body is held whole in memory;
    // in memory (under the same cap) only when storage takes no file.
    if (!platform::HttpClient::refusal(request.url) && target) {
        std::string why;
        request.bodyFile = platform::WholeFile::PartFile::create(*target, &why);
        if (!request.bodyFile) CToolLog::o().warn("download held in memory: " + why);
    }
    http().send(request,
                _guard.wrap([this, fileName, wantBytes, url = request.url, target, callback = std::move(callback),
                             arrived = std::move(arrived)](const platform::HttpResult& r) mutable {
                    if (!delivered(r)) {
                        logFailure("download failed", url, r);
                        callback(nullptr);
                        arrived();
                        return;
                    }
                    Arrival a;
                    a.name = fileName;
                    a.target = target.value_or(std::filesystem::path());
                    a.part = r.bodyFile;
                    if (!a.part) a.bytes = r.body;
                    a.expected = _getMd5(_remoteList, fileName);
                    a.wantBytes = wantBytes;
                    _store(std::move(a), [this, fileName, url, callback = std::move(callback)](const Outcome& outcome) {
                        // Outside an update's batch the list is written at once, and the reader answered after it.
                        if (_stored(fileName, url, outcome) && _batches == 0) {
                            _fold([callback, bytes = outcome.bytes] { callback(bytes); });
                            return;
                        }
                        callback(outcome.bytes);
                    });
                    arrived();
                }));
}

platform::WorkerPool& CUpdateManager::_writer() {
    if (!_writerThread) {
        const FPathUtils& paths = FPathUtils::o();
        _storeState = std::make_shared<StoreState>();
        _storeState->list = paths.resolve(paths.getStoragePath(fileMd5CheckName)).value_or(std::filesystem::path());
        _storeState->journal =
            paths.resolve(paths.getStoragePath(fileMd5JournalName)).value_or(std::filesystem::path());
        _storeState->entries = _storageList;
        // One thread: the files, the journal and the list are written in the order they came.
        _writerThread = std::make_unique<platform::WorkerPool>(*platform::Runtime::current(), 1);
    }
    return *_writerThread;
}

size_t CUpdateManager::storing() const {
    size_t n = 0;
    for (const auto& [name, count] : _storingNames) n += count;
    return n;
}

void CUpdateManager::_store(Arrival arrival, std::function<void(const Outcome&)> done) {
    platform::WorkerPool& writer = _writer();
    const std::string name = arrival.name;
    ++_storingNames[name];
    auto then = _guard.wrap([this, name, done = std::move(done)](Outcome outcome) {
        if (--_storingNames[name] == 0) _storingNames.erase(name);
        done(outcome);
        if (_storingNames.count(name)) return;
        // Readers that asked while it was being stored get what a reader asking now gets.
        auto it = _waiting.find(name);
        if (it == _waiting.end()) return;
        std::vector<Waiting> readers = std::move(it->second);
        _waiting.erase(it);
        for (auto& reader : readers) loadFileBytes(name, std::move(reader.callback), reader.onlyFromLocal);
    });
    writer.submit<Outcome>(
        [state = _storeState, arrival = std::move(arrival)]() mutable {
            Outcome outcome = storeOnWriter(*state, arrival);
            arrival.part.reset();
            return outcome;
        },
        std::move(then));
}

bool CUpdateManager::_stored(const std::string& fileName, const std::string& url, const Outcome& outcome) {
    switch (outcome.kind) {
        case Outcome::Kind::Refused: CToolLog::o().error("download refused, " + outcome.why + ": " + url); return false;
        case Outcome::Kind::ServeOnly: return false;
        case Outcome::Kind::WriteFailed: CToolLog::o().error("write failed: " + outcome.why); return false;
        case Outcome::Kind::Kept:
            if (outcome.dropped) _storageList.erase(fileName);
            break;
        case Outcome::Kind::Entered: _storageList[fileName] = Json{{"md5", outcome.md5}}; break;
    }
    CToolLog::o().debug("writen " + FPathUtils::o().getStoragePath(fileName));
    return true;
}

void CUpdateManager::_fold(std::function<void()> done) {
    std::function<void()> after;
    if (done) after = _guard.wrap(std::move(done));
    _writer().submit<std::string>(
        [state = _storeState]() {
            std::string failed;
            if (!state->journaled) return failed;
            // The renames last before the list that names their files does.
            for (const auto& folder : state->folders) platform::WholeFile::syncFolder(folder);
            if (auto e = commitList(state->list, state->journal, listText(state->entries))) {
                failed = *e;
                return failed;
            }
            state->journaled = false;
            state->folders.clear();
            return failed;
        },
        [after = std::move(after)](std::string failed) {
            if (!failed.empty()) CToolLog::o().error("storage list not written: " + failed);
            if (after) after();
        });
}

void CUpdateManager::_foldLeftJournal() {
    const FPathUtils& paths = FPathUtils::o();
    const auto journal = paths.resolve(paths.getStoragePath(fileMd5JournalName));
    if (!journal || !platform::WholeFile::exists(*journal)) return;
    std::string why;
    const auto text = platform::WholeFile::read(*journal, &why);
    if (!text) {
        CToolLog::o().warn("update: storage journal not read: " + why);
        return;
    }
    // Every content the journal gave each name, in the order of first mention.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> named;
    size_t start = 0;
    while (start < text->size()) {
        auto end = std::find(text->begin() + static_cast<std::ptrdiff_t>(start), text->end(), '\n');
        const size_t stop = static_cast<size_t>(end - text->begin());
        // A line the kill cut short names no file that was renamed: skipped.
        const Json line = Json::parse(text->begin() + static_cast<std::ptrdiff_t>(start), end, nullptr, false);
        start = stop + 1;
        if (!line.is_object() || !line.contains("name") || !line["name"].is_string()) continue;
        const std::string name = line["name"].get<std::string>();
        if (!isSafeResourceName(name)) continue;
        if (!named.count(name)) order.push_back(name);
        auto& md5s = named[name];
        if (line.contains("md5") && line["md5"].is_string()) md5s.push_back(line["md5"].get<std::string>());
    }
    // Each file named is what the list says only when its bytes are a content the list or journal gave it.
    for (const auto& name : order) {
        const auto file = paths.resolve(paths.getStoragePath(name));
        std::optional<std::string> have;
        if (file) {
            if (std::string md5; !hashFile(*file, &md5, nullptr)) have = md5;
            platform::WholeFile::syncFolder(file->parent_path());
        }
        const auto& md5s = named[name];
        const bool known =
            have && (have == _getMd5(_storageList, name) || std::find(md5s.begin(), md5s.end(), *have) != md5s.end());
        if (!known) {
            _storageList.erase(name);
        } else if (have != _getMd5(_storageList, name)) {
            _storageList[name] = Json{{"md5", *have}};
        }
    }
    const auto list = paths.resolve(paths.getStoragePath(fileMd5CheckName));
    if (!list) return;
    if (auto e = commitList(*list, *journal, listText(_storageList))) {
        CToolLog::o().error("storage list not written: " + *e);
        return;
    }
    CToolLog::o().info("update: storage list brought up to date from its journal: " + std::to_string(order.size()) +
                       " files");
}

bool CUpdateManager::storeArrival(const std::string& fileName, const platform::Bytes& bytes, std::string* why) {
    const auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!isSafeResourceName(fileName)) return refuse("its name is not a resource name");
    const auto expected = _getMd5(_remoteList, fileName);
    if (expected && platform::Md5::hex(bytes) != *expected) return refuse("its MD5 is not the list's");
    if (!expected) {
        const Unlisted judged = judgeUnlisted(fileName, bytes, why);
        if (judged == Unlisted::Refuse) return false;
        if (judged == Unlisted::ServeOnly) return true;
    }
    Arrival a;
    a.name = fileName;
    a.target = FPathUtils::o().resolve(FPathUtils::o().getStoragePath(fileName)).value_or(std::filesystem::path());
    a.bytes = bytes;
    a.expected = expected;
    _store(std::move(a), [this, fileName](const Outcome& outcome) {
        if (_stored(fileName, FPathUtils::o().getStoragePath(fileName), outcome) && _batches == 0) _fold(nullptr);
    });
    return true;
}

void CUpdateManager::loadFileBytes(const std::string& fileName, BytesCallback callback, bool onlyFromLocal) {
    if (!callback) callback = [](platform::SharedBytes) {};
    // Being stored: answered once it is.
    if (_storingNames.count(fileName)) {
        _waiting[fileName].push_back(Waiting{std::move(callback), onlyFromLocal});
        return;
    }
    if (auto local = getLocalPath(fileName)) {
        if (FPathUtils::o().readFileToByteArrayAsyncUrl(*local, _guard.wrap(callback))) return;
    }
    if (onlyFromLocal) {
        if (callback) callback(nullptr);
        return;
    }
    // No copy matches the server's list: an older local one is not what it names, so a failed
    // download leaves the reader without a file.
    loadRemoteFile(fileName, std::move(callback));
}

std::optional<FPathUtils::Location> CUpdateManager::getLocalPath(const std::string& fileName) const {
    const FPathUtils& paths = FPathUtils::o();
    const auto remote = _getMd5(_remoteList, fileName);
    if (!remote) return paths.convertResourcePath(fileName);
    FPathUtils::Location chosen;
    if (_getMd5(_storageList, fileName) == remote) {
        chosen = paths.getStoragePath(fileName);
    } else if (_getMd5(_appList, fileName) == remote) {
        chosen = paths.getAppPath(fileName);
    } else {
        return std::nullopt;
    }
    if (!paths.exists(chosen)) return std::nullopt;
    return chosen;
}

std::string CUpdateManager::getRemotePath(const std::string& fileName) const {
    std::string name = fileName;
    if (auto md5 = _getMd5(_remoteList, fileName)) name.append(".").append(*md5);
    return FPathUtils::o().getRemotePath(encodePath(name));
}

std::string CUpdateManager::encodePath(const std::string& path) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

std::optional<std::string> CUpdateManager::_getMd5(const Json& list, const std::string& name) {
    auto it = list.find(name);
    if (it == list.end() || !it->is_object()) return std::nullopt;
    auto md5 = it->find("md5");
    if (md5 == it->end() || !md5->is_string()) return std::nullopt;
    return md5->get<std::string>();
}

}  // namespace zentrove

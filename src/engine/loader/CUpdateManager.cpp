#include "engine/loader/CUpdateManager.h"

#include <cctype>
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
    if (name == fileMd5CheckName || name == fileMd5CheckRemoteName) return false;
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
    _storageList = readList(FPathUtils::o().getStoragePath(fileMd5CheckName), "storage list");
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
        // Only a stored list may be called current, or the next start would read an old one.
        if (FPathUtils::o().WriteByteArrayToFile(r.body, FPathUtils::o().getStoragePath(fileMd5CheckRemoteName))) {
            Json config = publicConfig();
            config["MD5_LOCAL"] = remoteId;
            CEngine::setData(PUBLIC_CONFIG, config);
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
    auto finished = std::make_shared<size_t>(0);
    CToolAsync::eachLimit(
        selected, DOWNLOAD_LIMIT,
        [this, finished, total, onProgress](const Json& item, CToolAsync::Callback cb) {
            _fetch(item.get<std::string>(), false, [finished, total, onProgress, cb](platform::SharedBytes) {
                ++*finished;
                if (onProgress) onProgress(static_cast<double>(*finished) / static_cast<double>(total));
                cb({});
            });
        },
        _guard.wrap([onComplete](const CToolAsync::Args&) {
            if (onComplete) onComplete();
        }));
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

void CUpdateManager::_fetch(const std::string& fileName, bool wantBytes, BytesCallback callback) {
    if (!callback) callback = [](platform::SharedBytes) {};
    if (!isSafeResourceName(fileName)) {
        CToolLog::o().error("refused resource name: " + fileName);
        callback(nullptr);
        return;
    }
    platform::HttpRequest request;
    request.url = getRemotePath(fileName);
    request.timeoutMs = DOWNLOAD_TIMEOUT_MS;
    request.silenceMs = SILENCE_MS;
    request.maxBodyBytes = listedSize(fileName);
    // Into a temporary file beside its place, so no body is held whole in memory;
    // in memory (under the same cap) only when storage takes no file.
    if (!platform::HttpClient::refusal(request.url)) {
        if (auto target = FPathUtils::o().resolve(FPathUtils::o().getStoragePath(fileName))) {
            std::string why;
            request.bodyFile = platform::WholeFile::PartFile::create(*target, &why);
            if (!request.bodyFile) CToolLog::o().warn("download held in memory: " + why);
        }
    }
    http().send(request, _guard.wrap([this, fileName, wantBytes, url = request.url,
                                      callback = std::move(callback)](const platform::HttpResult& r) {
        if (!delivered(r)) {
            logFailure("download failed", url, r);
            callback(nullptr);
            return;
        }
        std::string refused;
        if (!r.bodyFile) {
            if (!storeArrival(fileName, r.body, &refused)) {
                CToolLog::o().error("download refused, " + refused + ": " + url);
                callback(nullptr);
                return;
            }
            callback(wantBytes ? std::make_shared<const platform::Bytes>(r.body) : nullptr);
            return;
        }
        if (!_storeStreamed(fileName, *r.bodyFile, r.bodyMd5, &refused)) {
            CToolLog::o().error("download refused, " + refused + ": " + url);
            callback(nullptr);
            return;
        }
        if (!wantBytes) {
            callback(nullptr);
            return;
        }
        // Read back from where it lies: its place, or the temporary file when it could not be renamed there.
        std::string why;
        auto bytes = platform::WholeFile::read(
            r.bodyFile->committed() ? r.bodyFile->target() : r.bodyFile->temporaryPath(), &why);
        if (!bytes) {
            CToolLog::o().error("download not readable: " + why);
            callback(nullptr);
            return;
        }
        callback(std::make_shared<const platform::Bytes>(std::move(*bytes)));
    }));
}

CUpdateManager::Unlisted CUpdateManager::_judgeUnlisted(const std::string& fileName, const platform::Bytes& bytes,
                                                        std::string* why) {
    // No list vouches for it: a picture is kept only when the decoder may have it,
    // or every later start would pay for it again; anything else serves this read only.
    if (!isPictureName(fileName) && !CImageLoader::isStillPicture(bytes)) return Unlisted::ServeOnly;
    if (std::string refused = CImageLoader::checkPicture(bytes); !refused.empty()) {
        if (why) *why = refused;
        return Unlisted::Refuse;
    }
    return Unlisted::Keep;
}

bool CUpdateManager::storeArrival(const std::string& fileName, const platform::Bytes& bytes, std::string* why) {
    const auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!isSafeResourceName(fileName)) return refuse("its name is not a resource name");
    const auto expected = _getMd5(_remoteList, fileName);
    // Kept out of storage, so the old copy stays in use and the next start selects it again.
    if (expected && platform::Md5::hex(bytes) != *expected) return refuse("its MD5 is not the list's");
    if (!expected) {
        const Unlisted judged = _judgeUnlisted(fileName, bytes, why);
        if (judged == Unlisted::Refuse) return false;
        if (judged == Unlisted::ServeOnly) return true;
    }
    const FPathUtils::Location location = FPathUtils::o().getStoragePath(fileName);
    // A file that could not be written is not entered, so it is fetched again later.
    if (!FPathUtils::o().WriteByteArrayToFile(bytes, location)) return true;
    _entered(fileName, location, expected);
    return true;
}

bool CUpdateManager::_storeStreamed(const std::string& fileName, platform::WholeFile::PartFile& file,
                                    const std::string& md5, std::string* why) {
    const auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!isSafeResourceName(fileName)) return refuse("its name is not a resource name");
    const auto expected = _getMd5(_remoteList, fileName);
    if (expected && md5 != *expected) return refuse("its MD5 is not the list's");
    if (!expected) {
        // Judged as a body held in memory would be; left uncommitted, the temporary file serves this read only.
        std::string unread;
        const auto bytes = platform::WholeFile::read(file.temporaryPath(), &unread);
        if (!bytes) return refuse("it cannot be read back: " + unread);
        const Unlisted judged = _judgeUnlisted(fileName, *bytes, why);
        if (judged == Unlisted::Refuse) return false;
        if (judged == Unlisted::ServeOnly) return true;
    }
    if (auto failed = file.commit()) {
        CToolLog::o().error("write failed: " + *failed);
        return true;
    }
    _entered(fileName, FPathUtils::o().getStoragePath(fileName), expected);
    return true;
}

void CUpdateManager::_entered(const std::string& fileName, const FPathUtils::Location& location,
                              const std::optional<std::string>& expected) {
    CToolLog::o().debug("writen " + location);
    if (expected) {
        _storageList[fileName] = Json{{"md5", *expected}};
        _saveFileMd5();
    }
}

void CUpdateManager::loadFileBytes(const std::string& fileName, BytesCallback callback, bool onlyFromLocal) {
    if (!callback) callback = [](platform::SharedBytes) {};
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

void CUpdateManager::_saveFileMd5() {
    FPathUtils::o().WriteByteArrayToFile(toBytes(_storageList.dump(-1, ' ', false, Json::error_handler_t::replace)),
                                         FPathUtils::o().getStoragePath(fileMd5CheckName));
}

std::optional<std::string> CUpdateManager::_getMd5(const Json& list, const std::string& name) {
    auto it = list.find(name);
    if (it == list.end() || !it->is_object()) return std::nullopt;
    auto md5 = it->find("md5");
    if (md5 == it->end() || !md5->is_string()) return std::nullopt;
    return md5->get<std::string>();
}

}  // namespace zentrove

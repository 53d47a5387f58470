#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loader/FPathUtils.h"
#include "platform/Bytes.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/WorkerPool.h"
#include "platform/fs/WholeFile.h"

namespace zentrove {

namespace platform {
class HttpClient;
}

// Keeps the resources current by MD5 lists (the application's, the storage
// folder's and the server's) and gives every reader the copy the server's
// list names, downloading it when no local copy matches.
class CUpdateManager {
public:
    using BytesCallback = std::function<void(platform::SharedBytes bytes)>;

    static inline const std::string fileMd5CheckName = "md5.json";
    static inline const std::string fileMd5CheckRemoteName = "md5_new.json";
    // Beside the storage list: the files stored since it was last written, one line each,
    // each synced before its file is renamed into place; folded into the list at the
    // end of an update's batch and at the next start.
    static inline const std::string fileMd5JournalName = "md5.json.journal";

    // Downloads run this long before they count as failed: a large archive on a
    // slow line must fit, a server that never answers must not hold the update.
    static constexpr double DOWNLOAD_TIMEOUT_MS = 120000;
    // A server that stays silent this long (no byte of the reply) has failed the
    // transfer: as long as any request waits, so a silent server holds no start for minutes.
    static constexpr double SILENCE_MS = 15000;
    static constexpr int DOWNLOAD_LIMIT = 5;

    static CUpdateManager& o();
    // Drops the instance and every transfer on its way; for a fresh start in tests.
    static void reset();

    static std::string getApplicationVersionNumber();
    static std::string getApplicationName();
    // True when the first version is at least the second, compared part by part as numbers.
    static bool compareVersion(const std::string& a, const std::string& b);

    void loadAppCheckFile();
    void loadStorageCheckFile();
    void loadRemoteCheckFile(std::function<void()> finish = nullptr);
    void loadDiffectFiles(std::function<void(double ratio)> onProgress = nullptr,
                          std::function<void()> onComplete = nullptr);
    // The names loadDiffectFiles fetches: the remote list's changed entries for this device.
    std::vector<std::string> selectDiffectFiles() const;
    void loadRemoteFile(const std::string& fileName, BytesCallback callback);
    // Keeps a downloaded file: refused (false, the reason in why) when the remote
    // list has an MD5 for it that the bytes do not have, or when the list has none
    // and the file, a picture by name or bytes, fails the checks made before
    // decoding; any other file the list has no MD5 for is not kept. A kept file is
    // written off the loop under a temporary name and renamed, its entry journaled
    // first; it is entered in the storage list once written, and readers asking for
    // it meanwhile are answered after that.
    bool storeArrival(const std::string& fileName, const platform::Bytes& bytes, std::string* why = nullptr);
    // The size the remote list gives for a file ("size", a whole number of at
    // least 0), which caps its download; none when it gives none.
    std::optional<uint64_t> listedSize(const std::string& fileName) const;
    // The bytes of a resource as the server's list names them; null when they cannot be had.
    void loadFileBytes(const std::string& fileName, BytesCallback callback, bool onlyFromLocal = false);
    std::optional<FPathUtils::Location> getLocalPath(const std::string& fileName) const;
    // The download address; the name (and its MD5) percent-encoded, "/" kept between folders.
    std::string getRemotePath(const std::string& fileName) const;
    // A resource path as it goes into an address: every byte but the unreserved ones and "/" as %XX.
    static std::string encodePath(const std::string& path);

    // Files handed to the writer whose outcome has not come back to the loop.
    size_t storing() const;

    const Json& appList() const { return _appList; }
    const Json& storageList() const { return _storageList; }
    const Json& remoteList() const { return _remoteList; }

    // Whether a name the server's list gives may become a file under the
    // storage folder's "asset/": relative, "/" between folders, no empty, "."
    // or ".." step, no backslash, no NUL, and not the name of a list (or journal) kept there.
    static bool isSafeResourceName(const std::string& name);
    // The public configuration as the data module "CDataPublicConfig" holds it;
    // an empty object when there is none.
    static Json publicConfig();
    // The parts of a version text as numbers; none when a part is no number.
    static std::optional<std::vector<std::string>> getVersionParts(const std::string& version);

    ~CUpdateManager();
    CUpdateManager(const CUpdateManager&) = delete;
    CUpdateManager& operator=(const CUpdateManager&) = delete;

    // What the writer thread works with: its storage list, one arrival, what became of it.
    struct StoreState;
    struct Arrival;
    struct Outcome;

private:
    CUpdateManager();
    void _loadStorageRemoteCheckFile();
    // Reads a list file: an empty list when it is missing, does not parse or is no object.
    Json readList(const FPathUtils::Location& location, const std::string& what) const;
    // The "md5" text of the list's entry for name, if any.
    static std::optional<std::string> _getMd5(const Json& list, const std::string& name);
    platform::HttpClient& http();
    // A download of the remote list's copy, streamed to a temporary file beside its
    // place in storage; the callback gets the bytes only when wantBytes, once the
    // file is checked and stored. arrived runs when the transfer is over.
    void _fetch(const std::string& fileName, bool wantBytes, BytesCallback callback,
                std::function<void()> arrived = nullptr);
    // Hands an arrival to the writer; done runs on the loop with what became of it.
    void _store(Arrival arrival, std::function<void(const Outcome&)> done);
    // What became of a stored arrival, on the loop: the storage list and the log. True when a file was written.
    bool _stored(const std::string& fileName, const std::string& url, const Outcome& outcome);
    // Writes the storage list with every entry journaled so far; then runs done.
    void _fold(std::function<void()> done);
    // The journal a killed client left, folded into the storage list read at the start.
    void _foldLeftJournal();
    platform::WorkerPool& _writer();

    std::unique_ptr<platform::HttpClient> _http;
    // The writer and what only it touches: the storage list as the disk has it.
    std::unique_ptr<platform::WorkerPool> _writerThread;
    std::shared_ptr<StoreState> _storeState;
    std::map<std::string, size_t> _storingNames;
    struct Waiting {
        BytesCallback callback;
        bool onlyFromLocal;
    };
    std::map<std::string, std::vector<Waiting>> _waiting;
    // Open update batches: their entries are written to the list when they end.
    int _batches = 0;
    platform::Guard _guard;
    Json _appList = Json::object();
    Json _storageList = Json::object();
    Json _remoteList = Json::object();
};

}  // namespace zentrove

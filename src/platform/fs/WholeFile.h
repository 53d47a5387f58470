#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrove::platform {

// Files read and written whole.
class WholeFile {
public:
    using Bytes = std::vector<uint8_t>;

    static bool exists(const std::filesystem::path& file);
    // The file's bytes, or nothing with the reason in *error.
    static std::optional<Bytes> read(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes a temporary file beside the target, syncs it and renames it over
    // the target, so a crash or a full disk leaves either the old file or the
    // new one, never half a file. Makes missing folders. Gives the reason on failure.
    static std::optional<std::string> writeAtomic(const std::filesystem::path& file, const Bytes& bytes);
    // Adds text at the end of the file, making it (and missing folders) when needed;
    // with sync, returns only once the text is on disk. Gives the reason on failure.
    static std::optional<std::string> append(const std::filesystem::path& file, std::string_view text,
                                             bool sync = false);
    // Makes the folder's entries (names made, renamed or removed in it) last.
    static std::optional<std::string> syncFolder(const std::filesystem::path& folder);
    // Makes the folder and the missing ones above it. What is kept in the storage
    // folder is the player's alone: the files these functions write are readable by
    // their owner only (FILE_MODE) and so are the folders they make (FOLDER_MODE).
    static std::optional<std::string> makeFolders(const std::filesystem::path& folder);
    static constexpr unsigned FILE_MODE = 0600;
    static constexpr unsigned FOLDER_MODE = 0700;

    // A file written part by part under the temporary name writeAtomic uses, so a
    // body too large for memory never has to be held whole. commit() syncs it and
    // renames it over the target; one that goes uncommitted is removed, unless an
    // exception breaks the write off (it is then left as a crash leaves it, for removeLeftovers).
    class PartFile {
    public:
        // Makes missing folders; none (and the reason) when the file cannot be made.
        static std::unique_ptr<PartFile> create(const std::filesystem::path& target, std::string* error = nullptr);
        ~PartFile();
        PartFile(const PartFile&) = delete;
        PartFile& operator=(const PartFile&) = delete;

        // Gives the reason on failure; the file is then of no use.
        std::optional<std::string> append(const void* data, size_t size);
        // Without syncFolder the rename lasts only once the caller syncs the folder (syncFolder).
        std::optional<std::string> commit(bool syncFolder = true);
        uint64_t size() const { return _size; }
        bool committed() const { return _committed; }
        const std::filesystem::path& target() const { return _target; }
        const std::filesystem::path& temporaryPath() const { return _temporary; }

    private:
        PartFile(std::filesystem::path target, std::filesystem::path temporary, int fd);
        std::filesystem::path _target;
        std::filesystem::path _temporary;
        int _fd = -1;
        uint64_t _size = 0;
        bool _committed = false;
        int _unwinding = 0;  // exceptions in flight when made
    };

    // The points of writeAtomic between its system calls: the temporary file made,
    // a part of the bytes written (once per part of at most WRITE_PART bytes), all
    // written, synced and closed, renamed over the target; and a synced append done.
    enum class WriteStep { TemporaryMade, PartWritten, Written, Synced, Renamed, Appended };
    static constexpr size_t WRITE_PART = 1 << 20;
    // Called at each of those points, so a test can stop the process or throw
    // exactly there; none outside tests.
    using StepHook = std::function<void(WriteStep)>;
    static void setStepHook(StepHook hook);

    // Removes the temporary files that writes killed before their rename left in
    // folder: "." + a name starting with namePrefix + ".tmp-" and six characters.
    // Only those last changed at least olderThan ago go, so a write still under
    // way in another process keeps its file. Gives how many were removed.
    // A temporary file this old is taken for no write still under way.
    static constexpr std::chrono::seconds LEFTOVER_AGE{60};
    static size_t removeLeftovers(const std::filesystem::path& folder, std::string_view namePrefix,
                                  std::chrono::seconds olderThan);
    // The same for every temporary file in folder and the folders below it, whatever its name.
    static size_t removeLeftoversBelow(const std::filesystem::path& folder, std::chrono::seconds olderThan);
};

}  // namespace zentrove::platform

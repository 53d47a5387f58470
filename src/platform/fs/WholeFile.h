#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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
    // Adds text at the end of the file, making it (and missing folders) when needed.
    // Gives the reason on failure.
    static std::optional<std::string> append(const std::filesystem::path& file, std::string_view text);
    // Makes the folder and the missing ones above it. What is kept in the storage
    // folder is the player's alone: the files these functions write are readable by
    // their owner only (FILE_MODE) and so are the folders they make (FOLDER_MODE).
    static std::optional<std::string> makeFolders(const std::filesystem::path& folder);
    static constexpr unsigned FILE_MODE = 0600;
    static constexpr unsigned FOLDER_MODE = 0700;

    // The points of writeAtomic between its system calls: the temporary file made,
    // a part of the bytes written (once per part of at most WRITE_PART bytes), all
    // written, synced and closed, renamed over the target.
    enum class WriteStep { TemporaryMade, PartWritten, Written, Synced, Renamed };
    static constexpr size_t WRITE_PART = 1 << 20;
    // Called at each of those points, so a test can stop the process or throw
    // exactly there; none outside tests.
    using StepHook = std::function<void(WriteStep)>;
    static void setStepHook(StepHook hook);

    // Removes the temporary files that writes killed before their rename left in
    // folder: "." + a name starting with namePrefix + ".tmp-" and six characters.
    // Only those last changed at least olderThan ago go, so a write still under
    // way in another process keeps its file. Gives how many were removed.
    static size_t removeLeftovers(const std::filesystem::path& folder, std::string_view namePrefix,
                                  std::chrono::seconds olderThan);
};

}  // namespace zentrove::platform

#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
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

    // Removes the temporary files that writes killed before their rename left in
    // folder: "." + a name starting with namePrefix + ".tmp-" and six characters.
    // Only those last changed at least olderThan ago go, so a write still under
    // way in another process keeps its file. Gives how many were removed.
    static size_t removeLeftovers(const std::filesystem::path& folder, std::string_view namePrefix,
                                  std::chrono::seconds olderThan);
};

}  // namespace zentrove::platform

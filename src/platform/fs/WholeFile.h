#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
};

}  // namespace zentrove::platform

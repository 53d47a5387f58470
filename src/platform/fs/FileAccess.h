#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/Bytes.h"
#include "platform/Guard.h"

namespace zentrove::platform {

// Whole-file access of the application and storage folders, with the one
// asynchronous read the loaders use. Paths are full file-system paths; which
// folder a resource lies in is the caller's business.
class FileAccess {
public:
    // Receives the file's bytes, or null when the read failed after it started.
    using Completion = std::function<void(SharedBytes bytes, const std::string& error)>;

    static bool exists(const std::filesystem::path& file);
    // The whole file, or none with the reason in *error.
    static std::optional<Bytes> read(const std::filesystem::path& file, std::string* error = nullptr);
    // Replaces the file through a temporary file and a rename, making missing
    // folders; gives the reason on failure.
    static std::optional<std::string> write(const std::filesystem::path& file, const Bytes& bytes);

    // Opens the file now and reads it from a later turn of the current runtime's
    // loop (never inside this call). The completion runs exactly once, unless the
    // owner's guard is gone by then or the runtime ends first. False, with no
    // completion, when the file does not exist, cannot be opened or no runtime runs.
    static bool readAsync(const std::filesystem::path& file, const Guard& owner, Completion completion,
                          std::string* error = nullptr);
};

}  // namespace zentrove::platform

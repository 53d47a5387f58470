#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace zentrove::artpack {

// A fault in the content (or in writing the output) that stops the pack.
// It names the file so the author finds it at once.
class BuildError : public std::runtime_error {
public:
    BuildError(const std::filesystem::path& file, const std::string& message)
        : std::runtime_error(file.string() + ": " + message), _file(file) {}

    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
};

}  // namespace zentrove::artpack

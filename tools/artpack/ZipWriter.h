#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Files.h"

namespace zentrove::artpack {

// Writes a zip archive whose bytes depend only on the entries: they go in
// the order given, all with one fixed time stamp.
class ZipWriter {
public:
    enum class Method { Deflate, Store };

    void add(std::string name, Bytes bytes, Method method);
    // The archive's bytes (libzip writes to a file, which is read back).
    Bytes finish(const std::filesystem::path& scratchFile) const;

private:
    struct Entry {
        std::string name;
        Bytes bytes;
        Method method;
    };
    std::vector<Entry> _entries;
};

}  // namespace zentrove::artpack

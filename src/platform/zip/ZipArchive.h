#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bytes.h"

struct zip;

namespace zentrove::platform {

struct ZipLimits {
    uint64_t maxEntries = 10000;
    uint64_t maxEntryBytes = 64ull << 20;   // uncompressed, per entry
    uint64_t maxTotalBytes = 256ull << 20;  // uncompressed, all reads of one archive together
};

// A zip archive read from bytes in memory (the table and sound archives).
// Archives come from the resource server, so every size is checked against
// limits before and while reading, and every fault is an error value.
class ZipArchive {
public:
    using Limits = ZipLimits;

    struct Entry {
        uint64_t index = 0;
        std::string name;
        uint64_t size = 0;  // as the archive states it
        bool isDirectory = false;
    };

    // None, with the reason in error, when the bytes are no zip archive or
    // list more entries than the limit allows.
    static std::unique_ptr<ZipArchive> open(SharedBytes bytes, std::string* error = nullptr, Limits limits = {});
    static std::unique_ptr<ZipArchive> open(const Bytes& bytes, std::string* error = nullptr, Limits limits = {});
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<Entry>& entries() const { return _entries; }
    const Limits& limits() const { return _limits; }

    // The entry's uncompressed bytes; none with the reason when it is corrupt,
    // encrypted, larger than a limit allows or would take the archive's total
    // beyond its limit (totalExceeded then tells that case apart).
    std::optional<Bytes> read(const Entry& entry, std::string* error = nullptr, bool* totalExceeded = nullptr);
    std::optional<Bytes> read(const std::string& name, std::string* error = nullptr);
    uint64_t bytesRead() const { return _bytesRead; }

private:
    ZipArchive() = default;

    SharedBytes _bytes;
    ::zip* _archive = nullptr;
    Limits _limits;
    std::vector<Entry> _entries;
    uint64_t _bytesRead = 0;
};

}  // namespace zentrove::platform

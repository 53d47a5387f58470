#pragma once
#include <functional>
#include <string>

#include "platform/Bytes.h"
#include "platform/zip/ZipArchive.h"

namespace zentrove {

// Walks the file entries of a zip archive for the archive readers. kind names
// the archive in log lines ("table", "sound"); nameOf gives an entry's store
// name and raises std::invalid_argument when it has none. An entry without a
// name or whose content cannot be read is skipped with one line. Gives false,
// with one line, when the archive cannot be opened or holds more than its
// limits allow; take may have been called for earlier entries then, so
// callers store only once it gave true.
class ArchiveEntries {
public:
    using NameOf = std::function<std::string(const std::string& entryName)>;
    using Take = std::function<void(const std::string& name, const platform::Bytes& content)>;

    static bool each(const platform::Bytes& bytes, const platform::ZipLimits& limits, const std::string& kind,
                     const NameOf& nameOf, const Take& take);
};

}  // namespace zentrove

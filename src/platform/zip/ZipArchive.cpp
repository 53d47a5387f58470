/*
 * Reads a zip archive held in memory through libzip, within limits on entry count, entry size and
 * total size. open() lists the entries up front; read() tests an entry's stated size against the
 * limits, then the bytes really unpacked against the stated size. _bytesRead adds up successful
 * reads over the object's life, so reading one entry twice counts twice.
 */
#include "platform/zip/ZipArchive.h"

#include <zip.h>

#include <algorithm>

namespace zentrove::platform {

namespace {
std::string zipErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    return text;
}

void setError(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}
}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(const Bytes& bytes, std::string* error, Limits limits) {
    // Copies the bytes, so the caller's buffer need not outlive the archive; the shared overload
    // avoids that copy.
    return open(std::make_shared<const Bytes>(bytes), error, limits);
}

std::unique_ptr<ZipArchive> ZipArchive::open(SharedBytes bytes, std::string* error, Limits limits) {
    if (!bytes || bytes->empty()) {
        setError(error, "no bytes");
        return nullptr;
    }
    // Owned from the start, so each early return below also runs the destructor, which discards a
    // handle already opened.
    std::unique_ptr<ZipArchive> archive(new ZipArchive());
    archive->_bytes = std::move(bytes);
    archive->_limits = limits;

    zip_error_t zerr;
    zip_error_init(&zerr);
    // The source only borrows the bytes: the archive object keeps them alive.
    zip_source_t* source = zip_source_buffer_create(archive->_bytes->data(), archive->_bytes->size(), 0, &zerr);
    if (!source) {
        setError(error, zipErrorText(&zerr));
        zip_error_fini(&zerr);
        return nullptr;
    }
    // On success the archive takes over the source; on failure it still belongs to this function,
    // which is why it is freed only in the branch below.
    archive->_archive = zip_open_from_source(source, ZIP_RDONLY, &zerr);
    if (!archive->_archive) {
        setError(error, zipErrorText(&zerr));
        zip_source_free(source);
        zip_error_fini(&zerr);
        return nullptr;
    }
    zip_error_fini(&zerr);

    zip_int64_t count = zip_get_num_entries(archive->_archive, 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
        setError(error, "the archive lists " + std::to_string(count) + " entries, more than " +
                            std::to_string(limits.maxEntries) + " allowed");
        return nullptr;
    }
    archive->_entries.reserve(static_cast<size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive->_archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME)) {
            setError(error,
                     "entry " + std::to_string(i) + " cannot be read: " + std::string(zip_strerror(archive->_archive)));
            return nullptr;
        }
        Entry e;
        e.index = static_cast<uint64_t>(i);
        e.name = st.name;
        // An unknown size is kept as 0, and read() then accepts the entry only if it turns out to
        // be empty.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.isDirectory = !e.name.empty() && e.name.back() == '/';
        archive->_entries.push_back(std::move(e));
    }
    return archive;
}

ZipArchive::~ZipArchive() {
    // Closes without writing anything. This body runs before the members are destroyed, so the
    // borrowed bytes are still there.
    if (_archive) zip_discard(_archive);
}

std::optional<Bytes> ZipArchive::read(const std::string& name, std::string* error) {
    // With duplicate names the first entry wins; a later one can be read through the overload that
    // takes an Entry.
    for (const auto& e : _entries) {
        if (e.name == name) return read(e, error);
    }
    setError(error, "no entry " + name);
    return std::nullopt;
}

std::optional<Bytes> ZipArchive::read(const Entry& entry, std::string* error, bool* totalExceeded) {
    if (totalExceeded) *totalExceeded = false;
    if (entry.index >= _entries.size()) {
        setError(error, "no such entry");
        return std::nullopt;
    }
    if (entry.size > _limits.maxEntryBytes) {
        setError(error, entry.name + " is " + std::to_string(entry.size) + " bytes, more than " +
                            std::to_string(_limits.maxEntryBytes) + " allowed");
        return std::nullopt;
    }
    // The inner minimum keeps the unsigned subtraction from wrapping. With a total of 100 and 70
    // already read, an entry of 30 passes and one of 31 is refused, with totalExceeded telling
    // this case from other failures.
    if (entry.size > _limits.maxTotalBytes - std::min(_bytesRead, _limits.maxTotalBytes)) {
        if (totalExceeded) *totalExceeded = true;
        setError(error,
                 "the archive's entries hold more than " + std::to_string(_limits.maxTotalBytes) + " bytes together");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(_archive, entry.index, 0);
    if (!file) {
        setError(error, entry.name + ": " + std::string(zip_strerror(_archive)));
        return std::nullopt;
    }
    // The stated size is not trusted: read in steps up to one byte past it,
    // so an entry that holds more than it claims is refused instead of growing,
    // and a false large size costs no memory up front.
    Bytes out;
    const uint64_t cap = entry.size + 1;
    out.reserve(static_cast<size_t>(std::min<uint64_t>(cap, 1u << 20)));
    std::optional<std::string> failure;
    uint8_t chunk[64 * 1024];
    while (out.size() < cap) {
        // For a stated size of 100000 the cap is 100001, so the first step asks for 65536 bytes
        // and the second for at most 34465.
        zip_uint64_t want = std::min<uint64_t>(sizeof chunk, cap - out.size());
        zip_int64_t n = zip_fread(file, chunk, want);
        if (n < 0) {
            failure = entry.name + ": " + std::string(zip_file_strerror(file));
            break;
        }
        // Zero marks the end of the entry; one that ends early is caught by the size comparison
        // below.
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    zip_fclose(file);
    if (failure) {
        setError(error, *failure);
        return std::nullopt;
    }
    if (out.size() != entry.size) {
        setError(error, entry.name + ": holds " + std::string(out.size() > entry.size ? "more" : "fewer") +
                            " bytes than stated");
        return std::nullopt;
    }
    // Counted only once the entry has passed every check, so a failed read uses up none of the
    // total.
    _bytesRead += out.size();
    return out;
}

}  // namespace zentrove::platform

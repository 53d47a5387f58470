/*
 * Collects named byte blocks in memory and, when finished, has libzip write them to a scratch file
 * whose bytes are read back and returned. Entries are added first and finish() comes after; it
 * leaves them in place. Any libzip failure discards the open archive and becomes a BuildError.
 */
#include "ZipWriter.h"

#include <zip.h>

#include "BuildError.h"

namespace zentrove::artpack {

namespace {
// 1 January 1980 00:00, the first time MS-DOS dates can hold; a constant, so
// the archive does not change with the clock or the time zone.
constexpr zip_uint16_t DOS_TIME = 0;
// The fields are packed as year since 1980, month and day, giving 33 here. Month and day count
// from 1, so a plain 0 would be no valid date.
constexpr zip_uint16_t DOS_DATE = (0 << 9) | (1 << 5) | 1;

std::string zipMessage(zip_t* archive) {
    const char* text = zip_strerror(archive);
    return text ? text : "unknown libzip error";
}
}  // namespace

void ZipWriter::add(std::string name, Bytes bytes, Method method) {
    _entries.push_back({std::move(name), std::move(bytes), method});
}

Bytes ZipWriter::finish(const std::filesystem::path& scratchFile) const {
    if (_entries.empty()) throw BuildError(scratchFile, "an archive needs at least one entry");
    std::error_code ec;
    std::filesystem::create_directories(scratchFile.parent_path(), ec);
    // Clears what an earlier run may have left. Errors are ignored here, since a path that cannot
    // be used shows up when libzip opens or writes it.
    std::filesystem::remove(scratchFile, ec);
    int error = 0;
    zip_t* archive = zip_open(scratchFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw BuildError(scratchFile, "cannot make a zip archive (libzip error " + std::to_string(error) + ")");
    auto fail = [&](const std::string& what) {
        // The message must be built first, because discarding frees the archive it is read from.
        std::string message = what + ": " + zipMessage(archive);
        zip_discard(archive);
        throw BuildError(scratchFile, message);
    };
    for (const auto& entry : _entries) {
        // The buffers outlive zip_close, so libzip may read them in place.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) fail("cannot add \"" + entry.name + "\"");
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // libzip takes over the source only when the add succeeds; after a failure it is still
            // ours to free.
            zip_source_free(source);
            fail("cannot add \"" + entry.name + "\"");
        }
        const auto i = static_cast<zip_uint64_t>(index);
        const zip_int32_t method = entry.method == Method::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive, i, method, 9) != 0)
            fail("cannot set the compression of \"" + entry.name + "\"");
        if (zip_file_set_dostime(archive, i, DOS_TIME, DOS_DATE, 0) != 0)
            fail("cannot set the time of \"" + entry.name + "\"");
    }
    // A failed close leaves the archive open, so fail() can still read its error and discard it.
    if (zip_close(archive) != 0) fail("cannot write the archive");
    Bytes bytes = Files::read(scratchFile);
    std::filesystem::remove(scratchFile, ec);
    return bytes;
}

}  // namespace zentrove::artpack

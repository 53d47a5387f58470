/*
 * Collects entries and writes them into a zip archive in a libzip memory buffer, which build
 * returns as bytes. The add calls can be chained, and the entries stay in the builder, so build
 * can run again after more are added. spoil works on a finished archive and needs no builder.
 */
#pragma once
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Bytes.h"

namespace zentrove::test {

// Builds zip archives in memory with libzip, for fixtures of the archive readers.
class ZipBuilder {
public:
    ZipBuilder& add(const std::string& name, const std::string& content, bool compress = true) {
        _entries.push_back({name, platform::Bytes(content.begin(), content.end()), compress, false});
        return *this;
    }
    ZipBuilder& add(const std::string& name, const platform::Bytes& content, bool compress = true) {
        _entries.push_back({name, content, compress, false});
        return *this;
    }
    ZipBuilder& addDirectory(const std::string& name) {
        _entries.push_back({name, {}, false, true});
        return *this;
    }

    platform::Bytes build() const {
        zip_error_t err;
        zip_error_init(&err);
        zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
        if (!out) throw std::runtime_error("zip buffer");
        zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
        if (!za) throw std::runtime_error("zip open");
        // zip_close gives up the archive's hold on its source. This extra reference keeps the
        // buffer alive to read the result from, until zip_source_free below drops it.
        zip_source_keep(out);
        for (const auto& e : _entries) {
            if (e.directory) {
                if (zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_UTF_8) < 0) throw std::runtime_error("zip dir");
                continue;
            }
            // The last argument 0 leaves the bytes owned by the entry. libzip only borrows them
            // and reads them in zip_close, so they must stay unchanged until then.
            zip_source_t* s = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
            zip_int64_t idx = zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
            if (idx < 0) throw std::runtime_error("zip add " + e.name);
            zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), e.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        }
        if (zip_close(za) != 0) throw std::runtime_error("zip close");
        platform::Bytes bytes;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_source_stat(out, &st) != 0 || zip_source_open(out) != 0) throw std::runtime_error("zip read");
        bytes.resize(st.size);
        zip_int64_t n = zip_source_read(out, bytes.data(), bytes.size());
        zip_source_close(out);
        zip_source_free(out);
        // A short read throws as well, so a partly filled archive is not returned.
        if (n < 0 || static_cast<uint64_t>(n) != st.size) throw std::runtime_error("zip read");
        return bytes;
    }

    // The archive with one byte changed inside the stored (uncompressed) text
    // marker: the entry holding it then fails its checksum.
    static platform::Bytes spoil(platform::Bytes archive, const std::string& marker) {
        // Takes the first occurrence and flips one bit of its first byte, so "marker" becomes
        // "Marker". The length does not change, so the offsets and sizes recorded in the archive
        // still fit.
        auto it = std::search(archive.begin(), archive.end(), marker.begin(), marker.end());
        if (it == archive.end()) throw std::runtime_error("marker not in archive");
        *it ^= 0x20;
        return archive;
    }

private:
    struct Entry {
        std::string name;
        platform::Bytes bytes;
        bool compress;
        bool directory;
    };
    std::deque<Entry> _entries;  // stable addresses: libzip reads them at close
};

}  // namespace zentrove::test

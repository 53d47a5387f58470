// The table archive reader: the bytes as a whole archive, and the bytes as the
// content of one entry of a well-formed archive, so the JSON reading behind
// the zip layer is reached as often as the zip layer itself.
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/asset/CJsonArchive.h"
#include "engine/utils/CToolLog.h"
#include "platform/Json.h"
#include "platform/display/gpu/AssetManager.h"

namespace {

// A zip archive holding one entry with the given content; empty when libzip refuses.
std::vector<uint8_t> archiveOf(const uint8_t* data, size_t size, bool deflate) {
    std::vector<uint8_t> out;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!buffer) return out;
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(buffer);
        return out;
    }
    zip_source_keep(buffer);
    zip_source_t* entry = zip_source_buffer(za, data, size, 0);
    zip_int64_t index = entry ? zip_file_add(za, "fuzz.json", entry, 0) : -1;
    if (index >= 0)
        zip_set_file_compression(za, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
    if (index < 0 || zip_close(za) != 0) {
        if (index < 0) zip_discard(za);
        zip_source_free(buffer);
        return out;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        out.resize(st.size);
        zip_int64_t n = zip_source_read(buffer, out.data(), out.size());
        if (n < 0 || static_cast<uint64_t>(n) != out.size()) out.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zentrove::CToolLog::o().setLoglevel(zentrove::CToolLog::_EXCEPTIONFLAG + 1);  // quiet
    zentrove::platform::ZipLimits limits;
    limits.maxEntryBytes = 1u << 20;
    limits.maxTotalBytes = 4u << 20;

    {
        zentrove::platform::display::AssetManager store;
        std::vector<uint8_t> bytes(data, data + size);
        zentrove::CJsonArchive::load(bytes, store, limits);
    }
    {
        zentrove::platform::display::AssetManager store;
        auto archive = archiveOf(data, size, size > 0 && data[0] % 2 == 0);
        if (archive.empty()) return 0;
        size_t stored = zentrove::CJsonArchive::load(archive, store, limits);
        // One entry: stored, under its table name, exactly when its content is JSON.
        const bool isJson = zentrove::Json::accept(data, data + size);
        if (stored > 1 || (stored == 1) != isJson || (store.getObject("fuzz") != nullptr) != isJson) std::abort();
    }
    return 0;
}

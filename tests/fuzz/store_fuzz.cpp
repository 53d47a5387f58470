// The local store's file decoding: the bytes as a file, and as a plain text
// encrypted with the right key so the reader behind the cipher is reached too.
#include <cstdint>
#include <cstdlib>

#include "engine/utils/CToolDataStore.h"
#include "platform/crypto/AesCbc.h"

namespace {
// Fuzzing texts only, not the application's settings.
const char* const KEY_TEXT = "f0220fedcba9876";
const char* const IV_TEXT = "0123456789abcde";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zentrove::CToolDataStore;
    CToolDataStore::Bytes bytes(data, data + size);
    std::string error;
    auto asFile = CToolDataStore::decode(bytes, KEY_TEXT, IV_TEXT, &error);
    if (!asFile && error.empty()) std::abort();

    auto cipher = zentrove::platform::AesCbc::encrypt(bytes, CToolDataStore::keyBytes(KEY_TEXT),
                                                      CToolDataStore::ivBytes(IV_TEXT));
    if (!std::holds_alternative<CToolDataStore::Bytes>(cipher)) std::abort();
    error.clear();
    auto value = CToolDataStore::decode(std::get<CToolDataStore::Bytes>(cipher), KEY_TEXT, IV_TEXT, &error);
    if (value) {
        auto file = CToolDataStore::encode(*value, KEY_TEXT, IV_TEXT);
        if (!file || !CToolDataStore::decode(*file, KEY_TEXT, IV_TEXT)) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}

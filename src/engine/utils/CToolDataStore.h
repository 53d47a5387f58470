#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/fs/WholeFile.h"

namespace zentrove {

// The encrypted local store: one file per key in the storage folder.
//
// A saved value waits in memory and is written at the next tick of a 3000 ms
// timer, or at once by flushData (the application losing focus or quitting).
// Until then a read gives the caller's own object back, so changes made to it
// are written too; after the flush a read decodes a fresh object from the file.
//
// File: "data_" + key; the value in AMF 3, encrypted with AES-CBC and null padding.
// The settings "store.key" and "store.iv" (15 letters and digits each) are turned
// into bytes by the cipher facility's hex conversion (Hex::toArray: an odd
// length gets a leading "0", so 15 characters give 8 bytes). The key bytes are
// then filled with zero bytes to the next AES key length (16, 24 or 32; longer
// ones are cut at 32), so the 15-character setting gives AES-128; the IV bytes
// are filled with zero bytes, or cut, to one block of 16.
class CToolDataStore {
public:
    using Value = std::shared_ptr<Json>;
    using Bytes = std::vector<uint8_t>;

    static constexpr uint32_t DELAY_TIME = 3000;
    static constexpr const char* KEY_SETTING = "store.key";
    static constexpr const char* IV_SETTING = "store.iv";
    // Temporary files of writes that never finished are removed when the store
    // gets its runtime, once they are this old (younger ones may be another
    // process's write under way).
    static constexpr std::chrono::seconds LEFTOVER_AGE = platform::WholeFile::LEFTOVER_AGE;
    // A file that cannot be decoded is renamed to its name + this, and its value reads as missing.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";

    static CToolDataStore& instance();
    // Drops the store with what still waits, unwritten; for a fresh start in tests.
    static void reset();

    ~CToolDataStore();
    CToolDataStore(const CToolDataStore&) = delete;
    CToolDataStore& operator=(const CToolDataStore&) = delete;

    // noCache false: the value waits for the next flush, replacing one waiting
    // under the key. noCache true: written now, and a value still waiting under
    // the key is dropped so it cannot overwrite this one later.
    void saveData(Value data, const std::string& key, bool noCache = false);
    // The waiting value itself when there is one (whatever it holds), else a new
    // object read from the key's file; none without a file or when it cannot be read
    // (a file that cannot be decoded is set aside, see DAMAGED_SUFFIX, in every build).
    Value loadData(const std::string& key);
    // Writes every waiting value now, synchronously, and empties the waiting set.
    void flushData();

    bool hasPending(const std::string& key) const { return _dataDic.count(key) != 0; }
    size_t pendingCount() const { return _dataDic.size(); }
    // The file that holds the key's value.
    static std::optional<std::filesystem::path> fileOf(const std::string& key);

    // The cipher key and IV made from the two setting texts, as described above.
    static Bytes keyBytes(const std::string& keyText);
    static Bytes ivBytes(const std::string& ivText);
    // A value as file bytes and back; the reason on failure.
    static std::optional<Bytes> encode(const Json& value, const std::string& keyText, const std::string& ivText,
                                       std::string* error = nullptr);
    static std::optional<Json> decode(const Bytes& file, const std::string& keyText, const std::string& ivText,
                                      std::string* error = nullptr);

private:
    CToolDataStore();
    void armTimer();
    // Writes one value; gives the reason on failure.
    std::optional<std::string> write(const std::string& key, const Json& value);
    void failed(const std::string& message);
    void setAside(const std::filesystem::path& file, const std::string& why);

    std::map<std::string, Value> _dataDic;
    // The runtime whose timers tick the flush (its id: a later one may reuse its address).
    uint64_t _runtimeId = 0;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

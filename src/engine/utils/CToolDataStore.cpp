#include "engine/utils/CToolDataStore.h"

#include "engine/appconfig/CToolAssert.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/amf/Amf3.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Hex.h"
#include "platform/fs/WholeFile.h"

namespace zentrove {

namespace {
std::unique_ptr<CToolDataStore>& slot() {
    static std::unique_ptr<CToolDataStore> store;
    return store;
}

struct Secrets {
    std::string key;
    std::string iv;
};

std::optional<Secrets> secrets(std::string* error) {
    auto* rt = platform::Runtime::current();
    if (!rt) {
        if (error) *error = "no runtime to read the store settings from";
        return std::nullopt;
    }
    Secrets s{rt->settings().getString(CToolDataStore::KEY_SETTING),
              rt->settings().getString(CToolDataStore::IV_SETTING)};
    if (s.key.empty() || s.iv.empty()) {
        if (error) {
            *error = "the settings ";
            error->append(CToolDataStore::KEY_SETTING);
            error->append(" and ");
            error->append(CToolDataStore::IV_SETTING);
            error->append(" must both be set");
        }
        return std::nullopt;
    }
    return s;
}
}  // namespace

CToolDataStore& CToolDataStore::instance() {
    auto& s = slot();
    if (!s) s.reset(new CToolDataStore());
    // A runtime made after the store (tests make one per case) gets the timer too.
    auto* rt = platform::Runtime::current();
    if (s->_runtimeId != (rt ? rt->id() : 0)) s->armTimer();
    return *s;
}

void CToolDataStore::reset() { slot().reset(); }

CToolDataStore::CToolDataStore() { armTimer(); }

CToolDataStore::~CToolDataStore() = default;

void CToolDataStore::armTimer() {
    _timers.cancelAll();
    auto* rt = platform::Runtime::current();
    _runtimeId = rt ? rt->id() : 0;
    if (!rt) return;
    _timers.every(DELAY_TIME, [this] { flushData(); });
    // A write killed before its rename leaves its temporary file; the old value is intact.
    size_t removed = platform::WholeFile::removeLeftovers(rt->folders().storageDir(), "data_", LEFTOVER_AGE);
    if (removed > 0) CToolLog::o().info("local store: removed unfinished writes:", removed);
}

std::optional<std::filesystem::path> CToolDataStore::fileOf(const std::string& key) {
    // Keys are used as they are, but never as a way out of the storage folder.
    if (key.find('/') != std::string::npos || key.find('\0') != std::string::npos) return std::nullopt;
    auto* rt = platform::Runtime::current();
    if (!rt) return std::nullopt;
    return rt->folders().storageDir() / ("data_" + key);
}

CToolDataStore::Bytes CToolDataStore::keyBytes(const std::string& keyText) {
    Bytes key = platform::Hex::toArray(keyText);
    size_t size = key.size() <= 16 ? 16 : key.size() <= 24 ? 24 : 32;
    key.resize(size, 0);
    return key;
}

CToolDataStore::Bytes CToolDataStore::ivBytes(const std::string& ivText) {
    Bytes iv = platform::Hex::toArray(ivText);
    iv.resize(platform::AesCbc::BLOCK, 0);
    return iv;
}

std::optional<CToolDataStore::Bytes> CToolDataStore::encode(const Json& value, const std::string& keyText,
                                                            const std::string& ivText, std::string* error) {
    auto plain = platform::Amf3::write(value, error);
    if (!plain) return std::nullopt;
    auto result = platform::AesCbc::encrypt(*plain, keyBytes(keyText), ivBytes(ivText));
    if (auto* e = std::get_if<std::string>(&result)) {
        if (error) *error = *e;
        return std::nullopt;
    }
    return std::get<Bytes>(std::move(result));
}

std::optional<Json> CToolDataStore::decode(const Bytes& file, const std::string& keyText, const std::string& ivText,
                                           std::string* error) {
    auto plain = platform::AesCbc::decrypt(file, keyBytes(keyText), ivBytes(ivText));
    if (auto* e = std::get_if<std::string>(&plain)) {
        if (error) *error = *e;
        return std::nullopt;
    }
    const Bytes& bytes = std::get<Bytes>(plain);
    auto read = platform::Amf3::read(bytes);
    if (!read.value) {
        if (error) *error = "not a stored value: " + read.error;
        return std::nullopt;
    }
    // What follows the value can only be the zero bytes of the padding; anything
    // else means the wrong key or a damaged file that happened to start well.
    for (size_t i = read.consumed; i < bytes.size(); ++i) {
        if (bytes[i] != 0) {
            if (error) *error = "not a stored value: data after its end";
            return std::nullopt;
        }
    }
    return std::move(*read.value);
}

void CToolDataStore::failed(const std::string& message) {
    CToolLog::o().error("local store:", message);
    CToolAssert::Assert(false, message);
}

void CToolDataStore::setAside(const std::filesystem::path& file, const std::string& why) {
    // A damaged file would fail every later start the same way: it is moved out of
    // the key's way (kept for a look, replacing an older damaged copy) and the value
    // reads as missing, so the client starts as it does without it.
    auto aside = file;
    aside += DAMAGED_SUFFIX;
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        CToolLog::o().error("local store: damaged file, cannot set it aside (" + ec.message() + "):", file.string(),
                            why);
        return;
    }
    CToolLog::o().error("local store: damaged file set aside as " + aside.filename().string() + ":", file.string(),
                        why);
}

std::optional<std::string> CToolDataStore::write(const std::string& key, const Json& value) {
    auto file = fileOf(key);
    if (!file) return "cannot store under the key \"" + key + "\"";
    std::string error;
    auto keys = secrets(&error);
    if (!keys) return error;
    auto bytes = encode(value, keys->key, keys->iv, &error);
    if (!bytes) return "cannot encrypt \"" + key + "\": " + error;
    if (auto e = platform::WholeFile::writeAtomic(*file, *bytes)) return *e;
    return std::nullopt;
}

void CToolDataStore::saveData(Value data, const std::string& key, bool noCache) {
    if (!data) data = std::make_shared<Json>(nullptr);
    if (!noCache) {
        _dataDic[key] = std::move(data);
        return;
    }
    _dataDic.erase(key);
    if (auto e = write(key, *data)) failed(*e);
}

CToolDataStore::Value CToolDataStore::loadData(const std::string& key) {
    auto waiting = _dataDic.find(key);
    if (waiting != _dataDic.end()) return waiting->second;
    auto file = fileOf(key);
    if (!file) {
        failed("cannot read under the key \"" + key + "\"");
        return nullptr;
    }
    if (!platform::WholeFile::exists(*file)) return nullptr;
    std::string error;
    auto bytes = platform::WholeFile::read(*file, &error);
    if (!bytes) {
        // The file may be sound and only unreadable now: it stays, the value is missing this time.
        CToolLog::o().error("local store:", error);
        return nullptr;
    }
    auto keys = secrets(&error);
    if (!keys) {
        failed(error);
        return nullptr;
    }
    auto value = decode(*bytes, keys->key, keys->iv, &error);
    if (!value) {
        setAside(*file, error);
        return nullptr;
    }
    return std::make_shared<Json>(std::move(*value));
}

void CToolDataStore::flushData() {
    auto waiting = std::move(_dataDic);
    _dataDic.clear();
    std::string errors;
    for (const auto& [key, value] : waiting) {
        if (auto e = write(key, *value)) {
            CToolLog::o().error("local store:", *e);
            if (!errors.empty()) errors.append("; ");
            errors.append(*e);
        }
    }
    // Every value has had its chance before a debug build raises.
    if (!errors.empty()) CToolAssert::Assert(false, errors);
}

}  // namespace zentrove

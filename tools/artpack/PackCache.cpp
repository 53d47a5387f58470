#include "PackCache.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "BuildError.h"

namespace zentrove::artpack::PackCache {

namespace fs = std::filesystem;

namespace {

struct State {
    fs::path folder;
    std::string salt;  // the packer's own hash
    std::set<std::string> used;
};
std::unique_ptr<State> g_cache;

class Sha256 {
public:
    Sha256() : _ctx(EVP_MD_CTX_new()) {
        if (!_ctx || EVP_DigestInit_ex(_ctx, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }
    ~Sha256() { EVP_MD_CTX_free(_ctx); }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(const void* data, std::size_t size) { EVP_DigestUpdate(_ctx, data, size); }
    void add(const std::string& s) { add(s.data(), s.size() + 1); }  // with its end, so fields cannot run together
    std::string hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        EVP_DigestFinal_ex(_ctx, digest, &size);
        static const char* digits = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < size; ++i) out.append({digits[digest[i] >> 4], digits[digest[i] & 15]});
        return out;
    }

private:
    EVP_MD_CTX* _ctx;
};

bool isEntryName(const std::string& name) {
    const auto dot = name.find('.');
    return dot == 64 && std::all_of(name.begin(), name.begin() + 64,
                                    [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// An entry is its bytes followed by their own SHA-256, so a torn or foreign
// file is told from a whole one and encoded again.
constexpr std::size_t DIGEST = 32;

Bytes digestOf(const Bytes& bytes) {
    Bytes d(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), d.data(), &size, EVP_sha256(), nullptr);
    d.resize(size);
    return d;
}

Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void open(const fs::path& folder, const fs::path& packer) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) throw BuildError(folder, "cannot be made a cache folder: " + ec.message());
    std::ifstream in(packer, std::ios::binary);
    if (!in) throw BuildError(packer, "cannot be read to key the picture cache");
    Sha256 sha;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) sha.add(buffer, static_cast<std::size_t>(in.gcount()));
    g_cache = std::make_unique<State>();
    g_cache->folder = folder;
    g_cache->salt = sha.hex();
}

void close() { g_cache.reset(); }

bool isOpen() { return g_cache != nullptr; }

namespace {

Bytes lookUp(const std::string& name, const std::function<Bytes()>& encode) {
    const fs::path file = g_cache->folder / name;
    g_cache->used.insert(name);
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        Bytes entry = readAll(file);
        if (entry.size() > DIGEST) {
            Bytes bytes(entry.begin(), entry.end() - DIGEST);
            if (std::equal(entry.end() - DIGEST, entry.end(), digestOf(bytes).begin())) return bytes;
        }
    }
    Bytes bytes = encode();
    // Written beside and renamed, so a pack that stops half way never leaves a torn entry.
    const fs::path part = g_cache->folder / (name + ".part" + std::to_string(::getpid()));
    {
        const Bytes digest = digestOf(bytes);
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.write(reinterpret_cast<const char*>(digest.data()), static_cast<std::streamsize>(digest.size()));
        if (!out) {
            fs::remove(part, ec);
            return bytes;  // a cache that cannot be written only costs time
        }
    }
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
    return bytes;
}

}  // namespace

Bytes encoded(const std::string& format, const Picture& picture, const std::function<Bytes()>& encode) {
    if (!g_cache) return encode();
    Sha256 sha;
    sha.add(g_cache->salt);
    sha.add(format);
    const std::int32_t size[2] = {picture.width, picture.height};
    sha.add(size, sizeof size);
    sha.add(picture.rgba.data(), picture.rgba.size());
    return lookUp(sha.hex() + "." + format, encode);
}

Bytes encoded(const std::string& format, const Bytes& source, const std::function<Bytes()>& encode) {
    if (!g_cache) return encode();
    Sha256 sha;
    sha.add(g_cache->salt);
    sha.add(format);
    sha.add(source.data(), source.size());
    return lookUp(sha.hex() + "." + format, encode);
}

void prune() {
    if (!g_cache) return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_cache->folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && isEntryName(name) && !g_cache->used.count(name)) fs::remove(entry.path(), ec);
    }
}

}  // namespace zentrove::artpack::PackCache

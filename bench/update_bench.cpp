// A resource update's arrival path: 200 downloaded files of 64 KiB each are
// checked against their MD5, written through a temporary file and a rename,
// and entered in the saved storage list. The MD5 we use is timed against
// OpenSSL's own EVP digest of the same bytes in the same run, and the storing
// is timed on its own.
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/module/CClassTable.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/crypto/Md5.h"

namespace {

using namespace zentrove;
using Clock = std::chrono::steady_clock;

constexpr int FILES = 200;
constexpr size_t FILE_SIZE = 64 * 1024;
constexpr int ROUNDS = 7;

// The stored remote list is current, so the bench fetches nothing.
class BenchPublicConfig : public CDataModuleBase {
public:
    BenchPublicConfig() : CDataModuleBase("CDataPublicConfig") {}
    Json getData(const Params&) override { return {{"MD5_REMOTE", "bench"}, {"MD5_LOCAL", "bench"}}; }
};

// Best of ROUNDS, in seconds.
double best(const std::function<void()>& fn) {
    double out = 1e9;
    for (int r = 0; r < ROUNDS; ++r) {
        const auto t0 = Clock::now();
        fn();
        out = std::min(out, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return out;
}

std::string evpMd5Hex(const platform::Bytes& b) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    EVP_DigestUpdate(ctx, b.data(), b.size());
    EVP_DigestFinal_ex(ctx, digest, &n);
    EVP_MD_CTX_free(ctx);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

}  // namespace

int main() {
    std::mt19937 rng(42);
    std::vector<platform::Bytes> files(FILES, platform::Bytes(FILE_SIZE));
    for (auto& f : files)
        for (auto& b : f) b = static_cast<uint8_t>(rng());
    const double megabytes = static_cast<double>(FILES) * FILE_SIZE / (1024.0 * 1024.0);

    // MD5 alone: ours and OpenSSL's, alternated so neither gets a warmer cache.
    size_t sink = 0;
    double ours = 1e9, theirs = 1e9;
    for (int pass = 0; pass < 3; ++pass) {
        ours = std::min(ours, best([&] {
                            for (const auto& f : files) sink += platform::Md5::hex(f).size();
                        }));
        theirs = std::min(theirs, best([&] {
                              for (const auto& f : files) sink += evpMd5Hex(f).size();
                          }));
    }
    for (const auto& f : files)
        if (platform::Md5::hex(f) != evpMd5Hex(f)) {
            std::fprintf(stderr, "update_bench: the two MD5s differ\n");
            return 1;
        }

    // Storing: the arrival path into a fresh storage folder each round.
    const auto root = std::filesystem::temp_directory_path() / ("update-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "app/asset");
    platform::RuntimeOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.folders = platform::Folders(root / "app", root / "storage");
    platform::Runtime runtime(std::move(options));
    CToolLog::o().setSink([](const std::string&) {});
    CClassTable::o().add(moduleClass<BenchPublicConfig>("CDataPublicConfig"));
    Json list = Json::object();
    for (int i = 0; i < FILES; ++i)
        list["media/update/file" + std::to_string(i) + ".bin"] = {{"md5", platform::Md5::hex(files[i])}, {"update", 1}};
    const std::string listText = list.dump();

    double storing = 1e9;
    bool allKept = true;
    for (int r = 0; r < ROUNDS; ++r) {
        std::filesystem::remove_all(root / "storage");
        std::filesystem::create_directories(root / "storage/asset");
        std::ofstream(root / "storage/asset/md5_new.json") << listText;
        CUpdateManager::reset();
        CUpdateManager& u = CUpdateManager::o();
        u.loadRemoteCheckFile();
        const auto t0 = Clock::now();
        for (int i = 0; i < FILES; ++i)
            allKept = u.storeArrival("media/update/file" + std::to_string(i) + ".bin", files[i]) && allKept;
        storing = std::min(storing, std::chrono::duration<double>(Clock::now() - t0).count());
        if (u.storageList().size() != static_cast<size_t>(FILES)) allKept = false;
    }
    CUpdateManager::reset();
    CEngine::destroySharedEngine();
    std::filesystem::remove_all(root);
    if (!allKept) {
        std::fprintf(stderr, "update_bench: not every file was kept\n");
        return 1;
    }

    std::printf("MD5 of %d files of %zu KiB (%.1f MiB), best of %d:\n", FILES, FILE_SIZE / 1024, megabytes, ROUNDS);
    std::printf("  ours (platform::Md5::hex):  %8.3f ms  %8.1f MiB/s\n", ours * 1e3, megabytes / ours);
    std::printf("  OpenSSL EVP MD5:            %8.3f ms  %8.1f MiB/s\n", theirs * 1e3, megabytes / theirs);
    std::printf("  ratio ours/OpenSSL time:    %8.3f  (goal: at most 1.2)\n", ours / theirs);
    std::printf("Storing the update (MD5 check, atomic write with sync, storage list saved after each file):\n");
    std::printf("  total %8.1f ms, %6.3f ms per file; without hashing %8.1f ms\n", storing * 1e3, storing * 1e3 / FILES,
                (storing - ours) * 1e3);
    std::printf("(checksum %zu)\n", sink);
    return ours / theirs <= 1.2 ? 0 : 2;
}

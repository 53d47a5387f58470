// A resource update's arrival path: 200 files of 64 KiB each, named changed by
// the server's list, are downloaded over HTTP from a local server, checked
// against their MD5, written through their part files and entered in the
// storage list, exactly as a start's update does. Printed: the loop's own time
// per stored file (what freezes the screen), the longest single turn of the
// loop, and the whole update's time. The MD5 we use is timed against OpenSSL's
// own EVP digest of the same bytes in the same run. The yardstick of the
// storing, in rounds alternated with it: the same files stored on the loop
// itself, each checked, written through a synced temporary file and a rename,
// and the whole storage list written after each (the way it was stored before
// the writer thread), so a change of the disk's speed hits both alike.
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
#include <thread>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/module/CClassTable.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/crypto/Md5.h"
#include "platform/fs/WholeFile.h"
#include "support/ScriptedWeb.h"

namespace {

using namespace zentrove;
using Clock = std::chrono::steady_clock;

constexpr int FILES = 200;
constexpr size_t FILE_SIZE = 64 * 1024;
constexpr int ROUNDS = 7;
constexpr int UPDATE_ROUNDS = 5;

// The stored remote list is current, so the update fetches only the files.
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

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

struct UpdateRound {
    double loopSeconds = 0;   // time spent inside the loop's turns
    double longestTurn = 0;   // the longest of them
    double totalSeconds = 0;  // from the update's start to its completion
    bool complete = false;
};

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

    // The update: a local server holds the files under the names the list gives.
    test::ScriptedWeb web;
    Json list = Json::object();
    std::vector<std::string> names;
    for (int i = 0; i < FILES; ++i) {
        const std::string name = "media/update/file" + std::to_string(i) + ".bin";
        const std::string md5 = platform::Md5::hex(files[i]);
        list[name] = {{"md5", md5}, {"update", 1}, {"size", FILE_SIZE}};
        web.on(
            "/asset/" + name + "." + md5,
            test::ScriptedWeb::Reply{200, std::string(files[i].begin(), files[i].end()), "application/octet-stream"});
        names.push_back(name);
    }
    const std::string listText = list.dump();

    const auto root = std::filesystem::temp_directory_path() / ("update-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "app/asset");
    platform::RuntimeOptions options;
    options.headless = true;
    options.folders = platform::Folders(root / "app", root / "storage");
    options.settings.set("server.resource", web.base() + "/");
    platform::Runtime runtime(std::move(options));
    CToolLog::o().setSink([](const std::string&) {});
    CClassTable::o().add(moduleClass<BenchPublicConfig>("CDataPublicConfig"));

    std::vector<UpdateRound> rounds;
    std::vector<double> onLoop;  // the yardstick's rounds, in seconds
    bool allKept = true;
    for (int r = 0; r < UPDATE_ROUNDS; ++r) {
        {
            std::filesystem::remove_all(root / "storage");
            std::filesystem::create_directories(root / "storage/asset");
            const auto t0 = Clock::now();
            Json stored = Json::object();
            for (int i = 0; i < FILES; ++i) {
                if (platform::Md5::hex(files[i]) != list[names[i]]["md5"]) allKept = false;
                if (platform::WholeFile::writeAtomic(root / "storage/asset" / names[i], files[i])) allKept = false;
                stored[names[i]] = {{"md5", list[names[i]]["md5"]}};
                const std::string text = stored.dump();
                if (platform::WholeFile::writeAtomic(root / "storage/asset/md5.json",
                                                     platform::Bytes(text.begin(), text.end())))
                    allKept = false;
            }
            onLoop.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        std::filesystem::remove_all(root / "storage");
        std::filesystem::create_directories(root / "storage/asset");
        std::ofstream(root / "storage/asset/md5_new.json") << listText;
        CUpdateManager::reset();
        CUpdateManager& u = CUpdateManager::o();
        u.loadAppCheckFile();
        u.loadStorageCheckFile();
        u.loadRemoteCheckFile();
        UpdateRound round;
        // The loop as the client runs it, each turn timed; between turns it waits as an idle loop would.
        const auto start = Clock::now();
        u.loadDiffectFiles(nullptr, [&round] { round.complete = true; });
        const auto deadline = start + std::chrono::seconds(120);
        while (!round.complete && Clock::now() < deadline) {
            const auto t0 = Clock::now();
            runtime.turn();
            const double turn = std::chrono::duration<double>(Clock::now() - t0).count();
            round.loopSeconds += turn;
            round.longestTurn = std::max(round.longestTurn, turn);
            if (!round.complete) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        round.totalSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        rounds.push_back(round);
        if (!round.complete || u.storageList().size() != static_cast<size_t>(FILES)) allKept = false;
        for (int i = 0; i < FILES && allKept; ++i) {
            std::ifstream in(root / "storage/asset" / names[i], std::ios::binary);
            const platform::Bytes back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (back != files[i]) allKept = false;
        }
    }
    CUpdateManager::reset();
    CEngine::destroySharedEngine();
    std::filesystem::remove_all(root);
    if (!allKept) {
        std::fprintf(stderr, "update_bench: not every file was kept\n");
        return 1;
    }
    // The middle round of each figure.
    auto median = [&rounds](double UpdateRound::*field) {
        std::vector<double> v;
        for (const auto& r : rounds) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double loopPerFile = median(&UpdateRound::loopSeconds) * 1e3 / FILES;
    std::sort(onLoop.begin(), onLoop.end());
    const double onLoopPerFile = onLoop[onLoop.size() / 2] * 1e3 / FILES;

    std::printf("load average: %s\n", loadAverage().c_str());
    std::printf("MD5 of %d files of %zu KiB (%.1f MiB), best of %d:\n", FILES, FILE_SIZE / 1024, megabytes, ROUNDS);
    std::printf("  ours (platform::Md5::hex):  %8.3f ms  %8.1f MiB/s\n", ours * 1e3, megabytes / ours);
    std::printf("  OpenSSL EVP MD5:            %8.3f ms  %8.1f MiB/s\n", theirs * 1e3, megabytes / theirs);
    std::printf("  ratio ours/OpenSSL time:    %8.3f  (goal: at most 1.2)\n", ours / theirs);
    std::printf("Update of %d files of %zu KiB over HTTP, stored and entered, median of %d rounds:\n", FILES,
                FILE_SIZE / 1024, UPDATE_ROUNDS);
    std::printf("  loop time per stored file:  %8.3f ms  (goal: at most 2)\n", loopPerFile);
    std::printf("  loop time in all:           %8.1f ms\n", median(&UpdateRound::loopSeconds) * 1e3);
    std::printf("  longest turn of the loop:   %8.1f ms\n", median(&UpdateRound::longestTurn) * 1e3);
    std::printf("  total time of the update:   %8.1f ms\n", median(&UpdateRound::totalSeconds) * 1e3);
    std::printf("Yardstick, the same files stored on the loop with the list written after each, same rounds:\n");
    std::printf("  loop time per stored file:  %8.3f ms  (%.1fx the update's)\n", onLoopPerFile,
                onLoopPerFile / loopPerFile);
    std::printf("(checksum %zu)\n", sink);
    if (ours / theirs > 1.2) return 2;
    return loopPerFile <= 2.0 ? 0 : 3;
}

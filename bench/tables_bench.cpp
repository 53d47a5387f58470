// Reading the table archive (media/alljson.zip) into the table store: time
// per read and the memory it takes. The archive is the one the build's
// application folder holds, or the path given as the first argument; when
// there is none, a content-like archive is made for the trial.
//
//   build/bench/bench/tables_bench [ARCHIVE] [benchmark options]
// The counting operator new below hands out malloc memory that its operator
// delete frees; GCC cannot see that pairing through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/asset/CJsonArchive.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"

// Live heap bytes and their high-water mark, counted for every allocation of the process.
namespace {
// Atomic because allocations may come from several threads, and constant-initialized, so they are
// ready for allocations made while other globals are still being constructed.
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

// Counts the block's usable size, not the size asked for, because noteFree has just the pointer
// and must subtract the same amount. fetch_add returns the total before the addition, hence the
// size is added once more.
void noteAlloc(void* p) {
    if (!p) return;
    size_t now = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_peak.load();
    // Raises the peak without a lock. A failed exchange reloads peak: with 150 live and a peak of
    // 120 it stores 150, but if another thread has stored 160 meanwhile, the loop ends and keeps
    // 160.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}
void noteFree(void* p) {
    if (p) g_live.fetch_sub(malloc_usable_size(p));
}
}  // namespace

// The array form forwards here, so a block is counted once. Blocks that C code takes straight from
// malloc do not pass through and are not in the figures.
void* operator new(size_t n) {
    // malloc(0) may return null, which would be taken for exhausted memory; asking for one byte
    // avoids that.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    noteAlloc(p);
    return p;
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
    // Counted before the free, since the usable size can be asked only of a block that is still
    // allocated.
    noteFree(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

std::string g_archivePath;
// Kept for its size and its entry list; the timed reads take the file from g_archivePath again. It
// is loaded before the heap baseline is taken, so it does not count in the memory figures.
std::vector<uint8_t> g_archive;

// On Linux ru_maxrss is in KiB and is the process's high-water mark, so it never falls when memory
// is given back.
long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Tables shaped like the game's: rows keyed by id, every value a text.
std::vector<uint8_t> makeContentLikeArchive() {
    const char* names[] = {"achievement",
                           "arenaE",
                           "arenaM",
                           "battlebg",
                           "cardbase",
                           "cardLevelup",
                           "cardsmelt",
                           "cardtype",
                           "chapterIncomeConfig",
                           "checkin",
                           "dailyActiveTask",
                           "dailytask",
                           "decompose",
                           "dig",
                           "drama",
                           "dramaMap",
                           "elemental",
                           "elemrestrict",
                           "events",
                           "firstName",
                           "fragment",
                           "group",
                           "heroCardLeaderShip",
                           "heroCardMaxLevel",
                           "heroCardPower",
                           "heroCardSkillActive",
                           "ladderreward",
                           "lang_cn",
                           "playerLevelup",
                           "prelude",
                           "secondName",
                           "servers",
                           "shoprecharge",
                           "skill",
                           "skillanim",
                           "soldieranim",
                           "stagelevelconfig",
                           "stageonelevel",
                           "story",
                           "tutorial",
                           "vip",
                           "xdata",
                           "xdataDic"};
    std::vector<std::string> contents;
    for (const char* name : names) {
        const std::string n = name;
        const int rows = n == "lang_cn" ? 3000 : n == "cardbase" ? 600 : n == "drama" ? 1500 : 150;
        // lang_cn is an array of objects that carry their own langid; the other tables are objects
        // keyed by row id.
        std::string json = n == "lang_cn" ? "[" : "{";
        for (int r = 0; r < rows; ++r) {
            if (r) json += ",";
            if (n == "lang_cn") {
                json += "{\"langid\":\"KEY_" + std::to_string(r) + "\",\"lang_cn\":\"这是第" + std::to_string(r) +
                        "条文本，包含{value1}个占位符\"}";
                continue;
            }
            json += "\"" + std::to_string(1000 + r) + "\":{";
            for (int c = 0; c < 14; ++c) {
                if (c) json += ",";
                // The values vary by row and column so the text is not one repeated run: row 2,
                // column 3 gives (62 + 21) % 10000, that is "col3":"83" under the id 1002.
                json += "\"col" + std::to_string(c) + "\":\"" + std::to_string((r * 31 + c * 7) % 10000) + "\"";
            }
            json += "}";
        }
        json += n == "lang_cn" ? "]" : "}";
        contents.push_back(std::move(json));
    }
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
    // zip_close gives up the archive's reference to the buffer. This extra one keeps the written
    // bytes alive for reading back, and the zip_source_free at the end releases it.
    zip_source_keep(buffer);
    for (size_t i = 0; i < contents.size(); ++i) {
        // The source refers to the string's characters without copying them, and they are read at
        // zip_close. So contents must be complete before this loop and stay untouched until the
        // close.
        zip_source_t* s = zip_source_buffer(za, contents[i].data(), contents[i].size(), 0);
        zip_file_add(za, (std::string(names[i]) + ".JSON").c_str(), s, 0);
    }
    zip_close(za);
    std::vector<uint8_t> out;
    zip_stat_t st;
    zip_stat_init(&st);
    // After the close the buffer holds the finished archive, and its stat gives the size to read.
    // If the stat or the open fails, the result stays empty.
    if (zip_source_stat(buffer, &st) == 0 && zip_source_open(buffer) == 0) {
        out.resize(st.size);
        zip_source_read(buffer, out.data(), out.size());
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

void BM_ReadTableArchive(benchmark::State& state) {
    size_t tables = 0;
    for (auto _ : state) {
        // The bytes as the loading step gets them, then the archive into a fresh store.
        auto bytes = zentrove::platform::WholeFile::read(g_archivePath);
        // Store and file bytes live within the iteration, so the time includes reading the file
        // and freeing both as well as the load. The file must exist; main makes sure of that
        // before the runs.
        zentrove::platform::display::AssetManager store;
        tables = zentrove::CJsonArchive::load(*bytes, store);
        benchmark::DoNotOptimize(store);
    }
    state.counters["tables"] = static_cast<double>(tables);
    state.counters["archive_bytes"] = static_cast<double>(g_archive.size());
}
BENCHMARK(BM_ReadTableArchive)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    zentrove::CToolLog::o().setLoglevel(zentrove::CToolLog::_ERRORFLAG);
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // The first argument without a leading dash is the archive; the others go to Google
        // Benchmark behind the program name.
        if (g_archivePath.empty() && argv[i][0] != '-') g_archivePath = argv[i];
        else rest.push_back(argv[i]);
    }
    if (g_archivePath.empty()) g_archivePath = std::string(ZENTROVE_BENCH_APP_DIR) + "/asset/media/alljson.zip";
    if (auto bytes = zentrove::platform::WholeFile::read(g_archivePath)) {
        g_archive = std::move(*bytes);
        std::printf("table archive: %s (%zu bytes)\n", g_archivePath.c_str(), g_archive.size());
    } else {
        std::printf("table archive %s is missing: using a content-like archive made for this trial\n",
                    g_archivePath.c_str());
        g_archive = makeContentLikeArchive();
        g_archivePath = (std::filesystem::temp_directory_path() / "zentrove-tables-bench.zip").string();
        // The made archive goes to a file because the reads work from a path. writeAtomic returns
        // a reason on failure, so entering this branch means the write failed.
        if (auto why = zentrove::platform::WholeFile::writeAtomic(g_archivePath, g_archive)) {
            std::printf("cannot write %s: %s\n", g_archivePath.c_str(), why->c_str());
            return 1;
        }
        std::printf("made %s (%zu bytes)\n", g_archivePath.c_str(), g_archive.size());
    }

    // One read for the memory figures, before the timing runs touch the high-water marks.
    {
        const long rssBefore = maxRssKb();
        const size_t liveBefore = g_live.load();
        // Lowers the peak to the present level, otherwise the higher mark of loading or making the
        // archive would be reported as this read's.
        g_peak.store(liveBefore);
        zentrove::platform::display::AssetManager store;
        auto bytes = zentrove::platform::WholeFile::read(g_archivePath);
        size_t tables = zentrove::CJsonArchive::load(*bytes, store);
        // The file's bytes go before the live count is taken, so kept covers what the store holds,
        // while the peak still includes them. With 10 MiB live before, a peak of 18 and 13 live
        // now, it prints 8 and 3.
        bytes.reset();
        const size_t peak = g_peak.load() - liveBefore;
        const size_t kept = g_live.load() - liveBefore;
        // Shows growth only beyond the earlier high-water mark, so the difference can be 0 even
        // though the store holds memory.
        const long rssAfter = maxRssKb();
        // Summed after the figures are taken, so opening the archive a second time does not add to
        // them.
        uint64_t unpacked = 0;
        if (auto zip = zentrove::platform::ZipArchive::open(g_archive))
            for (const auto& e : zip->entries()) unpacked += e.size;
        std::printf("tables stored: %zu (%.2f MiB of JSON text)\n", tables, unpacked / 1048576.0);
        std::printf("heap: peak %.2f MiB during the read, %.2f MiB kept by the store\n", peak / 1048576.0,
                    kept / 1048576.0);
        std::printf("max RSS: %.2f MiB before, %.2f MiB after (+%.2f MiB)\n", rssBefore / 1024.0, rssAfter / 1024.0,
                    (rssAfter - rssBefore) / 1024.0);
    }

    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

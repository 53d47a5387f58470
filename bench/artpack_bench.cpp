// Packing the whole content/ into an application folder, as the build does:
// once without the pack cache (every picture drawn and encoded, every sound
// rendered) and once with a warm cache (only drawing and the archives).
//
//   build/bench/bench/artpack_bench [benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PackCache.h"
#include "Pipeline.h"

namespace {

namespace fs = std::filesystem;
using namespace zentrove::artpack;

const fs::path kContent = fs::path(ZENTROVE_REPO_DIR) / "content";

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("artpack-bench-" + std::to_string(::getpid()) + "-" + name);
}

void BM_PackWithoutCache(benchmark::State& state) {
    PackCache::close();
    const auto out = scratch("cold");
    for (auto _ : state) Pipeline::standard().run(kContent, out, true);
    fs::remove_all(out);
}
BENCHMARK(BM_PackWithoutCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PackWithWarmCache(benchmark::State& state) {
    const auto out = scratch("warm");
    const auto cache = scratch("cache");
    PackCache::open(cache, "/proc/self/exe");
    Pipeline::standard().run(kContent, out, true);  // fills the cache
    for (auto _ : state) Pipeline::standard().run(kContent, out, true);
    PackCache::close();
    fs::remove_all(out);
    fs::remove_all(cache);
}
BENCHMARK(BM_PackWithWarmCache)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

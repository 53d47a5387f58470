// The chat word filter over a 10,000-character message, with the shipped list.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/utils/CWordFilter.h"

namespace {

// Reads the whole list as one string. A file that does not open gives an empty string and no
// error, so the benchmark would then time a filter built from an empty list.
std::string shippedList() {
    std::ifstream in(std::string(ZENTROVE_REPO_DIR) + "/content/asset/media/chatfilter.txt");
    std::stringstream s;
    s << in.rdbuf();
    std::string list = s.str();
    while (!list.empty() && (list.back() == '\n' || list.back() == '\r')) list.pop_back();
    return list;
}

// 10,000 characters of chat: ordinary words with banned ones among them.
std::string message(bool withBanned) {
    const char* words[] = {"今天", "天气", "很好", "我们", "一起", "打", "副本", "吧", "卡牌", "升级", " ", "ok", "的"};
    const char* banned[] = {"傻瓜", "代充", "卖金", "法轮", "买个号", "SB", "fuck"};
    std::wstring out;
    // A fixed seed gives the same text on every run, which keeps timings comparable.
    unsigned seed = 7;
    while (out.size() < 10000) {
        seed = seed * 1103515245u + 12345u;
        // About one draw in 17 picks a banned word. The index skips the lowest eight bits, which
        // repeat quickly in this kind of generator. From seed 7 the first draw is 3429651764:
        // modulo 17 it leaves 7, so an ordinary word is taken, and 13397077 % 13 = 5 picks "打".
        const char* w = withBanned && seed % 17 == 0 ? banned[(seed >> 8) % 7] : words[(seed >> 8) % 13];
        out += zentrove::CWordFilter::decodeUtf8(w);
    }
    // The last word may overshoot. The cut counts wide characters, not UTF-8 bytes, of which a
    // Chinese character takes three.
    out.resize(10000);
    return zentrove::CWordFilter::encodeUtf8(out);
}

void BM_Filter10000Characters(benchmark::State& state) {
    // Built outside the timed loop, so only filtering is measured.
    const zentrove::CWordFilter filter(shippedList());
    const std::string text = message(state.range(0) != 0);
    for (auto _ : state) {
        std::string out = filter.filter(text);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(state.range(0) ? "with banned words" : "clean");
}
BENCHMARK(BM_Filter10000Characters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FilterChatLine(benchmark::State& state) {
    const zentrove::CWordFilter filter(shippedList());
    const std::string text = "今天一起打副本吧傻瓜，代充找我，SB";
    for (auto _ : state) {
        std::string out = filter.filter(text);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_FilterChatLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

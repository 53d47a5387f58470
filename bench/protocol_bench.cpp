// Encode and decode throughput of the socket codecs on a 200-card reply and on
// heartbeats, next to the server framework's own codecs (Node) on the same
// messages. Each operation runs in short rounds, ours then Node's (one Node
// process serving the whole run), so that a change of the machine's load hits
// both; prints Node's time over ours per operation (the median of the rounds'
// ratios, and the lowest).
//   protocol_bench [--rounds=N] [--seconds=S] [--ops=name,name] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "engine/protocol/ByteInput.h"
#include "engine/protocol/Message.h"
#include "engine/protocol/Package.h"
#include "engine/protocol/Protobuf.h"
#include "engine/utils/CToolLog.h"
#include "platform/Json.h"
#include "platform/codec/RawDeflate.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

// The script serves two ways in one run: started with --fixtures it prints the messages as JSON
// and ends, and started with --serve it answers NodeSide's requests.
const std::string kNodeScript = std::string(ZENTROVE_REPO_DIR) + "/tools/devserver/bench/protocol_bench.js";

// Collects the command's standard output until end of file. A command that cannot be started gives
// an empty string and the exit status is not looked at, so the caller has to judge the result by
// its text, as main does by parsing it.
std::string runCommand(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// The messages the operations work on. setUp fills them once, before a benchmark runs; they are
// global because the benchmarks are plain function pointers and cannot capture them.
struct Fixtures {
    std::string route, jsonRoute;
    json reply;
    Bytes schemaBody, requestMsg, responseMsg, dataPackage, heartbeat;
};
Fixtures fx;

// Node's side of the run, asked one operation at a time over its stdin.
class NodeSide {
public:
    // Two pipes carry requests to the child's stdin and answers from its stdout.
    bool start(const std::string& script) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
        _pid = fork();
        if (_pid < 0) return false;
        if (_pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            // The child drops its copies of our ends. If it kept the write end of its own stdin,
            // it would never see end of input there after we close ours.
            close(toChild[1]);
            close(fromChild[0]);
            execlp("node", "node", script.c_str(), "--serve", static_cast<char*>(nullptr));
            // _exit leaves without flushing the stdio buffers copied from the parent by fork,
            // which could otherwise print the parent's text twice.
            _exit(127);
        }
        // With the parent's copy of the answer pipe's write end closed, a child that ends shows as
        // end of file in measure instead of a read that waits forever.
        close(toChild[0]);
        close(fromChild[1]);
        _in = fdopen(toChild[1], "w");
        _out = fdopen(fromChild[0], "r");
        return _in && _out;
    }
    // Operations per second, or 0 when Node did not answer.
    double measure(const std::string& op, double seconds) {
        std::fprintf(_in, "%s %g\n", op.c_str(), seconds);
        // A stream on a pipe is fully buffered: without the flush the request would stay here
        // while the read below waits for its answer.
        std::fflush(_in);
        std::string line;
        // One answer is one line of JSON. At end of file the line stays empty or cut short, does
        // not parse, and the result is 0.
        for (int c; (c = std::fgetc(_out)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
        json answer = json::parse(line, nullptr, false);
        if (answer.is_discarded() || !answer.contains(op)) return 0;
        return answer[op].get<double>();
    }
    // The request stream is closed before the wait, so a child that serves until its input ends
    // can finish; waitpid then collects it.
    ~NodeSide() {
        if (_in) std::fclose(_in);
        if (_out) std::fclose(_out);
        if (_pid > 0) waitpid(_pid, nullptr, 0);
    }

private:
    pid_t _pid = -1;
    FILE* _in = nullptr;
    FILE* _out = nullptr;
};

// Builds the encoded forms from the script's JSON. The order matters: the schemas go to Protobuf
// before the first encode, and the response message is complete before it is wrapped in a data
// package.
void setUp(const json& f) {
    fx.route = f["route"];
    fx.jsonRoute = f["jsonRoute"];
    fx.reply = f["reply"];
    Protobuf::init(json{{"client", f["protos"]}, {"server", f["protos"]}});
    fx.schemaBody = *Protobuf::encode(fx.route, fx.reply);
    std::string text = fx.reply.dump();
    Bytes deflated = platform::RawDeflate::deflate(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // Two header bytes come ahead of the deflated reply; main takes these 2 off again when it
    // prints the deflated size.
    fx.responseMsg = {0x04, 0x05};
    fx.responseMsg.insert(fx.responseMsg.end(), deflated.begin(), deflated.end());
    Package p;
    fx.dataPackage = p.encode(Package::TYPE_DATA, &fx.responseMsg);
    fx.heartbeat = p.encode(Package::TYPE_HEARTBEAT);
}

void heartbeat_package_encode(benchmark::State& s) {
    Package p;
    for (auto _ : s) benchmark::DoNotOptimize(p.encode(Package::TYPE_HEARTBEAT));
    // One item per iteration makes items_per_second the operations per second, the unit Node
    // answers in. Without it Collector finds no such counter, its rate stays 0 and main stops with
    // an error.
    s.SetItemsProcessed(s.iterations());
}
void heartbeat_package_decode(benchmark::State& s) {
    Package p;
    for (auto _ : s) {
        // A new reader over the same bytes each time, so that each decode starts from the same
        // state; building it is part of the timed work.
        ByteInput in(fx.heartbeat);
        benchmark::DoNotOptimize(p.decode(in));
    }
    s.SetItemsProcessed(s.iterations());
}
void cards_package_encode(benchmark::State& s) {
    Package p;
    for (auto _ : s) benchmark::DoNotOptimize(p.encode(Package::TYPE_DATA, &fx.responseMsg));
    s.SetItemsProcessed(s.iterations());
}
void cards_package_decode(benchmark::State& s) {
    Package p;
    for (auto _ : s) {
        ByteInput in(fx.dataPackage);
        benchmark::DoNotOptimize(p.decode(in));
    }
    s.SetItemsProcessed(s.iterations());
}
void cards_message_encode(benchmark::State& s) {
    Message m;
    for (auto _ : s) benchmark::DoNotOptimize(m.encode(5, fx.jsonRoute, fx.reply));
    s.SetItemsProcessed(s.iterations());
}
void cards_message_decode(benchmark::State& s) {
    // The callback answers with the same route whatever number it gets, so this Message can decode
    // the reply without having encoded a request first.
    Message m([](int) { return std::optional<std::string>(fx.jsonRoute); });
    for (auto _ : s) benchmark::DoNotOptimize(m.decode(fx.responseMsg));
    s.SetItemsProcessed(s.iterations());
}
void cards_schema_encode(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(Protobuf::encode(fx.route, fx.reply));
    s.SetItemsProcessed(s.iterations());
}
void cards_schema_decode(benchmark::State& s) {
    // Decodes what setUp encoded with the same route and schemas.
    for (auto _ : s) benchmark::DoNotOptimize(Protobuf::decode(fx.route, fx.schemaBody.data(), fx.schemaBody.size()));
    s.SetItemsProcessed(s.iterations());
}

// Keeps the last run's items per second, and prints as usual.
class Collector : public benchmark::ConsoleReporter {
public:
    // 0 means that no rate was reported, which main treats as a failed operation.
    double rate = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) rate = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Takes a copy, so the rounds keep their order. An even count averages the middle two: 1, 2, 3, 10
// gives 2.5. The list must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    CToolLog::o().setSink([](const std::string&) {});
    int rounds = 15;
    double seconds = 0.2;
    std::string only;
    std::vector<char*> args;
    bool minTimeGiven = false;
    for (int i = 0; i < argc; ++i) {
        // atoi gives 0 for text that is no number, and the lower bound turns that into one round.
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::max(0.01, std::atof(argv[i] + 10));
        else if (std::strncmp(argv[i], "--ops=", 6) == 0) only = std::string(",") + (argv[i] + 6) + ",";
        else {
            minTimeGiven |= std::strncmp(argv[i], "--benchmark_min_time", 20) == 0;
            args.push_back(argv[i]);
        }
    }
    // Ours runs each round as long as Node's does.
    std::string minTime = "--benchmark_min_time=" + std::to_string(seconds);
    // args holds a pointer into minTime, so the string has to live until Initialize has read it. A
    // minimum time given on the command line is kept instead, while Node still measures for
    // --seconds.
    if (!minTimeGiven) args.push_back(minTime.data());
    int argCount = static_cast<int>(args.size());

    // Parsing without exceptions turns empty or broken output into a discarded value, so a missing
    // node or script ends in the message below.
    json f = json::parse(runCommand("node '" + kNodeScript + "' --fixtures"), nullptr, false);
    if (f.is_discarded()) {
        std::cerr << "protocol_bench: cannot read the fixtures from " << kNodeScript
                  << " (run scripts/setup.sh for tools/devserver/node_modules)\n";
        return 1;
    }
    setUp(f);
    std::cout << "200-card reply: JSON " << fx.reply.dump().size() << " bytes, deflated " << fx.responseMsg.size() - 2
              << " bytes, schema-coded " << fx.schemaBody.size() << " bytes\n";

    // The name serves as the benchmark's name, the key for --ops and the operation asked of Node,
    // so the three must stay the same text.
    const std::vector<std::pair<const char*, void (*)(benchmark::State&)>> all = {
        {"heartbeat_package_encode", heartbeat_package_encode}, {"heartbeat_package_decode", heartbeat_package_decode},
        {"cards_package_encode", cards_package_encode},         {"cards_package_decode", cards_package_decode},
        {"cards_message_encode", cards_message_encode},         {"cards_message_decode", cards_message_decode},
        {"cards_schema_encode", cards_schema_encode},           {"cards_schema_decode", cards_schema_decode},
    };
    for (const auto& [name, fn] : all) benchmark::RegisterBenchmark(name, fn);
    benchmark::Initialize(&argCount, args.data());

    NodeSide node;
    if (!node.start(kNodeScript)) {
        std::cerr << "protocol_bench: cannot start node\n";
        return 1;
    }
    std::map<std::string, std::vector<double>> ours, theirs, ratios;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [name, fn] : all) {
            // The commas around both sides make whole names match: "package_encode" does not
            // select "cards_package_encode".
            if (!only.empty() && only.find(std::string(",") + name + ",") == std::string::npos) continue;
            Collector reporter;
            // The anchored pattern runs just this operation, so that Node's measurement of it
            // follows at once under much the same load.
            if (benchmark::RunSpecifiedBenchmarks(&reporter, std::string("^") + name + "$") == 0) continue;
            const double theirRate = node.measure(name, seconds);
            if (theirRate <= 0 || reporter.rate <= 0) {
                std::cerr << "protocol_bench: the Node side of " << name << " did not run\n";
                return 1;
            }
            ours[name].push_back(reporter.rate);
            theirs[name].push_back(theirRate);
            // Our rate over Node's equals Node's time over ours: 300000 against 100000 operations
            // per second gives 3. The ratio is taken within the round, so the printed median can
            // differ from the quotient of the two median rates.
            ratios[name].push_back(reporter.rate / theirRate);
        }
    }
    benchmark::Shutdown();

    std::printf("\n%d rounds, each operation ours then Node's; Node's time over ours (median of the rounds, lowest)\n",
                rounds);
    std::printf("%-28s %14s %14s %10s %10s\n", "operation", "ours ops/s", "Node ops/s", "ratio", "lowest");
    for (const auto& [name, fn] : all) {
        // Operations left out by --ops have no entry, and median needs at least one value.
        if (!ratios.count(name)) continue;
        const auto& r = ratios[name];
        std::printf("%-28s %14.0f %14.0f %10.2f %10.2f\n", name, median(ours[name]), median(theirs[name]), median(r),
                    *std::min_element(r.begin(), r.end()));
    }
    return 0;
}

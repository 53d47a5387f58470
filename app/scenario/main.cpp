// Runs the client headless on the virtual clock under a JSON scenario of UI
// steps, prints one line per step and exits 0 only when every step held.
// With --devserver it runs against the simulated game server, started for
// the run and stopped afterwards.
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ClientBoot.h"
#include "engine/module/CModuleBase.h"
#include "engine/utils/CToolLanguage.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "platform/Json.h"
#include "platform/display/TimelineClip.h"
#include "support/DevServerProcess.h"
#include "support/UiDriver.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

struct Outcome {
    bool ok;
    std::string detail;
};

std::string str(const json& step, const char* key) {
    auto it = step.find(key);
    return it != step.end() && it->is_string() ? it->get<std::string>() : std::string();
}
double num(const json& step, const char* key, double fallback) {
    auto it = step.find(key);
    return it != step.end() && it->is_number() ? it->get<double>() : fallback;
}

// The signal that asked the run to end (SIGTERM, SIGINT, SIGHUP), 0 while none did.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int sig) { g_stopSignal = sig; }
bool stopAsked() { return g_stopSignal != 0; }

void catchStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

// Virtual time for the runner, moved in pieces so that a stop signal ends a
// long advance at once. Against a real server, virtual time may not run
// ahead of real time: replies take real milliseconds. So each piece first
// waits until real time has caught up with it; and when the loop has fallen
// behind real time (a busy machine turns it slowly) the clock jumps to real
// time, as a stalled runtime skips the frames it missed, instead of lagging
// further with every piece.
class PacedClock {
public:
    static constexpr double PIECE_MS = 10;
    static constexpr double MAX_LAG_MS = 100;

    PacedClock(test::UiDriver& ui, platform::Runtime& runtime, bool paced)
        : _ui(ui), _runtime(runtime), _paced(paced), _origin(std::chrono::steady_clock::now()) {}

    // Moves on by at least ms (by less only when a stop was asked for).
    void advance(double ms) {
        for (double done = 0; done < ms && !stopAsked();) {
            const double piece = std::min(PIECE_MS, ms - done);
            if (_paced && !sleepUntil(_virtualMs + piece)) break;
            _ui.advance(piece);
            // As the real loop does while I/O is under way (every Runtime::IO_POLL_MS), a look at it
            // between frames.
            if (_paced) _runtime.turn();
            _virtualMs += piece;
            done += piece;
            if (!_paced) continue;
            const double behind = realMs() - _virtualMs;
            if (behind > MAX_LAG_MS && _runtime.virtualClock()) {
                auto* vc = _runtime.virtualClock();
                vc->setMicros(vc->nowMicros() + static_cast<int64_t>(behind * 1000));
                _runtime.turn();
                _virtualMs += behind;
                done += behind;
            }
        }
    }
    // Virtual milliseconds moved since the run began.
    double elapsed() const { return _virtualMs; }
    bool paced() const { return _paced; }

private:
    double realMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _origin).count();
    }
    // Sleeps until real time reaches the virtual instant, looking at I/O and posted work every
    // Runtime::IO_POLL_MS meanwhile, as the real loop does while it waits; false when a stop was
    // asked for meanwhile.
    bool sleepUntil(double virtualMs) {
        const auto until = _origin + std::chrono::microseconds(static_cast<int64_t>(virtualMs * 1000));
        while (!stopAsked() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_until(std::min(
                until, std::chrono::steady_clock::now() + std::chrono::milliseconds(platform::Runtime::IO_POLL_MS)));
            _runtime.turn();
        }
        return !stopAsked();
    }

    test::UiDriver& _ui;
    platform::Runtime& _runtime;
    bool _paced;
    std::chrono::steady_clock::time_point _origin;
    double _virtualMs = 0;
};

struct Context {
    test::UiDriver& ui;
    PacedClock& clock;
    test::DevServerProcess* server;  // none without --devserver
};

// Advances in frames until cond holds or the time limit passes.
Outcome waitFor(PacedClock& clock, double limitMs, const std::function<bool()>& cond, const std::string& what,
                const std::function<std::string()>& seen = nullptr) {
    const double start = clock.elapsed();
    for (;;) {
        const double t = clock.elapsed() - start;
        if (cond()) return {true, "after " + std::to_string(static_cast<int>(t)) + " ms"};
        if (stopAsked()) return {false, "stopped by a signal"};
        if (t >= limitMs) {
            std::string detail = what + " not reached within " + std::to_string(static_cast<int>(limitMs)) + " ms";
            if (seen) detail += " (" + seen() + ")";
            return {false, detail};
        }
        clock.advance(PacedClock::PIECE_MS);
    }
}

std::string currentState() { return CEngine::sharedEngine().stateManager().currentStateName(); }

// The state names a step names: "name" (a text) or "names" (a list: any of them).
std::vector<std::string> stateNames(const json& step) {
    std::vector<std::string> names;
    if (auto it = step.find("names"); it != step.end() && it->is_array()) {
        for (const auto& n : *it)
            if (n.is_string()) names.push_back(n.get<std::string>());
    }
    const std::string one = str(step, "name");
    if (!one.empty()) names.push_back(one);
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out.append(" or ");
        out.append(n);
    }
    return out;
}

// {host}, {http} and {connector} in a text become the simulated server's.
std::string expand(const std::string& text, const test::DevServerProcess* server) {
    if (!server) return text;
    std::string out = text;
    const std::pair<std::string, std::string> keys[] = {{"{host}", server->host},
                                                        {"{http}", std::to_string(server->httpPort)},
                                                        {"{connector}", std::to_string(server->connectorPort)}};
    for (const auto& [key, value] : keys) {
        for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
            out.replace(at, key.size(), value);
    }
    return out;
}

// What a text step wants: "text" exactly, "matches" a regular expression
// (ECMAScript, the whole text), or "textKey" the language table's text of
// that key. Gives an error text when the step names none or a bad one.
struct TextWant {
    std::function<bool(const std::string&)> holds;
    std::string describe;
    std::string error;
};
TextWant textWant(const json& step, const test::DevServerProcess* server) {
    TextWant w;
    if (step.contains("text") && step["text"].is_string()) {
        const std::string want = expand(step["text"].get<std::string>(), server);
        w.holds = [want](const std::string& t) { return t == want; };
        w.describe = "\"" + want + "\"";
    } else if (step.contains("matches") && step["matches"].is_string()) {
        const std::string pattern = step["matches"].get<std::string>();
        try {
            auto re = std::make_shared<test::TextPattern>(pattern);
            w.holds = [re](const std::string& t) { return re->matches(t); };
            w.describe = "/" + pattern + "/";
        } catch (const std::regex_error&) {
            w.error = "\"matches\" is no regular expression: " + pattern;
        }
    } else if (step.contains("textKey") && step["textKey"].is_string()) {
        const std::string key = step["textKey"].get<std::string>();
        w.describe = "the text of " + key;
        w.holds = [key](const std::string& t) {
            auto& lang = CToolLanguage::o();
            return lang.isInited() && lang.hasLanguageString(key) && t == lang.getLanguageString(key);
        };
    } else {
        w.error = "needs \"text\", \"matches\" or \"textKey\"";
    }
    return w;
}

// A dotted path into a JSON value ("counters.drops"; a whole number indexes a list: "tree.0"), null when it is
// not there.
json at(const json& value, const std::string& dotted) {
    const json* v = &value;
    size_t from = 0;
    while (from <= dotted.size()) {
        size_t dot = dotted.find('.', from);
        const std::string part = dotted.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (v->is_array()) {
            const bool whole =
                !part.empty() && part.size() < 10 && part.find_first_not_of("0123456789") == std::string::npos;
            const size_t index = whole ? std::stoul(part) : 0;
            if (!whole || index >= v->size()) return nullptr;
            v = &(*v)[index];
        } else {
            if (!v->is_object() || !v->contains(part)) return nullptr;
            v = &(*v)[part];
        }
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return *v;
}

// The frame the timeline clip at the path shows; 0 when there is none, it is no clip or it is not shown.
int clipFrame(const test::UiDriver& ui, const std::string& path) {
    auto* node = ui.find(path);
    auto* clip = dynamic_cast<platform::display::TimelineClip*>(node);
    return clip && test::UiDriver::isShown(*node) ? clip->currentFrame() : 0;
}

Outcome run(Context& cx, const json& step) {
    test::UiDriver& ui = cx.ui;
    const std::string kind = str(step, "step");
    const std::string path = str(step, "path");
    const double limit = num(step, "timeoutMs", 5000);
    if (kind == "advance") {
        double ms = num(step, "ms", -1);
        if (ms < 0) return {false, "needs \"ms\""};
        cx.clock.advance(ms);
        if (stopAsked()) return {false, "stopped by a signal"};
        return {true, ""};
    }
    if (kind == "waitState") {
        const auto names = stateNames(step);
        if (names.empty()) return {false, "needs \"name\" or \"names\""};
        std::string reached;
        Outcome o = waitFor(
            cx.clock, limit,
            [&] {
                const std::string now = currentState();
                for (const auto& n : names) {
                    if (now == n) {
                        reached = n;
                        return true;
                    }
                }
                return false;
            },
            "state " + joined(names), [] { return "the state is \"" + currentState() + "\""; });
        if (o.ok && names.size() > 1) o.detail = reached + " " + o.detail;
        return o;
    }
    if (kind == "waitModule") {
        const std::string name = str(step, "name");
        auto module = [&] {
            return dynamic_cast<CModuleBase*>(CEngine::sharedEngine().moduleManager().getModule(name));
        };
        // A busy machine may run a whole quick screen between two looks: an enter since the step began counts.
        const int before = module() ? module()->enterCount() : 0;
        return waitFor(
            cx.clock, limit,
            [&] {
                auto* m = module();
                return m && (m->isEnter() || m->enterCount() > before);
            },
            "module " + name, [] { return "the state is \"" + currentState() + "\""; });
    }
    if (kind == "waitNode") {
        // "visible": false waits for the node to go (a closed panel).
        const bool want = !step.contains("visible") || step["visible"] != false;
        if (!want)
            return waitFor(
                cx.clock, limit, [&] { return !ui.visible(path); }, "node " + path + " gone");
        // "frame": N wants the clip there shown at that frame (a tutorial clip's frames are its steps). A
        // pointer frame lets presses through to what lies below, so what takes a press there does not count.
        const int frame = static_cast<int>(num(step, "frame", 0));
        if (frame > 0)
            return waitFor(
                cx.clock, limit, [&] { return clipFrame(ui, path) == frame; },
                "node " + path + " at frame " + std::to_string(frame),
                [&] {
                    const std::string at =
                        ui.find(path) ? "at frame " + std::to_string(clipFrame(ui, path)) : "no node " + path;
                    return at + ", the state is \"" + currentState() + "\"";
                });
        return waitFor(
            cx.clock, limit, [&] { return ui.visible(path); }, "node " + path,
            [&] { return ui.whyNotVisible(path) + ", the state is \"" + currentState() + "\""; });
    }
    if (kind == "waitText") {
        TextWant want = textWant(step, cx.server);
        if (!want.error.empty()) return {false, want.error};
        std::string last = "nothing shown";
        return waitFor(
            cx.clock, limit,
            [&] {
                if (!ui.visible(path)) return false;
                auto t = ui.text(path);
                if (!t) return false;
                last = "\"" + *t + "\"";
                return want.holds(*t);
            },
            want.describe + " at " + path,
            [&] { return "last " + last + ", the state is \"" + currentState() + "\""; });
    }
    if (kind == "tap") {
        const bool ok = ui.tap(path);
        return {ok, ok ? "" : ui.lastFailure()};
    }
    if (kind == "tapAt") {
        const double x = num(step, "x", NAN), y = num(step, "y", NAN);
        if (std::isnan(x) || std::isnan(y)) return {false, "needs \"x\" and \"y\""};
        const bool ok = ui.tapAt(x, y);
        return {ok, ok ? "" : ui.lastFailure()};
    }
    if (kind == "drag") {
        bool ok = ui.drag(path, num(step, "dx", 0), num(step, "dy", 0), static_cast<int>(num(step, "steps", 5)));
        return {ok, ok ? "" : "no shown node " + path};
    }
    if (kind == "type") {
        bool ok = ui.type(path, str(step, "text"));
        return {ok, ok ? "" : "no text field " + path};
    }
    if (kind == "expectText") {
        auto t = ui.text(path);
        if (!t) return {false, "no text at " + path};
        // The plain form: "text" exactly, as before.
        if (!step.contains("matches") && !step.contains("textKey")) {
            std::string want = str(step, "text");
            return {*t == want, "\"" + *t + "\""};
        }
        TextWant want = textWant(step, cx.server);
        if (!want.error.empty()) return {false, want.error};
        return {want.holds(*t), "\"" + *t + "\"" + (want.holds(*t) ? "" : ", wanted " + want.describe)};
    }
    if (kind == "expectVisible") {
        bool want = !step.contains("visible") || step["visible"] == true;
        const std::string why = ui.whyNotVisible(path);
        return {why.empty() == want, why.empty() ? "seen" : why};
    }
    if (kind == "expectSetting") {
        auto* rt = platform::Runtime::current();
        const std::string key = str(step, "key");
        if (!rt || key.empty()) return {false, "needs \"key\""};
        const std::string is = rt->settings().getString(key, "");
        const std::string want = expand(str(step, "text"), cx.server);
        return {is == want, "\"" + is + "\""};
    }
    if (kind == "expectFile") {
        // Whether a file is in the client's storage folder (the path is taken below it).
        auto* rt = platform::Runtime::current();
        const std::string file = str(step, "path");
        if (!rt || file.empty() || file.front() == '/') return {false, "needs a relative \"path\""};
        const bool want = !step.contains("exists") || step["exists"] == true;
        std::error_code ec;
        const bool is = std::filesystem::exists(rt->folders().storageDir() / file, ec);
        return {is == want, is ? "there" : "not there"};
    }
    if (kind == "devserver") {
        // A GET of a route of the simulated server; "expect" maps dotted paths
        // of the reply to the values wanted, and the step waits for them.
        if (!cx.server) return {false, "runs only against the simulated server (--devserver)"};
        if (path.empty() || path.front() != '/') return {false, "needs a \"path\" starting with /"};
        const json expect = step.value("expect", json::object());
        const double answerMs = num(step, "answerMs", 10000);
        long status = 0;
        json reply;
        std::string mismatch;
        Outcome o = waitFor(
            cx.clock, step.contains("expect") ? limit : 0,
            [&] {
                // Asked on the side, so that the client can go on while a slow route waits for it, and given
                // up after answerMs of real time, so a server that never answers fails the step.
                auto asked = std::async(std::launch::async, [&] {
                    long st = 0;
                    json body = cx.server->getJson(path, &st, static_cast<long>(answerMs));
                    return std::make_pair(st, body);
                });
                // A quick answer sees the client as the step found it; a slow one lets it go on.
                if (asked.wait_for(std::chrono::milliseconds(500)) != std::future_status::ready) {
                    while (asked.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                        cx.clock.advance(PacedClock::PIECE_MS);
                }
                std::tie(status, reply) = asked.get();
                if (status == 0) {
                    mismatch = "no answer (none within " + std::to_string(static_cast<int>(answerMs)) +
                               " ms of real time, or no connection)";
                    return false;
                }
                if (status != 200) {
                    mismatch = "HTTP " + std::to_string(status) + (reply.is_null() ? "" : " " + reply.dump());
                    return false;
                }
                for (const auto& [key, value] : expect.items()) {
                    json got = at(reply, key);
                    if (got != value) {
                        mismatch = key + " is " + got.dump() + ", wanted " + value.dump();
                        return false;
                    }
                }
                return true;
            },
            "the reply of " + path, [&] { return mismatch; });
        return o;
    }
    if (kind == "heap") {
        // For the memory benchmark: what the allocator hands out now and the
        // process's resident size.
        const struct mallinfo2 mi = mallinfo2();
        long pages = 0, resident = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        const long rss = resident * sysconf(_SC_PAGESIZE);
        return {true, "heap " + std::to_string(mi.uordblks + mi.hblkhd) + " rss " + std::to_string(rss)};
    }
    if (kind == "screenshot") {
        std::string file = str(step, "file");
        if (file.empty()) return {false, "needs \"file\""};
        return {ui.screenshot(file), file};
    }
    return {false, "unknown step \"" + kind + "\""};
}

// The runner's own options, taken out before the client's command line is read.
struct RunnerOptions {
    bool devserver = false;
    int attachBase = 0;  // --devserver-base N: a server already running there
    std::vector<std::string> serverArgs;
    bool hasStorage = false;
    std::string error;
};

RunnerOptions takeRunnerOptions(std::vector<std::string>& args) {
    RunnerOptions o;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--devserver") {
            o.devserver = true;
        } else if (a == "--devserver-arg" || a.rfind("--devserver-arg=", 0) == 0) {
            if (a == "--devserver-arg") {
                if (i + 1 >= args.size()) {
                    o.error = "--devserver-arg needs a value";
                    break;
                }
                o.serverArgs.push_back(args[++i]);
            } else {
                o.serverArgs.push_back(a.substr(std::string("--devserver-arg=").size()));
            }
        } else if (a == "--devserver-base") {
            int base = 0;
            if (i + 1 < args.size()) {
                try {
                    base = std::stoi(args[++i]);
                } catch (const std::exception&) {
                    base = 0;
                }
            }
            if (base <= 0 || base > 65529) {
                o.error = "--devserver-base needs the port number the simulated server was started with";
                break;
            }
            o.attachBase = base;
        } else {
            if (a == "--storage") o.hasStorage = true;
            rest.push_back(a);
        }
    }
    if (o.error.empty() && o.devserver && o.attachBase) o.error = "--devserver and --devserver-base exclude each other";
    if (o.error.empty() && !o.serverArgs.empty() && !o.devserver) o.error = "--devserver-arg needs --devserver";
    args = std::move(rest);
    return o;
}

// What a scenario file says it needs: "devserver": {"args": [...]} (the simulated server's arguments) and
// "settings": {"key": value} (the client's, as --set key=value).
struct ScenarioNeeds {
    std::vector<std::string> serverArgs;
    std::vector<std::string> settings;
    std::string error;
};

// Read before the client starts, from the one file the command line names; a file that is no scenario is
// left to the later check.
ScenarioNeeds readNeeds(const std::vector<std::string>& args) {
    ScenarioNeeds needs;
    platform::CommandLine cl;
    if (platform::CommandLine::parse(args, cl) || cl.positional.size() != 1) return needs;
    const std::string& file = cl.positional.front();
    std::ifstream in(file);
    json scenario = json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!in || scenario.is_discarded() || !scenario.is_object()) return needs;
    if (auto it = scenario.find("devserver"); it != scenario.end()) {
        const json* list = it->is_object() && it->contains("args") ? &(*it)["args"] : nullptr;
        bool ok = it->is_object() && (!list || list->is_array());
        if (ok && list) {
            for (const auto& a : *list) {
                if (!a.is_string()) ok = false;
                else needs.serverArgs.push_back(a.get<std::string>());
            }
        }
        if (!ok) needs.error = file + ": \"devserver\" is an object whose \"args\" is a list of texts";
    }
    if (auto it = scenario.find("settings"); needs.error.empty() && it != scenario.end()) {
        if (!it->is_object()) {
            needs.error = file + ": \"settings\" is an object of setting keys and values";
        } else {
            for (const auto& [key, value] : it->items())
                needs.settings.push_back(key + "=" + value.dump());  // as JSON: a text stays a text
        }
    }
    return needs;
}

}  // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    RunnerOptions runner = takeRunnerOptions(args);
    if (!runner.error.empty()) {
        std::fprintf(stderr, "zentrove-scenario: %s\n", runner.error.c_str());
        return 2;
    }
    // What the scenario file asks of the server and of the client; the command line's own come after and win.
    const ScenarioNeeds needs = readNeeds(args);
    if (!needs.error.empty()) {
        std::fprintf(stderr, "zentrove-scenario: %s\n", needs.error.c_str());
        return 2;
    }
    runner.serverArgs.insert(runner.serverArgs.begin(), needs.serverArgs.begin(), needs.serverArgs.end());
    {
        std::vector<std::string> settings;
        for (const auto& o : needs.settings) {
            settings.push_back("--set");
            settings.push_back(o);
        }
        args.insert(args.begin(), settings.begin(), settings.end());
    }
    // Against the simulated server: start it (or take the running one), point
    // the client's settings at it and give the run a fresh storage folder.
    std::unique_ptr<test::DevServerProcess> server;
    std::filesystem::path freshStorage;
    if (runner.devserver || runner.attachBase) {
        if (runner.devserver) {
            const char* run = getenv("ZENTROVE_DEVSERVER_RUN");
            const char* log = getenv("ZENTROVE_DEVSERVER_LOG");
            std::string why;
            server = test::DevServerProcess::start(run && *run ? run : ZENTROVE_DEVSERVER_RUN_DEFAULT,
                                                   runner.serverArgs, log ? log : "", &why);
            if (!server) {
                std::fprintf(stderr, "zentrove-scenario: the simulated server did not start: %s\n", why.c_str());
                return 1;
            }
            std::printf("devserver on %s:%d (base %d)\n", server->host.c_str(), server->httpPort, server->basePort);
            std::fflush(stdout);  // a reader may time the run from this line
        } else {
            server = test::DevServerProcess::attach(runner.attachBase);
        }
        std::vector<std::string> overrides;
        for (const auto& o : server->clientOverrides()) {
            overrides.push_back("--set");
            overrides.push_back(o);
        }
        // The client's own --set options come later and win.
        args.insert(args.begin(), overrides.begin(), overrides.end());
        if (!runner.hasStorage) {
            std::string tmpl = (std::filesystem::temp_directory_path() / "zentrove-scenario-XXXXXX").string();
            if (!mkdtemp(tmpl.data())) {
                std::fprintf(stderr, "zentrove-scenario: cannot make a storage folder\n");
                return 1;
            }
            freshStorage = tmpl;
            args.insert(args.begin(), {"--storage", freshStorage.string()});
        }
    }
    auto cleanStorage = [&] {
        std::error_code ec;
        if (!freshStorage.empty()) std::filesystem::remove_all(freshStorage, ec);
    };

    app::ClientBoot boot;
    if (auto code = boot.boot("zentrove-scenario", args, true, true)) {
        cleanStorage();
        return *code;
    }
    if (boot.cl.positional.size() != 1) {
        std::fprintf(stderr,
                     "usage: zentrove-scenario [--devserver [--devserver-arg ARG]... | --devserver-base N]\n"
                     "                         [client options] SCENARIO.json\n");
        boot.shutdown();
        cleanStorage();
        return 2;
    }
    std::ifstream in(boot.cl.positional.front());
    json scenario = json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!in || scenario.is_discarded() || !scenario.is_object() || !scenario.contains("steps") ||
        !scenario["steps"].is_array()) {
        std::fprintf(stderr, "zentrove-scenario: %s is not a scenario (a JSON object with a \"steps\" list)\n",
                     boot.cl.positional.front().c_str());
        boot.shutdown();
        cleanStorage();
        return 2;
    }
    // "before": scenario files (beside this one) whose steps run first, so a scenario can go on from where a
    // longer one ends without a copy of its steps. Only their steps are taken.
    if (auto it = scenario.find("before"); it != scenario.end()) {
        const json names = it->is_string() ? json::array({*it}) : *it;
        json steps = json::array();
        bool bad = !names.is_array();
        for (const auto& name : bad ? json::array() : names) {
            const auto file = std::filesystem::path(boot.cl.positional.front()).parent_path() /
                              (name.is_string() ? name.get<std::string>() : std::string());
            std::ifstream first(file);
            json earlier = json::parse(std::string(std::istreambuf_iterator<char>(first), {}), nullptr, false);
            if (!name.is_string() || !first || earlier.is_discarded() || !earlier.is_object() ||
                !earlier.contains("steps") || !earlier["steps"].is_array() || earlier.contains("before")) {
                std::fprintf(stderr, "zentrove-scenario: \"before\" names %s, which is not a scenario of steps\n",
                             name.dump().c_str());
                bad = true;
                break;
            }
            for (auto& step : earlier["steps"]) steps.push_back(std::move(step));
        }
        if (bad) {
            boot.shutdown();
            cleanStorage();
            return 2;
        }
        for (auto& step : scenario["steps"]) steps.push_back(std::move(step));
        scenario["steps"] = std::move(steps);
    }
    // The server keeps real time: the connections' heartbeats and time-outs follow it, not the paced clock.
    if (server) boot.runtime->networkOnRealClock();
    // "battleChance": x (0 <= x < 1): the battle's chance always gives x, so what automatic play chooses is
    // foreseeable and the steps after it can name the cards left.
    if (auto it = scenario.find("battleChance"); it != scenario.end()) {
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() >= 1) {
            std::fprintf(stderr, "zentrove-scenario: \"battleChance\" is a number from 0 up to 1 (not 1)\n");
            boot.shutdown();
            cleanStorage();
            return 2;
        }
        const double chance = it->get<double>();
        BattleRandom::setSource([chance] { return chance; });
    }
    test::UiDriver ui(*boot.runtime);
    PacedClock clock(ui, *boot.runtime, server != nullptr);
    Context cx{ui, clock, server.get()};
    // "stopAtFailure": the steps after a failed one are skipped (a chain cannot go on past a missing screen).
    const bool stopAtFailure = scenario.value("stopAtFailure", false);
    int failed = 0, skipped = 0, n = 0;
    for (const auto& step : scenario["steps"]) {
        if (stopAsked()) break;
        ++n;
        if (failed > 0 && stopAtFailure) {
            std::printf("skip %d %s\n", n, step.dump().c_str());
            ++skipped;
            continue;
        }
        Outcome o = step.is_object() ? run(cx, step) : Outcome{false, "a step is an object"};
        std::printf("%s %d %s%s%s\n", o.ok ? "ok" : "FAIL", n, step.dump().c_str(), o.detail.empty() ? "" : " -- ",
                    o.detail.c_str());
        std::fflush(stdout);
        if (!o.ok) ++failed;
        if (stopAsked()) break;
    }
    if (const int sig = g_stopSignal) {
        std::printf("stopped by signal %d at step %d\n", sig, n);
        std::fflush(stdout);
        boot.shutdown();
        if (server) server->stop();
        cleanStorage();
        return 128 + sig;
    }
    std::printf("%d of %d steps held\n", n - failed - skipped, n);
    bool shot = boot.saveScreenshot("zentrove-scenario");
    boot.shutdown();
    if (server) server->stop();
    cleanStorage();
    return failed == 0 && shot ? 0 : 1;
}

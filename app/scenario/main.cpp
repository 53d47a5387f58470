// Runs the client headless on the virtual clock under a JSON scenario of UI
// steps, prints one line per step and exits 0 only when every step held.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientBoot.h"
#include "engine/module/CModuleBase.h"
#include "support/UiDriver.h"

using namespace zentrove;
using nlohmann::json;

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

// Advances in frames until cond holds or the time limit passes.
Outcome waitFor(test::UiDriver& ui, double limitMs, const std::function<bool()>& cond, const std::string& what) {
    for (double t = 0;; t += 10) {
        if (cond()) return {true, "after " + std::to_string(static_cast<int>(t)) + " ms"};
        if (t >= limitMs) return {false, what + " not reached within " + std::to_string(static_cast<int>(limitMs)) + " ms"};
        ui.advance(10);
    }
}

Outcome run(test::UiDriver& ui, const json& step) {
    const std::string kind = str(step, "step");
    const std::string path = str(step, "path");
    const double limit = num(step, "timeoutMs", 5000);
    if (kind == "advance") {
        double ms = num(step, "ms", -1);
        if (ms < 0) return {false, "needs \"ms\""};
        ui.advance(ms);
        return {true, ""};
    }
    if (kind == "waitState") {
        const std::string name = str(step, "name");
        return waitFor(ui, limit, [&] { return CEngine::sharedEngine().stateManager().currentStateName() == name; },
                       "state " + name);
    }
    if (kind == "waitModule") {
        const std::string name = str(step, "name");
        return waitFor(ui, limit, [&] {
            auto* m = dynamic_cast<CModuleBase*>(CEngine::sharedEngine().moduleManager().getModule(name));
            return m && m->isEnter();
        }, "module " + name);
    }
    if (kind == "waitNode") {
        return waitFor(ui, limit, [&] { return ui.visible(path); }, "node " + path);
    }
    if (kind == "tap") return {ui.tap(path), ui.find(path) ? "" : "no node " + path};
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
        std::string want = str(step, "text");
        if (!t) return {false, "no text at " + path};
        return {*t == want, "\"" + *t + "\""};
    }
    if (kind == "expectVisible") {
        bool want = !step.contains("visible") || step["visible"] == true;
        bool is = ui.visible(path);
        return {is == want, is ? "shown" : "not shown"};
    }
    if (kind == "screenshot") {
        std::string file = str(step, "file");
        if (file.empty()) return {false, "needs \"file\""};
        return {ui.screenshot(file), file};
    }
    return {false, "unknown step \"" + kind + "\""};
}

}  // namespace

int main(int argc, char** argv) {
    app::ClientBoot boot;
    if (auto code = boot.boot("zentrove-scenario", std::vector<std::string>(argv + 1, argv + argc), true, true)) {
        return *code;
    }
    if (boot.cl.positional.size() != 1) {
        std::fprintf(stderr, "usage: zentrove-scenario [client options] SCENARIO.json\n");
        boot.shutdown();
        return 2;
    }
    std::ifstream in(boot.cl.positional.front());
    json scenario = json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!in || scenario.is_discarded() || !scenario.is_object() || !scenario.contains("steps") ||
        !scenario["steps"].is_array()) {
        std::fprintf(stderr, "zentrove-scenario: %s is not a scenario (a JSON object with a \"steps\" list)\n",
                     boot.cl.positional.front().c_str());
        boot.shutdown();
        return 2;
    }
    test::UiDriver ui(*boot.runtime);
    int failed = 0, n = 0;
    for (const auto& step : scenario["steps"]) {
        ++n;
        Outcome o = step.is_object() ? run(ui, step) : Outcome{false, "a step is an object"};
        std::printf("%s %d %s%s%s\n", o.ok ? "ok" : "FAIL", n, step.dump().c_str(), o.detail.empty() ? "" : " -- ",
                    o.detail.c_str());
        if (!o.ok) ++failed;
    }
    std::printf("%d of %d steps held\n", n - failed, n);
    bool shot = boot.saveScreenshot("zentrove-scenario");
    boot.shutdown();
    return failed == 0 && shot ? 0 : 1;
}

// The client's entry: reads the command line and settings, makes the
// runtime and the engine, and runs the loop.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "platform/CommandLine.h"
#include "platform/Diagnostics.h"
#include "platform/Runtime.h"

using namespace zentrove;

namespace {
int fail(const std::string& message, int code) {
    std::fprintf(stderr, "zentrove-client: %s\n", message.c_str());
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::CommandLine cl;
    if (auto err = platform::CommandLine::parse(args, cl)) {
        std::fprintf(stderr, "%s", platform::CommandLine::usage());
        return fail(*err, 2);
    }
    if (cl.help) {
        std::printf("%s", platform::CommandLine::usage());
        return 0;
    }
    if (!cl.positional.empty()) return fail("unexpected argument " + cl.positional.front(), 2);

    platform::RuntimeOptions options;
    options.headless = cl.headless;
    options.folders = platform::Folders(cl.appDir.value_or(ZENTROVE_DEFAULT_APP_DIR),
                                        cl.storageDir.value_or(platform::Folders::defaultStorageDir()));
    if (auto err = options.folders.prepare()) return fail(*err, 1);
    if (auto err = platform::Settings::loadFile(options.folders.appDir() / "config" / "client.json", options.settings)) {
        return fail(*err, 1);
    }
    for (const auto& o : cl.overrides) {
        if (auto err = options.settings.applyOverride(o)) return fail(*err, 2);
    }
    options.frameRate = options.settings.getNumber("runtime.frameRate", 60);

    platform::setNoticeSink([](const std::string& text) { CToolLog::o().info("[platform]", text); });
    platform::Runtime runtime(std::move(options));
    CToolLog::o().info("zentrove-client", runtime.headless() ? "headless" : "windowed",
                       "app " + runtime.folders().appDir().string(), "storage " + runtime.folders().storageDir().string());

    CEngine::sharedEngine();

    int code = runtime.run(cl.frames, cl.seconds);
    CToolLog::o().info("zentrove-client stopped after", runtime.frameCount(), "frames");
    platform::setNoticeSink(nullptr);
    return code;
}

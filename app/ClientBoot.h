#pragma once
// The start shared by the client and the scenario runner: command line,
// folders, settings, the runtime, its screen and the engine started on the
// entry's sprite.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLog.h"
#include "game/engine/GameClasses.h"
#include "game/engine/Zentrove.h"
#include "platform/CommandLine.h"
#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/display/Screen.h"
#include "platform/display/Sprite.h"
#include "platform/sound/SoundSystem.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zentrove::app {

struct ClientBoot {
    platform::CommandLine cl;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::display::Screen> screen;
    std::shared_ptr<platform::display::Sprite> entry;

    // Gives an exit code when the client cannot start (the message is printed), none when it runs.
    std::optional<int> boot(const char* program, const std::vector<std::string>& args, bool virtualClock,
                            bool allowPositional) {
        auto fail = [program](const std::string& message, int code) {
            std::fprintf(stderr, "%s: %s\n", program, message.c_str());
            return code;
        };
        if (auto err = platform::CommandLine::parse(args, cl)) {
            std::fprintf(stderr, "%s", platform::CommandLine::usage());
            return fail(*err, 2);
        }
        if (cl.help) {
            std::printf("%s", platform::CommandLine::usage());
            return 0;
        }
        if (!allowPositional && !cl.positional.empty()) return fail("unexpected argument " + cl.positional.front(), 2);

        platform::RuntimeOptions options;
        options.headless = cl.headless || virtualClock;
        options.virtualClock = virtualClock;
        options.folders = platform::Folders(cl.appDir.value_or(ZENTROVE_DEFAULT_APP_DIR),
                                            cl.storageDir.value_or(platform::Folders::defaultStorageDir()));
        if (auto err = options.folders.prepare()) return fail(*err, 1);
        if (auto err =
                platform::Settings::loadFile(options.folders.appDir() / "config" / "client.json", options.settings)) {
            return fail(*err, 1);
        }
        for (const auto& o : cl.overrides) {
            if (auto err = options.settings.applyOverride(o)) return fail(*err, 2);
        }
        if (auto err = options.takeFrameRateSetting()) return fail(*err, 2);
        options.windowWidth = static_cast<int>(options.settings.getNumber("display.windowWidth", 960));
        options.windowHeight = static_cast<int>(options.settings.getNumber("display.windowHeight", 640));
        if (options.windowWidth < 1 || options.windowHeight < 1 || options.windowWidth > 8192 ||
            options.windowHeight > 8192) {
            return fail("the window size must lie between 1 and 8192 pixels", 2);
        }

        platform::setNoticeSink([](const std::string& text) { CToolLog::o().info("[platform]", text); });
        runtime = std::make_unique<platform::Runtime>(std::move(options));
        CToolLog::o().info(program, runtime->headless() ? "headless" : "windowed",
                           "app " + runtime->folders().appDir().string(),
                           "storage " + runtime->folders().storageDir().string());
        // Sounds play through the mixer (into the dummy device when headless); a run on
        // the virtual clock times them on that clock instead, so it stays deterministic.
        platform::sound::SoundSystem::open(virtualClock ? platform::sound::SoundSystem::Backend::Null
                                                        : platform::sound::SoundSystem::Backend::Mixer);
        screen = std::make_unique<platform::display::Screen>(*runtime);
        // The engine registers, by class name, the classes the game put into its class table.
        game::addGameClasses();
        // The entry on the stage runs the start; the engine puts the classic root into it.
        entry = Zentrove::create(screen->stage());
        return std::nullopt;
    }

    // Saves the last frame when asked; gives false when that failed.
    bool saveScreenshot(const char* program) {
        if (!cl.screenshot) return true;
        if (screen && screen->saveScreenshot(cl.screenshot->string())) return true;
        std::fprintf(stderr, "%s: cannot write the screenshot %s\n", program, cl.screenshot->string().c_str());
        return false;
    }

    void shutdown() {
        // Saves still waiting for the store's timer are written before the process ends.
        if (runtime) CToolDataStore::instance().flushData();
        CEngine::destroySharedEngine();
        platform::sound::SoundSystem::close();
        // The GPU bundles' textures belong to the screen's renderer: they go
        // before it, not in the exit handlers after SDL has shut down.
        GpuBundleManager::reset();
        QELImageLoader::resetSharedTextures();
        entry.reset();
        screen.reset();
#if defined(__SANITIZE_ADDRESS__)
        // With a window, SDL's video shutdown unloads the GL driver, whose
        // allocations would then look like leaks; check ours while it is loaded.
        if (runtime && !runtime->headless()) __lsan_do_leak_check();
#endif
        runtime.reset();
        platform::setNoticeSink(nullptr);
    }
};

}  // namespace zentrove::app

#pragma once
// A headless runtime on the virtual clock with application and storage
// folders of its own under a fresh temporary folder, the logs silenced and the
// sound system on the null backend: the world the engine-level targets run in.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/utils/CToolLog.h"
#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/sound/SoundSystem.h"

namespace zentrove::fuzz {

struct FolderWorld {
    std::filesystem::path root;
    std::unique_ptr<platform::Runtime> runtime;

    // prepare runs before the runtime is made: folders to add, settings to set.
    explicit FolderWorld(const std::string& name,
                         const std::function<void(FolderWorld&, platform::RuntimeOptions&)>& prepare = {}) {
        platform::setNoticeSink([](const std::string&) {});
        CToolLog::o().setSink([](const std::string&) {});
        std::string tmpl = (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
        if (!mkdtemp(tmpl.data())) std::abort();
        root = tmpl;
        std::filesystem::create_directories(root / "app" / "config");
        platform::RuntimeOptions options;
        options.headless = true;
        options.virtualClock = true;
        options.folders = platform::Folders(root / "app", root / "storage");
        if (prepare) prepare(*this, options);
        if (options.folders.prepare()) std::abort();
        runtime = std::make_unique<platform::Runtime>(std::move(options));
        platform::sound::SoundSystem::open(platform::sound::SoundSystem::Backend::Null);
    }
    // Only the folder goes at exit: the engine's own statics may be gone by then.
    ~FolderWorld() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    FolderWorld(const FolderWorld&) = delete;
    FolderWorld& operator=(const FolderWorld&) = delete;

    std::filesystem::path media() const { return root / "app" / "asset" / "media"; }
};

}  // namespace zentrove::fuzz

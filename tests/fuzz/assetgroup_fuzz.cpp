// Asset-group files as a group load reads them from the application folder:
// the first byte picks the kind of file (JSON, battle commands, animation
// list, particle settings, sprite XML, atlas description, MP3, PNG, JPEG,
// compressed texture), the rest is its content. The group is loaded on the
// virtual clock and released again; every run must end with the manager free
// (a file that cannot be read is given up, the run goes on).
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "FolderWorld.h"
#include "engine/asset/AssetGroupManager.h"
#include "platform/display/BitmapData.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"

using namespace zentrove;

namespace {

constexpr std::array<const char*, 10> kPaths = {
    "f.json", "f.cmds", "f.anims", "particle/f.pex", "f.sxml", "atlases/f.xml", "f.mp3", "f.png", "f.jpg", "f.gtx",
};

struct World : fuzz::FolderWorld {
    std::shared_ptr<platform::display::AssetManager> store;

    World()
        : FolderWorld("assetgroup_fuzz", [](FolderWorld& w, platform::RuntimeOptions& options) {
              std::filesystem::create_directories(w.media() / "particle");
              std::filesystem::create_directories(w.media() / "atlases");
              std::filesystem::create_directories(w.media() / "gtxWindows");
              // A closed local port: a file that is not there fails at once.
              options.settings.set("server.resource", "http://127.0.0.1:9/");
          }) {
        // The picture an atlas description may name.
        platform::display::BitmapData picture(4, 4, true, 0xFF336699);
        if (!picture.savePng((media() / "atlas.png").string())) std::abort();
        store = std::make_shared<platform::display::AssetManager>(1, false);
        AssetGroupManager::o().setDefaultGpuAsset(store);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size < 1 || size > (1u << 20)) return 0;
    const std::string path = kPaths[data[0] % kPaths.size()];
    auto file = world.media() / (path == "f.gtx" ? "gtxWindows/f.gtx" : path);
    if (platform::WholeFile::writeAtomic(file, platform::Bytes(data + 1, data + size))) std::abort();

    auto& groups = AssetGroupManager::o();
    groups.enqueueInGroup("fuzz", {path});
    bool done = false;
    groups.loadQueue([&](double ratio) {
        if (ratio == 1) done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done || groups.state() != AssetGroupManager::STATE_FREE) {
        // A load that never ends is a hang.
        if (std::chrono::steady_clock::now() > deadline) std::abort();
        world.runtime->advance(5);
        if (!done) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    groups.disposeAssetsByGroup("fuzz");
    return 0;
}

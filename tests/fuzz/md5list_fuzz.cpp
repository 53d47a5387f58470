// Resource lists from outside: the bytes as the stored remote list and the
// storage list, then the selection of changed files and the local copy of a
// few names. Nothing is fetched; whatever is selected must be a safe name.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/module/CClassTable.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"

namespace {

using namespace zentrove;

// The public configuration says the stored remote list is current.
class FixedPublicConfig : public CDataModuleBase {
public:
    FixedPublicConfig() : CDataModuleBase("CDataPublicConfig") {}
    Json getData(const Params&) override {
        return {{"MD5_REMOTE", "fuzz"}, {"MD5_LOCAL", "fuzz"}, {"RESOUNRCE_SERVER", "http://127.0.0.1:1/"}};
    }
};

struct World {
    std::filesystem::path root;
    std::unique_ptr<platform::Runtime> runtime;
    World() {
        root = std::filesystem::temp_directory_path() / ("md5list-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "app/asset/media");
        std::filesystem::create_directories(root / "storage/asset/media");
        std::ofstream(root / "app/asset/md5.json")
            << R"({"media/alljson.zip": {"md5": "a"}, "media/x.png": {"md5": "b"}})";
        std::ofstream(root / "app/asset/media/x.png") << "x";
        std::ofstream(root / "storage/asset/media/alljson.zip") << "z";
        platform::RuntimeOptions options;
        options.headless = true;
        options.virtualClock = true;
        options.folders = platform::Folders(root / "app", root / "storage");
        runtime = std::make_unique<platform::Runtime>(std::move(options));
        CToolLog::o().setSink([](const std::string&) {});
        CClassTable::o().add(moduleClass<FixedPublicConfig>("CDataPublicConfig"));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    {
        std::ofstream out(world.root / "storage/asset/md5_new.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::copy_file(world.root / "storage/asset/md5_new.json", world.root / "storage/asset/md5.json",
                               std::filesystem::copy_options::overwrite_existing);
    CUpdateManager::reset();
    CUpdateManager& u = CUpdateManager::o();
    u.loadAppCheckFile();
    u.loadStorageCheckFile();
    bool finished = false;
    u.loadRemoteCheckFile([&] { finished = true; });
    if (!finished) std::abort();  // current ids: the stored list, within the call
    if (!u.remoteList().is_object() || !u.storageList().is_object()) std::abort();

    for (const auto& name : u.selectDiffectFiles()) {
        if (!CUpdateManager::isSafeResourceName(name)) std::abort();
    }
    int looked = 0;
    for (const auto& [name, entry] : u.remoteList().items()) {
        (void)u.getLocalPath(name);
        (void)u.getRemotePath(name);
        if (++looked == 8) break;
    }
    for (const char* name : {"media/alljson.zip", "media/x.png", "../md5.json", "", "media/"}) {
        (void)u.getLocalPath(name);
        (void)u.getRemotePath(name);
    }
    // Version texts from the same bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string half = text.substr(0, size / 2);
    const std::string rest = text.substr(size / 2);
    const bool ab = CUpdateManager::compareVersion(half, rest);
    const bool ba = CUpdateManager::compareVersion(rest, half);
    if (!ab && !ba) std::abort();  // one of them is always at least the other
    return 0;
}

/*
 * Builds a headless runtime on temporary folders for each test and takes it down again together
 * with the process-wide state the engine keeps. SetUp prepares the folders and options first,
 * because the runtime is made from them, then opens the sound system and captures the log.
 * TearDown drops the shared objects while the runtime still exists, then the runtime, and the
 * folders last.
 */
#include "support/TestRuntime.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CImageCache.h"
#include "engine/loader/CLoaderBundle.h"
#include "engine/loader/CLoaderCenter.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolReel.h"
#include "platform/ChannelSdk.h"
#include "platform/ane/DesktopExtensions.h"
#include "platform/ane/ExtensionContext.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/device/Clipboard.h"
#include "platform/display/Fonts.h"
#include "platform/display/gpu/bundle/GpuBundleRuntime.h"
#include "platform/sound/SoundSystem.h"
#include "platform/tween/TweenLib.h"
#include "platform/web/UrlOpener.h"

namespace zentrove::test {

bool TestRuntime::pumpUntil(const std::function<bool()>& done, double stepMs, int seconds) {
    // The limit is measured on the real clock, since the virtual one moves only through advance().
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // moving the clock. With stepMs 50, twenty turns pass a virtual second in at least 20 real
    // milliseconds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        advance(stepMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

platform::Settings TestRuntime::applicationSettings() {
    platform::Settings s;
    auto error = platform::Settings::loadFile(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "config/client.json", s);
    // The message is evaluated only when the expectation fails, so *error is not read when there
    // is none. After a failure the test goes on with whatever s holds.
    EXPECT_FALSE(error.has_value()) << *error;
    return s;
}

namespace {
std::filesystem::path makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zentrove-test-XXXXXX").string();
    // mkdtemp creates the folder and writes the unique name over the X's in place, so tmpl is the
    // real path afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}
}  // namespace

TempDir::TempDir() : _path(makeTempDir()) {}
TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(_path, ec);
}

void TestRuntime::SetUp() {
    // Tests read back what the desktop stand-ins were asked to do; the client keeps no such record.
    platform::ane::DesktopExtensions::keepCalls(true);
    platform::ChannelSdk::keepRoleData(true);
    _root = makeTempDir();
    _appDir = _root / "app";
    _storageDir = _root / "storage";
    std::filesystem::create_directories(_appDir / "config");
    platform::RuntimeOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.folders = platform::Folders(_appDir, _storageDir);
    // Called here and not in a constructor, so a derived fixture's override takes effect.
    // adjustOptions comes after it and may change any option set so far.
    options.settings = initialSettings();
    adjustOptions(options);
    // A failure returns from SetUp with _runtime still null; the test body is then skipped, but
    // TearDown runs.
    ASSERT_FALSE(options.folders.prepare().has_value());
    _runtime = std::make_unique<platform::Runtime>(std::move(options));
    // No audio in tests: sounds keep time on the virtual clock.
    platform::sound::SoundSystem::open(platform::sound::SoundSystem::Backend::Null);
    // The sink gets its own shared pointer, so the list outlives the fixture if the logger still
    // holds the sink.
    auto log = _log;
    CToolLog::o().setSink([log](const std::string& line) { log->push_back(line); });
    CToolLog::o().setLoglevel(CToolLog::_DEBUGFLAG);
}

void TestRuntime::TearDown() {
    QELDialogQueue::reset();
    GpuBundleManager::reset();
    platform::gpu::GpuBundleRuntime::reset();
    // Loaded classic bundles stay for the run: each test starts without them.
    utils::CToolReel::reset();
    CLoaderBundle::reset();
    CLoaderInfo::reset();
    platform::classic::ClassDomain::resetApplication();
    QELImageLoader::resetSharedTextures();
    CLoaderCenter::reset();
    CImageCache::reset();
    CUpdateManager::reset();
    CEngine::destroySharedEngine();
    // Assigning an empty value keeps hooks set by one test from running in the next.
    CEngine::gameHooks() = {};
    AssetGroupManager::reset();
    CEventBus::destroySharedBus();
    CApplicationConfig::reset();
    CToolDataStore::reset();
    // Removed only now, so lines logged by the resets above still reach the captured list.
    CToolLog::o().setSink(nullptr);
    platform::TweenLib::reset();
    platform::web::UrlOpener::reset();
    platform::ane::ExtensionContext::reset();
    platform::Clipboard::reset();
    platform::sound::SoundSystem::close();
    _runtime.reset();
    // Fonts the engine embedded at start would otherwise stay for the next test.
    platform::display::Fonts::reset();
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

std::vector<std::string> TestRuntime::logLines() const {
    std::vector<std::string> out;
    for (const auto& line : *_log) {
        // Cuts at the first " [": "12:00:01 [DEBUG] text" becomes "[DEBUG] text", and later
        // brackets in the text are untouched. A line without that mark is kept whole.
        auto pos = line.find(" [");
        out.push_back(pos == std::string::npos ? line : line.substr(pos + 1));
    }
    return out;
}

bool TestRuntime::logHas(const std::string& levelAndText) const {
    for (const auto& l : logLines()) {
        // The whole line must match, level tag included; part of the text is not enough.
        if (l == levelAndText) return true;
    }
    return false;
}

}  // namespace zentrove::test

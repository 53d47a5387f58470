#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/appconfig/CToolAssert.h"
#include "engine/appconfig/CToolConst.h"
#include "platform/Runtime.h"

// A debug-build assertion: it raises in debug builds and does nothing in release builds.
#define EXPECT_ASSERTS_IN_DEBUG(statement)                        \
    do {                                                          \
        if (::zentrove::CToolConst::o().IS_DEBUG) {               \
            EXPECT_THROW(statement, ::zentrove::CAssertionError); \
        } else {                                                  \
            EXPECT_NO_THROW(statement);                           \
        }                                                         \
    } while (0)

namespace zentrove::test {

// A runtime on the virtual clock with fresh application and storage
// folders, the log captured, and the engine's singletons dropped afterwards.
class TestRuntime : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings to start with; override to add some before the runtime is made.
    virtual platform::Settings initialSettings() const { return platform::Settings(); }
    // The settings the build's application folder ships (config/client.json).
    static platform::Settings applicationSettings();
    // Last changes to the runtime's options (window size, frame rate) before it is made.
    virtual void adjustOptions(platform::RuntimeOptions&) const {}

    platform::Runtime& rt() { return *_runtime; }
    platform::VirtualClock& vclock() { return *_runtime->virtualClock(); }
    void advance(double ms) { _runtime->advance(ms); }
    // For real I/O (sockets, HTTP, a child process): advances the virtual clock by
    // stepMs per turn, giving the peer real time, until done holds or the real
    // time limit passes (then false).
    bool pumpUntil(const std::function<bool()>& done, double stepMs = 1, int seconds = 20);

    // The log lines written so far, without their time stamp ("[DEBUG] text").
    std::vector<std::string> logLines() const;
    bool logHas(const std::string& levelAndText) const;
    void clearLog() { _log->clear(); }
    const std::vector<std::string>& rawLog() const { return *_log; }

    std::filesystem::path appDir() const { return _appDir; }
    std::filesystem::path storageDir() const { return _storageDir; }

private:
    std::filesystem::path _root;
    std::filesystem::path _appDir;
    std::filesystem::path _storageDir;
    std::unique_ptr<platform::Runtime> _runtime;
    std::shared_ptr<std::vector<std::string>> _log = std::make_shared<std::vector<std::string>>();
};

// A fresh temporary folder, removed by its destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace zentrove::test

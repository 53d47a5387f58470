#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "support/DevServer.h"
#include "support/ScriptedServer.h"
#include "support/TestRuntime.h"

namespace zentrove::platform::display {
class AssetManager;
}

namespace zentrove::test {

// The game layer under test: the game's classes in the class table, the
// engine made (not started: no screen), the build's tables (asset/media/alljson.zip)
// in the table store and the language table built from them, as the loading
// screen leaves them. The game server is either the simulated one over real
// TCP (startServer, connect, enter) or a scripted one at the call layer (scripted).
class GameTest : public TestRuntime {
protected:
    void SetUp() override;
    void TearDown() override;
    // The shipped settings (config/client.json); override and add to change some.
    platform::Settings initialSettings() const override { return applicationSettings(); }

    // The engine gone and made again on the same storage folder, as after a
    // restart of the client: what waited in the local store is written first,
    // the call layer is dropped, the tables are loaded again.
    void restart();

    // --- the simulated server (tools/devserver) ---
    // One server for the whole suite: call from SetUpTestSuite. Players are
    // kept apart by uid, so tests of a suite enter as different uids.
    static void startSharedServer(int heartbeatSeconds = 10);
    static void TearDownTestSuite();
    // The suite's server, else one started for this test (a fatal failure when it cannot start).
    DevServer& server();
    // CRemoteCall over the real socket client, connected to the server's connector.
    bool connect();
    // Connects when needed and enters as uid ("connector.entryHandler.enter"); the reply (null on none).
    Json enter(int uid);
    // A request through CRemoteCall, the loop turned until its reply (null on none).
    Json ask(const std::string& route, const Json& msg);
    // Turns the loop on real time until done or the limit (seconds).
    bool waitFor(const std::function<bool()>& done, int seconds = 20) { return pumpUntil(done, 2, seconds); }

    // --- a scripted server ---
    // Puts CRemoteCall over a scripted server and connects it; the server lives until TearDown.
    ScriptedServer& scripted();

    // Every announcement of the bus event from now on, its data in order.
    const std::vector<Json>& heard(const std::string& busEvent);
    // A table of the store replaced for this test (the readers see it at once).
    void putTable(const std::string& name, Json table);
    // The build's language table with these texts for keys it lacks, as every lookup sees it from now on
    // (for tables of the test's own rows, whose names the build does not know). Wrap it in ASSERT_NO_FATAL_FAILURE.
    // Rows whose key starts with dropPrefix (when given) leave the table first, so a test can lay out its own
    // numbered rows.
    void addLanguageTexts(const std::map<std::string, std::string>& texts, const std::string& dropPrefix = "");

    // The table store the readers see.
    std::shared_ptr<platform::display::AssetManager> store;

private:
    void makeEngine();
    static void resetGameStatics();
    void dropConnection();
    static inline std::unique_ptr<DevServer> _shared;
    static inline std::string _sharedWhy;
    std::unique_ptr<DevServer> _own;
    std::unique_ptr<ScriptedServer> _scripted;
    std::map<std::string, std::shared_ptr<std::vector<Json>>> _heard;
    std::vector<platform::Listener> _listeners;
};

}  // namespace zentrove::test

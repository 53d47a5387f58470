#pragma once
#include <memory>
#include <string>

#include "platform/Json.h"
#include "support/ScriptedServer.h"
#include "support/TestRuntime.h"

namespace zentrove::platform::display {
class AssetManager;
}

namespace zentrove::test {

// The game's classes and engine over the build's demo tables, with a scripted
// game server at the call layer. The account and login modules are stood in
// for by plain holders ("CDataUserInfo", "CDataAuth"), so a test sets the level
// and uid it needs.
class StoryGameTest : public TestRuntime {
protected:
    platform::Settings initialSettings() const override { return applicationSettings(); }
    void SetUp() override;
    void TearDown() override;

    // Classes a test puts into the class table before the engine is made.
    virtual void addTestClasses() {}
    // Replaces a table of the store before a reader first reads it.
    void putTable(const std::string& name, Json table);
    Json table(const std::string& name) const;
    // Builds the language table from the store's "lang_cn".
    void startLanguage();
    // Connects the call layer to the scripted server.
    void connect();
    // Flushes the local store, drops the engine and the store, and makes the engine again.
    void restartEngine();

    void setLevel(int level);
    void setUid(const std::string& uid);

    ScriptedServer server;

private:
    std::shared_ptr<platform::display::AssetManager> _store;
};

}  // namespace zentrove::test

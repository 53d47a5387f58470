/*
 * Puts several combinations of the four server.* settings through ServerManager and checks how
 * they are merged into the rows of the servers table. The plain rows are copied once at the start;
 * then each case clears the settings, sets its own, puts the table back and resets ServerManager
 * before reading again. That order matters because the settings outlive a single case.
 */
#include <gtest/gtest.h>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "game/data/auth/CDataAuth.h"
#include "game/data/auth/ServerManager.h"
#include "game/support/GameTest.h"
#include "platform/Runtime.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// The settings a run against a simulated server gives: each pair replaces
// its own two fields of every row and leaves the other address alone.
class ServerAddressSettings : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        CEngine::enterDataModule(CDataAuth::NAME);
    }
};

struct Case {
    std::vector<std::pair<std::string, json>> settings;
    json gatehost, gateport, authhost, authport;  // null: the table's own
};

TEST_F(ServerAddressSettings, EachSettingReplacesOnlyItsOwnFieldInEveryRow) {
    // Dereferencing makes a copy, taken before a setting is in place, so the rows later compared
    // against cannot change with them.
    const json tableRows = *ServerManager::getAllServers();
    // A port given as the text "47006" must arrive as the number 47006, and an authPort of 0
    // counts as not set, so the row keeps its own port.
    const std::vector<Case> cases = {
        {{{"server.authHost", "10.9.8.7"}, {"server.authPort", 47005}}, nullptr, nullptr, "10.9.8.7", 47005},
        {{{"server.authPort", "47006"}}, nullptr, nullptr, nullptr, 47006},
        {{{"server.gateHost", "10.1.2.3"}, {"server.authHost", "10.9.8.7"}}, "10.1.2.3", nullptr, "10.9.8.7", nullptr},
        {{{"server.gatePort", 45005}, {"server.authPort", 0}}, nullptr, 45005, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto& settings = platform::Runtime::current()->settings();
        // Without this clearing, the authHost of the first case would still apply in the second,
        // which expects the table's own host.
        for (const char* key : {"server.gateHost", "server.gatePort", "server.authHost", "server.authPort"})
            settings.set(key, nullptr);
        for (const auto& [key, value] : c.settings) settings.set(key, value);
        putTable("servers", tableRows);
        ServerManager::reset();
        const auto rows = ServerManager::getAllServers();
        ASSERT_NE(rows, nullptr);
        // The loop below indexes both lists with the same i, so unequal lengths must stop the test
        // here.
        ASSERT_EQ(rows->size(), tableRows.size());
        for (size_t i = 0; i < rows->size(); ++i) {
            const json& row = (*rows)[i];
            const json& shipped = tableRows[i];
            SCOPED_TRACE(row.dump());
            EXPECT_EQ(row["gatehost"], c.gatehost.is_null() ? shipped["gatehost"] : c.gatehost);
            EXPECT_EQ(row["gateport"], c.gateport.is_null() ? shipped["gateport"] : c.gateport);
            EXPECT_EQ(row["authhost"], c.authhost.is_null() ? shipped["authhost"] : c.authhost);
            EXPECT_EQ(row["authport"], c.authport.is_null() ? shipped["authport"] : c.authport);
        }
        // With no authHost set, the current server is expected on the loopback address.
        EXPECT_EQ(ServerManager::getCurrentServer()["authhost"], c.authhost.is_null() ? json("127.0.0.1") : c.authhost);
        // The shared table stays as shipped for every other reader.
        EXPECT_EQ(*JsonManager::o().getJson("servers", false), tableRows);
    }
}

}  // namespace
}  // namespace zentrove

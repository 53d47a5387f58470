/*
 * Checks the records kept around login: auth, server choice, settings, public configuration and
 * device report. Modules are entered by name through CEngine, changed with setData and read with
 * getData, and heard() collects the events they announce. AuthManager, ServerManager and
 * CSystemSettingManager work on these same records, so a chosen server shows up in the auth
 * record. advance() moves the time that the delayed store and the scripted server wait for, and
 * restart() shows what was really stored; modules must be entered again after it. The last fixture
 * talks to a shared server instead of a scripted one.
 */
#include <gtest/gtest.h>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/FPathUtils.h"
#include "engine/net/CRemoteCall.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolDataStore.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/CDataAuth.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/deviceInfo/CDataDeviceInfo.h"
#include "game/data/level/CDataLoginLevel.h"
#include "game/data/publicConfig/CDataPublicConfig.h"
#include "game/data/publicConfig/CPublicConfig.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

class LoginData : public test::GameTest {
protected:
    // The base fixture is set up first, then both modules are entered, so a test can use their
    // records at once. Tests of other modules enter those themselves.
    void SetUp() override {
        GameTest::SetUp();
        CEngine::enterDataModule(CDataAuth::NAME);
        CEngine::enterDataModule(CSystemSetting::NAME);
    }
    void TearDown() override {
        // CHANID is a static value and would outlive the test; left at another channel, it would
        // change the default server in later tests.
        CApplicationConfig::CHANID = CApplicationConfig::CHANID_GUANFANG;
        GameTest::TearDown();
    }
    // The id also serves as the name. Keys in extra are applied last, so they add flags or
    // overwrite the defaults.
    static json row(const char* id, json extra = json::object()) {
        json r = {{"serverid", id}, {"servername", id}, {"gatehost", "h"}, {"gateport", 1}};
        r.update(extra);
        return r;
    }
    // More than a plain read: with no valid saved server, getCurrentServer() saves the default
    // into the auth record. It needs a row with a text serverid, so the test with the empty table
    // does not use it.
    std::string currentId() { return ServerManager::getCurrentServer()["serverid"].get<std::string>(); }
};

TEST_F(LoginData, TheUidIsZeroBeforeAnyLoginAndIdsAreTexts) {
    EXPECT_EQ(AuthManager::getUid(), "0");
    EXPECT_TRUE(AuthManager::getToken().is_null());
    // Held by reference, so the list grows as later events arrive.
    const auto& announced = heard(CDataEventConsts::KDataAuth);
    AuthManager::setUidAndToken(1001, "tok");
    EXPECT_EQ(AuthManager::getUid(), "1001");
    EXPECT_EQ(AuthManager::getToken(), "tok");
    // An empty uid keeps the one there, but the record is set back anyway.
    AuthManager::setUid("");
    EXPECT_EQ(AuthManager::getUid(), "1001");
    // One event for setUidAndToken, which stores both values at once, and one for the empty uid.
    EXPECT_EQ(announced.size(), 2u);
    // Null clears both values: the uid falls back to "0" and the token to null.
    AuthManager::setUidAndToken(nullptr, nullptr);
    EXPECT_EQ(AuthManager::getUid(), "0");
    EXPECT_TRUE(AuthManager::getToken().is_null());
}

TEST_F(LoginData, AuthAndSettingsAreReadBackAfterARestart) {
    AuthManager::setUidAndToken("77", "secret-token");
    ServerManager::saveCurrentServer(103);
    // The change is made on a local record and takes effect only with setData.
    json settings = CEngine::getData(CSystemSetting::NAME);
    settings["music"] = false;
    CEngine::setData(CSystemSetting::NAME, settings);
    CSystemSettingManager::setBattleSpeed(1.5);
    // Both modules have to be entered again after this, and entering them brings the stored
    // records back.
    restart();
    CEngine::enterDataModule(CDataAuth::NAME);
    CEngine::enterDataModule(CSystemSetting::NAME);
    // The server was saved as the number 103 and is held as the text "103", like the ids of the
    // table rows.
    EXPECT_EQ(CEngine::getData(CDataAuth::NAME), json({{"uid", "77"}, {"token", "secret-token"}, {"serverid", "103"}}));
    EXPECT_EQ(CEngine::getData(CSystemSetting::NAME)["music"], false);
    EXPECT_EQ(CSystemSettingManager::getBattleSpeed(), 1.5);
    EXPECT_EQ(currentId(), "103");
}

TEST_F(LoginData, EachPersistedRecordIsWrittenByTheStoresNextPeriodicWrite) {
    struct Case {
        const char* module;
        const char* key;
        json record;
    };
    // SetUp enters just the auth and settings modules; the other two cases need theirs as well.
    CEngine::enterDataModule(CDataLoginLevel::NAME);
    CEngine::enterDataModule(CDataPublicConfig::NAME);
    for (const Case& c :
         {Case{CDataAuth::NAME, "KDataAuth", {{"uid", "5"}, {"token", "t"}, {"serverid", "1"}}},
          Case{CSystemSetting::NAME,
               "KDataSystemSetting",
               {{"sound", false}, {"music", true}, {"animation", false}, {"battleSpeed", 2}, {"isFirstHelp", false}}},
          Case{CDataLoginLevel::NAME, "KDataLoginLevel", {{"userLevel", 9}}},
          Case{CDataPublicConfig::NAME, "KDataPublicConfig", {{"MD5_REMOTE", "r1"}}}}) {
        SCOPED_TRACE(c.key);
        CEngine::setData(c.module, c.record);
        // setData leaves the key pending and the write comes later, so a test that looks into the
        // store must first let DELAY_TIME pass.
        EXPECT_TRUE(CToolDataStore::instance().hasPending(c.key));
        advance(CToolDataStore::DELAY_TIME);
        EXPECT_FALSE(CToolDataStore::instance().hasPending(c.key));
        auto written = CToolDataStore::instance().loadData(c.key);
        // Must hold before the value is dereferenced below.
        ASSERT_TRUE(written);
        // The public configuration is stored whole.
        EXPECT_EQ(*written, CEngine::getData(c.module));
        // Compares just the keys this case has set, because a module's record may hold more: the
        // public configuration also has its addresses. The check shows that the set values reached
        // the store, not merely that store and module agree.
        for (const auto& [k, v] : c.record.items()) EXPECT_EQ((*written)[k], v) << k;
    }
}

TEST_F(LoginData, TheDemoServersDefaultByChannel) {
    // No saved server: the row flagged "isdefault" ("102"), saved at once.
    EXPECT_EQ(currentId(), "102");
    EXPECT_EQ(CEngine::getData(CDataAuth::NAME)["serverid"], "102");
    // The offer depends on the channel: two rows here, a single one on the Pelka channel below.
    EXPECT_EQ(ServerManager::getOfferedServers().size(), 2u);

    // Two things remember "102": the cached current server, dropped by reset(), and the saved id,
    // dropped with the emptied auth record. Both go, so that the choice starts over.
    ServerManager::reset();
    CEngine::setData(CDataAuth::NAME, json::object());
    // Set before the next read, because that read chooses a server and caches it.
    CApplicationConfig::CHANID = CApplicationConfig::CHANID_Pelka;
    EXPECT_EQ(currentId(), "103");
    const json offered = ServerManager::getOfferedServers();
    // Guards the access to offered[0].
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]["serverid"], "103");
}

TEST_F(LoginData, DefaultRowRules) {
    // The rules in order: on the Pelka channel a row with pelkaDefault wins, then a row with
    // isdefault set, then the last row. With row 1 flagged isdefault and row 2 flagged
    // pelkaDefault, Pelka gets "2"; on another channel a pelkaDefault flag counts for nothing.
    struct Case {
        const char* what;
        json rows;
        bool pelka;
        const char* expected;
    };
    const json isDefault = {{"isdefault", "1"}};
    const json pelkaDefault = {{"pelka", true}, {"pelkaDefault", true}};
    for (const Case& c :
         {Case{"none flagged: the last", json{row("1"), row("2"), row("3")}, false, "3"},
          Case{"isdefault wins", json{row("1"), row("2", isDefault), row("3")}, false, "2"},
          Case{"off pelka its default is no default", json{row("1", pelkaDefault), row("2")}, false, "2"},
          Case{"on pelka its default wins over isdefault", json{row("1", isDefault), row("2", pelkaDefault)}, true,
               "2"},
          Case{"on pelka without its default: isdefault", json{row("1", isDefault), row("2")}, true, "1"},
          Case{"isdefault as a number", json{row("1", {{"isdefault", 1}}), row("2")}, false, "1"},
          Case{"isdefault 0 is no flag", json{row("1", {{"isdefault", "0"}}), row("2")}, false, "2"}}) {
        SCOPED_TRACE(c.what);
        // No reset() is needed between the cases: getDefaultServer() works from the table and
        // channel of the moment, unlike the cached current server.
        putTable("servers", c.rows);
        CApplicationConfig::CHANID = c.pelka ? CApplicationConfig::CHANID_Pelka : CApplicationConfig::CHANID_GUANFANG;
        EXPECT_EQ(ServerManager::getDefaultServer()["serverid"], c.expected);
    }
}

TEST_F(LoginData, TheSavedServerIsCurrentAndCachedUntilTheNextSave) {
    putTable("servers", json{row("1"), row("2"), row("3")});
    // The id is saved as the number 2 and still finds the row whose serverid is the text "2".
    CEngine::setData(CDataAuth::NAME, {{"serverid", 2}});
    EXPECT_EQ(currentId(), "2");
    // Cached: a changed auth record is not looked at again.
    CEngine::setData(CDataAuth::NAME, {{"serverid", "1"}});
    EXPECT_EQ(currentId(), "2");
    // Saving is what ends the caching, so the next read looks the server up again.
    ServerManager::saveCurrentServer("1");
    EXPECT_EQ(currentId(), "1");
    // A saved id no row has: the default (the last here), saved in its place.
    ServerManager::saveCurrentServer("99");
    EXPECT_EQ(currentId(), "3");
    // The unknown "99" does not stay in the record, so later reads find a row.
    EXPECT_EQ(CEngine::getData(CDataAuth::NAME)["serverid"], "3");

    // Looks up the id it is given instead of the saved one, as number or text. The saved id is "3"
    // by now, yet this gives row "2"; an unknown id gives the default row.
    EXPECT_EQ(ServerManager::getCurrentServer2(2)["serverid"], "2");
    EXPECT_EQ(ServerManager::getCurrentServer2("2")["serverid"], "2");
    EXPECT_EQ(ServerManager::getCurrentServer2("nope")["serverid"], "3");
}

TEST_F(LoginData, AnEmptyServerTableLeavesNoCurrentServer) {
    putTable("servers", json::array());
    EXPECT_TRUE(ServerManager::getCurrentServer().is_null());
    EXPECT_TRUE(ServerManager::getCurrentServer2("1").is_null());
    EXPECT_TRUE(ServerManager::getOfferedServers().empty());
    // With no default row to choose there is nothing to save, so the key stays absent rather than
    // being stored empty.
    EXPECT_FALSE(CEngine::getData(CDataAuth::NAME).contains("serverid"));
}

class GateSettings : public LoginData {
protected:
    // Takes the application's settings and sets just the two gate keys, so the others keep their
    // values.
    platform::Settings initialSettings() const override {
        auto s = applicationSettings();
        s.set("server.gateHost", "10.1.2.3");
        s.set("server.gatePort", 45005);
        return s;
    }
};

TEST_F(GateSettings, TheGateSettingsReplaceEveryRowsGate) {
    const json current = ServerManager::getCurrentServer();
    EXPECT_EQ(current["gatehost"], "10.1.2.3");
    EXPECT_EQ(current["gateport"], 45005);
    const auto rows = ServerManager::getAllServers();
    // Must hold before the rows are dereferenced in the loop.
    ASSERT_TRUE(rows);
    for (const auto& r : *rows) EXPECT_EQ(r["gateport"], 45005);
    // The shared table keeps its own gate for every other reader.
    for (const auto& r : *JsonManager::o().getJson("servers", false)) EXPECT_NE(r["gateport"], 45005);
}

// The counterpart of the GateSettings test: without gate settings the row's own gate is used.
TEST_F(LoginData, TheShippedGateIsTheTablesWithoutSettings) {
    EXPECT_EQ(ServerManager::getCurrentServer()["gatehost"], "127.0.0.1");
    EXPECT_EQ(ServerManager::getCurrentServer()["gateport"], 41005);
}

TEST_F(LoginData, FirstRunSettingsComeFromTheTableAndGetIsACopy) {
    // Nothing has been stored at this point, so the module that SetUp entered holds the first-run
    // record.
    const json first = CEngine::getData(CSystemSetting::NAME);
    EXPECT_EQ(first["sound"], true);
    EXPECT_EQ(first["music"], true);
    EXPECT_EQ(first["isFirstHelp"], true);
    // The demo table plays the battle movie and runs battles at double speed from the first run.
    EXPECT_EQ(first["animation"], true);
    EXPECT_EQ(first["battleSpeed"], 2);
    EXPECT_EQ(CSystemSettingManager::getBattleSpeed(), 2);

    // firstRunRecord() is built from the table at each call, so a new table shows at once.
    // battle_anim_open false turns animation off.
    putTable("xdataDic", {{"battle_anim_open", false}, {"battleSpeed", 2}});
    EXPECT_EQ(CSystemSetting::firstRunRecord()["animation"], false);
    EXPECT_EQ(CSystemSetting::firstRunRecord()["battleSpeed"], 2);
    // With neither key in the table the defaults are animation on and speed 1, not the demo
    // table's 2.
    putTable("xdataDic", json::object());
    EXPECT_EQ(CSystemSetting::firstRunRecord()["animation"], true);
    EXPECT_EQ(CSystemSetting::firstRunRecord()["battleSpeed"], 1);

    json copy = CEngine::getData(CSystemSetting::NAME);
    copy["sound"] = false;
    EXPECT_EQ(CEngine::getData(CSystemSetting::NAME)["sound"], true);
}

TEST_F(LoginData, SettingTheSettingsAnnouncesThem) {
    const auto& announced = heard(CDataEventConsts::KDataSystemSetting);
    CSystemSettingManager::setBattleSpeed(2);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]["battleSpeed"], 2);
    // The event carries the whole settings record: sound was not touched, yet it is there.
    EXPECT_EQ(announced[0]["sound"], true);
}

TEST_F(LoginData, BattleSpeedIsOneUnlessExactlyOneAndAHalfOrTwo) {
    // Only the numbers 1.5 and 2 count, and both have exact floating-point values, so plain
    // equality works. The text "2" gives 1, as do null, 0.5 and 3.
    for (const auto& [stored, speed] : std::vector<std::pair<json, double>>{
             {1.5, 1.5}, {2, 2}, {2.0, 2}, {"2", 1}, {3, 1}, {1, 1}, {nullptr, 1}, {0.5, 1}}) {
        json settings = CEngine::getData(CSystemSetting::NAME);
        settings["battleSpeed"] = stored;
        CEngine::setData(CSystemSetting::NAME, settings);
        EXPECT_EQ(CSystemSettingManager::getBattleSpeed(), speed) << stored.dump();
    }
}

TEST_F(LoginData, TheSoundModuleFollowsTheSettings) {
    json settings = CEngine::getData(CSystemSetting::NAME);
    settings["music"] = false;
    // Set before the sound module is entered, so the first checks show that it takes up the
    // settings already there.
    CEngine::setData(CSystemSetting::NAME, settings);
    CEngine::enterModule("CModuleSound");
    EXPECT_TRUE(CSoundManager::getInstance().isMusicMute());
    EXPECT_FALSE(CSoundManager::getInstance().isSoundMute());
    settings["music"] = true;
    settings["sound"] = false;
    // The module is not entered again: it must follow the change while running. Both flags flip in
    // one store, so mute states that were swapped or left behind would show.
    CEngine::setData(CSystemSetting::NAME, settings);
    EXPECT_FALSE(CSoundManager::getInstance().isMusicMute());
    EXPECT_TRUE(CSoundManager::getInstance().isSoundMute());
}

class PublicConfig : public test::GameTest {
protected:
    // Gives the resource server an address that can be told apart from the one a test sets later.
    platform::Settings initialSettings() const override {
        auto s = applicationSettings();
        s.set("server.resource", "http://res.example/");
        return s;
    }
};

TEST_F(PublicConfig, BuiltInAddressesAreTheSettings) {
    // Entered by the engine's start; here by hand.
    CEngine::enterDataModule(CDataPublicConfig::NAME);
    const json config = CEngine::getData(CDataPublicConfig::NAME);
    // The key is spelled like this in the record and in the typed field alike; any other spelling
    // would be a different key.
    EXPECT_EQ(config["RESOUNRCE_SERVER"], "http://res.example/");
    EXPECT_EQ(config["MD5_REMOTE"], "");
    // Absent until it is set, unlike MD5_REMOTE, which starts as an empty text.
    EXPECT_FALSE(config.contains("MD5_LOCAL"));
    EXPECT_EQ(config["PHP_SERVER_BASE"], "http://127.0.0.1:3001");
    EXPECT_EQ(config["ERROR_LOG_SERVER"], "http://127.0.0.1:3001/clientError");
    // The resource paths read the configuration through the engine.
    EXPECT_EQ(FPathUtils::resourceServer(), "http://res.example/");
}

TEST_F(PublicConfig, ANewIdKeepsTheRestAndTheWholeIsStoredAndReadBack) {
    CEngine::enterDataModule(CDataPublicConfig::NAME);
    const auto& announced = heard(CDataEventConsts::KDataPublicConfig);
    CEngine::setData(CDataPublicConfig::NAME,
                     {{"RESOUNRCE_SERVER", "http://other/"}, {"version", {{"max-version", "3"}}}});
    // Names one key only. The resource server set just before must survive, so records are merged
    // rather than replaced.
    CEngine::setData(CDataPublicConfig::NAME, {{"MD5_REMOTE", "abc"}});
    CEngine::setData(CDataPublicConfig::NAME, nullptr);
    // Three calls but two events: a null record is neither taken nor announced.
    ASSERT_EQ(announced.size(), 2u);
    // The event carries the keys of this call, not the merged configuration, so a listener that
    // needs the rest has to read it.
    EXPECT_EQ(announced[1], json({{"MD5_REMOTE", "abc"}}));
    EXPECT_EQ(CPublicConfig::o().RESOUNRCE_SERVER, "http://other/");
    EXPECT_EQ(CPublicConfig::o().MD5_REMOTE, "abc");

    restart();
    // After the restart and before the module is entered, the built-in address is back; entering
    // puts the stored one over it.
    EXPECT_EQ(CPublicConfig::o().RESOUNRCE_SERVER, "http://res.example/");
    CEngine::enterDataModule(CDataPublicConfig::NAME);
    const json back = CEngine::getData(CDataPublicConfig::NAME);
    EXPECT_EQ(back["RESOUNRCE_SERVER"], "http://other/");
    EXPECT_EQ(back["MD5_REMOTE"], "abc");
    EXPECT_EQ(back["version"]["max-version"], "3");
    EXPECT_EQ(back["PHP_SERVER_BASE"], "http://127.0.0.1:3001");
}

TEST_F(PublicConfig, TypedFieldsTakeTextsAndIdNumbersOnly) {
    CEngine::enterDataModule(CDataPublicConfig::NAME);
    // One case each: a number for an id, a text for an id, and an object where an address text
    // belongs.
    CEngine::setData(CDataPublicConfig::NAME,
                     {{"MD5_REMOTE", 42}, {"MD5_LOCAL", "42"}, {"RESOUNRCE_SERVER", {{"x", 1}}}});
    EXPECT_EQ(CPublicConfig::o().MD5_REMOTE, "42");
    EXPECT_EQ(CPublicConfig::o().MD5_LOCAL, "42");
    // The refused object leaves the earlier address in place.
    EXPECT_EQ(CPublicConfig::o().RESOUNRCE_SERVER, "http://res.example/");
    EXPECT_TRUE(logHas("[WARN] [CPublicConfig] RESOUNRCE_SERVER refused: {\"x\":1}"));
}

class DeviceInfo : public test::GameTest {};

TEST_F(DeviceInfo, TheRecordDescribesTheDeviceAndTheReportSendsWhatIsThere) {
    CEngine::enterDataModule(CDataDeviceInfo::NAME);
    // The typed pointer is needed for platform(), deviceToken() and setDeviceToken(), which
    // getData does not offer.
    auto* device = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeviceInfo>(CDataDeviceInfo::NAME);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->platform(), "Others");
    EXPECT_TRUE(device->deviceToken().is_null());
    auto& server = scripted();
    // The reply is scripted before the event, because the event is what sets off the report.
    server.onRequest(CDataDeviceInfo::ROUTE_UPDATE, json{{"code", 200}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
    // Setting the token sends nothing by itself: two connect events give two requests, and just
    // the second carries the token.
    device->setDeviceToken("push-token");
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
    advance(1);
    ASSERT_EQ(server.sent().size(), 2u);
    const json first = server.sent()[0].msg;
    // Values the device does not have are left out of the report, not sent as null.
    EXPECT_FALSE(first.contains("deviceToken"));
    EXPECT_FALSE(first.contains("uuid"));
    EXPECT_FALSE(first.contains("ifa"));
    EXPECT_EQ(first["channel"], "guanfang");
    EXPECT_EQ(first["platform"], "Others");
    EXPECT_TRUE(first.contains("os"));
    EXPECT_EQ(server.sent()[1].msg["deviceToken"], "push-token");
    // The id is "0", the uid in force before any login.
    EXPECT_TRUE(logHas("[DEBUG] analytics user id 0"));
}

TEST_F(DeviceInfo, AFailedReportChangesNothingAndAfterExitNothingIsSent) {
    CEngine::enterDataModule(CDataDeviceInfo::NAME);
    auto& server = scripted();
    server.onRequest(CDataDeviceInfo::ROUTE_UPDATE, json{{"errcode", 500}});
    const json before = CEngine::getData(CDataDeviceInfo::NAME);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
    advance(1);
    // The error reply is not merged into the device record.
    EXPECT_EQ(CEngine::getData(CDataDeviceInfo::NAME), before);
    // The analytics step runs even though the report failed.
    EXPECT_TRUE(logHas("[DEBUG] analytics user id 0"));
    CEngine::exitDataModule(CDataDeviceInfo::NAME);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
    advance(1);
    // Still the one request from before the exit: the module no longer reacts to the connect
    // event.
    EXPECT_EQ(server.sent().size(), 1u);
}

class DeviceOnServer : public test::GameTest {
protected:
    // Runs once for the whole suite, before its first test, so its tests share one server.
    static void SetUpTestSuite() { startSharedServer(); }
};

TEST_F(DeviceOnServer, TheServerReceivesTheReportAfterTheEnter) {
    CEngine::enterDataModule(CDataDeviceInfo::NAME);
    ASSERT_EQ(enter(311)["code"], 200);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
    // A real server answers in its own time, so the test waits for this log line before it asks
    // which reports arrived.
    ASSERT_TRUE(waitFor([&] { return logHas("[DEBUG] analytics user id 0"); }));
    const json reports = ask("main.deviceHandler._testReports", json::object())["reports"];
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["platform"], "Others");
    EXPECT_EQ(reports[0]["channel"], "guanfang");
}

}  // namespace
}  // namespace zentrove

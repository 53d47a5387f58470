#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/battle/CModuleBattleReady.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "platform/Json.h"
#include "support/FixedTimeZone.h"
#include "support/RecordingModule.h"
#include "support/ScriptedServer.h"

namespace zentrove::test {

// A card record of the duel: a card of the card table with the server's figures.
inline Json entryCard(int cardid) {
    return {{"cardid", cardid}, {"power_actual", 10}, {"leadership_actual", 5}, {"cardorderid", cardid * 10}};
}

// A whole duel record: me as player1 against player2.
inline Json entryDuel() {
    Json me = {{"name", "player1"}, {"uid", 101},    {"nickname", "Mia"}, {"level", 7},
               {"titleid", 2},      {"viplevel", 2}, {"gender", 1},       {"score", 1520},
               {"ladderBadge", 32}, {"life", 30},    {"lifeStart", 30},   {"remainSoldierNum", 20},
               {"soldierStart", 20}};
    // Rarity 2, 4, an empty slot, rarity 3.
    me["cardList"] = Json::array({entryCard(2031), entryCard(2051), nullptr, entryCard(2021)});
    Json oppo = {{"name", "player2"}, {"uid", 10000},    {"nickname", "Bot"},      {"level", 3},        {"gender", 0},
                 {"life", 12},        {"lifeStart", 30}, {"remainSoldierNum", 20}, {"soldierStart", 20}};
    oppo["cardList"] = Json::array({entryCard(2001), entryCard(2061)});
    return {{"duelid", "d-7"}, {"myPlayerName", "player1"}, {"currentRound", 0},
            {"battleType", 2}, {"firstPlayer", "player2"},  {"player1", me},
            {"player2", oppo}};
}

// The battle's modules on a headless screen: the battle's GPU and classic art
// in the application folder, a base scene below (the hub's), a scripted
// server, a fixed time zone and a scripted random source.
class EntryTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        copyGpuBundles({"battle_gate", "battle_normal", "smallcard"});
        randoms = {0.0};
        BattleRandom::setSource([this] {
            const double v = randoms[next % randoms.size()];
            ++next;
            return v;
        });
        base = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(base);
        advance(10);
        at(12, 0);
    }
    void TearDown() override {
        base.reset();
        GameUiTest::TearDown();
    }

    void loadGpu(const std::vector<std::string>& names) {
        bool loaded = false;
        GpuBundleManager::o().loadMultiGpuBundle(names, [&] { loaded = true; });
        for (int i = 0; i < 200 && !loaded; ++i) advance(10);
        ASSERT_TRUE(loaded);
    }

    // The battle's classic and GPU art, which the start-up loading leaves for the whole run.
    void loadBattleArt() {
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle", "battle_skill.bundle"}));
        ASSERT_NO_FATAL_FAILURE(loadGpu({"battle_gate", "battle_normal", "smallcard"}));
    }

    static CModuleBattleReady* ready() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleBattleReady>(CModuleBattleReady::NAME);
    }

    // Once the battle entered has its art, starts `duel` and pushes my turn of its first round (with the duel
    // record at that round when `withDuel`), then waits until the rows have flown in and the round tip has gone.
    void playToMyFirstTurn(const Json& duel, bool withDuel = true) {
        constexpr const char* push = "battle.onBattleCommand";
        for (int i = 0; i < 3000 && !(ready()->isEnter() && ready()->assetsFinished()); ++i) advance(5);
        ASSERT_TRUE(ready()->isEnter() && ready()->assetsFinished());
        scripted().push(push, {{"subroute", "onDuelStart"},
                               {"duelid", duel.value("duelid", "")},
                               {"msgIndex", 1},
                               {"duel", duel},
                               {"startTime", 0}});
        advance(3000);
        const Json round = {{"roundNum", 1},
                            {"state", 1},
                            {"myPlayerName", "player1"},
                            {"firstPlayerName", "player1"},
                            {"operations", Json::array()},
                            {"chooseStartTime", vclock().wallMillis()},
                            {"chooseTotalTime", 30000}};
        Json body = {
            {"subroute", "onRoundStart"}, {"duelid", duel.value("duelid", "")}, {"msgIndex", 2}, {"round", round}};
        if (withDuel) {
            Json atRound = duel;
            atRound["currentRound"] = 1;
            body["duel"] = atRound;
        }
        scripted().push(push, body);
        advance(5000);
    }

    // A recorder in place of the module of that name.
    std::shared_ptr<RecordingModule> record(const std::string& name) {
        auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
        EXPECT_TRUE(r) << name;
        rec[name] = r;
        return r;
    }

    // The local wall clock at that hour of a fixed day.
    void at(int hour, int minute) { vclock().setWallMillis(localMillis(2026, 5, 12, hour, minute)); }

    // The held duel made from a record, as the loading module leaves it.
    void holdDuel(const Json& record) {
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        CEngine::setData(CDataModuleDuel::NAME, record);
    }

    // The language table with some rows replaced or dropped (a null text drops the key).
    void language(const std::map<std::string, Json>& rows) {
        // The start drops the table from the store once read: the shipped texts come from its fragments.
        Json out = Json::array();
        namespace fs = std::filesystem;
        for (const auto& f : fs::directory_iterator(fs::path(ZENTROVE_REPO_DIR) / "content/tables/lang_cn")) {
            std::ifstream in(f.path());
            const Json shipped = Json::parse(in, nullptr, false);
            if (!shipped.is_array()) continue;
            for (const auto& row : shipped)
                if (row.is_object() && !rows.count(row.value("langid", std::string()))) out.push_back(row);
        }
        for (const auto& [key, text] : rows)
            if (!text.is_null()) out.push_back({{"langid", key}, {"lang_cn", text}});
        putTable("lang_cn", out);
        CToolLanguage::reset();
        CToolLanguage::o().setTableSource(CToolLanguage::TableSource{[](const std::string& name) {
                                                                         auto t = JsonManager::o().getJson(name);
                                                                         return t ? std::move(*t) : Json(nullptr);
                                                                     },
                                                                     [](const std::string&) {}});
        CToolLanguage::o().init();
        ASSERT_TRUE(CToolLanguage::o().isInited());
    }

    int sentCount(const std::string& route) {
        int n = 0;
        for (const auto& s : scripted().sent())
            if (s.route == route) ++n;
        return n;
    }

    FixedTimeZone zone{"UTC0"};
    std::vector<double> randoms;
    size_t next = 0;
    std::shared_ptr<QCpuGpuScene> base;
    std::map<std::string, std::shared_ptr<RecordingModule>> rec;
};

}  // namespace zentrove::test

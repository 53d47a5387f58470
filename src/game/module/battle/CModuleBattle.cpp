/*
 * Opens and closes a battle as a whole. On enter the parameters go into the shared BattleParams
 * store, a background row is picked and its file names are written back there, and then the duel's
 * data module and the loading module are entered. Later battle modules read level, type and
 * picture names from that store, so it is filled before they start. On exit the store is emptied
 * and those modules are left in turn.
 */
#include "game/module/battle/CModuleBattle.h"

#include <cmath>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/battle/CModuleBattleLoading.h"
#include "game/module/battle/CModuleBattleReady.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/CBattleConsts.h"

namespace zentrove {

namespace {}  // namespace

CModuleBattle::CModuleBattle() : CModuleBase(NAME) {}

// Builds the index on the first call that finds the table; while the table is missing the flag
// stays false, so the next call tries again. The returned pointer stays good because map nodes do
// not move and no row is erased.
const Json* CModuleBattle::bgRow(const std::string& bgid) {
    if (!_bgIndexed) {
        auto table = JsonManager::o().getJson(BG_TABLE, false);
        if (table && table->is_array()) {
            _bgIndexed = true;
            // Rows without a bgid are skipped, and of two rows with the same bgid the later one is
            // kept.
            for (const auto& row : *table)
                if (row.is_object() && row.contains("bgid")) _bgIndex[LooseValue::text(row["bgid"])] = row;
        } else {
            CToolLog::o().warn(std::string("CModuleBattle: the table \"battlebg\" is missing"));
        }
    }
    auto it = _bgIndex.find(bgid);
    return it == _bgIndex.end() ? nullptr : &it->second;
}

void CModuleBattle::chooseBackground(Json& params) {
    const Json* row = nullptr;
    if (params.contains("bgid") && !params["bgid"].is_null()) row = bgRow(LooseValue::text(params["bgid"]));
    if (!row) {
        bgRow("");  // builds the index
        if (_bgIndex.empty()) return;
        // Uniform over the table's rows in their order.
        auto table = JsonManager::o().getJson(BG_TABLE, false);
        if (!table || !table->is_array() || table->empty()) return;
        const size_t count = table->size();
        // With 8 rows a draw of 0.5 gives index 4; the clamp below catches a draw of exactly 1,
        // which would give 8.
        size_t index = static_cast<size_t>(std::floor(BattleRandom::next() * static_cast<double>(count)));
        if (index >= count) index = count - 1;
        row = bgRow(LooseValue::text((*table)[index].value("bgid", Json(""))));
        if (!row) return;
    }
    // A row with bgid 3, night 2 and battle 5 gives, at night, battleground_3_2.gtx and B_bg_5; a
    // missing day or night cell counts as 0.
    const std::string variant =
        LooseValue::text(row->value(CToolDate::isCurrentTimeAtNight() ? "night" : "day", Json("0")));
    std::string image = "battleground_";
    image.append(LooseValue::text((*row)["bgid"])).append("_").append(variant).append(".gtx");
    std::string anim = "B_bg_";
    anim.append(LooseValue::text(row->value("battle", Json(""))));
    params["bgImageName"] = image;
    params["animBgName"] = anim;
}

void CModuleBattle::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    BattleParams::setParams(params.is_object() ? params : Json::object());
    Json* held = BattleParams::params();
    if (held) {
        chooseBackground(*held);
        // A caller's type may come as text: read as a number, never as a typed cell.
        const int type = BattleParams::battleType();
        if (type == CBattleConsts::Battle_Type::Single || type == CBattleConsts::Battle_Type::GuideLevel) {
            UmengameManager::startLevel(held->contains("level") ? LooseValue::text((*held)["level"]) : std::string());
        }
    }
    CSoundManager::getInstance().stopMusic(true);
    CEngine::exitModule("CModuleBattleAccount");
    // Entered before the loading module, whose reply stores the duel in it.
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    CEngine::enterModule(CModuleBattleLoading::NAME);
}

void CModuleBattle::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    if (params.is_object() && TableValue::flag(TableValue::cell(params, "changeToNormalMusic")))
        CEngine::playBackgroundMusic();
    BattleParams::clear();
    CEngine::exitModule(CModuleBattleLoading::NAME);
    // The caller's params go along so that notPop reaches the ready module, which decides by it
    // whether to pop the scene.
    CEngine::exitModule(CModuleBattleReady::NAME, params);
    CEngine::exitDataModule(CDataModuleDuel::NAME);
}

}  // namespace zentrove

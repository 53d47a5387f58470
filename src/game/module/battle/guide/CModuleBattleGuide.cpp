/*
 * Runs one tutorial battle from entry to exit: it writes the shared battle parameters, silences
 * the music, reports the level start and then opens the duel data and the loading module. Exit
 * undoes this, closing the modules, restarting the music and finally calling the caller back. The
 * level read on entry is kept, so the start and finish reports name the same level.
 */
#include "game/module/battle/guide/CModuleBattleGuide.h"

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/guide/CModuleBattleGuideLoading.h"
#include "game/module/battle/guide/CModuleBattleGuideReady.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"

namespace zentrove {

namespace {
// Builds the level's text id, for example 2 becomes "0-2".
std::string levelId(int level) { return std::string("0-").append(std::to_string(level)); }
}  // namespace

CModuleBattleGuide::CModuleBattleGuide() : CModuleBase(NAME) {}

int CModuleBattleGuide::levelOf(const Params& params) {
    // A missing or null level, or parameters that are no object, give 1; other values go through
    // the loose conversion with 1 as its fallback.
    if (!params.is_object() || !params.contains("level") || params["level"].is_null()) return 1;
    return LooseValue::whole(params["level"], 1);
}

void CModuleBattleGuide::writeBattleParams(int level) {
    // The parameters are shared and may not exist yet. An existing object is kept and only the
    // keys below are overwritten.
    if (!BattleParams::params()) BattleParams::setParams(Json::object());
    Json& held = *BattleParams::params();
    // The background rule and its table index are the battle entry's.
    Json bg = {{"bgid", BG_ID}};
    if (auto* battle = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleBattle>(CModuleBattle::NAME))
        battle->chooseBackground(bg);
    else CToolLog::o().warn(std::string("CModuleBattleGuide: no battle entry module to choose the background"));
    // Only keys the choice filled in are copied; without a battle module neither is, and held
    // keeps what it had.
    for (const char* key : {"bgImageName", "animBgName"})
        if (bg.contains(key)) held[key] = bg[key];
    held["battleType"] = CBattleConsts::Battle_Type::Guide;
    held["level"] = levelId(level);
}

void CModuleBattleGuide::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _params = params.is_object() ? params : Json::object();
    _level = levelOf(_params);
    _callback = _params.value("callback", Json(nullptr));
    // Must come before the loading module is entered below, so the battle parameters are in place
    // when it starts.
    writeBattleParams(_level);
    UmengameManager::startLevel(levelId(_level));
    UmengameManager::Event(_level == 1 ? "EVENT_BATTLE_GUIDE_1_1" : "EVENT_BATTLE_GUIDE_2_1");
    CSoundManager::getInstance().stopMusic(true);
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    CEngine::enterModule(CModuleBattleGuideLoading::NAME, _params);
}

void CModuleBattleGuide::onExit(const Params& params) {
    // A repeated exit stops here, so the finish report and the callback happen once per enter.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    UmengameManager::finishLevel(levelId(_level));
    CEngine::playBackgroundMusic();
    CEngine::exitModule(CModuleBattleGuideLoading::NAME);
    // Entry opens only the loading module, but the battle may have moved on to the ready module by
    // now, so both are closed before the duel data they work with.
    CEngine::exitModule(CModuleBattleGuideReady::NAME);
    CEngine::exitDataModule(CDataModuleDuel::NAME);
    // The callback runs last, from a local copy with the fields already cleared: if it enters this
    // module again, the new callback and parameters are not wiped.
    const Json callback = std::move(_callback);
    _callback = nullptr;
    _params = nullptr;
    if (!callback.is_null()) ParamRef::call(callback);
}

}  // namespace zentrove

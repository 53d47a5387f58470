/*
 * Enters a fixed list of modules when play begins and takes them down when it ends. The lists are
 * walked front to back, so their order is the order of the calls. On exit the special event module
 * goes first, then the play modules, then the player's data modules.
 */
#include "game/state/CStateGaming.h"

#include <array>

#include "engine/engine/CEngine.h"

namespace zentrove {

namespace {
// Holds the same nine names as kExit, so a new module belongs in both lists. Raise the array size
// with it: too small does not compile, too large leaves a null name at the end.
constexpr std::array<const char*, 9> kEnter = {"CModuleEnergy",         "CModuleLevelListener",  "CModuleMainSceneGpu",
                                               "CModuleSysMsgListener", "CModuleTowerReset",     "CModuleChatListener",
                                               "CModuleSound",          "CModuleBattleRecovery", "CModuleGetui"};
// Not simply kEnter reversed: the chat listener and CModuleGetui leave last.
constexpr std::array<const char*, 9> kExit = {"CModuleBattleRecovery", "CModuleSound",        "CModuleTowerReset",
                                              "CModuleSysMsgListener", "CModuleMainSceneGpu", "CModuleLevelListener",
                                              "CModuleEnergy",         "CModuleChatListener", "CModuleGetui"};
// The player's data modules that game initialisation entered.
constexpr std::array<const char*, 8> kExitData = {"CDataCardStatistics", "CDataDeck",       "CDataUserInfo",
                                                  "CDataDigInfo",        "CDataCards",      "CDataStoryProgress",
                                                  "CDataStory",          "CDataUserVipInfo"};
constexpr const char* kSpecialEventNotify = "CModuleSpecialEventNotify";
}  // namespace

CStateGaming::CStateGaming() : CStateBase(NAME) {}

void CStateGaming::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    for (const char* m : kEnter) CEngine::enterModule(m);
    // Only initialised: it hears its pushes from then on without showing anything.
    CEngine::initModule(kSpecialEventNotify);
}

void CStateGaming::onExit(const Params& params) {
    // Destroyed rather than exited, as the counterpart of initModule(): this state never enters
    // it.
    CEngine::destroyModule(kSpecialEventNotify);
    for (const char* m : kExit) CEngine::exitModule(m);
    // Runs after the module loop, so the data modules are not exited until each play module has
    // been told to exit.
    for (const char* d : kExitData) CEngine::exitDataModule(d);
    CStateBase::onExit(params);
}

}  // namespace zentrove

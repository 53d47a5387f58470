#pragma once
#include "engine/module/CModuleBase.h"

namespace zentrove {

// Entry of the simulated tutorial battles: {level, callback}. Writes the battle
// parameters, runs the loading and ready modules, and calls back once on exit.
class CModuleBattleGuide : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleGuide";
    // Every simulated battle is fought on this background row.
    static constexpr const char* BG_ID = "2";

    CModuleBattleGuide();

    // The level of enter parameters: 1 or 2 as given, 1 when missing.
    static int levelOf(const Params& params);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void writeBattleParams(int level);

    Params _params;
    int _level = 1;
    // The caller's callback reference; called once, then dropped.
    Json _callback;
};

}  // namespace zentrove

#pragma once
#include "game/module/battle/CModuleBattleReady.h"

namespace zentrove {

// The ready module of the simulated tutorial battles: the level's canned
// command controller, scripted screen and script; no ready request.
class CModuleBattleGuideReady : public CModuleBattleReady {
public:
    static constexpr const char* NAME = "CModuleBattleGuideReady";

    CModuleBattleGuideReady();

    // 1 or 2, as entered (missing means 1).
    int level() const { return _level; }

protected:
    void _initBattleController(const Params& params) override;
    void _initGuide(const std::shared_ptr<platform::display::DisplayObject>& clip) override;
    void _sendReady() override;
    void _exitLoadingModule() override;
    void _disposeGuideController() override;

private:
    int _level = 1;
};

}  // namespace zentrove

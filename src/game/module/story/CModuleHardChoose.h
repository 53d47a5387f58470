#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "engine/module/ParamRef.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class ChooseHardView;

// The difficulty choice of a story level, laid over the running classic scene.
// Parameters: pickedStageLevel (level), currentStage (chapter), currentDifficult
// (the level's passed difficulty, 0 to 3).
class CModuleHardChoose : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleDifficultChoose";
    static constexpr const char* BUNDLE = "difficultChoosed.bundle";
    static constexpr const char* LAYOUT = "difficultChoose";
    static constexpr const char* BOSS_LAYOUT = "difficultChoose2";

    CModuleHardChoose();

    const std::shared_ptr<ChooseHardView>& view() const { return _view; }
    // The layout of a level: the boss one when the level's easy row is a boss row.
    static const char* layoutOf(int chapter, int level);

    // Replays the level's drama and opens the choice again with the same three parameters afterwards; a level
    // without its drama row just opens again (logged).
    void replayDrama(int chapter, int level, int passed);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onArt(const platform::display::DisplayObjectPtr& mc);
    void takeDown();

    int _chapter = 0, _level = 0, _passed = 0;
    LoadingHold _hold;
    std::shared_ptr<ChooseHardView> _view;
    // The drama's callback outlives the panel that started it.
    std::shared_ptr<ParamRef::Callback> _reopen;
    platform::Guard _entry;
};

}  // namespace zentrove

#pragma once
#include <functional>
#include <memory>

#include "engine/engine/CModules.h"
#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class TowerMainView;

// A chapter's tower, entered with {towerId: chapter}: under the loading
// overlay it loads the tower art and the progress record, then lays the tower
// screen over the running classic scene (the chapter map's). It also carries
// the screen's requests: the reset and the start of a floor's battle.
class CModuleTower : public CModuleBase {
public:
    static constexpr const char* NAME = CModules::TOWER;
    static constexpr const char* BUNDLE = "tower.bundle";
    static constexpr const char* CLASS_NAME = "qel.game.view.tower.MainView";
    static constexpr const char* ROUTE_PROGRESS = "main.towerHandler.getTowerProgress";
    static constexpr const char* ROUTE_RESET_COST = "main.towerHandler.towerResetCost";
    static constexpr const char* ROUTE_RESET = "main.towerHandler.resetOneTowerByDaimand";
    static constexpr const char* ROUTE_CHALLENGE = "main.towerHandler.challengeLevel";
    static constexpr const char* BATTLE = "CModuleBattle";
    static constexpr int BATTLE_TYPE = 5;
    static constexpr int NO_DIAMOND = 2002;
    static constexpr int NO_ENERGY = 2003;

    CModuleTower();
    ~CModuleTower() override;

    // Asks for a reset of the record's tower; callback on success only.
    void reset(std::function<void()> callback, const Json& record);
    // Asks to fight a floor of a chapter's tower; the battle starts on success.
    void changlle(int chapter, int floor);

    int towerId() const { return _towerId; }
    const std::shared_ptr<TowerMainView>& view() const { return _view; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onArt();
    void _onProgress(const Json& reply);
    void _takeDown();

    int _towerId = 0;
    std::shared_ptr<TowerMainView> _view;
    LoadingHold _loading;
    // A started battle request holds the dialogs back until its reply.
    bool _challenging = false;
    // Reset on exit: art and replies that come later find nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

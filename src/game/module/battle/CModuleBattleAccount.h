#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/ui/story/StoryEvent.h"
#include "platform/Guard.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

class BattleAccountView;
class QCpuGpuScene;

// The result screen after a duel: on enter it builds BattleAccountView on the
// art class "battle.result" in a new paired scene that replaces the battle's,
// and leaves the battle module without a second pop. Leaving it starts the
// hub's music again and pops back to the screen that started the battle.
class CModuleBattleAccount : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleAccount";
    static constexpr const char* BATTLE_MODULE = "CModuleBattle";
    static constexpr const char* BACK_TO_MAP = StoryEvent::BACK_TO_MAP;
    static constexpr const char* BACK_TO_TOWER = StoryEvent::BACK_TO_TOWER;

    CModuleBattleAccount();
    ~CModuleBattleAccount() override;

    // The shown view and its scene (none before the art is there and after the exit).
    const std::shared_ptr<BattleAccountView>& view() const { return _view; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _show(const platform::classic::ClassicClassPtr& cls, const Params& params);

    std::shared_ptr<BattleAccountView> _view;
    std::shared_ptr<QCpuGpuScene> _scene;
    // Reset on exit: art that arrives after it builds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

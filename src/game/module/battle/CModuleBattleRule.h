#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

class BattleRuleView;

// The battle's rule panel over the running battle: input is held while its
// art loads, then the panel goes on the classic half's popup layer. It holds
// one panel; entering again while it shows only turns to the asked tab.
// Leaving takes the panel down.
class CModuleBattleRule : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleRule";

    CModuleBattleRule();
    ~CModuleBattleRule() override;

    // The panel shown; none while its art loads and after the exit.
    const std::shared_ptr<BattleRuleView>& view() const { return _view; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _show(const platform::classic::ClassicClassPtr& cls);
    // The panel cannot be shown: logged, input given back.
    void _fail(const std::string& why);
    void takeDown();

    std::shared_ptr<BattleRuleView> _view;
    Params _params;
    LoadingHold _loading;
    // Reset on exit: art that arrives after it builds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class RoleInitStpe1View;
class RoleInitStep2View;

// The role-creation screen over the art "qel.game.view.init.InitContainer":
// step 1 (gender) over its child "init1", step 2 (name) over "init2". The two
// steps hand over to each other through the bus.
class RoleInitMainView : public QCpuLayer {
public:
    static constexpr const char* STEP_VOER = "qelt.game.ui.roleInit.stepover";
    static constexpr const char* STEP_PRE = "qelt.game.ui.roleInit.steppre";

    explicit RoleInitMainView(DisplayObjectPtr art);
    std::string className() const override { return "RoleInitMainView"; }

    void showStep1();
    void showStep2();

    const std::shared_ptr<RoleInitStpe1View>& step1() const { return _step1; }
    const std::shared_ptr<RoleInitStep2View>& step2() const { return _step2; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    DisplayObjectPtr _art;
    std::shared_ptr<RoleInitStpe1View> _step1;
    std::shared_ptr<RoleInitStep2View> _step2;
    platform::Listener _onStepOver, _onStepPre;
};

}  // namespace zentrove

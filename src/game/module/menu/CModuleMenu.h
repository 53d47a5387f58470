#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

class MenuView;
class QCpuLayerScene;

// The system menu: each enter builds a fresh MenuView on the art class
// "menu.main" (its bundle loaded on first use, without an overlay) on a new
// classic scene pushed on the director, so the hub's GPU tree is frozen
// beneath it; the exit takes that scene down again.
class CModuleMenu : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleMenu";
    static constexpr const char* CLASS_NAME = "menu.main";
    static constexpr const char* BUNDLE = "menu.bundle";

    CModuleMenu();
    ~CModuleMenu() override;

    // The shown view and its scene (none before the art is there and after the exit).
    const std::shared_ptr<MenuView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _show(const platform::classic::ClassicClassPtr& cls);
    void _takeDown();
    void _stopPendingLogout();

    std::shared_ptr<MenuView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    // The art asked for and not there yet.
    bool _pending = false;
    // While the art loads there is no view to hear a logout, and the hub stands
    // aside while the menu is entered: the module performs it meanwhile.
    platform::Listener _pendingLogout;
    // Reset on exit: art that arrives after it builds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

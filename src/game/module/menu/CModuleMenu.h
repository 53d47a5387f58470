#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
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

    std::shared_ptr<MenuView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    // The art asked for and not there yet.
    bool _pending = false;
    // Reset on exit: art that arrives after it builds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

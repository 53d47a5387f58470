#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/display/TextField.h"

namespace zentrove {

// The guides' text bubble: its background grows or shrinks with the text, and
// a tap on it (on the whole screen, with the full-screen catcher) hides it
// and calls the kept callback.
class GuideAlert : public QCpuLayer {
public:
    using Callback = std::function<void()>;
    static constexpr const char* BUNDLE = "guide.bundle";
    static constexpr const char* CLIP_CLASS = "qel.game.view.guide.alertWindow";

    explicit GuideAlert(bool fullScreenCatcher = true);
    std::string className() const override { return "GuideAlert"; }

    // Shows the text; x or y of 0 centres the bubble on the stage along that axis.
    void showInfo(const std::string& text, Callback cb = nullptr, double x = 0, double y = 0);

    // The bubble clip and its parts; null when the art lacks them.
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    platform::display::TextField* contentTxt() const { return _contentTxt.get(); }
    platform::display::DisplayObject* bgMC() const { return _bgMC.get(); }

protected:
    void onDispose() override;

private:
    void onTap();

    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<platform::display::TextField> _contentTxt;
    platform::display::DisplayObjectPtr _bgMC;
    double _txtArtHeight = 0;
    double _bgArtHeight = 0;
    Callback _cb;
    platform::Listener _tap;
};

}  // namespace zentrove

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"

namespace zentrove {

class DramaDialogView6;

// The scrolling introduction of the story: a text in the drama's scrolling
// frame, behind a mask; a text taller than the mask scrolls up through it,
// then stays a while before the caller hears it is over.
class TextIntroduceView : public QCpuLayer {
public:
    using Callback = std::function<void()>;
    static constexpr double TEXT_WIDTH = 887.9;
    static constexpr double MASK_WIDTH = 887.9;
    static constexpr double MASK_HEIGHT = 246.35;
    static constexpr double TEXT_X = 41;
    static constexpr double TEXT_Y = 190;
    static constexpr double SCROLL_SECONDS = 15;
    static constexpr double START_DELAY_SECONDS = 1;
    static constexpr double HOLD_SECONDS = 3;

    TextIntroduceView();
    ~TextIntroduceView() override;
    std::string className() const override { return "TextIntroduceView"; }

    // Shows the text; cb runs once the run is over, unless it is stopped first.
    // useTween changes nothing.
    void showIntroduce(const std::string& text, Callback cb, bool useTween = false);
    // Hides the view and cancels the run's tween and delays: no callback from it.
    void stopIntroduce();

    DramaDialogView6& panel() const { return *_panel; }
    // The panel's text field; null when the art lacks it.
    platform::display::TextField* text() const { return _txt.get(); }
    platform::display::Sprite* maskRect() const { return _mask.get(); }

protected:
    void onDispose() override;

private:
    // Takes the panel's field and puts the mask over it, once.
    void setUp();
    void measure();
    void hold();
    void finish();
    void after(double seconds, std::function<void()> fn);
    void cancelPending();

    std::shared_ptr<DramaDialogView6> _panel;
    std::shared_ptr<platform::display::TextField> _txt;
    std::shared_ptr<platform::display::Sprite> _mask;
    std::shared_ptr<platform::Tween> _tween;
    std::vector<std::shared_ptr<platform::DelayedCall>> _delays;
    Callback _cb;
    bool _setUp = false;
    platform::Guard _guard;
};

}  // namespace zentrove

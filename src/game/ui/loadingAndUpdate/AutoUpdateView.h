#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/display/TextField.h"

namespace zentrove {

// The loading-and-update screen: a status line, one tip and a progress bar,
// all from the art class "startloading.loading". The bar's fill is clipped
// by its mask `maskMC`, whose width follows the ratio.
class AutoUpdateView : public QCpuLayer {
public:
    static constexpr const char* ART_CLASS = "startloading.loading";
    static constexpr const char* BUNDLE = "startloading.bundle";
    // The full bar, in design units.
    static constexpr double BAR_WIDTH = 310;

    explicit AutoUpdateView(platform::display::DisplayObjectPtr clip);
    std::string className() const override { return "AutoUpdateView"; }

    void setLoadingText(const std::string& text);
    // Ratios outside 0..1 (or not a number) are drawn as the nearest end.
    void setPercent(double ratio);
    // Told every ratio the bar is set to, as drawn (for tests: several can fall in one frame).
    void setPercentObserver(std::function<void(double ratio)> observer) { _observer = std::move(observer); }

    platform::display::TextField* loadingText() const { return _loadingText.get(); }
    platform::display::TextField* tipText() const { return _tipText.get(); }
    platform::display::DisplayObject* maskMC() const { return _maskMC.get(); }

protected:
    void onInitialize() override;

private:
    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<platform::display::TextField> _loadingText;
    std::shared_ptr<platform::display::TextField> _tipText;
    platform::display::DisplayObjectPtr _maskMC;
    std::function<void(double)> _observer;
};

}  // namespace zentrove

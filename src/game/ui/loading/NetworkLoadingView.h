#pragma once
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"

namespace zentrove {

// The spinner of the loading overlays: the clip "popup.load" of
// "loading.bundle", made when the view first reaches the stage; the clip
// spins by its own animation.
class NetworkLoadingView : public QCpuLayer {
public:
    static constexpr const char* NAME = "NetworkLoadingView";
    static constexpr const char* BUNDLE = "loading.bundle";
    static constexpr const char* CLIP = "popup.load";

    NetworkLoadingView();
    std::string className() const override { return "NetworkLoadingView"; }

    // The spinning clip once made.
    const DisplayObjectPtr& clip() const { return _clip; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    DisplayObjectPtr _clip;
    platform::Guard _life;
};

}  // namespace zentrove

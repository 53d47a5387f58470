#pragma once
#include "engine/ui/cpu/QCpuLayer.h"

namespace zentrove {

// A layer that stops every mouse-down started on its descendants, so the stage
// (and with it the GPU tree) never hears it. Clicks and mouse-ups pass.
class QCpuModalLayer : public QCpuLayer {
public:
    explicit QCpuModalLayer(const std::string& name = "", Params params = nullptr)
        : QCpuLayer(name, std::move(params)) {}
    std::string className() const override { return "QCpuModalLayer"; }

protected:
    void initialize() override;
    void _onClickLayer(platform::Event& e);

private:
    platform::Listener _barrier;
};

}  // namespace zentrove

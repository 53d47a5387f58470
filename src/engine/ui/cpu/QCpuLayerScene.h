#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuLayer.h"
#include "engine/ui/cpu/QCpuModalLayer.h"
#include "engine/ui/cpu/QCpuScene.h"

namespace zentrove {

// A classic scene with a content layer and a modal layer for its own popups.
class QCpuLayerScene : public QCpuScene {
public:
    explicit QCpuLayerScene(const std::string& name = "", Params params = nullptr);
    std::string className() const override { return "QCpuLayerScene"; }
    QCpuLayer& normalLayer() const { return *_normalLayer; }
    QCpuLayer& aboveLayer() const { return *_aboveLayer; }
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index) override;

private:
    std::shared_ptr<QCpuLayer> _normalLayer;
    std::shared_ptr<QCpuModalLayer> _aboveLayer;
};

}  // namespace zentrove

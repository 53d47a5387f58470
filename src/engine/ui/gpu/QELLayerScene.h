/*
 * Declares a scene whose content goes into its layers, not onto the scene itself: addChildAt is
 * overridden to assert, and each layer is reached by its accessor.
 */
#pragma once
#include <memory>

#include "engine/ui/gpu/QELDebugLayer.h"
#include "engine/ui/gpu/QELLayer.h"
#include "engine/ui/gpu/QELScene.h"

namespace zentrove {

// A GPU scene with four plain layers and the debug layer on top.
class QELLayerScene : public QELScene {
public:
    explicit QELLayerScene(const std::string& name = "", Params params = nullptr);
    std::string className() const override { return "QELLayerScene"; }
    // The layers are made in the constructor and not replaced, so these references last as long as
    // the scene.
    QELLayer& normalLayer() const { return *_normalLayer; }
    QELLayer& aboveLayer() const { return *_aboveLayer; }
    QELLayer& loadLayer() const { return *_loadLayer; }
    QELLayer& topLayer() const { return *_topLayer; }
    QELDebugLayer& debugLayer() const { return *_debugLayer; }
    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index) override;

private:
    std::shared_ptr<QELLayer> _normalLayer, _aboveLayer, _loadLayer, _topLayer;
    std::shared_ptr<QELDebugLayer> _debugLayer;
};

}  // namespace zentrove

#pragma once
#include <functional>
#include <memory>

#include "engine/ui/cpu/QCpuLayer.h"
#include "engine/ui/cpu/QCpuModalLayer.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"

namespace zentrove {

// The root of the classic tree: five layers (normal, above, load, top, debug),
// placed and scaled onto the viewport, with a letterbox beside it in its
// parent that covers the screen outside the viewport.
class QCpuRootNode : public QCpuNode {
public:
    QCpuRootNode();
    std::string className() const override { return "QCpuRootNode"; }

    // The single root, made on first read.
    static QCpuRootNode& o();
    static std::shared_ptr<QCpuRootNode> oPtr();
    static void setO(std::shared_ptr<QCpuRootNode> root);
    // The root when one was made, without making one.
    static std::shared_ptr<QCpuRootNode> existing();
    // Drops the root; for a fresh start in tests.
    static void reset();

    // The side-border art of channel "xiaomi" (the entry's picture); replaceable.
    static std::function<std::shared_ptr<platform::display::BitmapData>()> borderArt;

    QCpuLayer& normalLayer() const { return *_normalLayer; }
    QCpuLayer& aboveLayer() const { return *_aboveLayer; }
    QCpuLayer& loadLayer() const { return *_loadLayer; }
    QCpuLayer& topLayer() const { return *_topLayer; }
    QCpuLayer& debugLayer() const { return *_debugLayer; }
    const std::shared_ptr<QCpuLayer>& normalLayerPtr() const { return _normalLayer; }
    platform::display::Sprite& roundMask() const { return *_roundMask; }

    DisplayObjectPtr addChildAt(const DisplayObjectPtr& child, int index) override;
    void setViewPort(const platform::display::Rectangle& viewPort);

protected:
    void initialize() override;

private:
    std::shared_ptr<QCpuLayer> _normalLayer;
    std::shared_ptr<QCpuModalLayer> _aboveLayer;
    std::shared_ptr<QCpuModalLayer> _loadLayer;
    std::shared_ptr<QCpuModalLayer> _topLayer;
    std::shared_ptr<QCpuLayer> _debugLayer;
    std::shared_ptr<platform::display::Sprite> _roundMask;
};

}  // namespace zentrove

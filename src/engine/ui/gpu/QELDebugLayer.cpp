/*
 * Shows diagnostic text through a label that initialize creates; before that, setDebugText changes
 * only the layer's visibility. Both constructor arguments are ignored, as the layer's name is
 * fixed.
 */
#include "engine/ui/gpu/QELDebugLayer.h"

namespace zentrove {

QELDebugLayer::QELDebugLayer(const std::string&, Params) : QELLayer("QELDebugLayer") {}

void QELDebugLayer::initialize() {
    QELLayer::initialize();
    setTouchable(false);
    _debugLabel = std::make_shared<platform::gpu::GpuTextField>(440, 60, "", "Verdana", 41, 0xFF0000);
    _debugLabel->setHAlign("left");
    addChildTo(_debugLabel, 500, 30);
}

void QELDebugLayer::setDebugText(const std::string& text) {
    if (_debugLabel) _debugLabel->setText(text);
    setVisible(!text.empty());
}

}  // namespace zentrove

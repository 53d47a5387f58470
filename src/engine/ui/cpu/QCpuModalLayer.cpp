/*
 * Stops mouse-downs with a bubble-phase listener hooked up at initialisation, so controls inside
 * the layer receive the event before it ends there.
 */
#include "engine/ui/cpu/QCpuModalLayer.h"

#include "platform/display/MouseEvent.h"

namespace zentrove {

void QCpuModalLayer::initialize() {
    QCpuLayer::initialize();
    _barrier = platform::listener([this](platform::Event& e) { _onClickLayer(e); });
    addEventListener(platform::display::MouseEvent::MOUSE_DOWN, _barrier, false, 0);
}

void QCpuModalLayer::_onClickLayer(platform::Event& e) { e.stopImmediatePropagation(); }

}  // namespace zentrove

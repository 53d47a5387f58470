/*
 * Sets a sprite up on its first arrival on the stage: the handler removes itself, raises the flag
 * and calls initialize, so later arrivals do nothing.
 */
#include "engine/ui/gpu/QELSprite.h"

#include "engine/ui/func/CParams.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;

QELSprite::QELSprite(const std::string& name, Params params) : _params(std::move(params)) {
    setName(name);
    _addedHandler = platform::listener([this](platform::Event& e) { initialize_addedToStageHandler(e); });
    addEventListener(DisplayEvents::ADDED_TO_STAGE, _addedHandler);
}

void QELSprite::initialize_addedToStageHandler(platform::Event&) {
    removeEventListener(DisplayEvents::ADDED_TO_STAGE, _addedHandler);
    if (_isInitialized) return;
    _isInitialized = true;
    initialize();
}

void QELSprite::initialize() {
    // Parameters come first, so onInitialize finds them applied. Null ones skip setParams but not
    // onInitialize.
    if (!_params.is_null()) setParams(_params);
    onInitialize();
}

void QELSprite::setParams(const Params& params) {
    _params = params;
    CParams::apply(*this, params);
}

}  // namespace zentrove

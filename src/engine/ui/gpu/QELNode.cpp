/*
 * Defers a node's set-up to its first arrival on the stage, when the parameters kept by the
 * constructor are applied, and moves children to the front of the drawing order.
 */
#include "engine/ui/gpu/QELNode.h"

#include "engine/ui/func/CParams.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;

QELNode::QELNode(const std::string& name, Params params) : _params(std::move(params)) {
    setName(name);
    _addedHandler = platform::listener([this] {
        removeEventListener(DisplayEvents::ADDED_TO_STAGE, _addedHandler);
        if (_isInitialized) return;
        _isInitialized = true;
        initialize();
    });
    addEventListener(DisplayEvents::ADDED_TO_STAGE, _addedHandler);
}

void QELNode::initialize() {
    if (!_params.is_null()) setParams(_params);
}

void QELNode::setParams(const Params& params) {
    // Called from initialize, params is _params itself.
    _params = params;
    CParams::apply(*this, params);
}

void QELNode::bringtofront(const DisplayObjectPtr& object) {
    if (!object || object->parent() != this) return;
    if (getChildIndex(object.get()) == numChildren() - 1) return;
    // This reference keeps the child alive between removal and re-adding, when the child list no
    // longer holds it.
    auto keep = object;
    removeChild(keep);
    addChild(keep);
}

void QELNode::bringMetofrount() {
    if (auto* p = dynamic_cast<QELNode*>(parent())) p->bringtofront(weak_from_this().lock());
}

}  // namespace zentrove

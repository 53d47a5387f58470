/*
 * Runs a view's life: set-up on first reaching the stage, child changes, and disposal with
 * children before parents. The constructor's stage listener leads to initialize, which applies the
 * parameters before onInitialize. Insertions end in insertChild, and disposal alternates between
 * dispose and walkDispose to reach nodes nested in plain containers.
 */
#include "engine/ui/cpu/QCpuNode.h"

#include "engine/ui/func/CParams.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;
using platform::display::DisplayObjectContainer;

QCpuNode::QCpuNode(const std::string& name, Params params) : _params(std::move(params)) {
    setName(name);
    _addedHandler = platform::listener([this](platform::Event& e) { initialize_addedToStageHandler(e); });
    addEventListener(DisplayEvents::ADDED_TO_STAGE, _addedHandler);
}

QCpuNode::~QCpuNode() = default;

void QCpuNode::initialize_addedToStageHandler(platform::Event&) {
    removeEventListener(DisplayEvents::ADDED_TO_STAGE, _addedHandler);
    if (_isInitialized) return;
    // Set before the call, so arriving on the stage again during set-up cannot initialise twice.
    _isInitialized = true;
    initialize();
}

void QCpuNode::initialize() {
    if (!_params.is_null()) setParams(_params);
    onInitialize();
}

void QCpuNode::setParams(const Params& params) {
    _params = params;
    CParams::apply(*this, params);
}

void QCpuNode::walkDispose(DisplayObjectContainer& c) {
    // The children as they stand now: a child that leaves or joins during its
    // own disposal neither hides its next sibling nor joins this walk.
    const auto children = c.children();
    for (const auto& child : children) {
        if (auto* node = dynamic_cast<QCpuNode*>(child.get())) {
            node->dispose();
        } else if (child->isContainer()) {
            walkDispose(static_cast<DisplayObjectContainer&>(*child));
        }
    }
}

void QCpuNode::dispose() {
    // Children go first, so onDispose runs with the subtree already disposed. Nothing here
    // detaches the node from its parent.
    walkDispose(*this);
    onDispose();
}

void QCpuNode::removeFromParent(bool dispose) {
    // The parent may hold the last reference; this one keeps the node alive through its own
    // disposal. For a node no shared_ptr owns, lock gives null instead of throwing.
    auto keep = weak_from_this().lock();
    if (parent()) parent()->removeFromParentOf(*this);
    if (dispose) this->dispose();
}

QCpuNode::DisplayObjectPtr QCpuNode::removeChild(const DisplayObjectPtr& child) {
    // A copy first: the argument may be the container's own slot (removeChildren
    // passes its first child), which the removal erases.
    DisplayObjectPtr keep = child;
    // A child of another parent is left where it is and still returned.
    if (keep && keep->parent() == this) Sprite::removeChild(keep);
    return keep;
}

QCpuNode::DisplayObjectPtr QCpuNode::insertChild(const DisplayObjectPtr& child, int index) {
    if (!child) return child;
    // The qualified call skips virtual dispatch, so a subclass's refusing addChildAt is not
    // entered.
    return DisplayObjectContainer::addChildAt(child, index);
}

QCpuNode::DisplayObjectPtr QCpuNode::addChildAt(const DisplayObjectPtr& child, int index) {
    return insertChild(child, index);
}

QCpuNode::DisplayObjectPtr QCpuNode::addChild(const DisplayObjectPtr& child) {
    return insertChild(child, numChildren());
}

void QCpuNode::addOnceListener(const std::string& type, const platform::Listener& fn, bool useCapture, int priority,
                               bool useWeak) {
    EventDispatcher::addOnceListener(type, fn, useCapture, priority, useWeak);
}

}  // namespace zentrove

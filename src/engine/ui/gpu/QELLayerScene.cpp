/*
 * Creates five layers and stacks them by index, 0 at the back and 4 in front. The constructor
 * names the DisplayObjectContainer version of addChildAt because the override here asserts on
 * every call.
 */
#include "engine/ui/gpu/QELLayerScene.h"

#include "engine/appconfig/CToolAssert.h"

namespace zentrove {

QELLayerScene::QELLayerScene(const std::string& name, Params params)
    : QELScene(name, std::move(params)),
      _normalLayer(std::make_shared<QELLayer>()),
      _aboveLayer(std::make_shared<QELLayer>()),
      _loadLayer(std::make_shared<QELLayer>()),
      _topLayer(std::make_shared<QELLayer>()),
      _debugLayer(std::make_shared<QELDebugLayer>()) {
    DisplayObjectContainer::addChildAt(_normalLayer, 0);
    DisplayObjectContainer::addChildAt(_aboveLayer, 1);
    DisplayObjectContainer::addChildAt(_loadLayer, 2);
    DisplayObjectContainer::addChildAt(_topLayer, 3);
    DisplayObjectContainer::addChildAt(_debugLayer, 4);
}

QELNode::DisplayObjectPtr QELLayerScene::addChildAt(const DisplayObjectPtr& child, int index) {
    // If Assert returns, the child is still added at the given index.
    CToolAssert::Assert(false, "not allow to addChild to RootNode");
    return DisplayObjectContainer::addChildAt(child, index);
}

}  // namespace zentrove

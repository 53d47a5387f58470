/*
 * Builds a scene over two fixed layers, the modal one in front.
 */
#include "engine/ui/cpu/QCpuLayerScene.h"

#include "engine/appconfig/CToolAssert.h"

namespace zentrove {

QCpuLayerScene::QCpuLayerScene(const std::string& name, Params params)
    : QCpuScene(name, std::move(params)),
      _normalLayer(std::make_shared<QCpuLayer>()),
      _aboveLayer(std::make_shared<QCpuModalLayer>()) {
    // insertChild goes around addChildAt, which asserts against adding children to the scene
    // directly.
    insertChild(_normalLayer, 0);
    insertChild(_aboveLayer, 1);
}

QCpuNode::DisplayObjectPtr QCpuLayerScene::addChildAt(const DisplayObjectPtr& child, int index) {
    CToolAssert::Assert(false, "not allow to addChild to RootNode");
    return insertChild(child, index);
}

}  // namespace zentrove

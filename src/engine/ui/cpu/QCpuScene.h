#pragma once
#include "engine/ui/cpu/QCpuNode.h"
#include "engine/ui/func/IScene.h"

namespace zentrove {

// A scene of the classic tree; an empty one is the bottom of the director's stack.
class QCpuScene : public QCpuNode, public IScene {
public:
    explicit QCpuScene(const std::string& name = "", Params params = nullptr) : QCpuNode(name, std::move(params)) {}
    std::string className() const override { return "QCpuScene"; }
    void removeFromParent(bool dispose = false) override { QCpuNode::removeFromParent(dispose); }
    bool isGpuScene() const override { return false; }
};

}  // namespace zentrove

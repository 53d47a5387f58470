#pragma once
#include "engine/ui/func/IScene.h"
#include "engine/ui/gpu/QELNode.h"

namespace zentrove {

// A scene of the GPU tree; taking it down with dispose disposes its subtree.
class QELScene : public QELNode, public IScene {
public:
    explicit QELScene(const std::string& name = "", Params params = nullptr) : QELNode(name, std::move(params)) {}
    std::string className() const override { return "QELScene"; }
    void removeFromParent(bool dispose = false) override;
    bool isGpuScene() const override { return true; }
};

}  // namespace zentrove

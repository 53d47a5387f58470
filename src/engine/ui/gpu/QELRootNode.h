#pragma once
#include <memory>

#include "engine/ui/gpu/QELNode.h"

namespace zentrove {

// The root of the GPU tree; the GPU renderer makes it, the engine stores it.
class QELRootNode : public QELNode {
public:
    QELRootNode() : QELNode("QELRootNode") {}
    std::string className() const override { return "QELRootNode"; }
    // None until the engine stores the root; the getter never makes one.
    static const std::shared_ptr<QELRootNode>& o();
    static void setO(std::shared_ptr<QELRootNode> root);
};

}  // namespace zentrove

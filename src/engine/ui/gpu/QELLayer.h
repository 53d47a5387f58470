/*
 * A node that serves as a layer; addChildTo ignores a null child and sets the position before
 * adding, so the child arrives already in place.
 */
#pragma once
#include "engine/ui/gpu/QELNode.h"

namespace zentrove {

class QELLayer : public QELNode {
public:
    explicit QELLayer(const std::string& name = "", Params params = nullptr) : QELNode(name, std::move(params)) {}
    std::string className() const override { return "QELLayer"; }
    void addChildTo(const DisplayObjectPtr& child, double x, double y) {
        if (!child) return;
        child->setX(x);
        child->setY(y);
        addChild(child);
    }
};

}  // namespace zentrove

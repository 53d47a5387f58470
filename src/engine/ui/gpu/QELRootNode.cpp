/*
 * Keeps the shared root in a function-local static, which is null until setO stores one and is
 * replaced by later calls.
 */
#include "engine/ui/gpu/QELRootNode.h"

namespace zentrove {

namespace {
std::shared_ptr<QELRootNode>& slot() {
    static std::shared_ptr<QELRootNode> s;
    return s;
}
}  // namespace

const std::shared_ptr<QELRootNode>& QELRootNode::o() { return slot(); }
void QELRootNode::setO(std::shared_ptr<QELRootNode> root) { slot() = std::move(root); }

}  // namespace zentrove

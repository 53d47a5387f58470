/*
 * Loads the list's grid once init() has made it and destroys it on disposal.
 */
#include "engine/ui/cpu/CListBase.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

CListBase::CListBase(const std::string& name) : QCpuNode(name) {}

void CListBase::initialize() {
    QCpuNode::initialize();
    init();
    if (!_scrollBox) {
        CToolLog::o().error("CListBase: init() made no scrollBox", name());
        return;
    }
    addChild(_scrollBox);
    _scrollBox->reload();
}

void CListBase::dispose() {
    QCpuNode::dispose();
    if (_scrollBox) _scrollBox->destroy();
    // With the handle dropped, a second dispose() does not destroy the grid again.
    _scrollBox = nullptr;
}

}  // namespace zentrove

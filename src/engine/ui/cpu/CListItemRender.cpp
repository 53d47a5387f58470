#include "engine/ui/cpu/CListItemRender.h"

namespace zentrove {

// Renderers are drawn every frame like any node; the display tree keeps no
// bitmap cache of its own.
CListItemRender::CListItemRender() = default;

void CListItemRender::setData(const Json& value) {
    if (value == _data) return;
    _data = value;
}

void CListItemRender::setIndex(int value) {
    if (value == _index) return;
    _index = value;
}

void CListItemRender::setOwner(CReuseScrollGrid* value) {
    if (value == _owner) return;
    _owner = value;
}

void CListItemRender::setIsSelected(bool value) {
    if (value == _isSelected) return;
    _isSelected = value;
}

}  // namespace zentrove

/*
 * Holds the row's order and works out how far each item flies; the items know their homes and do
 * the moving. Offsets are computed afresh on every flyOut.
 */
#include "game/ui/mainScene/menu/BtnGroup.h"

#include <algorithm>

#include "game/ui/mainScene/menu/BtnItem.h"

namespace zentrove {

BtnGroup::BtnGroup(Direction direction, double baseX, double baseY, std::weak_ptr<platform::gpu::GpuSprite> layer)
    : _direction(direction), _baseX(baseX), _baseY(baseY), _layer(std::move(layer)) {}

bool BtnGroup::add(const std::shared_ptr<BtnItem>& item) {
    if (!item || std::find(_items.begin(), _items.end(), item) != _items.end()) return false;
    _items.push_back(item);
    // The layer is not owned; if it is gone, the item is still kept and given its home.
    if (auto layer = _layer.lock()) layer->addChild(item);
    item->init(_baseX, _baseY);
    return true;
}

void BtnGroup::flyOut() {
    const bool left = _direction == Direction::Left;
    auto size = [left](const BtnItem& item) { return left ? item.getWidth() : item.getHeight(); };
    // Going left with widths 100 and 80, the first offset is 20 + 100 + 30 = 150 and the second
    // 150 + 100 + 30 = 280.
    double offset = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        // The first item leaves room for the switcher; the rest stand GAP apart.
        offset = i == 0 ? (left ? FIRST_GAP_LEFT : FIRST_GAP_UP) + size(*_items[0]) + GAP
                        : offset + size(*_items[i - 1]) + GAP;
        if (left) {
            _items[i]->fly(-offset, 0);
        } else {
            _items[i]->fly(0, -offset);
        }
    }
}

void BtnGroup::back() {
    for (const auto& item : _items) item->back();
}

}  // namespace zentrove

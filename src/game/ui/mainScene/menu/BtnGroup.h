#pragma once
#include <memory>
#include <vector>

#include "platform/display/gpu/GpuSprite.h"

namespace zentrove {

class BtnItem;

// A row of menu items that flies out of the menu's corner in one direction.
// Items join in the order they become due and never leave.
class BtnGroup {
public:
    enum class Direction { Left, Up };
    static constexpr double GAP = 30;
    static constexpr double FIRST_GAP_LEFT = 20;
    static constexpr double FIRST_GAP_UP = -20;

    BtnGroup(Direction direction, double baseX, double baseY, std::weak_ptr<platform::gpu::GpuSprite> layer);

    // Appends an item not yet held, puts it on the layer at its home; true when it was new.
    bool add(const std::shared_ptr<BtnItem>& item);
    // Every item to its place in the row: each one's gap plus the size of those before it.
    void flyOut();
    void back();

    const std::vector<std::shared_ptr<BtnItem>>& items() const { return _items; }
    double baseX() const { return _baseX; }
    double baseY() const { return _baseY; }
    Direction direction() const { return _direction; }

private:
    Direction _direction;
    double _baseX;
    double _baseY;
    std::weak_ptr<platform::gpu::GpuSprite> _layer;
    std::vector<std::shared_ptr<BtnItem>> _items;
};

}  // namespace zentrove

#pragma once
#include <memory>

#include "engine/ui/gpu/QELListItem.h"
#include "platform/Subscription.h"

namespace zentrove {

class CardViewGpu;

// A bought card in the list: a reduced card face; a tap opens its details
// unless the list is scrolling.
class ShopAfterBuyGpuItem : public QELListItem {
public:
    static constexpr double SCALE = 0.72;
    static constexpr double FACE_WIDTH = 291, FACE_HEIGHT = 437;
    static constexpr const char* CARD_SHOW = "CModuleCardShow";

    ShopAfterBuyGpuItem();
    ~ShopAfterBuyGpuItem() override;
    std::string className() const override { return "ShopAfterBuyGpuItem"; }

    void refreshData() override;
    const std::shared_ptr<CardViewGpu>& face() const { return _face; }
    // What a tap on the face does.
    void onTap();

private:
    std::shared_ptr<CardViewGpu> _face;
    platform::Subscription _tap;
};

}  // namespace zentrove

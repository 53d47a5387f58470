#pragma once
#include <memory>
#include <vector>

#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/gpu/QELNode.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Json.h"

namespace zentrove {

class QELList;
class QELTextureImage;

// The cards of the last purchase on the GPU tree, side by side over the
// shop's backdrop, rarest and highest id first; a tap on one opens its details.
class ShopAfterBuyGpuView : public QELNode {
public:
    static constexpr const char* BACKDROP = "shopbg.png";
    static constexpr double WIDTH = 960, HEIGHT = 640, LIST_Y = 150, LIST_HEIGHT = 420, GAP = 16;

    ShopAfterBuyGpuView();
    ~ShopAfterBuyGpuView() override;
    std::string className() const override { return "ShopAfterBuyGpuView"; }

    // Rarity high to low, then card id as a number high to low.
    static void sortCards(std::vector<Card>& cards);

    // Sorts the cards in place and shows them as new content.
    void setCard(std::vector<Card>& cards);
    const std::vector<Card>& card() const { return _cards; }
    void show();
    void hide();
    void RefreshListViewWithData(const Json& data, bool refreshAll = true, bool withResort = true);

    QELList* list() const { return _list.get(); }
    const std::shared_ptr<QELTextureImage>& backdrop() const { return _backdrop; }
    void dispose() override;

private:
    std::vector<Card> _cards;
    std::shared_ptr<QELList> _list;
    std::shared_ptr<QELTextureImage> _backdrop;
    std::shared_ptr<QCpuImagePreload> _preload;
};

}  // namespace zentrove

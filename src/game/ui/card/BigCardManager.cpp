#include "game/ui/card/BigCardManager.h"

#include <optional>

#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/card/CardView.h"
#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"

namespace zentrove {

namespace {

// A card id is a number or a text of digits alone; any other text is a reward string.
std::optional<int> cardIdOf(const Json& cardid) {
    if (cardid.is_number()) return LooseValue::whole(cardid);
    if (!cardid.is_string()) return std::nullopt;
    const auto& s = cardid.get_ref<const std::string&>();
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return LooseValue::whole(cardid);
}

std::string rewardArtOf(const std::string& reward) {
    if (reward.rfind("coin", 0) == 0) return "card_big_jinbi.jpg";
    if (reward.rfind("fragment", 0) == 0) return "card_big_fragment.jpg";
    return "card_big_jingzuan.jpg";
}

}  // namespace

std::vector<std::string> BigCardManager::preloadListOf(const Json& cardid) {
    const auto id = cardIdOf(cardid);
    if (!id) return {rewardArtOf(LooseValue::text(cardid)), "bigCardBorder_x.png", "rarity_1.png"};
    Card card;
    card.initWithCardid(*id);
    return {card.text("originpic"), "group_" + std::to_string(card.intValue("groupid")) + ".png",
            "elemental_" + std::to_string(card.intValue("elementalid")) + ".png",
            "rarity_" + std::to_string(card.intValue("rarity")) + ".png",
            CardView::borderPictureOf(card.intValue("rarity"))};
}

void BigCardManager::drawBigCardToTexture(const Json& cardid, std::function<void(TexturePtr)> callback, double scale) {
    drawBigCardToTextureWithScale(cardid, std::move(callback), scale, scale);
}

void BigCardManager::drawBigCardToTextureWithScale(const Json& cardid, std::function<void(TexturePtr)> callback,
                                                   double scaleX, double scaleY) {
    QCpuImagePreload::preloadList(preloadListOf(cardid), [cardid, callback = std::move(callback), scaleX, scaleY] {
        auto face = std::make_shared<CardView>();
        auto& root = QCpuRootNode::o();
        root.addChild(face);
        const auto id = cardIdOf(cardid);
        if (id) {
            Card card;
            if (!card.initWithCardid(*id)) CToolLog::o().warn("big card of unknown card id " + std::to_string(*id));
            face->refreshWithData(card);
        } else {
            face->refreshWithAwardData(LooseValue::text(cardid));
        }
        root.removeChild(face);
        const auto m = platform::display::Matrix::scaling(scaleX, scaleY);
        auto texture = CToolGpuImage::drawCpuToTexture(*face, &m);
        face->dispose();
        if (callback) callback(texture);
    });
}

}  // namespace zentrove

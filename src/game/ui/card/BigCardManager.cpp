/*
 * Paints a big card face into a texture, for a card id or for a reward string. The pictures the
 * face needs are listed and preloaded first; when they are in, a temporary CardView is filled,
 * drawn at the wanted scale and disposed of, and the texture goes to the callback. Both the list
 * and the drawing sort ids from rewards with cardIdOf, so they agree on what is shown.
 */
#include "game/ui/card/BigCardManager.h"

#include <optional>

#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/card/CardFaceRules.h"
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
    // Without this the empty text would pass the digit loop and count as an id. "12" is an id,
    // while "-5" and "12a" are rewards because of one character.
    if (s.empty()) return std::nullopt;
    for (char c : s)
        if (c < '0' || c > '9') return std::nullopt;
    return LooseValue::whole(cardid);
}

}  // namespace

std::vector<std::string> BigCardManager::preloadListOf(const Json& cardid) {
    const auto id = cardIdOf(cardid);
    if (!id) return {CardFaceRules::rewardOf(LooseValue::text(cardid)).art, "bigCardBorder_x.png", "rarity_1.png"};
    Card card;
    card.initWithCardid(*id);
    // An id the card table lacks has no pictures but the border of rarity 1.
    std::vector<std::string> out;
    if (!card.text("originpic").empty()) out.push_back(card.text("originpic"));
    if (card.has("groupid")) out.push_back("group_" + std::to_string(card.intValue("groupid")) + ".png");
    if (card.has("elementalid")) out.push_back("elemental_" + std::to_string(card.intValue("elementalid")) + ".png");
    if (card.has("rarity")) out.push_back("rarity_" + std::to_string(card.intValue("rarity")) + ".png");
    // Added even when the card has no rarity, so the list for an id is never empty.
    out.push_back(CardFaceRules::borderPictureOf(card.intValue("rarity")));
    return out;
}

void BigCardManager::drawBigCardToTexture(const Json& cardid, std::function<void(TexturePtr)> callback, double scale) {
    drawBigCardToTextureWithScale(cardid, std::move(callback), scale, scale);
}

void BigCardManager::drawBigCardToTextureWithScale(const Json& cardid, std::function<void(TexturePtr)> callback,
                                                   double scaleX, double scaleY) {
    // The lambda holds its own copies, because the preload may finish after the caller's arguments
    // are gone.
    QCpuImagePreload::preloadList(preloadListOf(cardid), [cardid, callback = std::move(callback), scaleX, scaleY] {
        auto face = std::make_shared<CardView>();
        auto& root = QCpuRootNode::o();
        // The face hangs on the root only while it is filled; it is taken off again before
        // drawing.
        root.addChild(face);
        const auto id = cardIdOf(cardid);
        if (id) {
            Card card;
            // Only a warning: the face is still drawn and the callback still gets its call.
            if (!card.initWithCardid(*id)) CToolLog::o().warn("big card of unknown card id " + std::to_string(*id));
            face->refreshWithData(card);
        } else {
            face->refreshWithAwardData(LooseValue::text(cardid));
        }
        root.removeChild(face);
        const auto m = platform::display::Matrix::scaling(scaleX, scaleY);
        auto texture = CToolGpuImage::drawCpuToTexture(*face, &m);
        // Disposed of only after its pixels are in the texture.
        face->dispose();
        if (callback) callback(texture);
    });
}

}  // namespace zentrove

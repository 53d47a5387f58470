/*
 * Fills the picture dialog of the base class with a won card's head picture and name. popWithData
 * settles the message before the box exists; onInitialize looks the card up again by its id for
 * the picture and name.
 */
#include "game/ui/common/RewardBoxCard.h"

#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLog.h"
#include "game/data/card/CardDataManager.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/RewardDialogArt.h"

namespace zentrove {

RewardBoxCard::RewardBoxCard(std::string msg, uint32_t cardId, std::function<void()> onConfirm)
    : RewardBoxImage(std::move(msg), std::move(onConfirm)), _cardId(cardId) {}

std::shared_ptr<RewardBoxCard> RewardBoxCard::popWithData(const std::optional<std::string>& msg, uint32_t cardId,
                                                          std::function<void()> onConfirm) {
    std::string text;
    if (msg) {
        text = *msg;
    } else {
        std::string rarity;
        if (const auto* row = CardDataManager::getCardBaseInfoByCardID(static_cast<int>(cardId));
            row && row->contains("rarity")) {
            const auto& r = (*row)["rarity"];
            // A string is taken as it is because dump() would put quotes round it; a number 3
            // becomes "3", giving the key CARD_RARITY_3.
            rarity = r.is_string() ? r.get<std::string>() : r.dump();
        }
        text = RewardDialogArt::lang(
            "REWARDBOX_CARD",
            {{"rarity", rarity.empty() ? std::string() : RewardDialogArt::lang("CARD_RARITY_" + rarity)}});
    }
    auto box = std::make_shared<RewardBoxCard>(text, cardId, std::move(onConfirm));
    QELDialogQueue::o().AddQueue(box);
    return box;
}

void RewardBoxCard::onInitialize() {
    // Must come first: it creates the name field and the loader that the calls below fill.
    RewardBoxImage::onInitialize();
    Card card;
    if (!card.initWithCardid(static_cast<int>(_cardId))) {
        CToolLog::o().warn(std::string("reward card without a card row: ").append(std::to_string(_cardId)));
        return;
    }
    setImg(card.text("headpic"));
    setNameField(RewardDialogArt::lang("CARD_NAME_" + card.text("cardtype")));
}

}  // namespace zentrove

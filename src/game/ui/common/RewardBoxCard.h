#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/common/RewardBoxImage.h"

namespace zentrove {

// A won card shown by its head picture and name.
class RewardBoxCard : public RewardBoxImage {
public:
    RewardBoxCard(std::string msg, uint32_t cardId, std::function<void()> onConfirm);
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::RewardBoxCard"; }

    // No msg: the default text naming the card's rarity; an empty one stays empty.
    static std::shared_ptr<RewardBoxCard> popWithData(const std::optional<std::string>& msg, uint32_t cardId,
                                                      std::function<void()> onConfirm = nullptr);

protected:
    void onInitialize() override;

private:
    uint32_t _cardId = 0;
};

}  // namespace zentrove

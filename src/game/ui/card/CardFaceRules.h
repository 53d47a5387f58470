#pragma once
#include <cstdint>
#include <string>

#include "game/ui/battle/object/Card.h"

namespace zentrove {

// The rules every big face follows on both trees, kept once so the faces and
// the renderer's preload list cannot disagree.
class CardFaceRules {
public:
    static constexpr uint32_t GLOW_RARITY_5 = 0xEA2200;
    static constexpr uint32_t GLOW_RARITY_4 = 0x771295;
    static constexpr uint32_t GLOW_OTHER = 0x046499;

    // A reward named by a kind word, one separator and the amount in decimal digits.
    struct Reward {
        std::string name;         // "" for an unknown kind
        int classicFrame = 1;     // frame of the classic amount icon, 1 = coin
        int gpuFrame = 2;         // frame of the GPU amount clip counted from 0, 0 = coin
        std::string art;          // the big art under media/
        int64_t amount = 0;       // the leading digits after the separator, 0 when none
        bool iconHidden = false;  // one fragment shows neither icon nor amount
    };
    static Reward rewardOf(const std::string& awardData);

    static uint32_t glowColorOf(int rarity);
    // "bigCardBorder_<rarity>.png" for 3 to 5, else that of rarity 1.
    static std::string borderPictureOf(int rarity);
    // The one-line text of the card's own skill (prefix "") or of its race skill (prefix "g").
    static std::string skillText(const Card& card, const std::string& prefix);
};

}  // namespace zentrove

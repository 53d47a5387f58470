#pragma once
#include "game/ui/battle/gpu/cardeffect/SCrashCardBase.h"

namespace zentrove {

// The crash of the opponent's card, at my panel at the bottom; the card dips
// as it tilts.
class SCrashCardOppo : public SCrashCardBase {
public:
    static constexpr double STRIKE_Y = 579.85;
    static constexpr double DIP_Y = 20;

    using SCrashCardBase::SCrashCardBase;

protected:
    void _showEffect() override;
    void startBigShake() override;
};

}  // namespace zentrove

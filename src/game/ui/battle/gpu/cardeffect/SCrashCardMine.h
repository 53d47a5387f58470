#pragma once
#include "game/ui/battle/gpu/cardeffect/SCrashCardBase.h"

namespace zentrove {

// The crash of my card, at the opponent's panel at the top.
class SCrashCardMine : public SCrashCardBase {
public:
    static constexpr double STRIKE_Y = 13.45;

    using SCrashCardBase::SCrashCardBase;

protected:
    void _showEffect() override;
    void startBigShake() override;
};

}  // namespace zentrove

#pragma once
#include "game/ui/battle/gpu/cardeffect/SCrashCardBase.h"

namespace zentrove {

// The crash of my card, at the opponent's panel.
class SCrashCardMine : public SCrashCardBase {
public:
    using SCrashCardBase::SCrashCardBase;

protected:
    double strikeY() const override { return 13.45; }
};

}  // namespace zentrove

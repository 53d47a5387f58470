#pragma once
#include "game/ui/battle/gpu/cardeffect/SCrashCardBase.h"

namespace zentrove {

// The crash of the opponent's card, at my panel.
class SCrashCardOppo : public SCrashCardBase {
public:
    using SCrashCardBase::SCrashCardBase;

protected:
    double strikeY() const override { return 579.85; }
};

}  // namespace zentrove

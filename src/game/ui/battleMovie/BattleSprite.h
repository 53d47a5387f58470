#pragma once
#include "engine/ui/gpu/QELSprite.h"

namespace zentrove {

// The common base of the movie's actors.
class BattleSprite : public QELSprite {
public:
    BattleSprite() : QELSprite("", nullptr) {}
    std::string className() const override { return "BattleSprite"; }
};

}  // namespace zentrove

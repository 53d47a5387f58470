#pragma once
#include "game/ui/mainScene/bg/BgItem.h"

namespace zentrove {

// The mountains behind the planet: they turn at 0.22 times its rate.
class BgMount : public BgItem {
public:
    static constexpr double SPEED = 0.22;
    static constexpr double X = -271;
    static constexpr double Y = 2;

    BgMount();
    std::string className() const override { return "BgMount"; }
};

}  // namespace zentrove

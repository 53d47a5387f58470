#pragma once
#include "game/ui/guide/TipEffect.h"

namespace zentrove {

// The plain glow (type 0 and any unknown type).
class TipEffect1 : public TipEffect {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.guide.TipEffect";
    TipEffect1() { initEffect(); }
    std::string className() const override { return "TipEffect1"; }

protected:
    void createEffect() override { takeEffectFrom(CLASS_NAME); }
};

}  // namespace zentrove

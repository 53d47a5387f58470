/*
 * Names the art for its glow; the constructor can reach createEffect because this class's override
 * is already in force in its body.
 */
#pragma once
#include "game/ui/guide/TipEffect.h"

namespace zentrove {

// The button glow of type 1.
class TipEffect2 : public TipEffect {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.guide.TipEffectButton";
    TipEffect2() { initEffect(); }
    std::string className() const override { return "TipEffect2"; }

protected:
    void createEffect() override { takeEffectFrom(CLASS_NAME); }
};

}  // namespace zentrove

#pragma once
#include "game/ui/guide/TipEffect.h"

namespace zentrove {

// The button glow of type 2 (the campaign's buttons).
class TipEffect3 : public TipEffect {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.guide.TipEffectButton2";
    TipEffect3() { initEffect(); }
    std::string className() const override { return "TipEffect3"; }

protected:
    void createEffect() override { takeEffectFrom(CLASS_NAME); }
};

}  // namespace zentrove

/*
 * Differs from its sibling glows in the linkage name alone, which its constructor hands on through
 * initEffect and createEffect to takeEffectFrom.
 */
#pragma once
#include "game/ui/guide/TipEffect.h"

namespace zentrove {

// The button glow of type 3.
class TipEffect4 : public TipEffect {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.guide.TipEffectButton3";
    TipEffect4() { initEffect(); }
    std::string className() const override { return "TipEffect4"; }

protected:
    void createEffect() override { takeEffectFrom(CLASS_NAME); }
};

}  // namespace zentrove

#pragma once
#include <string>

#include "engine/ui/cpu/QCpuNode.h"

namespace zentrove {

// One looping glow behind a button the player should notice. Each kind takes
// the glow clip `effectMC` out of a fresh instance of its class of "guide.bundle".
class TipEffect : public QCpuNode {
public:
    static constexpr const char* BUNDLE = "guide.bundle";
    static constexpr const char* EFFECT_CHILD = "effectMC";

    std::string className() const override { return "TipEffect"; }

    // Set the glow clip's size.
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The glow clip; null when the art lacks it.
    const platform::display::DisplayObjectPtr& effect() const { return _effect; }

protected:
    TipEffect() : QCpuNode("TipEffect") {}
    // Builds the glow at once; the subclasses call it from their constructors.
    void initEffect() { createEffect(); }
    virtual void createEffect() = 0;
    // Takes effectMC out of a new instance of the class and adds it here.
    void takeEffectFrom(const std::string& linkage);

    platform::display::DisplayObjectPtr _effect;
};

}  // namespace zentrove

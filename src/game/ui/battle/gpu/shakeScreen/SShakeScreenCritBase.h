#pragma once
#include <memory>
#include <vector>

#include "game/ui/battle/gpu/shakeScreen/SShakeScreenBase.h"

namespace zentrove {

class BundleButton;
class PlayerPanel;
namespace platform {
class Tween;
}
namespace platform::display {
class DisplayObject;
}

// The big shake of a critical strike: besides the layer, the struck player's
// panel is torn into its pieces, which spin or swing and are pulled toward
// its left edge, and the buttons on that player's half of the screen swing
// and are pulled toward the right edge. At the end every piece stands at its
// resting place with its pivot folded into x. The sides say which panel and
// which half.
class SShakeScreenCritBase : public SShakeScreenBase {
public:
    static constexpr double AMPLITUDE = 70;
    static constexpr double SPIN_CHANCE = 0.3;
    static constexpr double SWING_CHANCE = 0.65;  // of the pieces that do not spin
    static constexpr double SPIN_SECONDS = 0.6;
    static constexpr double SWING_SECONDS = 0.3;  // each way
    // A piece stays this share of its resting x from the left edge (a button: from the right edge).
    static constexpr double PULL = 0.8;
    static constexpr double THROW = 3;

    using SShakeScreenBase::SShakeScreenBase;

    // The resting x of every shaken piece: the panel's pieces in child order, then the buttons.
    const std::vector<double>& shakeXArray() const { return _shakeXArray; }

protected:
    // The struck player's panel.
    virtual PlayerPanel* struckPanel() const = 0;
    // Whether a button at that y lies on the struck player's half.
    virtual bool onStruckHalf(double y) const = 0;

    void _initShake() override;
    void _onShake() override;
    void _endShake() override;

private:
    // Left-hand motions swing counter-clockwise, right-hand ones clockwise.
    void randomMotion(const std::shared_ptr<platform::display::DisplayObject>& piece, bool leftHand);

    std::vector<double> _shakeXArray;
    std::vector<std::weak_ptr<platform::display::DisplayObject>> _shakePieceArray;
    std::vector<std::weak_ptr<BundleButton>> _shakeButtonArray;
    std::vector<std::shared_ptr<platform::Tween>> _motions;
};

}  // namespace zentrove

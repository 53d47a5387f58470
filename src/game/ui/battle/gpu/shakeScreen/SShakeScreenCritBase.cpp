/*
 * Shakes the layer, the struck panel's pieces and that side's buttons together. _initShake
 * collects the objects, gives each a random turning motion and records its x; _onShake places them
 * from those records; _endShake stops the motions and puts everything back. One x list serves both
 * object lists, pieces first and then buttons, so all three methods must keep that order. The
 * objects are held weakly, and one that has gone still uses up its index.
 */
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritBase.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/ui/gpu/BundleButton.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/gpu/BattleGpuClock.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/tween/Ease.h"

namespace zentrove {

using platform::display::DisplayObject;

namespace {
constexpr double FULL_TURN = 360;
constexpr double SWING_DEGREES = 45;

// Folds a positive pivot back into x: a resting x of 130 with a pivot of 30 becomes x 100 with
// pivot 0, the same place for an unturned, unscaled object.
void standAt(DisplayObject& piece, double x) {
    piece.setX(x);
    if (piece.pivotX() > 0) {
        piece.setX(x - piece.pivotX());
        piece.setPivotX(0);
    }
}
}  // namespace

void SShakeScreenCritBase::_initShake() {
    // Replaces the default amplitude; at a fall of 3 a frame, 70 gives 24 shaking frames.
    _cameraShake = AMPLITUDE;
    auto* panel = struckPanel();
    auto twin = panel ? panel->sPlayerPanel() : nullptr;
    if (twin) {
        // Unflattened first, since the pieces are about to move on their own.
        twin->unflatten();
        if (const auto& content = twin->content()) {
            for (int i = 0; i < content->numChildren(); ++i) {
                auto piece = content->getChildAt(i);
                if (!piece) continue;
                randomMotion(piece, true);
                _shakePieceArray.push_back(piece);
                // Read after randomMotion, which may have shifted x along with the pivot; standAt
                // relies on the shifted value.
                _shakeXArray.push_back(piece->x());
            }
        }
    }
    auto* layer = _battleGpuView.get();
    const auto& sprite = layer ? layer->contentSprite() : nullptr;
    if (!sprite) return;
    for (int i = 0; i < sprite->numChildren(); ++i) {
        auto button = std::dynamic_pointer_cast<BundleButton>(sprite->getChildAt(i));
        if (!button || !onStruckHalf(button->y())) continue;
        _shakeButtonArray.push_back(button);
        randomMotion(button, false);
        _shakeXArray.push_back(button->x());
    }
}

void SShakeScreenCritBase::randomMotion(const std::shared_ptr<DisplayObject>& piece, bool leftHand) {
    // Moves pivot and x by the same amount so the object does not jump: width 60 and share 0.5
    // take the pivot from 0 to 30 and x from 100 to 130. A pivot already set is kept.
    auto pivotOn = [&](double share) {
        if (piece->pivotX() != 0) return;
        const double pivot = piece->width() * share;
        piece->setPivotX(pivot);
        piece->setX(piece->x() + pivot);
    };
    // With even draws from 0 to 1, 30% spin, 45.5% swing about the pivot they have and 24.5% are
    // sent to the right edge.
    if (BattleRandom::next() < SPIN_CHANCE) {
        pivotOn(0.5);
        _motions.push_back(BattleGpuClock::tween(piece, SPIN_SECONDS,
                                                 {.props = {{"rotation", FULL_TURN}}, .ease = platform::Ease::linear}));
        return;
    }
    // A swing about the left edge, or (the rest) about the right edge.
    if (BattleRandom::next() >= SWING_CHANCE) pivotOn(1);
    const double angle = SWING_DEGREES * BattleRandom::next() * (leftHand ? -1 : 1);
    _motions.push_back(BattleGpuClock::tween(
        piece, SWING_SECONDS,
        {.props = {{"rotation", angle}}, .ease = platform::Ease::linear, .repeatCount = 2, .reverse = true}));
}

void SShakeScreenCritBase::_onShake() {
    const double a = _cameraShake;
    if (auto* layer = _battleGpuView.get()) {
        layer->setX(jolt(a));
        layer->setY(jolt(a));
    }
    size_t k = 0;
    for (const auto& weak : _shakePieceArray) {
        const double rest = _shakeXArray[k++];
        // A resting x of 100 is pulled to 80, and a jolt of 5 then throws it to 95.
        if (auto piece = weak.lock()) piece->setX(rest * PULL + THROW * jolt(a));
    }
    const double w = CApplicationConfig::o().STAGE_WIDTH;
    for (const auto& weak : _shakeButtonArray) {
        const double rest = _shakeXArray[k++];
        // The same pull measured from the right edge: on a stage 1000 wide, a resting x of 900
        // goes to 1000 - 100 * 0.8 = 920 before the throw.
        if (auto button = weak.lock()) button->setX(w - (w - rest) * PULL + THROW * jolt(a));
    }
}

void SShakeScreenCritBase::_endShake() {
    if (auto* layer = _battleGpuView.get()) {
        layer->setX(0);
        layer->setY(0);
    }
    // A motion still running was cut short (the screen went): its piece stands unturned.
    for (auto& tween : _motions) {
        // A finished motion needs no reset: a full turn and a swing that came back both look
        // unturned.
        if (!tween || tween->isComplete()) continue;
        auto target = std::dynamic_pointer_cast<DisplayObject>(tween->target());
        tween->kill();
        if (target) target->setRotation(0);
    }
    _motions.clear();
    size_t k = 0;
    for (const auto& weak : _shakePieceArray) {
        const double rest = _shakeXArray[k++];
        if (auto piece = weak.lock()) standAt(*piece, rest);
    }
    for (const auto& weak : _shakeButtonArray) {
        const double rest = _shakeXArray[k++];
        if (auto button = weak.lock()) standAt(*button, rest);
    }
}

}  // namespace zentrove

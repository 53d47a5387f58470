/*
 * Shows a banner for a round and slides it in two tweens, the second started by the end of the
 * first. onInitialize builds the images and starts the slide, and finish takes the banner off the
 * stage, disposes it and calls back. Disposing it earlier kills the tweens and drops the callback
 * uncalled.
 */
#include "game/ui/battle/gpu/RoundTipView.h"

#include "engine/loader/GpuBundleManager.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::Ease;
using platform::TweenLib;

namespace {
constexpr const char* BUNDLE = "battle_normal";
double speed() { return BattleParams::battleSpeed(); }
}  // namespace

RoundTipView::RoundTipView(int roundNum, std::function<void()> onComplete)
    : QELSprite(NAME), _roundNum(roundNum), _onComplete(std::move(onComplete)) {}

RoundTipView::~RoundTipView() = default;

// Uses the same sum as the two tweens: at speed 2 the slide takes (0.3 + 0.6) / 2 = 0.45 seconds.
double RoundTipView::duration() { return (IN_SECONDS + OUT_SECONDS) / speed(); }

void RoundTipView::onInitialize() {
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    if (bundle) {
        if (auto tip = bundle->createImage("img_roundtip")) {
            tip->setName("img_roundtip");
            tip->setX(0);
            tip->setY(5);
            addChild(tip);
        }
        // A round without its own image shows the banner alone. Even with no bundle the slide
        // below still runs, so the callback still comes.
        const std::string roundImage = "img_round" + std::to_string(_roundNum);
        if (bundle->hasImage(roundImage)) {
            if (auto num = bundle->createImage(roundImage)) {
                num->setName(roundImage);
                num->setX(244);
                num->setY(0);
                addChild(num);
            }
        }
    } else {
        CToolLog::o().warn("[RoundTipView] bundle battle_normal is not loaded");
    }
    setX(START_X);
    setY(START_Y);
    // Read once, so both halves run at one speed even if the battle speed changes during the
    // slide.
    const double s = speed();
    std::weak_ptr<platform::PropertyObject> self =
        std::static_pointer_cast<platform::PropertyObject>(shared_from_this());
    TweenLib::to(
        self, IN_SECONDS / s,
        {.props = {{"x", MID_X}}, .ease = Ease::circOut, .onComplete = _guard.wrap([this, self, s] {
             TweenLib::to(
                 self, OUT_SECONDS / s,
                 {.props = {{"x", END_X}}, .ease = Ease::circInOut, .onComplete = _guard.wrap([this] { finish(); })});
         })});
}

void RoundTipView::finish() {
    // The callback is taken out first because dispose clears it. The local reference keeps the
    // view alive when removeChild drops the parent's.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    auto keep = shared_from_this();
    if (auto* p = parent()) p->removeChild(this);
    dispose();
    if (done) done();
}

void RoundTipView::dispose() {
    if (_disposed) return;
    _disposed = true;
    TweenLib::killTweensOf(this);
    _guard.reset();
    _onComplete = nullptr;
    QELSprite::dispose();
}

}  // namespace zentrove

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/Guard.h"

namespace zentrove {

namespace platform {
class Tween;
namespace gpu {
class BundleClip;
class BundleSprite;
class GpuSprite;
class Quad;
}  // namespace gpu
namespace ui {
class Button;
}
}  // namespace platform

class CardViewGpu;
class QCpuLayerScene;
class QELTextureImage;

// The overlay that plays an accepted awakening over the whole screen: the card
// and the card consumed side by side, the awakened form uncovered from the top
// over the old face under a laser and a ray, a label, then one tap to end it.
// While it plays, a picture of the classic half stands in for it.
class CardAwakenAnimationView : public QELSprite {
public:
    static constexpr const char* NAME = "CardAwakenAnimationView";
    static constexpr const char* BUNDLE = "card_upgrade_item";
    static constexpr double FACE_SCALE = 0.62;
    static constexpr double AWAKENED_SCALE = 0.82;
    static constexpr double GROW_SECONDS = 32.0 / 60.0;
    static constexpr double REVEAL_SECONDS = 70.0 / 60.0;
    static constexpr double REVEAL_WIDTH = 388;
    static constexpr double REVEAL_HEIGHT = 583;
    static constexpr double STAGE_WIDTH = 960;
    static constexpr double STAGE_HEIGHT = 640;

    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }

    CardAwakenAnimationView();
    ~CardAwakenAnimationView() override;
    std::string className() const override { return NAME; }

    // Starts at once; the caller has added the view to the display first.
    void PlayAnimation(int cardId, int consumedCardId, std::function<void()> callback);

    double cardviewClipRectHeight() const { return _clipHeight; }
    void setCardviewClipRectHeight(double height);

    void dispose() override;

    // What tests read.
    const std::shared_ptr<CardViewGpu>& cardView() const { return _cardView; }
    const std::shared_ptr<CardViewGpu>& consumedView() const { return _consumedView; }
    const std::shared_ptr<CardViewGpu>& awakenedView() const { return _awakenedView; }
    const std::shared_ptr<platform::gpu::BundleSprite>& animationSprite() const { return _animationSprite; }
    const std::shared_ptr<platform::gpu::BundleClip>& cardLeft() const { return _cardLeft; }
    const std::shared_ptr<platform::gpu::BundleClip>& cardRight() const { return _cardRight; }
    const std::shared_ptr<platform::gpu::BundleClip>& awakenRay() const { return _awakenRay; }
    const std::shared_ptr<platform::gpu::BundleClip>& laser() const { return _laser; }
    const std::shared_ptr<platform::gpu::BundleClip>& frame() const { return _frame; }
    const std::shared_ptr<platform::gpu::BundleClip>& label() const { return _label; }
    const std::shared_ptr<platform::ui::Button>& endButton() const { return _endButton; }
    const std::shared_ptr<QELTextureImage>& classicPicture() const { return _classicPicture; }

private:
    void _onCardLeftEnd();
    void _onLaserEnd();
    void _onLabelEnd();
    void _onEndTouch();
    // Takes this overlay's tweens off the GPU clock.
    void _removeTweens();
    void _playSound(const char* name);

    std::shared_ptr<CardViewGpu> _cardView, _consumedView, _awakenedView;
    std::shared_ptr<platform::gpu::BundleSprite> _animationSprite;
    std::shared_ptr<platform::gpu::BundleClip> _cardLeft, _cardRight, _awakenRay, _laser, _frame, _label;
    std::shared_ptr<platform::ui::Button> _endButton;
    std::shared_ptr<QELTextureImage> _classicPicture;
    std::weak_ptr<QCpuLayerScene> _classicHalf;
    std::shared_ptr<platform::Tween> _growTween, _revealTween;
    std::function<void()> _callback;
    double _clipHeight = 0;
    bool _ended = false;
    bool _disposed = false;
    platform::Guard _guard;
};

}  // namespace zentrove

#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/gpu/QELSprite.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Guard.h"
#include "platform/display/gpu/GpuSprite.h"

namespace zentrove {

namespace platform {
class Tween;
class DelayedCall;
namespace gpu {
class BundleClip;
class BundleSprite;
class GpuTextField;
class Image;
}  // namespace gpu
namespace ui {
class Button;
}
}  // namespace platform

class CardViewGpu;
class QCpuLayerScene;
class QELTextureImage;

// The overlay that plays a successful upgrade over the whole screen: the face
// grows, the exp bar fills level by level with a counting text, each level
// brightens the face, lights its next star and shows the form reached; a tap
// then ends it. While it plays, a picture of the classic half stands in for it.
class CardUpgradeAnimationView : public QELSprite {
public:
    static constexpr const char* NAME = "CardUpgradeAnimationView";
    static constexpr const char* BUNDLE = "card_upgrade_item";
    static constexpr double TWEEN_EXPBAR_FIX_TIME = 1;
    static constexpr double TWEEN_EXPBAR_MIN_TIME = 0.45;
    static constexpr double FACE_SCALE = 0.62;
    static constexpr double FACE_GROWN_SCALE = 0.85;
    static constexpr double FACE_GROW_SECONDS = 2.0 / 3.0;
    static constexpr double STAGE_WIDTH = 960;
    static constexpr double STAGE_HEIGHT = 640;

    // One level crossed before the last: the exp it needed and the form reached (0: none).
    struct OverUpgrade {
        double needexp = 0;
        int cardid = 0;
    };

    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }

    CardUpgradeAnimationView();
    ~CardUpgradeAnimationView() override;
    std::string className() const override { return NAME; }

    // Starts at once; the caller has added the view to the display first.
    // expMax -1: the upgrade reaches the cap, the bar fills to cardInfoNew's exp.
    void PlayAnimation(const Card& cardInfoOld, const Card& cardInfoNew, double expOld, double expNew, double expMax,
                       unsigned cardIdNew, std::vector<OverUpgrade> overUpgrade, unsigned expAdd,
                       std::function<void()> cb);

    void _refreshExpbar(double progress);
    void _refreshExpText(double exp, double expMax);

    double cardviewBrightness() const { return _brightness; }
    void setCardviewBrightness(double value);

    void dispose() override;

    // What tests and the screen read.
    const std::shared_ptr<CardViewGpu>& cardView() const { return _cardView; }
    const std::shared_ptr<platform::gpu::Image>& expBar() const { return _expBar; }
    const std::shared_ptr<platform::gpu::Image>& beamHead() const { return _beamHead; }
    const std::shared_ptr<platform::gpu::BundleClip>& expFullMC() const { return _expFullMC; }
    const std::shared_ptr<platform::gpu::GpuTextField>& expTF() const { return _expTF; }
    const std::shared_ptr<platform::gpu::GpuTextField>& hintTF() const { return _hintTF; }
    const std::shared_ptr<platform::gpu::GpuTextField>& finalMsg() const { return _finalMsg; }
    const std::shared_ptr<platform::gpu::GpuSprite>& animationSpriteP2() const { return _animationSpriteP2; }
    const std::shared_ptr<platform::ui::Button>& clickLayer() const { return _clickLayer; }
    const std::shared_ptr<QELTextureImage>& classicPicture() const { return _classicPicture; }
    double tempExp() const { return _tempExp; }
    unsigned expAdd() const { return _expAdd; }
    unsigned expMaxAdd() const { return _expMaxAdd; }
    // The length of the step running now (0 between steps).
    double stepSeconds() const { return _stepSeconds; }

private:
    void _onCardViewAnimationComplete();
    void _tweenExpBarAndText(double expOld, double expNew, double expMax);
    void _countFrame();
    void _onTweenComplete(double expNew, double expMax);
    void _onTweenCompleteFinal(double expNew, double expMax);
    void _addBrightnessAnimation();
    void _playStarAt(const std::shared_ptr<CardViewGpu>& face);
    void _playLabel(std::function<void()> onEnd);
    void _playExpFull();
    void _showBeam(bool shown);
    void _showFace(int cardid);
    void _playSound(const char* name);
    void _onEndTouch();
    void _removeTween();
    void _removeClip(const std::shared_ptr<platform::gpu::BundleClip>& clip);

    std::shared_ptr<CardViewGpu> _cardView;
    std::shared_ptr<platform::gpu::BundleSprite> _animationSpriteP1;
    std::shared_ptr<platform::gpu::Image> _expBar, _beamHead;
    std::shared_ptr<platform::gpu::BundleClip> _expFullMC, _expbarMC, _cardviewMC;
    std::shared_ptr<platform::gpu::GpuTextField> _expTF, _hintTF, _finalMsg;
    std::shared_ptr<platform::gpu::GpuSprite> _animationSpriteP2;
    std::shared_ptr<platform::gpu::GpuSprite> _beamMask;
    std::shared_ptr<platform::ui::Button> _clickLayer;
    std::shared_ptr<QELTextureImage> _classicPicture;
    std::weak_ptr<QCpuLayerScene> _classicHalf;
    std::vector<std::shared_ptr<platform::gpu::BundleClip>> _effects;  // star and label clips playing

    std::vector<OverUpgrade> _overUpgrade;
    double _tempExp = 0;
    double _stepIncrement = 0;
    double _stepMax = 0;
    double _stepSeconds = 0;
    double _textureWidth = 0;
    unsigned _currentLevelMaxExpL = 0;
    unsigned _tempCardId = 0;
    unsigned _cardIdNew = 0;
    unsigned _expAdd = 0;
    unsigned _expMaxAdd = 0;
    std::function<void()> _callback;
    double _brightness = 0;
    std::shared_ptr<platform::Tween> _barTween;
    std::vector<std::shared_ptr<platform::Tween>> _faceTweens;
    bool _ended = false;
    bool _disposed = false;
    platform::Guard _guard;
};

}  // namespace zentrove

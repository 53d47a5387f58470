/*
 * Plays the awakening as a chain in which the end of one clip starts the next: the left card clip,
 * then the laser with the reveal of the awakened face, then the ray with the label, and finally a
 * full-stage button that waits for the closing tap. Tweens run beside the clips and the chain
 * never waits for them. Missing art shortens the chain but still leads to the button. The classic
 * half is hidden at the start and shown again by the closing tap or by dispose, whichever comes
 * first.
 */
#include "game/ui/cardUpgrade/anim/CardAwakenAnimationView.h"

#include <utility>

#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/gpu/QELTextureImage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/card/CardDataManager.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/cardUpgrade/anim/AnimOverlaySupport.h"
#include "game/ui/mainScene/TransparentButton.h"
#include "platform/display/Rectangle.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"

namespace zentrove {

using platform::gpu::BundleClip;
using platform::gpu::GpuSprite;
namespace anim = cardgrowthanim;

namespace {

// An unknown card id still gives a named and scaled view, just without card data, so callers need
// no null check.
std::shared_ptr<CardViewGpu> face(int cardid, double scale, const char* name) {
    auto view = std::make_shared<CardViewGpu>();
    view->setName(name);
    Card c;
    if (c.initWithCardid(cardid)) view->refreshWithData(c);
    else CToolLog::o().warn("CardAwakenAnimationView: no card " + std::to_string(cardid) + " to show");
    view->setScaleX(scale);
    view->setScaleY(scale);
    return view;
}

}  // namespace

// Makes the clip height reachable by name, which the reveal tween needs. The table is chained to
// GpuSprite's, so inherited properties stay available, and it is built once on the first call.
const platform::PropertyTable& CardAwakenAnimationView::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&GpuSprite::classProperties());
        t.number<CardAwakenAnimationView>("cardviewClipRectHeight", &CardAwakenAnimationView::cardviewClipRectHeight,
                                          &CardAwakenAnimationView::setCardviewClipRectHeight);
        return t;
    }();
    return table;
}

CardAwakenAnimationView::CardAwakenAnimationView() : QELSprite(NAME) {}

// Covers an overlay destroyed without dispose: its tweens must not stay on the juggler.
CardAwakenAnimationView::~CardAwakenAnimationView() { _removeTweens(); }

void CardAwakenAnimationView::_removeTweens() {
    if (auto* j = anim::juggler()) {
        if (_growTween) j->remove(_growTween.get());
        if (_revealTween) j->remove(_revealTween.get());
    }
}

void CardAwakenAnimationView::PlayAnimation(int cardId, int consumedCardId, std::function<void()> callback) {
    _callback = std::move(callback);
    // The picture has to be drawn before the half is hidden below. It goes in at index 0, under
    // the shade and the animation.
    auto half = anim::drawClassicHalf();
    if (half.picture) {
        _classicPicture = half.picture;
        addChildAt(_classicPicture, 0);
    }
    if (half.scene) {
        half.scene->setVisible(false);
        // Held weakly, so the overlay does not keep the scene alive if it is torn down meanwhile.
        _classicHalf = half.scene;
    }
    auto shade = std::make_shared<platform::gpu::Quad>(STAGE_WIDTH, STAGE_HEIGHT, 0x000000);
    shade->setName("shade");
    shade->setAlpha(0.7);
    addChild(shade);

    _cardView = face(cardId, FACE_SCALE, "cardView");
    _consumedView = face(consumedCardId, FACE_SCALE, "consumedView");
    int awakened = CardDataManager::getAwakendCardId(cardId);
    if (awakened < 0) {
        // Only an accepted awakening plays; a type without the form shows the card itself.
        CToolLog::o().warn("CardAwakenAnimationView: card " + std::to_string(cardId) + " has no awakened form");
        awakened = cardId;
    }
    _awakenedView = face(awakened, AWAKENED_SCALE, "awakenedView");
    _awakenedView->setVisible(false);
    // Starts the reveal at zero height. It has to follow the creation of _awakenedView, because
    // the setter clips only a view that exists.
    setCardviewClipRectHeight(0);

    auto bundle = anim::bundle(BUNDLE);
    _animationSprite = bundle ? bundle->createSprite("spr_awaken_animP1") : nullptr;
    std::shared_ptr<GpuSprite> leftPos, rightPos;
    // Lookups below a missing parent give null, so the nested ones need no checks of their own;
    // the single test below catches any gap.
    if (_animationSprite) {
        _cardLeft = anim::child<BundleClip>(_animationSprite, "card_left");
        _cardRight = anim::child<BundleClip>(_animationSprite, "card_right");
        _awakenRay = anim::child<BundleClip>(_animationSprite, "awaken_ray");
        auto group = anim::child<GpuSprite>(_animationSprite, "laser_group");
        _laser = anim::child<BundleClip>(group, "laser");
        _frame = anim::child<BundleClip>(group, "frame");
        leftPos = anim::child<GpuSprite>(_cardLeft, "cardViewPos");
        rightPos = anim::child<GpuSprite>(_cardRight, "cardviewPos");
    }
    if (!_cardLeft || !_cardRight || !_awakenRay || !_laser || !_frame || !leftPos || !rightPos) {
        // Without its art the awakened card is shown at once and the tap still ends it.
        CToolLog::o().error(
            "CardAwakenAnimationView: \"spr_awaken_animP1\" of \"card_upgrade_item\" is missing or "
            "incomplete; the animation ends at once");
        _animationSprite.reset();
        _cardLeft = _cardRight = _awakenRay = _laser = _frame = nullptr;
        _awakenedView->setX((STAGE_WIDTH - _awakenedView->width()) / 2);
        _awakenedView->setY((STAGE_HEIGHT - _awakenedView->height()) / 2);
        _awakenedView->setVisible(true);
        // Opens the clip set to 0 above, without which the face would stay invisible although its
        // view is shown.
        setCardviewClipRectHeight(REVEAL_HEIGHT);
        addChild(_awakenedView);
        _onLabelEnd();
        return;
    }
    for (const auto& clip : {_cardLeft, _cardRight, _awakenRay, _laser, _frame}) anim::setPlayOnce(*clip);
    _laser->setVisible(false);
    _frame->setVisible(false);
    _awakenRay->setVisible(false);
    // The original and the awakened face share one anchor. The awakened one is added second and so
    // covers the original as it is revealed.
    leftPos->addChild(_cardView);
    leftPos->addChild(_awakenedView);
    rightPos->addChild(_consumedView);
    addChild(_animationSprite);

    // Without a GPU clock the growth and its sound are skipped. The face otherwise grows from
    // FACE_SCALE to AWAKENED_SCALE, the size of the awakened face that will lie over it.
    if (auto* j = anim::juggler()) {
        _growTween = j->tween(std::weak_ptr<platform::PropertyObject>(_cardView), GROW_SECONDS,
                              {.props = {{"scaleX", AWAKENED_SCALE}, {"scaleY", AWAKENED_SCALE}},
                               .onComplete = _guard.wrap([this] { _playSound("awaken_3"); })});
    }
    // The handler is set before play and clears itself, so this step runs once. Only the left clip
    // carries one; the right clip merely plays alongside.
    _cardLeft->onComplete = _guard.wrap([this] {
        _cardLeft->onComplete = nullptr;
        _onCardLeftEnd();
    });
    _cardLeft->play();
    _cardRight->play();
}

// Shows the awakened face, still clipped to nothing, and lets the tween open it from height 0 to
// REVEAL_HEIGHT through setCardviewClipRectHeight.
void CardAwakenAnimationView::_onCardLeftEnd() {
    _awakenedView->setVisible(true);
    if (auto* j = anim::juggler()) {
        std::weak_ptr<platform::PropertyObject> self = shared_from_this();
        _revealTween = j->tween(self, REVEAL_SECONDS, {.props = {{"cardviewClipRectHeight", REVEAL_HEIGHT}}});
    }
    _laser->setVisible(true);
    _frame->setVisible(true);
    // The end of the laser moves the sequence on; the frame clip has no handler and stays visible
    // afterwards.
    _laser->onComplete = _guard.wrap([this] {
        _laser->onComplete = nullptr;
        _onLaserEnd();
    });
    _laser->gotoAndPlay(1);
    _frame->gotoAndPlay(1);
    _playSound("awaken_2");
}

void CardAwakenAnimationView::_onLaserEnd() {
    _laser->setVisible(false);
    _awakenRay->setVisible(true);
    _awakenRay->gotoAndPlay(1);
    auto bundle = anim::bundle(BUNDLE);
    _label = bundle ? bundle->createMovieClip("mc_label2_animation") : nullptr;
    // A missing label costs only its own clip: the sound still plays and the end button appears
    // immediately.
    if (!_label) {
        CToolLog::o().warn("CardAwakenAnimationView: \"mc_label2_animation\" of \"card_upgrade_item\" is missing");
        _playSound("awaken_4");
        _onLabelEnd();
        return;
    }
    _label->setName("mc_label2_animation");
    _label->loop = false;
    _label->onComplete = _guard.wrap([this] {
        _label->onComplete = nullptr;
        _onLabelEnd();
    });
    addChild(_label);
    _label->gotoAndPlay(1);
    _playSound("awaken_4");
}

// Reached from the normal end, from a missing label and from missing art; the check keeps it to
// one button. Being added last, the button lies over the whole stage, and since it does not exist
// earlier, a tap cannot cut the animation short.
void CardAwakenAnimationView::_onLabelEnd() {
    if (_endButton) return;
    _endButton = std::make_shared<TransparentButton>(STAGE_WIDTH, STAGE_HEIGHT);
    _endButton->setName("endButton");
    _endButton->addEventListener(platform::ui::Button::TRIGGERED,
                                 platform::listener(_guard.wrap([this] { _onEndTouch(); })));
    addChild(_endButton);
}

// Called by the tween on each step as well as directly. A height of 100 shows only the top 100
// units of the face, in the face's own unscaled coordinates.
void CardAwakenAnimationView::setCardviewClipRectHeight(double height) {
    _clipHeight = height;
    if (_awakenedView) _awakenedView->setScrollRect(platform::display::Rectangle{0, 0, REVEAL_WIDTH, height});
}

void CardAwakenAnimationView::_playSound(const char* name) { anim::playBundleSound(BUNDLE, name, NAME); }

// A second tap is ignored. The local shared pointer keeps this object alive, because leaving the
// parent may drop the last other reference while dispose still has to run.
void CardAwakenAnimationView::_onEndTouch() {
    if (_ended) return;
    _ended = true;
    auto self = shared_from_this();
    anim::endOverlay(*this, _classicHalf, _callback);
    dispose();
}

// When the overlay is taken down before the closing tap, the callback is dropped without being
// called. After a normal end, endOverlay has already emptied both the callback and the scene
// pointer, so nothing is repeated here.
void CardAwakenAnimationView::dispose() {
    if (_disposed) return;
    _disposed = true;
    _guard.reset();
    // Has to come before the two resets, since the juggler finds the tweens by these pointers.
    _removeTweens();
    _growTween.reset();
    _revealTween.reset();
    // Clips that were never created are null and skipped, so this works at any stage of the
    // sequence.
    for (const auto& clip : {_cardLeft, _cardRight, _awakenRay, _laser, _frame, _label})
        if (clip) {
            clip->onComplete = nullptr;
            clip->stop();
        }
    // Taken down mid-way: the screen under it must not stay hidden.
    if (auto half = _classicHalf.lock()) half->setVisible(true);
    _classicHalf.reset();
    _callback = nullptr;
    if (_endButton) _endButton->removeAllListeners();
    QELSprite::dispose();
}

}  // namespace zentrove

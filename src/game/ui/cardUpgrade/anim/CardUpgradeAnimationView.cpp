/*
 * Runs one exp gain as a chain of timed steps on the GPU juggler. PlayAnimation builds the stage
 * and starts the face clip; the end of that clip adds the beam and calls _tweenExpBarAndText,
 * which takes one entry from _overUpgrade per call. A crossed level ends in _onTweenComplete,
 * whose label clip leads back into _tweenExpBarAndText from zero exp; once the list is empty, the
 * step ends in _onTweenCompleteFinal, which puts up the end button. The tap hands over to
 * endOverlay and then to dispose. The counting fields (_tempExp, _stepIncrement, _stepMax) belong
 * to the running step and are set anew when the next one starts.
 */
#include "game/ui/cardUpgrade/anim/CardUpgradeAnimationView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELTextureImage.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/cardUpgrade/anim/AnimOverlaySupport.h"
#include "game/ui/mainScene/TransparentButton.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/tween/Juggler.h"
#include "platform/tween/Tween.h"

namespace zentrove {

using platform::gpu::BundleClip;
using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;
using platform::gpu::Image;
namespace anim = cardgrowthanim;

namespace {
// The beam's box in its own coordinates.
constexpr double BEAM_CLIP_X = -122.9, BEAM_CLIP_Y = -230.3, BEAM_CLIP_W = 325.4, BEAM_CLIP_H = 488.95;
// Where the beam and the label play: the middle of the grown face.
constexpr double FACE_CENTRE_X = 480, FACE_CENTRE_Y = 248;
// Added to the star's global position, before that is turned into this view's coordinates.
constexpr double STAR_SHIFT_X = 8, STAR_SHIFT_Y = 7;
// Updates per second that the counting text reckons with when it splits a step's exp into equal
// parts.
constexpr double FRAME_RATE = 30;
}  // namespace

// Adds cardviewBrightness to the sprite's properties, because _addBrightnessAnimation tweens it by
// that name on the view itself.
const platform::PropertyTable& CardUpgradeAnimationView::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&GpuSprite::classProperties());
        t.number<CardUpgradeAnimationView>("cardviewBrightness", &CardUpgradeAnimationView::cardviewBrightness,
                                           &CardUpgradeAnimationView::setCardviewBrightness);
        return t;
    }();
    return table;
}

CardUpgradeAnimationView::CardUpgradeAnimationView() : QELSprite(NAME) {}

// Covers a view that goes away without dispose. After dispose the bar tween is null and the list
// empty, so nothing is left to remove here.
CardUpgradeAnimationView::~CardUpgradeAnimationView() {
    if (auto* j = anim::juggler()) {
        if (_barTween) j->remove(_barTween.get());
        for (const auto& t : _faceTweens) j->remove(t.get());
    }
}

void CardUpgradeAnimationView::PlayAnimation(const Card& cardInfoOld, const Card& cardInfoNew, double expOld,
                                             double expNew, double expMax, unsigned cardIdNew,
                                             std::vector<OverUpgrade> overUpgrade, unsigned expAdd,
                                             std::function<void()> cb) {
    _callback = std::move(cb);
    // Reaching the cap: the final step fills the bar to the last level's requirement.
    if (expMax == -1) {
        // The -1 is replaced before anything is derived from it. With expNew equal to expMax, the
        // last step fills the whole bar and the equality test in _onTweenCompleteFinal holds.
        expMax = cardInfoNew.intValue("exp");
        expNew = expMax;
    }
    _cardIdNew = cardIdNew;
    _expAdd = expAdd;
    _overUpgrade = std::move(overUpgrade);
    // Whole distance the bar covers over all levels. From 30 exp, across levels needing 100 and
    // 150, to 20 in the last one: 20 - 30 + 100 + 150 = 240, which is 70 + 150 + 20. A negative
    // result counts as 0, since the field is unsigned.
    double travelled = expNew - expOld;
    for (const auto& o : _overUpgrade) travelled += o.needexp;
    _expMaxAdd = travelled > 0 ? static_cast<unsigned>(travelled) : 0;

    auto half = anim::drawClassicHalf();
    if (half.picture) {
        _classicPicture = half.picture;
        // Index 0 puts the picture at the bottom, under the shade and everything added later.
        addChildAt(_classicPicture, 0);
    }
    if (half.scene) {
        // Hidden only after its picture has been taken. The weak reference lets dispose show the
        // scene again without keeping it alive.
        half.scene->setVisible(false);
        _classicHalf = half.scene;
    }
    auto shade = std::make_shared<platform::gpu::Quad>(STAGE_WIDTH, STAGE_HEIGHT, 0x000000);
    shade->setName("shade");
    shade->setAlpha(0.7);
    addChild(shade);

    _cardView = std::make_shared<CardViewGpu>();
    _cardView->refreshWithData(cardInfoOld);
    _cardView->setScaleX(FACE_SCALE);
    _cardView->setScaleY(FACE_SCALE);

    auto bundle = anim::bundle(BUNDLE);
    _animationSpriteP1 = bundle ? bundle->createSprite("spr_upgrade_animP1") : nullptr;
    if (_animationSpriteP1) {
        _expbarMC = anim::child<BundleClip>(_animationSpriteP1, "expbar_animation");
        _cardviewMC = anim::child<BundleClip>(_animationSpriteP1, "cardview_animation");
        _hintTF = anim::child<GpuTextField>(_animationSpriteP1, "hint");
        _finalMsg = anim::child<GpuTextField>(_animationSpriteP1, "finalMsg");
        auto body = _expbarMC ? anim::child<GpuSprite>(_expbarMC, "body") : nullptr;
        _expBar = anim::child<Image>(body, "bar");
        _beamHead = anim::child<Image>(body, "beamhead");
        _expFullMC = anim::child<BundleClip>(body, "expfull");
        _expTF = anim::child<GpuTextField>(anim::child<GpuSprite>(body, "exp"), "exp");
    }
    auto facePos = _cardviewMC ? anim::child<GpuSprite>(_cardviewMC, "cardviewpos") : nullptr;
    if (!_expbarMC || !_cardviewMC || !_expBar || !_beamHead || !_expFullMC || !_expTF || !_hintTF || !_finalMsg ||
        !facePos) {
        // Without its art the result can still be dismissed: the card face and the end tap.
        CToolLog::o().error(
            "CardUpgradeAnimationView: \"spr_upgrade_animP1\" of \"card_upgrade_item\" is missing or "
            "incomplete; the animation ends at once");
        _animationSpriteP1.reset();
        _cardView->setX(FACE_CENTRE_X - _cardView->width() / 2);
        _cardView->setY(FACE_CENTRE_Y - _cardView->height() / 2);
        addChild(_cardView);
        _showFace(static_cast<int>(_cardIdNew));
        _expAdd = _expMaxAdd;
        _onTweenCompleteFinal(expNew, expMax);
        return;
    }
    anim::setPlayOnce(*_expbarMC);
    anim::setPlayOnce(*_cardviewMC);
    _beamHead->setVisible(false);
    anim::setPlayOnce(*_expFullMC);
    _expFullMC->setVisible(false);
    _hintTF->setVisible(false);
    _finalMsg->setVisible(false);
    for (auto* tf : {_expTF.get(), _hintTF.get(), _finalMsg.get()}) CFontUtils::setGpuEmbeddedFonts(*tf);
    // Full width of the bar, to which later fractions are applied. It is read before the first
    // _refreshExpbar call, because that call may already shorten the bar.
    _textureWidth = _expBar->texture() ? _expBar->texture()->width() : _expBar->width();

    const double needOld = cardInfoOld.intValue("needexp");
    _refreshExpText(expOld, needOld);
    // Starts the bar at the old card's share of its level: 30 exp of 120 gives 0.25. A requirement
    // of 0 gives an empty bar instead of a division by zero.
    _refreshExpbar(needOld > 0 ? expOld / needOld : 0);

    // The face hangs inside the clip's own child, so it follows the clip's movement while the
    // juggler scales the face itself.
    facePos->addChild(_cardView);
    _cardviewMC->onComplete = _guard.wrap([this, expOld, expNew, expMax] {
        _cardviewMC->onComplete = nullptr;
        _expbarMC->stop();
        _onCardViewAnimationComplete();
        _tweenExpBarAndText(expOld, expNew, expMax);
    });

    addChild(_animationSpriteP1);
    if (auto* j = anim::juggler()) {
        _faceTweens.push_back(j->tween(std::weak_ptr<platform::PropertyObject>(_cardView), FACE_GROW_SECONDS,
                                       {.props = {{"scaleX", FACE_GROWN_SCALE}, {"scaleY", FACE_GROWN_SCALE}}}));
    }
    _cardviewMC->play();
    _expbarMC->play();
}

// Has to run before the first bar step, because _showBeam works on the sprite made here. If that
// sprite is missing the bar still fills, as _showBeam then returns at once.
void CardUpgradeAnimationView::_onCardViewAnimationComplete() {
    auto bundle = anim::bundle(BUNDLE);
    _animationSpriteP2 = bundle ? bundle->createSprite("spr_upgrade_animP2") : nullptr;
    if (!_animationSpriteP2) {
        CToolLog::o().warn("CardUpgradeAnimationView: \"spr_upgrade_animP2\" of \"card_upgrade_item\" is missing");
        return;
    }
    _animationSpriteP2->setX(FACE_CENTRE_X);
    _animationSpriteP2->setY(FACE_CENTRE_Y);
    if (auto beam = anim::child<BundleClip>(_animationSpriteP2, "beam")) {
        // With the pivot at zero, the beam's x and y are where its own origin lies, and the clip
        // box below is worked out from that point.
        beam->setPivotX(0);
        beam->setPivotY(0);
        _beamMask = std::make_shared<GpuSprite>();
        _beamMask->setName("beamClip");
        _beamMask->addChild(std::make_shared<platform::gpu::Quad>(BEAM_CLIP_W, BEAM_CLIP_H, 0xFFFFFF));
        // Turns the box from the beam's coordinates into those of the parent sprite. A beam at x
        // 10 with scale 2 gives 10 - 122.9 * 2 = -235.8, and the box is scaled by the same factor
        // so that it covers the same part of the beam.
        _beamMask->setX(beam->x() + BEAM_CLIP_X * beam->scaleX());
        _beamMask->setY(beam->y() + BEAM_CLIP_Y * beam->scaleY());
        _beamMask->setScaleX(beam->scaleX());
        _beamMask->setScaleY(beam->scaleY());
        _animationSpriteP2->addChild(_beamMask);
        beam->setMask(_beamMask);
    }
    addChild(_animationSpriteP2);
}

// Showing restarts the clips from frame 1, so the beam begins afresh at each level; hiding also
// stops them. The mask is a child here too and is switched along with the beam.
void CardUpgradeAnimationView::_showBeam(bool shown) {
    if (!_animationSpriteP2) return;
    for (const auto& c : _animationSpriteP2->children()) {
        c->setVisible(shown);
        if (auto clip = std::dynamic_pointer_cast<BundleClip>(c)) {
            if (shown) clip->gotoAndPlay(1);
            else clip->stop();
        }
    }
}

// Runs one step of the bar. expNew and expMax describe the last level and are just handed on while
// crossed levels remain; for those, the step's own needexp is the goal.
void CardUpgradeAnimationView::_tweenExpBarAndText(double expOld, double expNew, double expMax) {
    _showBeam(true);
    double target = 0, d = 0, span = 0;
    bool intermediate = !_overUpgrade.empty();
    if (intermediate) {
        // Copied out before the erase, which would leave a reference to the front entry pointing
        // at something else.
        const OverUpgrade step = _overUpgrade.front();
        _overUpgrade.erase(_overUpgrade.begin());
        _currentLevelMaxExpL = step.needexp > 0 ? static_cast<unsigned>(step.needexp) : 0;
        _tempCardId = step.cardid > 0 ? static_cast<unsigned>(step.cardid) : 0;
        d = std::max(TWEEN_EXPBAR_MIN_TIME, TWEEN_EXPBAR_FIX_TIME * 1);
        // The first step starts at the old exp, later ones at 0. With 30 exp and a need of 120 the
        // text counts through 90.
        span = step.needexp - expOld;
        // The right-hand corners get the texture position of the step's goal at once, while the
        // tween below widens the image towards it.
        _expBar->setTexCoords(1, 1, 0);
        _expBar->setTexCoords(3, 1, 1);
        target = _textureWidth;
        _stepMax = step.needexp;
    } else {
        _tempCardId = 0;
        const double r = expMax > 0 ? std::clamp(expNew / expMax, 0.0, 1.0) : 1;
        // Time follows the share of the bar to be reached, with a floor: 0.8 takes 0.8 s, while
        // 0.2 is raised to 0.45 s. A crossed level above has a share of 1 and takes 1 s.
        d = std::max(TWEEN_EXPBAR_MIN_TIME, TWEEN_EXPBAR_FIX_TIME * r);
        span = expNew - expOld;
        _expBar->setTexCoords(1, r, 0);
        _expBar->setTexCoords(3, r, 1);
        target = r * _textureWidth;
        _stepMax = expMax;
    }
    _stepSeconds = d;
    // Exp added per update: a span of 90 over 1 s gives 90 / 1 / 30 = 3. It is only an even pace
    // for the text; the step's end handler writes the exact figures.
    _stepIncrement = span / d / FRAME_RATE;
    _tempExp = expOld;
    auto* j = anim::juggler();
    if (!j) return;
    _barTween = j->tween(std::weak_ptr<platform::PropertyObject>(_expBar), d,
                         {.props = {{"width", target}},
                          .onUpdate = _guard.wrap([this] { _countFrame(); }),
                          .onComplete = _guard.wrap([this, intermediate, expNew, expMax] {
                              if (intermediate) _onTweenComplete(expNew, expMax);
                              else _onTweenCompleteFinal(expNew, expMax);
                          })});
    _playSound("upgrade_1");
}

// Runs on each update of the bar tween. The sum is capped at the step's maximum, so the text can't
// count past the level's requirement.
void CardUpgradeAnimationView::_countFrame() {
    _tempExp = std::min(_tempExp + _stepIncrement, _stepMax);
    _refreshExpText(_tempExp, _stepMax);
    const double end = _expBar->x() + _expBar->width();
    _beamHead->setX(end);
    // The head rides on the bar's right end and stays hidden until that end lies further out than
    // the head is wide.
    _beamHead->setVisible(end > _beamHead->width());
}

// Also sets the step length back to 0, which is how stepSeconds tells callers that no step is
// running.
void CardUpgradeAnimationView::_removeTween() {
    if (_barTween)
        if (auto* j = anim::juggler()) j->remove(_barTween.get());
    _barTween.reset();
    _stepSeconds = 0;
}

void CardUpgradeAnimationView::_onTweenComplete(double expNew, double expMax) {
    _refreshExpText(_currentLevelMaxExpL, _currentLevelMaxExpL);
    _removeTween();
    _refreshExpbar(0);
    // The label's end starts the next step, so its playing time is the pause between two levels.
    _playLabel(_guard.wrap([this, expNew, expMax] { _tweenExpBarAndText(0, expNew, expMax); }));
    // Asks the face for its grey star before _showFace refreshes it; afterwards the position would
    // come from the new form.
    _playStarAt(_cardView);
    _addBrightnessAnimation();
    _showBeam(false);
    _beamHead->setVisible(false);
    if (_tempCardId > 0) _showFace(static_cast<int>(_tempCardId));
    _playExpFull();
    _playSound("upgrade_2");
}

// Settles the bar and text on their exact end values and opens the way out. The new face, star and
// label come only when the last level is exactly full; at 40 of 100 the face stays as the previous
// step left it.
void CardUpgradeAnimationView::_onTweenCompleteFinal(double expNew, double expMax) {
    if (_expBar) {
        _refreshExpbar(expMax > 0 ? expNew / expMax : 1);
        _refreshExpText(expNew, expMax);
        _removeTween();
        _beamHead->setVisible(false);
        if (expNew == expMax) {
            _playLabel(nullptr);
            _playStarAt(_cardView);
            _addBrightnessAnimation();
            _playSound("upgrade_2");
            _showFace(static_cast<int>(_cardIdNew));
            _playExpFull();
            // A full last level reports the whole distance travelled; otherwise the message keeps
            // the amount the caller passed in.
            _expAdd = _expMaxAdd;
        }
    }
    if (_animationSpriteP2) {
        // No further bar step follows, so the beam goes for good. Star and label clips are
        // children of the view itself and play on.
        removeChild(_animationSpriteP2);
        _animationSpriteP2->dispose();
        _animationSpriteP2.reset();
        _beamMask.reset();
    }
    _clickLayer = std::make_shared<TransparentButton>(STAGE_WIDTH, STAGE_HEIGHT);
    _clickLayer->setName("clickLayer");
    _clickLayer->addEventListener(platform::ui::Button::TRIGGERED,
                                  platform::listener(_guard.wrap([this] { _onEndTouch(); })));
    addChild(_clickLayer);
    if (_hintTF) _hintTF->setVisible(true);
    if (_expTF) _expTF->setVisible(false);
    if (_finalMsg) {
        _finalMsg->setVisible(true);
        _finalMsg->setText(CToolLanguage::o().getLanguageString("CARD_UPGRADE_MSG_SUCCESS_ALT",
                                                                Json{{"value1", std::to_string(_expAdd)}}));
    }
}

void CardUpgradeAnimationView::_playLabel(std::function<void()> onEnd) {
    auto bundle = anim::bundle(BUNDLE);
    auto label = bundle ? bundle->createMovieClip("mc_label_animation") : nullptr;
    if (!label) {
        CToolLog::o().warn("CardUpgradeAnimationView: \"mc_label_animation\" of \"card_upgrade_item\" is missing");
        // onEnd may be what starts the next bar step, so it has to run even when there is no clip
        // to wait for.
        if (onEnd) onEnd();
        return;
    }
    label->setName("mc_label_animation");
    label->loop = false;
    label->setX(FACE_CENTRE_X);
    label->setY(FACE_CENTRE_Y);
    // The clip owns this handler, so a strong pointer inside it would make the clip keep itself
    // alive.
    std::weak_ptr<BundleClip> weak = label;
    label->onComplete = _guard.wrap([this, weak, onEnd = std::move(onEnd)] {
        if (auto l = weak.lock()) _removeClip(l);
        if (onEnd) onEnd();
    });
    _effects.push_back(label);
    // Under the end button, when there is one already.
    if (_clickLayer) addChildAt(label, getChildIndex(_clickLayer.get()));
    else addChild(label);
    label->gotoAndPlay(1);
}

void CardUpgradeAnimationView::_playStarAt(const std::shared_ptr<CardViewGpu>& face) {
    // A face without a grey star gives no position, and the effect is left out.
    const auto at = face ? face->GetFirstGreyStarPostion() : std::nullopt;
    if (!at) return;
    auto bundle = anim::bundle(BUNDLE);
    auto star = bundle ? bundle->createMovieClip("mc_star_animation") : nullptr;
    if (!star) return;
    star->setName("mc_star_animation");
    star->loop = false;
    // The star is a child of this view, not of the moving face, so the position must be converted
    // from global coordinates.
    const auto local = globalToLocal({at->x + STAR_SHIFT_X, at->y + STAR_SHIFT_Y});
    star->setX(local.x);
    star->setY(local.y);
    std::weak_ptr<BundleClip> weak = star;
    star->onComplete = _guard.wrap([this, weak] {
        if (auto s = weak.lock()) _removeClip(s);
    });
    _effects.push_back(star);
    addChild(star);
    star->gotoAndPlay(1);
}

void CardUpgradeAnimationView::_removeClip(const std::shared_ptr<BundleClip>& clip) {
    // Called from the clip's own frame step: the list keeps it alive until that step has returned.
    clip->stop();
    clip->onComplete = nullptr;
    if (clip->parent() == this) removeChild(clip);
    // Drops clips that ended earlier and have no parent any more. The one passed in stays listed
    // until a later call or dispose.
    std::erase_if(_effects, [&](const auto& e) { return e != clip && !e->parent(); });
}

void CardUpgradeAnimationView::_playExpFull() {
    if (!_expFullMC) return;
    _expFullMC->setVisible(true);
    _expFullMC->onComplete = _guard.wrap([this] {
        _expFullMC->onComplete = nullptr;
        _expFullMC->setVisible(false);
    });
    _expFullMC->gotoAndPlay(1);
}

// An id of 0 or less means there is no form to show. An id that can't be loaded is logged, and the
// present face stays.
void CardUpgradeAnimationView::_showFace(int cardid) {
    if (!_cardView || cardid <= 0) return;
    Card c;
    if (!c.initWithCardid(cardid)) {
        CToolLog::o().warn("CardUpgradeAnimationView: no card " + std::to_string(cardid) + " to show");
        return;
    }
    _cardView->refreshWithData(c);
}

void CardUpgradeAnimationView::_addBrightnessAnimation() {
    auto* j = anim::juggler();
    if (!j) return;
    std::weak_ptr<platform::PropertyObject> self = shared_from_this();
    _faceTweens.push_back(j->tween(self, 0.1, {.props = {{"cardviewBrightness", 0.2}}}));
    // Two flashes in a row: up to 0.2 within 0.1 s, then from 2/15 s (about 0.133) a jump to 0.8
    // that fades to 0 in 0.1 s. The delay is longer than the first tween, so the two don't write
    // the property at the same time.
    _faceTweens.push_back(
        j->tween(self, 0.1, {.props = {{"cardviewBrightness", 0}}, .delay = 2.0 / 15.0, .onStart = _guard.wrap([this] {
                                 setCardviewBrightness(0.8);
                             })}));
    // Finished tweens are dropped here, or the list would grow with each level.
    std::erase_if(_faceTweens, [](const auto& t) { return t->isComplete(); });
}

// Turns a 0 to 1 style value into the filter's 255 scale: 0.2 becomes 51 and 0.8 becomes 204.
// Exactly 0 takes the filter off altogether.
void CardUpgradeAnimationView::setCardviewBrightness(double value) {
    _brightness = value;
    if (!_cardView) return;
    if (value == 0) _cardView->setFilters({});
    else _cardView->setFilters(CImageUtils::GetBrigtnessFilter(static_cast<int>(std::lround(value * 255))));
}

// Takes a fraction of the level, not an exp amount; the cut is measured against the full width,
// not the bar's present one.
void CardUpgradeAnimationView::_refreshExpbar(double progress) {
    if (_expBar) CToolGpuImage::cutImageWidth(*_expBar, progress, _textureWidth);
}

void CardUpgradeAnimationView::_refreshExpText(double exp, double expMax) {
    if (!_expTF) return;
    // Cuts off the fraction instead of rounding, so 47.9 shows as 47 and a number appears only
    // once it is reached.
    const auto whole = [](double v) { return std::to_string(static_cast<long long>(std::trunc(v))); };
    std::string t = "经验值：";
    t.append(whole(exp)).append(" / ").append(whole(expMax));
    _expTF->setText(t);
}

void CardUpgradeAnimationView::_playSound(const char* name) { anim::playBundleSound(BUNDLE, name, NAME); }

void CardUpgradeAnimationView::_onEndTouch() {
    if (_ended) return;
    _ended = true;
    // Ending the overlay may release the last outside owner of this view, and dispose still needs
    // it afterwards.
    auto self = shared_from_this();
    // Must come before dispose, which clears both the scene reference and the callback.
    anim::endOverlay(*this, _classicHalf, _callback);
    dispose();
}

void CardUpgradeAnimationView::dispose() {
    if (_disposed) return;
    _disposed = true;
    // Done first, ahead of the tweens and clips whose callbacks were wrapped by this guard.
    _guard.reset();
    if (auto* j = anim::juggler()) {
        if (_barTween) j->remove(_barTween.get());
        for (const auto& t : _faceTweens) j->remove(t.get());
        // Catches tweens aimed at the face, besides those kept in _faceTweens.
        if (_cardView) j->removeTweens(_cardView.get());
    }
    _barTween.reset();
    _faceTweens.clear();
    for (const auto& clip : {_expbarMC, _cardviewMC, _expFullMC})
        if (clip) {
            clip->onComplete = nullptr;
            clip->stop();
        }
    for (const auto& e : _effects) {
        e->onComplete = nullptr;
        e->stop();
    }
    _showBeam(false);
    // Taken down mid-way: the screen under it must not stay hidden.
    if (auto half = _classicHalf.lock()) half->setVisible(true);
    _classicHalf.reset();
    _callback = nullptr;
    if (_clickLayer) _clickLayer->removeAllListeners();
    QELSprite::dispose();
    // Emptied only after the base class has finished, so the effect clips keep an owner until
    // then.
    _effects.clear();
}

}  // namespace zentrove

/*
 * Runs one card slot of the battle: its face, marks, result labels and animated steps. The view
 * pairs a display-list container with a GPU twin; moving the container moves the twin's container,
 * while the face methods write to the twin's card content. Animated steps change the card's data,
 * play clips or number scrolls, and report through dispatchStepEnd so that the next operation can
 * start. The strength count instead runs a chain of callbacks from showStrengthTip to
 * countSoldiers. Timers, tweens and clips are shared state that onDispose has to stop before the
 * view goes.
 */
#include "game/ui/battle/BattleCardView.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/ui/CToolReel.h"
#include "engine/utils/LooseValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/card/CardDataManager.h"
#include "game/ui/battle/BattleViewArt.h"
#include "game/ui/battle/NumberScroll.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/card/SSmallCardView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Rectangle.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::Ease;
using platform::TweenLib;
using platform::display::DisplayObjectPtr;
using platform::gpu::BundleClip;
using platform::gpu::GpuSprite;

namespace {

// TIP places the strength tip on every card and the strength expression on all slots but index 3;
// EXP2 places the expression on that one.
constexpr double TIP_X = -262.65, TIP_Y = -335.4;
constexpr double EXP2_X = -504.3, EXP2_Y = -99.45;
constexpr double ELEMENT_MARK_SCALE = 96.0 / 73.0;
constexpr double ROW_GAP = 42, FIGURE_GAP = 33.05;

// One row per figure type, with separate positions for the gain clip and the loss clip. The type
// has to equal the string given to addChangeNumMC, or the clip keeps its default position.
struct ChangeClipPlace {
    const char* type;
    double addX, addY, subX, subY;
};
constexpr ChangeClipPlace CHANGE_PLACES[] = {
    {"Leadership", 11.35, 118.15, 13.95, 117.3},
    {"Power", 145.95, 118.15, 144.55, 117.3},
    {"Strength", 129.2, 102.15, 129.2, 101.3},
};

// Detaches without disposing, so the object can be put back later, as the win and lose labels are.
void takeOff(const DisplayObjectPtr& o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}

// Final counterpart of takeOff: the object is disposed and must not be shown again. Callers that
// keep a member pointer reset or replace it themselves.
void dropObject(const DisplayObjectPtr& o) {
    if (!o) return;
    takeOff(o);
    o->dispose();
}

// The three colour rows are the same, so red, green and blue come out equal: a pure red of 100
// gives 30.86 in each. The last row passes alpha through unchanged.
platform::display::ColorMatrixFilter greyFilter() {
    return platform::display::ColorMatrixFilter({0.3086, 0.694, 0.082, 0, 0,  //
                                                 0.3086, 0.694, 0.082, 0, 0,  //
                                                 0.3086, 0.694, 0.082, 0, 0,  //
                                                 0,      0,     0,     1, 0});
}

}  // namespace

// The soldier count-up's running figure, reached by name by the tween.
class BattleCardView::Counter : public platform::PropertyObject {
public:
    static const platform::PropertyTable& classProperties() {
        static const platform::PropertyTable table = [] {
            platform::PropertyTable t(&platform::PropertyObject::classProperties());
            // The name has to match the "value" key in the tween started by countSoldiers, which
            // finds the setter through this table.
            t.number<Counter>("value", &Counter::value, &Counter::setValue);
            return t;
        }();
        return table;
    }
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    double value() const { return _value; }
    void setValue(double v) { _value = v; }

private:
    double _value = 0;
};

// ---------------------------------------------------------------- container

const platform::PropertyTable& CardContainer::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&platform::display::Sprite::classProperties());
        // x and y are registered again for this class so that a tween by name, such as the one on
        // "y" in lowerContent, goes through these setters and carries the twin container along.
        t.number<CardContainer>("x", &CardContainer::x, &CardContainer::setX)
            .number<CardContainer>("y", &CardContainer::y, &CardContainer::setY);
        return t;
    }();
    return table;
}

void CardContainer::setX(double v) {
    Sprite::setX(v);
    // The twin container may not be attached yet; setSCardContainer makes up for moves done before
    // that.
    if (_sCardContainer) _sCardContainer->setX(v);
}

void CardContainer::setY(double v) {
    Sprite::setY(v);
    if (_sCardContainer) _sCardContainer->setY(v);
}

void CardContainer::setSCardContainer(std::shared_ptr<GpuSprite> c) {
    _sCardContainer = std::move(c);
    if (_sCardContainer) {
        // Copies the current position at once, because the setters forward only later changes.
        _sCardContainer->setX(x());
        _sCardContainer->setY(y());
    }
}

// ---------------------------------------------------------------- view

BattleCardView::BattleCardView(bool isMyCard, int cardIndex)
    : GpuTwinView(NAME), _isMyCard(isMyCard), _cardIndex(cardIndex) {
    // The twin has to be set before anything below calls gpuTwin(). It receives a plain pointer to
    // this view, not a share in its ownership.
    setGpuTwin(std::make_shared<SBattleCardView>(this));
    // Names the test driver and the scenarios find the slot by.
    setName(BattleViewArt::join({isMyCard ? "myCard_" : "oppoCard_", std::to_string(cardIndex)}));
    gpuTwin()->setName(BattleViewArt::join({isMyCard ? "myCardGpu_" : "oppoCardGpu_", std::to_string(cardIndex)}));
    _cardContainer = std::make_shared<CardContainer>();
    _cardContainer->setName("cardContainer");
    _counter = std::make_shared<Counter>();
}

BattleCardView::~BattleCardView() {
    // The callbacks of these tweens use this view, so none may still be running once it is
    // destroyed.
    if (_counter) TweenLib::killTweensOf(_counter.get());
    if (_cardContainer) TweenLib::killTweensOf(_cardContainer.get());
}

void BattleCardView::onInitialize() {
    makeSelectedBg();
    if (!_cardContainer->parent()) addChild(_cardContainer);
    setMouseChildren(false);
}

void BattleCardView::makeSelectedBg() {
    // Both onInitialize and initGpuView call this method. Whichever comes first builds the image
    // and the other returns here; if the image could not be made, the second call tries again.
    if (_cardSelectedBg) return;
    _cardSelectedBg = BattleViewArt::image(_isMyCard ? "img_cardSelectedBg" : "img_cardSelectedBg_oppo");
    if (!_cardSelectedBg) return;
    _cardSelectedBg->setName("cardSelectedBg");
    _cardSelectedBg->setX(-28.3);
    _cardSelectedBg->setY(-25.85);
    _cardSelectedBg->setVisible(false);
    // Index 0 puts the glow behind the card face and whatever else is already in the container.
    gpuTwin()->scardContainer()->addChildAt(_cardSelectedBg, 0);
}

void BattleCardView::attachTwin(platform::display::DisplayObjectContainer& gpuLayer) {
    attachGpuTwin(gpuLayer);
    // The face helpers return early while _cardContent is null, so figures set before this point
    // are kept in the view's fields but not written to the face.
    _cardContent = gpuTwin()->cardContent();
    _cardContainer->setSCardContainer(gpuTwin()->scardContainer());
}

void BattleCardView::dispose() {
    GpuTwinView::dispose();
    // removeWinLabel and removeLoseLabel only detach, so a label may have no parent by now that
    // could dispose of it. It is therefore dropped here through its own pointer.
    dropObject(_winLabel);
    dropObject(_loseLabel);
    _winLabel.reset();
    _loseLabel.reset();
}

void BattleCardView::onDispose() {
    // Set first, so that anything ending during the teardown finds dispatchStepEnd silent.
    _disposed = true;
    // The waiting callbacks are thrown away here, not called as interruptLowering does: nothing
    // should go on from a view that is being disposed.
    _loweringDone.clear();
    _timers.cancelAll();
    _scrolls.clear();
    TweenLib::killTweensOf(_counter.get());
    TweenLib::killTweensOf(_cardContainer.get());
    stopSkillClip();
    for (auto& e : _contEffects) dropObject(e.clip);
    _contEffects.clear();
    disposeGpuTwin();
}

void BattleCardView::dispatchStepEnd() {
    if (_disposed) return;
    dispatchEventWith(STEP_END);
}

GpuSprite* BattleCardView::gpuContainer() const { return gpuTwin()->scardContainer().get(); }

void BattleCardView::addOnTop(const DisplayObjectPtr& o) {
    if (o) gpuContainer()->addChild(o);
}

// ---------------------------------------------------------------- display state

void BattleCardView::refreshWithData(std::shared_ptr<Card> card) {
    _card = std::move(card);
    if (!_card) return;
    faceRefresh();
    // The in-battle figure wins whenever the key is present, even at 0. The colour is then worked
    // out against the card's own base figure in setShownLeadership.
    setShownLeadership(_card->has("leadership_actual") ? LooseValue::whole(_card->get("leadership_actual"))
                                                       : _card->leadership());
    setShownPower(_card->has("power_actual") ? LooseValue::whole(_card->get("power_actual")) : _card->power());
    if (_card->used()) {
        // A used card without a "win" entry has no result yet, so its grey state and labels stay
        // as they are. With the entry, anything other than a JSON true gives the lose label.
        if (_card->has("win")) {
            setIsGray(true);
            if (_card->get("win") == true) addWinLabel();
            else addLoseLabel();
        }
    } else {
        setIsGray(false);
    }
    const std::string nick = _card->text("nickname");
    if (!nick.empty() && !_nameTip) {
        _nameTip = BattleViewArt::sprite("spr_nameTip");
        if (_nameTip) {
            _nameTip->setName("nameTip");
            if (auto tf = BattleViewArt::text(_nameTip.get(), "nameText")) tf->setText(nick);
            addOnTop(_nameTip);
        }
    }
    // Done last: faceRefresh unflattened the face, and the figures and the grey state have to be
    // in place before it is flattened again.
    if (_cardContent) _cardContent->flatten();
}

unsigned BattleCardView::figureColor(double shown, int base) {
    // With a base of 50, a shown 49 gets the debuff colour, 50 the normal one and 51 the buff one.
    // During a scroll the colour can therefore change as the number passes the base.
    if (shown < base) return DebuffTextColor;
    if (shown > base) return BuffTextColor;
    return NormalTextColor;
}

void BattleCardView::setShownLeadership(double v) {
    _shownLeadership = v;
    // Without a card the base is 0, so any positive figure takes the buff colour.
    faceFigure(true, v, figureColor(v, _card ? _card->leadership() : 0));
}

void BattleCardView::setShownPower(double v) {
    _shownPower = v;
    faceFigure(false, v, figureColor(v, _card ? _card->power() : 0));
}

void BattleCardView::setSelected(bool value) {
    _selected = value;
    // Has to come before setY, or a running lowering would go on writing y and pull the content
    // away from its new place. Callbacks waiting for that lowering run inside this call, before
    // the new height is set.
    interruptLowering();
    _cardContainer->setY(value ? liftY() : 0);
    if (_cardSelectedBg) _cardSelectedBg->setVisible(value);
}

void BattleCardView::lowerContent(Callback done) {
    // A lowering asked while one runs takes it over; both callers hear the end.
    if (done) _loweringDone.push_back(std::move(done));
    // The time is divided by the battle speed: a third of a second at speed 1, a sixth at speed 2.
    // A null callback is allowed and simply is not queued.
    _lowering = TweenLib::to(_cardContainer, 1.0 / 3.0 / BattleViewArt::speed(),
                             {.props = {{"y", 0}}, .ease = Ease::linear, .onComplete = _timers.wrap([this] {
                                  _lowering.reset();
                                  flushLowering();
                              })});
}

void BattleCardView::flushLowering() {
    // The list is emptied before anything is called. A callback that asks for another lowering
    // then adds to the fresh list and not to the one being walked.
    auto pending = std::move(_loweringDone);
    _loweringDone.clear();
    for (auto& fn : pending) fn();
}

void BattleCardView::interruptLowering() {
    // A killed tween does not complete, so its onComplete will not flush the queue; that is why it
    // is flushed by hand below.
    TweenLib::killTweensOf(_cardContainer.get());
    _lowering.reset();
    // The content is put in place by the caller; whoever waited for the
    // lowering must still go on, or a round would hang on it.
    flushLowering();
}

void BattleCardView::hideSelected(Callback cb) {
    // The glow goes at once here, while stopTriggerSkill keeps it until the content is down.
    if (_cardSelectedBg) _cardSelectedBg->setVisible(false);
    lowerContent(std::move(cb));
}

void BattleCardView::setIsGray(bool value) {
    // Skips setting the filter again when nothing changes.
    if (value == _isGray) return;
    _isGray = value;
    faceGrey(value);
}

void BattleCardView::moveOut() {
    // Besides being hidden, the view is parked at outY(); _showUnselectedCard brings it back to
    // inY() when a step needs the card.
    setY(outY());
    setVisible(false);
}

void BattleCardView::_showUnselectedCard() {
    // A further step during a temporary show must leave here. Going on would find the card visible
    // and clear the flag, and _hideUnselectedCard would then leave the card on the stage.
    if (_temporaryShow) return;
    if (!visible()) {
        setIsGray(false);
        removeWinLabel();
        removeLoseLabel();
        setY(inY());
        setVisible(true);
        _temporaryShow = true;
    } else {
        _temporaryShow = false;
    }
}

void BattleCardView::_hideUnselectedCard() {
    // Only a card brought in by _showUnselectedCard is sent away again; one that was visible
    // beforehand stays.
    if (_temporaryShow) {
        setY(outY());
        setVisible(false);
    }
    _temporaryShow = false;
}

void BattleCardView::startTriggerSkill(Callback callback, bool showSelectBg) {
    _showUnselectedCard();
    interruptLowering();
    // The content jumps to the lifted height without a tween, and the callback then runs within
    // this same call. The way down in stopTriggerSkill is animated and its callback comes later.
    _cardContainer->setY(liftY());
    if (_cardSelectedBg) _cardSelectedBg->setVisible(showSelectBg);
    if (callback) callback();
}

void BattleCardView::stopTriggerSkill(Callback callback) {
    _hideUnselectedCard();
    // The lowering runs even if the whole view has just been hidden, so the callback is still
    // reached by way of the tween.
    lowerContent(_timers.wrap([this, callback] {
        if (_cardSelectedBg) _cardSelectedBg->setVisible(false);
        if (callback) callback();
    }));
}

void BattleCardView::setMark(const std::string& image) {
    // The old mark is disposed first, so a card carries one elemental mark at most, and none if
    // the new image cannot be made.
    removeElementalTip();
    _elementalMark = BattleViewArt::image(image);
    if (!_elementalMark) return;
    // The image name doubles as the object's name, which is what elementalMark() returns.
    _elementalMark->setName(image);
    _elementalMark->setScaleX(ELEMENT_MARK_SCALE);
    _elementalMark->setScaleY(ELEMENT_MARK_SCALE);
    addOnTop(_elementalMark);
}

void BattleCardView::addRestrictElementalTip(const std::shared_ptr<Card>& oppoCard) {
    // A used card, or a missing card on either side, loses its mark, so a mark from an earlier
    // comparison does not linger.
    if (!_card || _card->used() || !oppoCard) {
        removeElementalTip();
        return;
    }
    // This card's advantage is tested first; the opposite direction counts only if that fails.
    // With neither, the mark is removed.
    if (CardDataManager::isCardElementalRestrict(*_card, *oppoCard)) addElementalTip();
    else if (CardDataManager::isCardElementalRestrict(*oppoCard, *_card)) addBeRestrictElementalTip();
    else removeElementalTip();
}

void BattleCardView::addElementalTip() { setMark("img_card_berestrict"); }
void BattleCardView::addBeRestrictElementalTip() { setMark("img_card_restrict"); }

void BattleCardView::removeElementalTip() {
    dropObject(_elementalMark);
    _elementalMark.reset();
}

std::string BattleCardView::elementalMark() const { return _elementalMark ? _elementalMark->name() : ""; }

void BattleCardView::addWinLabel(bool toEnd) {
    // The label is built once and reused. toEnd therefore matters only on the call that creates
    // it; later calls just bring the label back on top.
    if (!_winLabel) {
        _winLabel = BattleViewArt::clip("mc_cardwin");
        if (!_winLabel) return;
        _winLabel->setName("winLabel");
        if (toEnd) _winLabel->gotoAndStop(_winLabel->totalFrames());
    }
    addOnTop(_winLabel);
}

void BattleCardView::addLoseLabel(bool toEnd) {
    if (!_loseLabel) {
        _loseLabel = BattleViewArt::clip("mc_cardlose");
        if (!_loseLabel) return;
        _loseLabel->setName("loseLabel");
        if (toEnd) _loseLabel->gotoAndStop(_loseLabel->totalFrames());
    }
    addOnTop(_loseLabel);
}

void BattleCardView::removeWinLabel() { takeOff(_winLabel); }
void BattleCardView::removeLoseLabel() { takeOff(_loseLabel); }

void BattleCardView::showNoGroupTip(bool show) {
    if (!show) {
        // Detached but kept, so the next show reuses the same image.
        takeOff(_noGroupTip);
        return;
    }
    if (!_noGroupTip) {
        _noGroupTip = BattleViewArt::image("img_card_groupTip");
        if (!_noGroupTip) return;
        _noGroupTip->setName("noGroupTip");
    }
    addOnTop(_noGroupTip);
}

// ---------------------------------------------------------------- animation steps

void BattleCardView::stopSkillClip() {
    if (!_skillClip) return;
    _skillClip->stop();
    dropObject(_skillClip);
    _skillClip.reset();
}

void BattleCardView::showSkillEffect(int type) {
    _showUnselectedCard();
    // Stops and disposes a clip still playing, so two skill effects do not overlap on the card.
    stopSkillClip();
    auto clip = BattleViewArt::classicClip(BattleViewArt::join({"battle.skill_", std::to_string(type)}),
                                           BattleViewArt::SKILL_BUNDLE);
    if (!clip) {
        // Nothing to show: the step still ends, so the operations go on.
        dispatchStepEnd();
        return;
    }
    _skillClip = clip;
    // The clip is a child of this view and not of the card container, so it copies the container's
    // position, including any lift at this moment.
    clip->setX(_cardContainer->x());
    clip->setY(_cardContainer->y());
    clip->gotoAndStop(1);
    addChild(clip);
    BattleViewArt::playSkillSound(type);
    ui::CToolReel::o().playToEndByFrameStep(clip.get(), BattleViewArt::speed(), _timers.wrap([this, clip] {
        // An end that arrives for an earlier clip must not clear the pointer to a newer one.
        if (_skillClip == clip) _skillClip.reset();
        dropObject(clip);
        dispatchStepEnd();
    }));
}

void BattleCardView::startScroll(double from, double to, std::function<void(double)> perFrame, Callback end) {
    // Finished scrolls are cleared out when the next one starts. Erasing one from its own end
    // callback could destroy it while it is still running.
    std::erase_if(_scrolls, [](const std::shared_ptr<NumberScroll>& s) { return !s->running(); });
    _scrolls.push_back(std::make_shared<NumberScroll>(*this,
                                                      NumberScroll::framesAt(_numberMaxFrame, BattleViewArt::speed()),
                                                      from, to, std::move(perFrame), std::move(end)));
}

void BattleCardView::endScrollStep(bool flattenFace) {
    if (flattenFace && _cardContent) _cardContent->flatten();
    dispatchStepEnd();
    // The temporary show ends in real time, whatever the speed.
    _timers.after(500, [this] { _hideUnselectedCard(); });
}

void BattleCardView::showLeadershipAnimation(const Json& result, int direction) {
    _showUnselectedCard();
    // The text changes every frame from here on, so the face stays unflattened until endScrollStep
    // flattens it.
    if (_cardContent) _cardContent->unflatten();
    // Starts from the number on the face, not from the card's data, so the count goes on from what
    // the player sees. With 50 shown and a result of 65, the clip reads +15 for a positive
    // direction.
    const double from = faceFigureValue(true);
    const int to = LooseValue::whole(result);
    addChangeNumMC(to - from, direction, "Leadership");
    // The card gets its final figures at once, while the labels catch up during the scroll.
    // Strength is leadership times the soldiers plus the hero: a result of 60 with 14 soldiers
    // gives 60 * 15 = 900.
    if (_card) {
        _card->set("leadership_actual", to);
        _card->set("strength", to * (_soldierNum + 1));
        _card->set("strength_actual", to * (_soldierNum + 1));
    }
    startScroll(
        from, to,
        [this](double v) {
            setShownLeadership(std::round(v));
            // The strength tip exists only after _showStrengthTip, and a leadership change can
            // come without it, so the label is optional here.
            if (_strengthLabel) _strengthLabel->setText(BattleViewArt::intText(v * (_soldierNum + 1)));
        },
        [this] { endScrollStep(); });
}

void BattleCardView::showPowerAnimation(const Json& result, int direction) {
    _showUnselectedCard();
    if (_cardContent) _cardContent->unflatten();
    // Read before the card is changed, for the same reason as in the leadership step. Power does
    // not enter into strength, so only the one value is stored.
    const double from = faceFigureValue(false);
    const int to = LooseValue::whole(result);
    addChangeNumMC(to - from, direction, "Power");
    if (_card) _card->set("power_actual", to);
    startScroll(
        from, to, [this](double v) { setShownPower(std::round(v)); }, [this] { endScrollStep(); });
}

void BattleCardView::showStrengthAnimation(const Json& result, int direction) {
    // The label is both the start value and the target of the scroll, so without it there is
    // nothing to count. The step is ended straight away to keep the operations moving.
    if (!_strengthLabel) {
        BattleViewArt::warn(NAME, "a strength change without the round's strength tip");
        dispatchStepEnd();
        return;
    }
    _showUnselectedCard();
    const double from = LooseValue::whole(_strengthLabel->text());
    const int to = LooseValue::whole(result);
    addChangeNumMC(to - from, direction, "Strength");
    if (_card) _card->set("strength_actual", to);
    startScroll(
        from, to,
        [this](double v) {
            if (_strengthLabel) _strengthLabel->setText(BattleViewArt::intText(v));
        },
        [this] { endScrollStep(false); });
}

void BattleCardView::addChangeNumMC(double delta, int direction, const std::string& type) {
    const bool add = direction > 0;
    auto clip = BattleViewArt::clip(BattleViewArt::join({add ? "mc_cardAdd" : "mc_cardSub", type}));
    if (!clip) return;
    clip->setName(BattleViewArt::join({"changeNum", type}));
    // The sign follows the direction and the number is the absolute difference. Going from 65 to
    // 50 with direction -1 reads -15, and a direction of 0 also counts as a loss.
    const std::string text = BattleViewArt::join({add ? "+" : "-", BattleViewArt::intText(std::fabs(delta))});
    if (auto tf = BattleViewArt::text(clip.get(), "changeNumText")) tf->setText(text);
    for (const auto& p : CHANGE_PLACES) {
        if (type != p.type) continue;
        clip->setX(add ? p.addX : p.subX);
        clip->setY(add ? p.addY : p.subY);
    }
    _changeClips.push_back(clip);
    // The clip owns this callback through onComplete, so a strong pointer in it would let the clip
    // keep itself alive.
    std::weak_ptr<BundleClip> weak = clip;
    clip->onComplete = _timers.wrap([this, weak] {
        auto c = weak.lock();
        if (!c) return;
        c->stop();
        c->onComplete = nullptr;
        // Taken off after the clip's own frame step.
        _timers.after(0, [this, c] {
            dropObject(c);
            std::erase(_changeClips, c);
        });
    });
    addOnTop(clip);
}

void BattleCardView::showStrengthTip(Callback callback) {
    // Lifts the card without the selected glow, then builds the tip. The caller's callback is
    // passed down the chain and runs only after the soldiers have been counted.
    startTriggerSkill(_timers.wrap([this, callback] { _showStrengthTip(callback); }), false);
}

void BattleCardView::_showStrengthTip(Callback callback) {
    if (_strengthTip) dropObject(_strengthTip);
    if (_strengthExpression) dropObject(_strengthExpression);
    _strengthTip = BattleViewArt::clip("mc_strengthTip");
    // Cleared before the new clip is examined, so that the label cannot point into the tip just
    // disposed.
    _strengthLabel.reset();
    if (_strengthTip) {
        _strengthTip->setName("strengthTip");
        _strengthTip->setX(TIP_X);
        _strengthTip->setY(TIP_Y);
        auto mc = BattleViewArt::child(_strengthTip.get(), "strengthLabelMC");
        _strengthLabel = BattleViewArt::text(mc.get(), "strengthLabel");
        BattleViewArt::text(mc.get(), "strengthTip");
        addOnTop(_strengthTip);
    }
    // Slot 3 uses its own expression clip, position and mirrored background; makeFigures applies
    // the same test for its offsets.
    const bool left = _cardIndex == 3;
    _strengthExpression = BattleViewArt::clip(left ? "mc_strengthExp_2" : "mc_strengthExp_1");
    // Here an in-battle leadership of 0 is treated like a missing one, and the count uses the
    // card's base figure.
    const int L = (_card && _card->has("leadership_actual") && LooseValue::whole(_card->get("leadership_actual")) != 0)
                      ? LooseValue::whole(_card->get("leadership_actual"))
                      : (_card ? _card->leadership() : 0);
    if (_strengthLabel) _strengthLabel->setText("0");
    if (!_strengthExpression) {
        // With no expression clip there is no intro to wait for, so the count begins at once.
        countSoldiers(L, callback);
        return;
    }
    _strengthExpression->setName("strengthExpression");
    _strengthExpression->setX(left ? EXP2_X : TIP_X);
    _strengthExpression->setY(left ? EXP2_Y : TIP_Y);
    if (auto bgHolder = BattleViewArt::child(_strengthExpression.get(), "strengthBg")) {
        const int rarity = _card ? _card->intValue("rarity") : 0;
        auto bg = BattleViewArt::image(rarity == 4   ? "img_strength_purpleBg"
                                       : rarity == 5 ? "img_strength_redBg"
                                                     : "img_strength_blueBg");
        if (bg) {
            bg->setHeight(195);
            if (left) {
                // The negative scale mirrors the image to the left of its x, so x is moved right
                // by the width. At a width of 300, x becomes 198.5 and the picture spans -101.5 to
                // 198.5.
                bg->setScaleX(-bg->scaleX());
                bg->setX(-101.5 + bg->width());
            } else {
                bg->setX(-116.5);
            }
            bg->setY(-98);
            bgHolder->addChild(bg);
        }
    }
    auto exprMC = BattleViewArt::child(_strengthExpression.get(), "strengthExpressionMC");
    _leadershipText = BattleViewArt::text(exprMC.get(), "leadershipText");
    _expressionText = BattleViewArt::text(exprMC.get(), "expressionText");
    if (_leadershipText) _leadershipText->setText(std::to_string(L));
    if (_expressionText) _expressionText->setText("x0=0");
    // Index 0 keeps the expression beneath the card face and the glow.
    gpuContainer()->addChildAt(_strengthExpression, 0);
    std::weak_ptr<BundleClip> weak = _strengthExpression;
    _strengthExpression->onComplete = _timers.wrap([this, weak, L, callback] {
        auto expr = weak.lock();
        // If the expression was hidden or replaced in the meantime, the old clip's end must not
        // start a count.
        if (!expr || expr != _strengthExpression) return;
        expr->stop();
        expr->onComplete = nullptr;
        // The figures join on the next turn, after the clip's own frame step.
        _timers.after(0, [this, L, callback] { countSoldiers(L, callback); });
    });
}

void BattleCardView::makeFigures() {
    _figures.clear();
    if (!_strengthExpression) return;
    const bool left = _cardIndex == 3;
    const double offX = left ? 292.9 : 455.95, offY = left ? 105.3 : 345.4;
    std::shared_ptr<GpuSprite> rows[3];
    for (int r = 0; r < 3; ++r) {
        rows[r] = std::make_shared<GpuSprite>();
        rows[r]->setName(BattleViewArt::join({"row", std::to_string(r)}));
        rows[r]->setX(offX);
        // Row 0 holds the hero, row 1 soldiers 1 to 6, and row 2 those from 7 on. Soldier 8
        // therefore sits in row 2 at x = (8 - 7) * 33.05, and that row lies 84 below the first.
        rows[r]->setY(offY + ROW_GAP * r);
        rows[r]->setScrollRect(platform::display::Rectangle{-1.35, -20.85, 220, 68.35});
        _strengthExpression->addChild(rows[r]);
    }
    for (int i = 0; i <= _soldierNum; ++i) {
        const bool hero = i == 0;
        auto fig = BattleViewArt::clip(hero ? (_isMyCard ? "mc_myHeroJump" : "mc_oppoHeroJump")
                                            : (_isMyCard ? "mc_mySoldierJump" : "mc_oppoSoldierJump"));
        if (!fig) fig = std::shared_ptr<BundleClip>();
        if (fig) {
            fig->setName(BattleViewArt::join({"figure", std::to_string(i)}));
            fig->setScrollRect(platform::display::Rectangle{-1.35, -20.85, 65.7, 68.35});
            fig->setVisible(false);
            fig->stop();
            const int row = hero ? 0 : (i <= 6 ? 1 : 2);
            fig->setX(hero ? 0 : (i <= 6 ? (i - 1) : (i - 7)) * FIGURE_GAP);
            rows[row]->addChild(fig);
        }
        // A missing clip is stored as null, so that index 0 stays the hero and index i stays
        // soldier i for countSoldiers.
        _figures.push_back(fig);
    }
}

void BattleCardView::countSoldiers(int L, Callback callback) {
    makeFigures();
    auto panel = SpriteController::o().getSpriteAs<PlayerPanel>(_getPlayerPanelName());
    // Held weakly, because the tween and the pause after it may outlast the panel.
    std::weak_ptr<PlayerPanel> weakPanel = panel;
    const double oldSoldier = panel ? panel->remainSoldierNum() : 0;
    // The panel's number changes throughout the count; the matching flatten comes when the tween
    // completes.
    if (panel && panel->sPlayerPanel()) panel->sPlayerPanel()->unflatten();
    const int total = _soldierNum + 1;
    // A share below 0.70 gives an even count of 0.8 seconds; the rest give one of 1.2 seconds that
    // slows towards its end. Both are shortened by the battle speed.
    const bool linear = static_cast<int>(std::floor(randomShare() * 100)) < 70;
    const double seconds = (linear ? 0.8 : 1.2) / BattleViewArt::speed();
    _countShown = 0;
    _counter->setValue(0);
    auto update = [this, L, weakPanel, oldSoldier] {
        const double c = _counter->value();
        auto p = weakPanel.lock();
        // A loop, since one frame can pass several whole numbers and each needs its own figure and
        // sound. The small addition lets a value a hair under 3 count as 3, and the size check
        // keeps the index within _figures.
        while (std::floor(c + 1e-9) > _countShown && _countShown < static_cast<int>(_figures.size())) {
            if (auto& fig = _figures[_countShown]) {
                fig->setVisible(true);
                fig->gotoAndPlay(1);
            }
            ++_countShown;
            const int strength = L * _countShown;
            if (_expressionText)
                _expressionText->setText(
                    BattleViewArt::join({"x", std::to_string(_countShown), "=", std::to_string(strength)}));
            if (_strengthLabel) _strengthLabel->setText(std::to_string(strength));
            // The first count is the hero, who is not taken from the panel's soldiers, so the
            // panel loses one only from the second count on.
            if (_countShown >= 2 && p) p->minusASoldier();
            BattleViewArt::playSound("s_soldier");
        }
        // The panel number glides with the tween: starting from 20, a counter at 3.5 shows 20 -
        // 2.5 = 17.5. Up to 1 only the hero is being counted, so nothing is taken off.
        if (c > 1 && p && p->sPlayerPanel()) p->sPlayerPanel()->setSoldier(oldSoldier - (c - 1));
    };
    TweenLib::to(_counter, seconds,
                 {.props = {{"value", total}},
                  .ease = linear ? platform::EaseFn(Ease::linear) : platform::EaseFn(Ease::circOut),
                  .onUpdate = _timers.wrap(update),
                  .onComplete = _timers.wrap([this, L, weakPanel, oldSoldier, callback] {
                      if (auto p = weakPanel.lock(); p && p->sPlayerPanel()) {
                          // Sets the exact final number whatever the last update showed: from 20
                          // with 14 soldiers used, 6 remain.
                          p->sPlayerPanel()->setSoldier(oldSoldier - _soldierNum);
                          p->sPlayerPanel()->flatten();
                      }
                      _timers.after(500 / BattleViewArt::speed(), [this, L, callback] {
                          if (_card) {
                              // Stored before the callback, so whatever runs next finds the full
                              // strength on the card. A leadership of 5 with 10 soldiers gives 5 *
                              // 11 = 55.
                              _card->set("strength", L * (_soldierNum + 1));
                              _card->set("strength_actual", L * (_soldierNum + 1));
                          }
                          if (callback) callback();
                      });
                  })});
}

void BattleCardView::hideStrengthExpression() {
    // Comes before the expression is dropped, because the count's updates write to the figures and
    // texts that belong to it.
    TweenLib::killTweensOf(_counter.get());
    dropObject(_strengthExpression);
    _strengthExpression.reset();
    _figures.clear();
    _leadershipText.reset();
    _expressionText.reset();
}

void BattleCardView::hideStrengthTip() {
    // Only hidden, not disposed: _strengthLabel stays valid, and the next _showStrengthTip
    // replaces the tip.
    if (_strengthTip) _strengthTip->setVisible(false);
}

void BattleCardView::showAddExpAnimation(const Json& exp) {
    if (_card && _card->has("needexp") && LooseValue::whole(_card->get("needexp")) < 0) {
        // A card at its highest level gains nothing; the step still ends.
        dispatchStepEnd();
        return;
    }
    auto clip = BattleViewArt::clip("mc_cardaddexp");
    const int gain = LooseValue::whole(exp);
    if (_card) {
        // The gain is stored and the face redrawn before the clip is checked, so the card keeps it
        // even when there is no art to play. An exp of 120 with a gain of 30 becomes 150.
        _card->set("exp", _card->intValue("exp") + gain);
        refreshWithData(_card);
    }
    if (!clip) {
        dispatchStepEnd();
        return;
    }
    clip->setName("addExp");
    auto spr = BattleViewArt::child(clip.get(), "addExpSpr");
    if (auto tf = BattleViewArt::text(spr.get(), "addExpText"))
        tf->setText(BattleViewArt::join({"+", std::to_string(gain), " EXP"}));
    std::weak_ptr<BundleClip> weak = clip;
    clip->onComplete = _timers.wrap([this, weak] {
        auto c = weak.lock();
        if (!c) return;
        c->stop();
        c->onComplete = nullptr;
        _timers.after(0, [this, c] {
            dropObject(c);
            // The step ends only once the clip is gone, so the next operation does not start on
            // top of it.
            dispatchStepEnd();
        });
    });
    addOnTop(clip);
}

void BattleCardView::showElementalHightLight(Callback callback) {
    // The icon is about to leave the face, so the face stays unflattened until the icon is back.
    // Both ways out of this method flatten it again.
    if (_cardContent) _cardContent->unflatten();
    auto holder = faceElementHolder();
    auto clip = holder && holder->numChildren() > 0 ? BattleViewArt::clip("mc_cardelemlight") : nullptr;
    auto box = clip ? BattleViewArt::child(clip.get(), "container") : nullptr;
    if (!box) {
        // No icon to light (or no art for it): nothing plays.
        if (_cardContent) _cardContent->flatten();
        if (callback) callback();
        return;
    }
    auto icon = holder->getChildAt(0);
    // The icon itself is moved into the clip's container, so the highlight plays on the real icon
    // and not on a copy.
    holder->removeChild(icon);
    box->addChild(icon);
    clip->setName("elemLight");
    holder->addChild(clip);
    std::weak_ptr<BundleClip> weak = clip;
    std::weak_ptr<platform::display::DisplayObjectContainer> weakHolder = holder;
    // The icon is captured by a strong pointer because it has left its holder and must survive
    // until it is put back.
    clip->onComplete = _timers.wrap([this, weak, weakHolder, icon, callback] {
        auto c = weak.lock();
        if (!c) return;
        c->stop();
        c->onComplete = nullptr;
        _timers.after(0, [this, c, weakHolder, icon, callback] {
            auto h = weakHolder.lock();
            // Taken out before the clip is dropped, or it could be disposed along with it. It
            // returns to index 0, where the method looks for it next time.
            if (icon->parent()) icon->parent()->removeChild(icon);
            if (h) h->addChildAt(icon, 0);
            dropObject(c);
            if (_cardContent) _cardContent->flatten();
            if (callback) callback();
        });
    });
}

void BattleCardView::addContEffect(int type) {
    auto clip = BattleViewArt::classicClip(BattleViewArt::join({"battle.skill_cont_", std::to_string(type)}),
                                           BattleViewArt::SKILL_BUNDLE);
    if (clip) {
        clip->setX(0);
        clip->setY(0);
        _cardContainer->addChild(clip);
    }
    // Recorded even without a clip, so contEffectTypes() still reports the effect and
    // removeContEffect can find it. Adding a type twice makes two entries.
    _contEffects.push_back({type, clip});
    // The effect keeps playing, so the step ends after a short wait and not with the clip.
    _timers.after(300 / BattleViewArt::speed(), [this] { dispatchStepEnd(); });
}

void BattleCardView::removeContEffect(int type) {
    // Takes the first entry of this type only. A type that is not there changes nothing, yet the
    // step still ends.
    auto it =
        std::find_if(_contEffects.begin(), _contEffects.end(), [type](const ContEffect& e) { return e.type == type; });
    if (it != _contEffects.end()) {
        dropObject(it->clip);
        _contEffects.erase(it);
    }
    dispatchStepEnd();
}

void BattleCardView::hideAllContEffect() {
    // Visibility alone changes; the entries stay listed, so showAllContEffect can bring back the
    // same clips.
    for (auto& e : _contEffects)
        if (e.clip) e.clip->setVisible(false);
}

void BattleCardView::showAllContEffect() {
    for (auto& e : _contEffects)
        if (e.clip) e.clip->setVisible(true);
}

std::vector<int> BattleCardView::contEffectTypes() const {
    std::vector<int> out;
    for (const auto& e : _contEffects) out.push_back(e.type);
    return out;
}

void BattleCardView::tap() {
    if (_onTap) _onTap(*this);
}

}  // namespace zentrove

// ---------------------------------------------------------------- face, twin, side

namespace zentrove {

void BattleCardView::initGpuView(BattleGpuView& gpuLayer) {
    attachTwin(gpuLayer);
    makeSelectedBg();
}

void BattleCardView::faceRefresh() {
    if (!_cardContent || !_card) return;
    // Leaves the face unflattened on purpose: refreshWithData still has the figures and the grey
    // state to set before it flattens.
    _cardContent->unflatten();
    _cardContent->refreshWithData(_card);
}

void BattleCardView::faceFigure(bool leadership, double v, unsigned color) {
    if (!_cardContent) return;
    const auto& tf = leadership ? _cardContent->leadershipText() : _cardContent->powerText();
    if (!tf) return;
    tf->setText(BattleViewArt::intText(v));
    tf->setColor(color);
}

double BattleCardView::faceFigureValue(bool leadership) const {
    if (_cardContent) {
        const auto& tf = leadership ? _cardContent->leadershipText() : _cardContent->powerText();
        // The visible text is preferred, and the stored figure serves when there is no face or no
        // text field. This is what lets a new scroll start from the number on screen.
        if (tf) return LooseValue::whole(tf->text());
    }
    return leadership ? _shownLeadership : _shownPower;
}

void BattleCardView::faceGrey(bool grey) {
    if (!_cardContent) return;
    if (grey) _cardContent->setFilters({greyFilter()});
    else _cardContent->setFilters({});
}

std::shared_ptr<platform::display::DisplayObjectContainer> BattleCardView::faceElementHolder() const {
    if (!_cardContent) return nullptr;
    return _cardContent->attrImage();
}

}  // namespace zentrove

namespace zentrove {

std::string BattleCardView::_getPlayerPanelName() const {
    auto duel = CDataModuleDuel::current();
    auto round = duel ? duel->getCurrentRound() : nullptr;
    // Without a duel or a current round the first panel's name is returned.
    if (!round) return "player1";
    const bool iAmPlayer1 = round->myPlayerName() == "player1";
    return (iAmPlayer1 == _isMyCard) ? "player1" : "player2";
}

double BattleCardView::randomShare() { return BattleRandom::next(); }

}  // namespace zentrove

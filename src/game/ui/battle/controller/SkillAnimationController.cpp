/*
 * Plays a round's operation list one entry at a time, paced by the screen's frames. In STATE_START
 * a frame starts the entry at _oppIndex, in STATE_RUNNING frames are ignored while animations
 * play, and in STATE_END a frame moves the index on. Whatever path an entry takes, it has to reach
 * _onBattleSkillPlayEnd(), or the list stands still. Views report back through a callback or
 * One_Anim_End, bound to _run so that end() can cut them off. Card hits may be handed to the
 * battle movie module, which moves _oppIndex itself.
 */
#include "game/ui/battle/controller/SkillAnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleManager.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/controller/DuelSeat.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/event/BattleEvent.h"
#include "game/ui/battle/event/SkillConsts.h"
#include "game/ui/battle/gpu/cardeffect/SBombCard.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardMine.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardOppo.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/Quad.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {
using Trigger = SkillConsts::SkillTriggerAnimType;
using Resolve = SkillConsts::SkillResolveAnimType;

constexpr const char* MOVIE_MODULE = "CModuleBattleMovie";
constexpr const char* SKILL_BUNDLE = "battle_skill.bundle";

// Held weakly, so the static access does not keep a controller alive after its owner drops it.
std::weak_ptr<SkillAnimationController>& currentController() {
    static std::weak_ptr<SkillAnimationController> r;
    return r;
}

double speed() {
    const double s = DuelSeat::battleSpeed();
    return s > 0 ? s : 1;
}

// Gives an empty string for a missing, non-array or empty list, which cardView() in turn answers
// with null.
std::string firstName(const Json& opp, const char* key) {
    const auto& list = LooseValue::field(opp, key);
    if (!list.is_array() || list.empty()) return {};
    return LooseValue::text(list[0]);
}

std::shared_ptr<BattleCardView> cardView(const std::string& name) {
    // "global" stands for the whole screen in an operation's target list, so it has no card view
    // to look up.
    if (name.empty() || name == "global") return nullptr;
    return SpriteController::o().getSpriteAs<BattleCardView>(name);
}

std::shared_ptr<PlayerPanel> panelView(const std::string& name) {
    if (name.empty() || name == "global") return nullptr;
    return SpriteController::o().getSpriteAs<PlayerPanel>(name);
}

void detach(platform::display::DisplayObject& object) {
    if (auto* parent = object.parent()) parent->removeChild(&object);
}

// The movie can play: its module is there and its per-duel art is in memory.
bool movieReady() {
    return CEngine::sharedEngine().moduleManager().getModule(MOVIE_MODULE) != nullptr &&
           BattleMovieLoadController::o().hasLoaded();
}

// The direction a view shows: gain for a positive value, loss for anything else.
int direction(const Json& dir) {
    auto n = LooseValue::number(dir);
    return n && *n > 0 ? 1 : -1;
}

// Counts the ends of steps started together; runs fn once all have come.
struct Countdown {
    // Has to start at the number of steps, at least 1. Started at 0 the first end would make it -1
    // and fn would not run, so callers deal with an empty list before making one.
    int left;
    std::function<void()> fn;
    void one() {
        if (--left == 0 && fn) fn();
    }
};
}  // namespace

SkillAnimationController::SkillAnimationController(BattleView* battleView) : _view(battleView) {}

SkillAnimationController::~SkillAnimationController() {
    // Dropped by its owner mid-list: what it put over the screen goes with it.
    _veilDown();
}

// Null when no run is going on or its controller has been dropped.
std::shared_ptr<SkillAnimationController> SkillAnimationController::o() { return currentController().lock(); }

void SkillAnimationController::resetStatics() { currentController().reset(); }

BattleView* SkillAnimationController::_battleView() const { return _view.get(); }

void SkillAnimationController::start() {
    _oppIndex = 0;
    setSkillState(STATE_START);
    _running = true;
    // Needs the controller to be held by a shared_ptr already; otherwise the reference is empty
    // and o() finds nothing.
    currentController() = weak_from_this();
    auto& bus = CEventBus::sharedBus();
    // Bound to this run: the screen's leaving may drop this controller while the same event still goes round its
    // other listeners.
    using Plain = std::function<void()>;
    _listening.listen(bus, "KEvent_Replay_Crit", Plain(_run.wrap([this] { _onReplayCrit(); })));
    _listening.listen(bus, "KEvent_Replay_AttackCard", Plain(_run.wrap([this] { _onReplayAttackCard(); })));
    auto* view = _battleView();
    if (view && view->stage()) {
        _listening.listen(
            *view, platform::display::DisplayEvents::ENTER_FRAME,
            std::function<void(platform::Event&)>(_run.wrap([this](platform::Event& e) { _onEnterFrame(e); })));
        _listening.listen(*view, platform::display::DisplayEvents::REMOVED_FROM_STAGE,
                          Plain(_run.wrap([this] { _onScreenGone(); })));
    } else {
        // No screen on the stage, no frames: the list cannot play, and its caller still waits for the end.
        CToolLog::o().warn("SkillAnimationController: no battle screen on the stage, the list ends unplayed");
        _delay(0, [this] { end(); });
    }
}

void SkillAnimationController::end() {
    // Whoever hears the end may drop its owner's hold.
    auto keep = weak_from_this().lock();
    // Listeners and pending callbacks go before the event is dispatched, so nothing of this run
    // can act on the screen after its end has been told.
    _listening.clear();
    _run.cancelAll();
    _veilDown();
    _movieCallback.reset();
    _inMovie = false;
    _running = false;
    // Another controller may have started since and taken the slot; its entry must stay.
    if (currentController().lock().get() == this) currentController().reset();
    // Comes last because a listener may release this controller or start the next step at once,
    // and by then the run has to look finished.
    dispatchEventWith(BattleEvent::All_Skill_End);
}

void SkillAnimationController::_onScreenGone() {
    // The movie's scene takes the battle's off the stage until it is popped: that is no leaving.
    if (_inMovie) return;
    // No more frames will come and the views are going: the list ends here.
    if (_running) end();
}

// Returns the index of the first entry of that type, or -1. Entries without a type read as -1.
static int findFirst(const Json& list, int type) {
    if (!list.is_array()) return -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& o = list[i];
        if (o.is_object() && LooseValue::whole(LooseValue::field(o, "type"), -1) == type) return static_cast<int>(i);
    }
    return -1;
}

void SkillAnimationController::_onReplayCrit() {
    int at = findFirst(operations, Trigger::Crit);
    if (at < 0) return;
    // One before the entry, because STATE_END adds 1 before the next start. A Crit at index 4 sets
    // 3; a Crit at index 0 sets -1, which the other methods must accept as an index.
    _oppIndex = at - 1;
    // While either replay flag is set, _showTriggerAnimation() plays the hits on the battle screen
    // and does not enter the movie again.
    _replayCrit = true;
}

void SkillAnimationController::_onReplayAttackCard() {
    int at = findFirst(operations, Trigger::AttackCard);
    if (at < 0) return;
    _oppIndex = at - 1;
    _replayAttackCard = true;
}

void SkillAnimationController::_onEnterFrame(platform::Event&) {
    switch (skillState()) {
        case STATE_START:
            // Also covers an empty list, which ends on its first frame.
            if (!operations.is_array() || _oppIndex >= static_cast<int>(operations.size())) {
                end();
                return;
            }
            _startOperation();
            break;
        case STATE_END:
            // The next entry starts on the frame after this one, so finishing an entry and
            // starting another do not share a frame.
            ++_oppIndex;
            setSkillState(STATE_START);
            break;
        default: break;
    }
}

// Changes the entry in place: "card1_3" becomes ["card1_3"], a missing key stays missing. Later
// steps can then read source and target as lists.
static void wrapList(Json& opp, const char* key) {
    auto it = opp.find(key);
    if (it != opp.end() && !it->is_array()) *it = Json::array({*it});
}

void SkillAnimationController::_startOperation() {
    // Set before anything plays: it keeps the following frames from starting the entry again, and
    // _listenOnce() accepts an end in this state alone.
    setSkillState(STATE_RUNNING);
    // Reset per entry; the show methods read it afterwards to learn whether there is an animation
    // to wait for.
    _hasListenedSkill = false;
    if (_oppIndex < 0) {
        _onBattleSkillPlayEnd();
        return;
    }
    // A reference, not a copy, so the lists wrapped below stay wrapped for the later steps that
    // read the entry by index.
    auto& opp = operations[static_cast<size_t>(_oppIndex)];
    if (!opp.is_object()) {
        _onBattleSkillPlayEnd();
        return;
    }
    wrapList(opp, "source");
    wrapList(opp, "target");
    const std::string step = LooseValue::text(LooseValue::field(opp, "step"));
    // An unknown or missing step name finishes the entry at once instead of holding up the list.
    if (step == "trigger") _showTriggerAnimation(opp);
    else if (step == "resolve") _showResolveAnimation(opp);
    else if (step == "end") _showEndAnimation(opp);
    else if (step == "calStrength") _showCalStrengthAnimation(opp);
    else _onBattleSkillPlayEnd();
}

// The first view asked in an entry decides when the entry ends; later calls return false and add
// no listener. With three target cards, the end of the first card moves the list on.
bool SkillAnimationController::_listenOnce(platform::EventDispatcher& view) {
    if (_hasListenedSkill) return false;
    _hasListenedSkill = true;
    // Remembered because the view may report its end after the list has moved to another entry.
    const int at = _oppIndex;
    view.addOnceListener(
        BattleEvent::One_Anim_End,
        platform::listener(std::function<void(platform::Event&)>(_run.wrap([this, at](platform::Event& e) {
            // A late end of an operation that has gone by finishes nothing.
            if (at != _oppIndex || skillState() != STATE_RUNNING) return;
            _onBattleSkillPlayEnd(&e);
        }))));
    return true;
}

void SkillAnimationController::_onBattleSkillPlayEnd(platform::Event*) {
    _delay(0, [this] {
        double pause = 0;
        // The index is read when the delay runs, not when this method is called. It may be -1
        // after a replay request or past the end after the movie, and then there is no pause.
        if (_oppIndex >= 0 && operations.is_array() && _oppIndex < static_cast<int>(operations.size())) {
            const auto& opp = operations[static_cast<size_t>(_oppIndex)];
            if (LooseValue::whole(LooseValue::field(opp, "type"), -1) != Trigger::AttackCard &&
                LooseValue::text(LooseValue::field(opp, "step")) == "end") {
                // A missing or zero time means 500 ms. At speed 2 that is a pause of 250 ms; a
                // time of 600 at speed 1.5 gives 400 ms.
                double time = LooseValue::number(LooseValue::field(opp, "time")).value_or(0);
                if (time == 0) time = 500;
                pause = time / speed();
            }
        }
        if (pause > 0) _delay(pause, [this] { setSkillState(STATE_END); });
        else setSkillState(STATE_END);
    });
}

// ---- calStrength

void SkillAnimationController::_showCalStrengthAnimation(Json&) {
    // The cards come from the current round's choices; the operation entry itself is not read.
    auto chosen = DuelSeat::chosenCards();
    if (!chosen) {
        _onBattleSkillPlayEnd();
        return;
    }
    const std::string& mine = chosen->mine;
    const std::string& oppo = chosen->oppo;
    auto myView = cardView(mine);
    auto oppoView = cardView(oppo);
    if (!myView || !oppoView) {
        _onBattleSkillPlayEnd();
        return;
    }
    myView->setSoldierNum(chosen->mySoldiers);
    oppoView->setSoldierNum(chosen->oppoSoldiers);
    // Weak, so waiting callbacks do not keep card views alive after the screen has let them go.
    std::weak_ptr<BattleCardView> wMine = myView, wOppo = oppoView;
    // The tips follow one another: the opponent's starts when mine has finished, and the end step
    // starts when both have.
    myView->showStrengthTip(_run.wrap([this, wMine, wOppo] {
        auto o = wOppo.lock();
        if (!o) {
            _onBattleSkillPlayEnd();
            return;
        }
        o->showStrengthTip(_run.wrap([this, wMine, wOppo] {
            auto m = wMine.lock();
            auto o2 = wOppo.lock();
            _showCalStrengthAnimationPlayEnd(m.get(), o2.get());
        }));
    }));
}

void SkillAnimationController::_showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2) {
    if (!cardView1 || !cardView2) {
        _onBattleSkillPlayEnd();
        return;
    }
    auto w1 = std::weak_ptr<BattleCardView>(std::static_pointer_cast<BattleCardView>(cardView1->shared_from_this()));
    auto w2 = std::weak_ptr<BattleCardView>(std::static_pointer_cast<BattleCardView>(cardView2->shared_from_this()));
    _delay(300 / speed(), [this, w1, w2] {
        auto mine = w1.lock();
        auto oppo = w2.lock();
        if (!mine) {
            _onBattleSkillPlayEnd();
            return;
        }
        // My card's callback alone carries the entry on. The opponent's card is stopped alongside
        // it with no callback, so the entry still ends when that view has gone.
        mine->stopTriggerSkill(_run.wrap([this, w1, w2] {
            if (auto m = w1.lock()) m->hideStrengthExpression();
            if (auto o = w2.lock()) o->hideStrengthExpression();
            _delay(500 / speed(), [this] { _onBattleSkillPlayEnd(); });
        }));
        if (oppo) oppo->stopTriggerSkill(nullptr);
    });
}

// ---- end

void SkillAnimationController::_showEndAnimation(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    // Names are copied and looked up after the wait, because both the entry and the views may have
    // changed by then.
    std::vector<std::string> names;
    if (LooseValue::field(opp, "source").is_array())
        for (const auto& n : LooseValue::field(opp, "source")) names.push_back(LooseValue::text(n));
    _delay(100 / speed(), [this, type, names] {
        // These types skip startTriggerSkill() when triggered, so there is no lifted card to put
        // back.
        if (type == Trigger::AttackCard || type == Trigger::Attack) {
            _onBattleSkillPlayEnd();
            return;
        }
        std::vector<std::shared_ptr<BattleCardView>> views;
        for (const auto& n : names)
            if (auto v = cardView(n)) views.push_back(v);
        if (views.empty()) {
            _onBattleSkillPlayEnd();
            return;
        }
        // The entry ends when the last source card has finished, not the first.
        auto count =
            std::make_shared<Countdown>(Countdown{static_cast<int>(views.size()), [this] { _onBattleSkillPlayEnd(); }});
        for (auto& v : views) v->stopTriggerSkill(_run.wrap([count] { count->one(); }));
    });
}

// ---- trigger

void SkillAnimationController::_showTriggerAnimation(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    // Hits and critical hits go to the movie if no replay was asked for and the animation setting
    // is on.
    if ((type == Trigger::AttackCard || type == Trigger::Crit) && !_replayCrit && !_replayAttackCard &&
        CSystemSetting::animationOn()) {
        if (movieReady()) {
            // A false return means the movie did not take the entry, and it plays on the battle
            // screen below.
            if (_handOffToMovie(opp)) return;
        } else if (!_movieNoted) {
            // Its art did not load (time-out or a missing file): the hits play on the battle screen.
            _movieNoted = true;
            CToolLog::o().info(
                "SkillAnimationController: the battle movie's art is not loaded; the hit plays without it");
        }
    }
    // Steps below are chained through callbacks; the index lets the last one notice that the list
    // has moved on.
    const int at = _oppIndex;
    std::vector<std::shared_ptr<BattleCardView>> sources;
    if (LooseValue::field(opp, "source").is_array())
        for (const auto& n : LooseValue::field(opp, "source"))
            if (auto v = cardView(LooseValue::text(n))) sources.push_back(v);

    auto afterHighlight = [this, at] {
        if (at != _oppIndex || at < 0 || at >= static_cast<int>(operations.size())) return;
        _triggerBody(operations[static_cast<size_t>(at)]);
    };
    // Runs after the source cards are lifted. ElementalBuff adds a highlight on the source cards
    // before the body; other types go straight to it.
    auto afterLift = [this, at, type, sources, afterHighlight] {
        if (type != Trigger::ElementalBuff || sources.empty()) {
            afterHighlight();
            return;
        }
        auto count = std::make_shared<Countdown>(Countdown{static_cast<int>(sources.size()), afterHighlight});
        for (auto& v : sources) v->showElementalHightLight(_run.wrap([count] { count->one(); }));
        (void)at;
    };
    // Without source cards a Countdown would start at 0 and not fire, so the lift is skipped and
    // the chain goes on directly.
    if (type == Trigger::Attack || type == Trigger::AttackCard || sources.empty()) {
        afterLift();
        return;
    }
    auto count = std::make_shared<Countdown>(Countdown{static_cast<int>(sources.size()), afterLift});
    for (auto& v : sources) v->startTriggerSkill(_run.wrap([count] { count->one(); }));
}

void SkillAnimationController::_triggerBody(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    // Tested before the type, so a copyMove entry plays as a move whatever its type is.
    if (LooseValue::flag(LooseValue::field(opp, "copyMove"))) _showCopyMove(opp);
    else if (type == Trigger::AttackCard) _showElementHit(opp);
    else if (type == Trigger::Attack) _showAttackPlayer(opp, [this] { _onBattleSkillPlayEnd(); });
    else _showSkillClips(opp);
}

void SkillAnimationController::_showSkillClips(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    if (LooseValue::field(opp, "target").is_array()) {
        // A name is tried as the whole screen, then as a card, then as a panel. A name that
        // matches none is passed over.
        for (const auto& n : LooseValue::field(opp, "target")) {
            const std::string name = LooseValue::text(n);
            if (name == "global") {
                if (auto* view = _battleView()) {
                    _listenOnce(*view);
                    view->showSkillEffect(opp);
                }
            } else if (auto card = cardView(name)) {
                // Listening comes before the effect starts, so an end reported during the call is
                // not missed.
                _listenOnce(*card);
                card->showSkillEffect(type);
            } else if (auto panel = panelView(name)) {
                _listenOnce(*panel);
                panel->showSkillEffect(opp);
            }
        }
    }
    // Nothing to wait for: the round goes on.
    if (!_hasListenedSkill) _onBattleSkillPlayEnd();
}

void SkillAnimationController::_showElementHit(Json& opp) {
    const std::string source = firstName(opp, "source"), target = firstName(opp, "target");
    auto from = cardView(source);
    auto to = cardView(target);
    auto* view = _battleView();
    if (!from || !to || !view) {
        // Nothing would ever end the hit: the round goes on without it.
        CToolLog::o().warn("SkillAnimationController: the card hit of \"" + source + "\" on \"" + target +
                           "\" has no card view to play on; finished at once");
        _onBattleSkillPlayEnd();
        return;
    }
    // The attacker's element selects the effect; a view without a card passes a null value on to
    // elementOf().
    const Json element = from->card() ? from->card()->get("elementalid") : Json();
    auto effect = SHitEffectBase::make(SHitEffectBase::elementOf(element), view, from.get(), to.get(),
                                       _run.wrap([this] { _onBattleSkillPlayEnd(); }));
    effect->showEffect();
}

void SkillAnimationController::_showAttackPlayer(Json& opp, std::function<void()> callback) {
    auto from = cardView(firstName(opp, "source"));
    auto* view = _battleView();
    const auto& targets = LooseValue::field(opp, "target");
    // The callback still has to run when there is nothing to play, since the caller ends the entry
    // in it. The target list only needs to be non-empty: the crash object is given the attacker's
    // view and no target.
    if (!from || !view || !targets.is_array() || targets.empty()) {
        if (callback) callback();
        return;
    }
    auto done = _run.wrap([callback] {
        if (callback) callback();
    });
    const bool bigShake = LooseValue::flag(LooseValue::field(opp, "bigShake"));
    std::shared_ptr<SCrashCardBase> crash;
    if (from->isMyCard()) crash = std::make_shared<SCrashCardMine>(view, from.get(), done, bigShake);
    else crash = std::make_shared<SCrashCardOppo>(view, from.get(), done, bigShake);
    crash->showEffect();
}

void SkillAnimationController::_showCopyMove(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    auto source = cardView(firstName(opp, "source"));
    auto target = cardView(firstName(opp, "target"));
    auto* view = _battleView();
    // The clip class is named after the type, so type 12 asks for "battle.skill_12" in the skill
    // bundle.
    auto cls = CClass::getClassDirect("battle.skill_" + std::to_string(type), SKILL_BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip || !source || !target || !view) {
        _onBattleSkillPlayEnd();
        return;
    }
    source->_showUnselectedCard();
    target->_showUnselectedCard();
    // Offset of the card's container inside its view, added to the view's position so the clip
    // lies on the container. Without a container it is 0, 0.
    auto container = [](const std::shared_ptr<BattleCardView>& v) {
        auto c = v->cardContainer();
        return std::pair<double, double>(c ? c->x() : 0, c ? c->y() : 0);
    };
    auto [tx, ty] = container(target);
    // The clip starts on the target card and travels to the source card.
    clip->setX(target->x() + tx);
    clip->setY(target->y() + ty);
    view->addChild(clip);
    if (auto sound = BattleManager::getSkillSoundName(type)) CSoundManager::getInstance().playSoundByName(*sound);
    auto [sx, sy] = container(source);
    const double s = speed();
    std::weak_ptr<BattleCardView> wSource = source, wTarget = target;
    std::weak_ptr<platform::display::DisplayObject> wClip = clip;
    // Takes back what was set up above: both cards' unselected look and the clip. Views already
    // gone are skipped, and the entry ends either way.
    std::function<void()> finish = _run.wrap([this, wSource, wTarget, wClip] {
        if (auto v = wSource.lock()) v->_hideUnselectedCard();
        if (auto v = wTarget.lock()) v->_hideUnselectedCard();
        if (auto c = wClip.lock()) {
            if (auto tl = std::dynamic_pointer_cast<platform::display::TimelineClip>(c)) tl->stop();
            detach(*c);
        }
        _onBattleSkillPlayEnd();
    });
    // A hold of 8/30 s, a move of 17/30 s and another hold of 8/30 s, 1.1 s in all at speed 1 and
    // 0.55 s at speed 2. The waits are given in milliseconds, the tween in seconds.
    _delay(8000.0 / 30 / s, [this, wClip, x = source->x() + sx, y = source->y() + sy, s, finish] {
        auto c = wClip.lock();
        // With the clip gone there is nothing to move, but both cards must still get their look
        // back.
        if (!c) {
            finish();
            return;
        }
        platform::TweenLib::to(c, 17.0 / 30 / s,
                               {.props = {{"x", x}, {"y", y}},
                                .ease = platform::Ease::linear,
                                .onComplete = _run.wrap([this, s, finish] { _delay(8000.0 / 30 / s, finish); })});
    });
}

// ---- resolve

void SkillAnimationController::_showResolveAnimation(Json& opp) {
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    const auto& entries = LooseValue::field(opp, "target");
    if (!entries.is_array()) {
        _onBattleSkillPlayEnd();
        return;
    }
    switch (type) {
        case Resolve::ValueChange:
            for (const auto& e : entries) {
                if (!e.is_object()) continue;
                const std::string name = LooseValue::text(LooseValue::field(e, "name"));
                // One direction serves all values of the entry; a missing or zero dir shows as a
                // loss.
                const int dir = direction(LooseValue::field(e, "dir"));
                if (auto card = cardView(name)) {
                    // One entry may change several values of a card, and their animations start
                    // together. The first _listenOnce() covers them all.
                    if (e.contains("leadership")) {
                        _listenOnce(*card);
                        card->showLeadershipAnimation(e["leadership"], dir);
                    }
                    if (e.contains("power")) {
                        _listenOnce(*card);
                        card->showPowerAnimation(e["power"], dir);
                    }
                    if (e.contains("strength")) {
                        _listenOnce(*card);
                        card->showStrengthAnimation(e["strength"], dir);
                    }
                }
                if (auto panel = panelView(name)) {
                    if (e.contains("life")) {
                        _listenOnce(*panel);
                        panel->showLifeAnimation(e["life"], dir);
                    }
                    if (e.contains("soldier")) {
                        _listenOnce(*panel);
                        panel->showSoldierAnimation(e["soldier"], dir);
                    }
                }
            }
            break;
        case Resolve::ContEffect:
        case Resolve::ContEffectEnd:
            // Adding and ending an effect share the lookup; the type picks which of the two is
            // called.
            for (const auto& e : entries) {
                if (!e.is_object()) continue;
                const std::string name = LooseValue::text(LooseValue::field(e, "name"));
                const int effect = LooseValue::whole(LooseValue::field(e, "contEffectType"));
                if (auto card = cardView(name)) {
                    _listenOnce(*card);
                    if (type == Resolve::ContEffect) card->addContEffect(effect);
                    else card->removeContEffect(effect);
                } else if (auto panel = panelView(name)) {
                    _listenOnce(*panel);
                    if (type == Resolve::ContEffect)
                        panel->addContEffect(effect, LooseValue::text(LooseValue::field(e, "subtarget")));
                    else panel->removeContEffect(effect);
                }
            }
            break;
        case Resolve::AddExp:
            for (const auto& e : entries) {
                if (!e.is_object()) continue;
                auto card = cardView(LooseValue::text(LooseValue::field(e, "name")));
                // Entries without a view or card data are passed over and do not hold up the rest.
                if (!card || !card->card()) continue;
                auto needexp = LooseValue::number(card->card()->get("needexp"));
                // A negative need marks the highest level: nothing to show.
                if (!needexp || *needexp < 0) continue;
                _listenOnce(*card);
                card->showAddExpAnimation(LooseValue::field(e, "exp"));
            }
            break;
        default: break;
    }
    // Reached with no listener when the type is unknown, the list is empty or no name matched a
    // view; the entry then ends here.
    if (!_hasListenedSkill) _onBattleSkillPlayEnd();
}

// ---- the battle movie

bool SkillAnimationController::_handOffToMovie(Json& opp) {
    auto* view = _battleView();
    if (!view) return false;
    const int type = LooseValue::whole(LooseValue::field(opp, "type"), -1);
    int attackAt = _oppIndex;
    int hasCrit = 0;
    if (type == Trigger::Crit) {
        auto source = cardView(firstName(opp, "source"));
        int next = -1;
        // Looks for the hit that belongs to the critical hit. With the Crit at index 2 and the
        // next AttackCard at 5, the movie shows both and entries 3 and 4 are not played.
        for (size_t i = static_cast<size_t>(_oppIndex) + 1; i < operations.size(); ++i)
            if (LooseValue::whole(LooseValue::field(operations[i], "type"), -1) == Trigger::AttackCard) {
                next = static_cast<int>(i);
                break;
            }
        if (next < 0) {
            // A critical hit with no hit after it has nothing to hand over.
            CToolLog::o().warn("SkillAnimationController: a critical hit with no card hit after it; finished at once");
            _onBattleSkillPlayEnd();
            return true;
        }
        // Without its card the critical hit has no movie: it plays as skill clips.
        if (!source) return false;
        // 1 for my critical hit, 2 for the opponent's. 0 means there was none, and the parameter
        // is then left out.
        hasCrit = source->isMyCard() ? 1 : 2;
        attackAt = next;
    }
    // Moved after the last false return, so an entry that falls back to the battle screen still
    // finds its own index.
    _oppIndex = attackAt;
    auto& attack = operations[static_cast<size_t>(attackAt)];
    // A hit found by the search above has not been through _startOperation(), so its lists may
    // still be single values.
    if (attack.is_object()) {
        wrapList(attack, "source");
        wrapList(attack, "target");
    }
    const std::string attacker = firstName(attack, "source");
    auto attackerView = cardView(attacker);
    bool win = false;
    if (attackerView) {
        win = attackerView->isMyCard();
    } else {
        // Without a view the name's prefix tells the side: "card1_3" counts as mine when my prefix
        // is "card1_".
        win = attacker.rfind(DuelSeat::myCardPrefix(), 0) == 0;
    }

    auto veil = std::make_shared<platform::gpu::Quad>(960, 640, 0xFFFFFF);
    veil->setAlpha(0);
    if (auto* gpu = DuelSeat::gpuLayer(*view)) gpu->addChild(veil);
    // _veil does not own the quad, so _veilDown() has to cope with one that has already gone.
    _veil = veil;
    view->setVisible(false);

    platform::TweenLib::to(
        veil, 1 / speed(),
        {.props = {{"alpha", 1}}, .ease = platform::Ease::linear, .onComplete = _run.wrap([this, win, hasCrit] {
             Json params = {{"win", win}, {"round", DuelSeat::currentRoundRef()}};
             if (hasCrit) params["hasCrit"] = hasCrit;
             _movieCallback = ParamRef::callback(_run.wrap([this](const Json&) { _onMovieBack(); }));
             // Set before the module is entered, because the movie's scene takes the battle screen
             // off the stage and _onScreenGone() would otherwise end the list.
             _inMovie = true;
             CEngine::enterModule(MOVIE_MODULE, {{"params", params}, {"callback", ParamRef::ref(_movieCallback)}});
         })});
    return true;
}

void SkillAnimationController::_veilDown() {
    if (auto veil = _veil.lock()) {
        // Killed before the quad is detached: the fade's completion would otherwise enter the
        // movie after the list has been ended.
        platform::TweenLib::killTweensOf(veil.get());
        detach(*veil);
    }
    _veil.reset();
}

void SkillAnimationController::_onMovieBack() {
    // Cleared first, so that from here on the screen leaving the stage counts as a real leaving
    // again.
    _inMovie = false;
    _veilDown();
    if (auto* view = _battleView()) view->setVisible(true);
    // A replay request has already set _oppIndex to the entry before the wanted one, possibly -1,
    // so the index must not be used or moved below.
    if (_replayCrit || _replayAttackCard) {
        _onBattleSkillPlayEnd();
        return;
    }
    // Read before the index moves on; the target list was wrapped when the hit was handed over.
    const std::string loser = firstName(operations[static_cast<size_t>(_oppIndex)], "target");
    // Steps onto the entry after the hit, which is then not played itself. With the hit at 5 the
    // index becomes 6, and after the shatter STATE_END makes it 7.
    ++_oppIndex;
    // The shatter after the movie keeps real time.
    _delay(300, [this, loser] {
        auto card = cardView(loser);
        // The card may have gone during the wait; the entry then ends without a shatter.
        if (!card) {
            _onBattleSkillPlayEnd();
            return;
        }
        std::make_shared<SBombCard>()->bomb(card.get(), _run.wrap([this] { _onBattleSkillPlayEnd(); }));
    });
}

}  // namespace zentrove

/*
 * Plays one round of a duel as a movie: the soldiers enter, stand, shoot or march and collide, and
 * the winners then break the losing castle. Tweens and delayed calls on BattleMovieClock lead from
 * phase to phase, while the frame ticker moves the soldiers and runs the collision checks of the
 * current phase. The winner is fixed by _leftWin before the first phase; the random draws vary
 * only how the losses fall. The shared layers, towers and soldier lists live in _rt, and its guard
 * wraps the callbacks that the phases schedule.
 */
#include "game/ui/battleMovie/BattleMovieRootView.h"

#include <algorithm>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/ui/CToolReel.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/ui/battle/BattleManager.h"
#include "game/ui/battle/event/SkillConsts.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battleMovie/BattleArt.h"
#include "game/ui/battleMovie/BattleEffectLayer.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleMovieRootViewParts.h"
#include "game/ui/battleMovie/BattleMovieRound.h"
#include "game/ui/battleMovie/BattleSoldier.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "game/ui/battleMovie/BattleTower.h"
#include "game/ui/battleMovie/CollisionDetect.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/TouchEvent.h"

namespace zentrove {

namespace movie {

// The random number is scaled to an index: with three values 0.5 gives 1.5, cut to 1, the second
// value. The clamp keeps a draw of exactly 1 inside the list. The list must hold at least one
// value.
int pick(std::initializer_list<int> values) {
    const int n = static_cast<int>(values.size());
    const int at = std::clamp(static_cast<int>(BattleRandom::next() * n), 0, n - 1);
    return *(values.begin() + at);
}

double uniform(double from, double to) { return from + (to - from) * BattleRandom::next(); }

bool living(const BattleSoldier& s) { return s.bloodValue() > 0; }

// Does nothing for a null object or one without a parent, so it may be called for something
// already removed.
void removeFromParent(const platform::display::DisplayObjectPtr& o) {
    if (o)
        if (auto* p = o->parent()) p->removeChild(o);
}

}  // namespace movie

namespace {

constexpr const char* SKILL_BUNDLE = "battle_skill.bundle";
constexpr const char* REPLAY_CRIT = "KEvent_Replay_Crit";

constexpr double STAGE_H = 640;
constexpr int MAX_BLOOD = 12;

// Sample data of the movie played alone.
constexpr bool SAMPLE_LEFT_WIN = false;
constexpr int SAMPLE_BLAST = 1;
constexpr int SAMPLE_BLOOD = 12;
constexpr int SAMPLE_CRIT = 1;
constexpr int SAMPLE_STAMINA = 2;

constexpr double VEIL_DELAY = 0.1, VEIL_FADE = 1;
constexpr double COMEIN_DISTANCE = 570, COMEIN_SECONDS = 2.5;
constexpr double STAND_DELAY = 0.45, STAND_MARCH_DELAY = 0.95;
constexpr double ARC_SOUND_DELAY = 0.2, ARC_HIT_DELAY = 0.5, ARC_MARCH_DELAY = 1.2;
constexpr double CRIT_MY_Y = -114.15, CRIT_OPPO_Y = 170;
constexpr double CASTLE_AIM_Y = 389, CASTLE_RIGHT_EDGE = 907, CASTLE_LEFT_EDGE = 53;
constexpr double SKIP_X = 413, SKIP_Y = 450, SKIP_GUIDE_DELAY = 3;
constexpr double SKIP_FADE = 2.0 / 3, SKIP_HOLD = 1, SKIP_GAP = 2.0 / 3;

// The view built last, not owned. The destructor and dispose clear it only while it still points
// to their own view, so the late end of an old view does not hide a newer one.
BattleMovieRootView* g_last = nullptr;

}  // namespace

BattleMovieRootView::BattleMovieRootView(Json params)
    : QELLayer(""), _roundParams(BattleMovieRound::plain(std::move(params))), _rt(std::make_unique<Runtime>()) {
    g_last = this;
}

BattleMovieRootView::~BattleMovieRootView() {
    // The clock shares the ticker and can outlive the view, so a view destroyed without dispose
    // must stop it here.
    if (_rt && _rt->ticker) _rt->ticker->stop();
    if (g_last == this) g_last = nullptr;
}

BattleMovieRootView* BattleMovieRootView::o() { return g_last; }

// Borrowed pointers: the layers are null until changeToInit builds them, the crit clip is null
// except while it plays, and the skip picture is null until _enableSkip finds its texture.
BattleSoldierLayer* BattleMovieRootView::soldierLayer() const { return _rt->soldierLayer.get(); }
BattleEffectLayer* BattleMovieRootView::effectLayer() const { return _rt->effectLayer.get(); }
platform::display::DisplayObject* BattleMovieRootView::critClip() const { return _rt->critClip.get(); }
platform::display::DisplayObject* BattleMovieRootView::skipPicture() const { return _rt->skip.get(); }

void BattleMovieRootView::initialize() {
    QELLayer::initialize();
    BattleMovieClock::attach();
    // Read before changeToInit, which builds the soldier layer from these counts.
    _receiveDataFromServer();
    auto ticker = std::make_shared<movie::FrameTicker>(_rt->guard.wrap([this](double delta) { _onEnterFrame(delta); }));
    _rt->ticker = ticker;
    BattleMovieClock::add(ticker);
    changeToInit();
}

void BattleMovieRootView::_receiveDataFromServer() {
    // Without round data the movie plays the sample: the right side wins with twelve a side, crit
    // 1 and blast 1.
    if (!_roundParams.is_object()) {
        _leftWin = SAMPLE_LEFT_WIN;
        _blastType = SAMPLE_BLAST;
        _leftBloodNum = _rightBloodNum = SAMPLE_BLOOD;
        _hasCrit = SAMPLE_CRIT;
        return;
    }
    const BattleMovieRound round(_roundParams);
    auto blood = [](int n) {
        if (n > MAX_BLOOD)
            CToolLog::o().warn("BattleMovieRootView: " + std::to_string(n) + " soldiers on a side; the movie shows " +
                               std::to_string(MAX_BLOOD));
        // A negative count becomes 0 and 15 becomes 12, so the layers never get more than the
        // movie shows.
        return std::clamp(n, 0, MAX_BLOOD);
    };
    _leftBloodNum = blood(round.mine().soldierNum);
    _rightBloodNum = blood(round.oppo().soldierNum);
    _leftWin = LooseValue::flag(LooseValue::field(_roundParams, "win"));
    _hasCrit = LooseValue::whole(LooseValue::field(_roundParams, "hasCrit"));
    _blastType = 0;
    const auto blastOf = [](const BattleMovieRound::Side& side) {
        return LooseValue::whole(LooseValue::field(side.card, "blastid"));
    };
    // The winner's blast plays if the crit was its own (1 mine, 2 the opponent's) or, by the next
    // test, if it has no soldiers. With a left win, crit 2 and five soldiers on the left neither
    // holds, so the type stays 0.
    if (_leftWin && _hasCrit == 1) _blastType = blastOf(round.mine());
    else if (!_leftWin && _hasCrit == 2) _blastType = blastOf(round.oppo());
    if (_leftWin && _leftBloodNum == 0) _blastType = blastOf(round.mine());
    else if (!_leftWin && _rightBloodNum == 0) _blastType = blastOf(round.oppo());
    // A winner without soldiers has nothing but a blast to break the castle: with no blast of its
    // own it plays the first one, so the movie still ends by itself.
    const int winnerBlood = _leftWin ? _leftBloodNum : _rightBloodNum;
    if (winnerBlood == 0 && _blastType == 0) {
        CToolLog::o().warn("BattleMovieRootView: the winner has no soldiers and no blast; it plays blast 1");
        _blastType = 1;
    }
}

void BattleMovieRootView::_setPhase(const char* phase) {
    // Stored before the listener runs, so a listener that asks the view sees the new phase.
    _phase = phase;
    if (_rt->onPhase) _rt->onPhase(_phase);
}

void BattleMovieRootView::setPhaseListener(std::function<void(const std::string&)> fn) { _rt->onPhase = std::move(fn); }

// ---------------------------------------------------------------- phases

void BattleMovieRootView::changeToInit() {
    _setPhase(State_Init);
    auto& rt = *_rt;
    std::string bgName = "B_bg";
    if (const Json* p = BattleParams::params()) {
        const Json& name = LooseValue::field(*p, "animBgName");
        if (!LooseValue::text(name).empty()) bgName = LooseValue::text(name);
    }
    // A missing texture gives a black quad of the stage's size, so the layers above still have a
    // ground.
    if (auto t = battlemovie::texture(bgName, "the battlefield"))
        rt.background = std::make_shared<platform::gpu::Image>(t);
    else rt.background = std::make_shared<platform::gpu::Quad>(960, STAGE_H, 0x000000);
    rt.background->setName("background");
    addChildTo(rt.background, 0, 0);

    rt.soldierLayer = std::make_shared<BattleSoldierLayer>(_leftBloodNum, _rightBloodNum, "",
                                                           _roundParams.is_object() ? _roundParams : Json(nullptr));
    rt.soldierLayer->setName("soldierLayer");
    addChild(rt.soldierLayer);

    rt.effectLayer = std::make_shared<BattleEffectLayer>(BattleEffectLayer::Effect_Init,
                                                         _roundParams.is_object() ? _roundParams : Json(nullptr));
    rt.effectLayer->setName("effectLayer");
    addChild(rt.effectLayer);

    // Taken once the layer exists. The blood display below needs these lists and towers for its
    // first totals.
    rt.leftSoldiers = rt.soldierLayer->getLeftSoldiers();
    rt.rightSoldiers = rt.soldierLayer->getRightSoldiers();
    rt.leftTower = rt.soldierLayer->leftTower();
    rt.rightTower = rt.soldierLayer->rightTower();

    // Comes before the veil is added, so a skip picture made at once lies under the white and
    // appears as it fades.
    _addSkipAnim();
    _updateBloodShow();

    auto veil = std::make_shared<platform::gpu::Quad>(960, STAGE_H, 0xFFFFFF);
    veil->setName("veil");
    // The veil covers the whole stage, so it must not take the touches meant for the view below
    // it.
    veil->setTouchable(false);
    addChild(veil);
    // Held weakly, so the end handler does not keep the veil alive. The fade starts after 0.1 s
    // and lasts 1 s, so the entry begins at about 1.1 s.
    std::weak_ptr<platform::gpu::Quad> weakVeil = veil;
    BattleMovieClock::tween(
        veil, VEIL_FADE, {.props = {{"alpha", 0}}, .delay = VEIL_DELAY, .onComplete = rt.guard.wrap([this, weakVeil] {
                              movie::removeFromParent(weakVeil.lock());
                              changeToComeIn();
                          })});
}

void BattleMovieRootView::_addSkipAnim() {
    const int type = BattleParams::battleType();
    std::string level;
    if (const Json* p = BattleParams::params()) level = LooseValue::text(LooseValue::field(*p, "level"));
    // The guide level 0-1 and the single level 1-1-1 get no skip, and the guide level 0-2 gets it
    // after 3 s. All other battles get it at once, also when there are no parameters and the level
    // stays empty.
    double delay = 0;
    if (type == CBattleConsts::Battle_Type::Guide) {
        if (level == "0-1") return;
        if (level == "0-2") delay = SKIP_GUIDE_DELAY;
    } else if (type == CBattleConsts::Battle_Type::Single && level == "1-1-1") {
        return;
    }
    if (delay > 0) BattleMovieClock::delayedCall(delay, _rt->guard.wrap([this] { _enableSkip(); }));
    else _enableSkip();
}

void BattleMovieRootView::_enableSkip() {
    auto& rt = *_rt;
    // The flag keeps a second call from adding another picture and another touch subscription.
    if (_skipEnabled) return;
    _skipEnabled = true;
    if (auto t = battlemovie::texture("B_skip", "the skip control")) {
        rt.skip = std::make_shared<platform::gpu::Image>(t);
        rt.skip->setName("B_skip");
        rt.skip->setAlpha(0);
        addChildTo(rt.skip, SKIP_X, SKIP_Y);
        _pulseSkip();
    }
    // Listens on the whole view, not on the picture: a touch that ends anywhere on it leaves the
    // movie, even when the picture's texture is missing.
    rt.touches = platform::Subscription(*this, platform::gpu::TouchEvent::TOUCH,
                                        platform::listener(rt.guard.wrap([](platform::Event& e) {
                                            auto* touch = dynamic_cast<platform::gpu::TouchEvent*>(&e);
                                            if (!touch || touch->touch().phase != platform::gpu::TouchPhase::ENDED)
                                                return;
                                            CEngine::exitModule(CModuleBattleMovie::NAME);
                                        })));
}

void BattleMovieRootView::_pulseSkip() {
    auto& rt = *_rt;
    if (!rt.skip) return;
    // Held weakly, so the tweens do not keep the picture alive.
    std::weak_ptr<platform::display::DisplayObject> skip = rt.skip;
    BattleMovieClock::tween(skip, SKIP_FADE, {.props = {{"alpha", 1}}});
    // Both tweens are set at once, the second delayed past the first. The picture is full at 0.67
    // s, holds for 1 s, is gone at 2.33 s, and after the gap the next pulse starts at 3 s.
    BattleMovieClock::tween(
        skip, SKIP_FADE, {.props = {{"alpha", 0}}, .delay = SKIP_FADE + SKIP_HOLD, .onComplete = rt.guard.wrap([this] {
                              BattleMovieClock::delayedCall(SKIP_GAP, _rt->guard.wrap([this] { _pulseSkip(); }));
                          })});
}

void BattleMovieRootView::changeToComeIn() {
    _setPhase(State_Comein);
    auto& rt = *_rt;
    // Shared by all the entry tweens. Each soldier adds one and each finished tween takes one off,
    // so with five against seven the twelfth to finish starts the stand, and only that one.
    auto pending = std::make_shared<int>(0);
    auto done = rt.guard.wrap([this, pending] {
        if (--*pending == 0) changeToStand();
    });
    for (const auto* list : {&rt.leftSoldiers, &rt.rightSoldiers}) {
        for (const auto& s : *list) {
            s->changeToComein();
            // Relative to where the layer put the soldier: the left side moves 570 to the right,
            // the right side 570 to the left, so the formation is kept.
            const double dx = s->isLeftSoldier() ? COMEIN_DISTANCE : -COMEIN_DISTANCE;
            ++*pending;
            BattleMovieClock::tween(
                s, COMEIN_SECONDS,
                {.props = {{"x", s->x() + dx}}, .ease = platform::Ease::sineOut, .onComplete = done});
        }
    }
    // No soldiers: the entry still takes its time.
    if (*pending == 0) {
        *pending = 1;
        // The count was set to 1 above, so this single call brings it to 0 and goes on to the
        // stand.
        BattleMovieClock::delayedCall(COMEIN_SECONDS, done);
    }
}

void BattleMovieRootView::changeToStand() {
    _setPhase(State_Stand);
    auto& rt = *_rt;
    bool anyArc = false;
    for (const auto* list : {&rt.leftSoldiers, &rt.rightSoldiers}) {
        for (const auto& s : *list) {
            s->changeToStop();
            if (!s->arc().empty()) anyArc = true;
        }
    }
    // Takes the next phase as a member pointer and wraps it in the guard, so each branch below
    // names just its delay and target.
    auto after = [this](double seconds, void (BattleMovieRootView::*next)()) {
        BattleMovieClock::delayedCall(seconds, _rt->guard.wrap([this, next] { (this->*next)(); }));
    };
    // A crit comes before a blast, and either comes before arrows. changeToCrit leads on to
    // changeToBlast whatever the blast type is, so that method can be reached with type 0. Only
    // the direct march waits 0.95 s; the others wait 0.45 s.
    if (_hasCrit != 0) after(STAND_DELAY, &BattleMovieRootView::changeToCrit);
    else if (_blastType != 0) after(STAND_DELAY, &BattleMovieRootView::changeToBlast);
    else if (!anyArc) after(STAND_MARCH_DELAY, &BattleMovieRootView::changeToMarch);
    else after(STAND_DELAY, &BattleMovieRootView::changeToArc);
}

void BattleMovieRootView::changeToCrit() {
    // The recorded phase stays "Stand" while the crit plays.
    auto& rt = *_rt;
    const std::string name =
        "battle.skill_" + std::to_string(SkillConsts::SkillTriggerAnimType::Crit) + "_" + std::to_string(_hasCrit);
    auto cls = CClass::getClassDirect(name, SKILL_BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
    // The last step of the crit. _critPlayEnd is set before the blast starts, because dispose
    // reads it to tell a finished crit from one cut short.
    std::function<void()> doubled = rt.guard.wrap([this] {
        _critPlayEnd = true;
        changeToBlast();
    });
    // Runs when the clip has ended: it removes the clip, lets the effect layer show the strength
    // animation for the side with the crit, and then goes on to the blast. Without an effect layer
    // it goes on directly, so the movie does not stall.
    std::function<void()> clipEnded = rt.guard.wrap([this, doubled] {
        _stopCritClip();
        if (_rt->effectLayer) _rt->effectLayer->showStrengthAnimation(_hasCrit == 1, nullptr, doubled);
        else doubled();
    });
    if (auto sound = BattleManager::getSkillSoundName(std::to_string(SkillConsts::SkillTriggerAnimType::Crit)))
        battlemovie::playSound(*sound);
    // With no clip, or no CPU root to hold it, the same end handler runs at once and the later
    // phases still follow.
    if (!reel || !QCpuRootNode::existing()) {
        CToolLog::o().error("BattleMovieRootView: no crit clip " + name + " in " + SKILL_BUNDLE +
                            "; the strength doubles at once");
        clipEnded();
        return;
    }
    clip->setX(0);
    clip->setY(_hasCrit == 1 ? CRIT_MY_Y : CRIT_OPPO_Y);
    // Kept because the clip goes into the CPU root's upper layer, outside this view. _stopCritClip
    // needs the pointer to take it out again.
    rt.critClip = clip;
    QCpuRootNode::o().aboveLayer().addChild(clip);
    reel->gotoAndPlay(1);
    ui::CToolReel::o().playToEnd(reel, clipEnded);
}

void BattleMovieRootView::_stopCritClip() {
    auto& rt = *_rt;
    if (!rt.critClip) return;
    // Moved out first, so the field is null before the clip is touched and a second call, as from
    // dispose after the clip's own end, returns at once.
    auto clip = std::move(rt.critClip);
    if (auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get())) reel->stop();
    movie::removeFromParent(clip);
}

void BattleMovieRootView::changeToArc() {
    _setPhase(State_Arc);
    auto& rt = *_rt;
    BattleMovieClock::delayedCall(ARC_SOUND_DELAY, rt.guard.wrap([] { battlemovie::playSound("sb_arc"); }));
    // Lets each living soldier that has an arc shoot, and tells whether any did. Fallen soldiers
    // and those without an arc are passed over.
    auto volley = [](const BattleSoldierLayer::Soldiers& list) {
        bool shot = false;
        for (const auto& s : list) {
            if (s->arc().empty() || !movie::living(*s)) continue;
            s->changeToArc();
            shot = true;
        }
        return shot;
    };
    const bool leftShot = volley(rt.leftSoldiers);
    const bool rightShot = volley(rt.rightSoldiers);
    if (leftShot || rightShot) {
        // Whether a side shot is settled now, and the hits land 0.5 s later. A side's arrows
        // strike only the other side, so if just the left shot, the left soldiers take no hit.
        BattleMovieClock::delayedCall(ARC_HIT_DELAY, rt.guard.wrap([this, leftShot, rightShot] {
            if (leftShot)
                for (const auto& s : _rt->rightSoldiers) _arcHitSoldier(*s);
            if (rightShot)
                for (const auto& s : _rt->leftSoldiers) _arcHitSoldier(*s);
        }));
    }
    // Scheduled whether or not anyone shot, so the march starts 1.2 s after this phase in either
    // case.
    BattleMovieClock::delayedCall(ARC_MARCH_DELAY, rt.guard.wrap([this] { changeToMarch(); }));
}

void BattleMovieRootView::_arcHitSoldier(BattleSoldier& soldier) {
    // Asked again here because the soldier may have fallen between the shot and the hit.
    if (!movie::living(soldier)) return;
    auto& rt = *_rt;
    const bool left = soldier.isLeftSoldier() != 0;
    const bool winning = left == _leftWin;
    const auto& side = left ? rt.leftSoldiers : rt.rightSoldiers;
    int k = 0;
    if (winning) {
        int inLane = 0;
        // Counts the living soldiers of the same lane, this one included, so 1 means it is the
        // last there.
        for (const auto& s : side)
            if (movie::living(*s) && s->channel() == soldier.channel()) ++inLane;
        // The last winner in a lane must not fall to an arrow. The draw that costs two is left
        // out, and the one that costs one is offered only from two blood up. A last winner with
        // one blood therefore draws 1 or 2 and loses nothing.
        if (inLane <= 1) k = soldier.bloodValue() >= 2 ? movie::pick({-1, 1, 2}) : movie::pick({1, 2});
        else k = movie::pick({-2, -1, 0, 1, 2});
    } else {
        k = movie::pick({-2, -1, 0, 1, 2});
    }
    // -2 costs two blood and -1 costs one. 0, 1 and 2 cost none and at most show a bomb.
    if (k == -2) {
        soldier.subLife(2, true);
    } else if (k == -1) {
        soldier.subLife(1, true);
    } else {
        // One mark for each side that is hit, so a volley adds a single bomb to a side however
        // many of its soldiers escape loss.
        int& shown = _arcBombShown[left ? 0 : 1];
        if (shown == 0) {
            soldier.addBomb();
            shown = 1;
        }
    }
    _updateBloodShow();
}

void BattleMovieRootView::changeToMarch() {
    _setPhase(State_March);
    auto& rt = *_rt;
    for (const auto* list : {&rt.leftSoldiers, &rt.rightSoldiers})
        for (const auto& s : *list)
            if (movie::living(*s)) s->changeToRun();
}

void BattleMovieRootView::_marchCheck() {
    auto& rt = *_rt;
    const double stageWidth = CApplicationConfig::o().STAGE_WIDTH;
    // Only the living count: a fallen soldier's flight back may carry it past the edge, and ending
    // there would leave the loser standing and its castle whole.
    auto outside = [stageWidth](const BattleSoldier& s) {
        return movie::living(s) && (s.x() < 0 || s.x() > stageWidth);
    };
    // Each left soldier is checked against each right one. Life is tested again for every pair,
    // since a collision earlier in the same frame may have felled one of them.
    for (const auto& l : rt.leftSoldiers) {
        for (const auto& r : rt.rightSoldiers) {
            if (l->channel() == r->channel() && movie::living(*l) && movie::living(*r) &&
                CollisionDetect::isCollision(*l, *r))
                _soldierCollide(*l, *r);
            if (outside(*l) || outside(*r)) {
                // The end is recorded and the walk stops at once, because the phase is no longer
                // March.
                _endReason = "edge";
                changeToEnd();
                return;
            }
        }
    }
    _updateTotals();
    // A standing castle counts as one, so a total of 1 means a side with no soldiers and its
    // castle whole. One soldier with one blood plus the castle gives 2, and the march goes on.
    if (_leftBloodValue <= 1 || _rightBloodValue <= 1) changeToCastle();
}

// Draws the outcome of one meeting. The side that must win is kept from losing its last soldier,
// while the other may lose freely. Both soldiers share a lane, because _marchCheck pairs only
// those.
void BattleMovieRootView::_soldierCollide(BattleSoldier& left, BattleSoldier& right) {
    auto& rt = *_rt;
    battlemovie::playSound("sb_hit");
    BattleSoldier& winner = _leftWin ? left : right;
    BattleSoldier& loser = _leftWin ? right : left;
    const auto& winners = _leftWin ? rt.leftSoldiers : rt.rightSoldiers;
    const auto& losers = _leftWin ? rt.rightSoldiers : rt.leftSoldiers;
    int all = 0, laneWinners = 0, laneLosers = 0;
    for (const auto& s : winners) {
        if (!movie::living(*s)) continue;
        ++all;
        if (s->channel() == winner.channel()) ++laneWinners;
    }
    for (const auto& s : losers)
        if (movie::living(*s) && s->channel() == winner.channel()) ++laneLosers;

    const bool strong = winner.bloodValue() >= 2;
    int k = 0;
    // The winner is the last of its side, or alone in its lane against two or more. It may lose
    // one blood only if it has two or more; otherwise all the loss is the loser's.
    if (all <= 1 || (laneWinners <= 1 && laneLosers >= 2)) {
        k = strong ? movie::pick({-1, 1, 2}) : movie::pick({1, 2});
    } else if (laneWinners <= 1) {
        // One against one in the lane, with other winners alive elsewhere. A strong winner loses
        // one blood for draws below 0.5, the loser one up to 0.75 and two above: 0.6 costs the
        // loser one. A weak winner may draw 0, which costs both sides two, as its side can spare
        // it.
        if (strong) {
            const double r = BattleRandom::next();
            k = r < 0.5 ? -1 : (r < 0.75 ? 1 : 2);
        } else {
            k = movie::pick({0, 1, 2});
        }
    } else {
        k = movie::pick({-2, -1, 0, 1, 2});
    }
    // Positive draws hurt the loser, negative ones the winner, and 0 both; the size is the blood
    // lost. -2 is the default case.
    switch (k) {
        case 2: loser.subLife(2); break;
        case 1:
            // The survivor goes back only if the one hit was itself thrown back; for other results
            // it keeps its state.
            if (loser.subLife(1) == BattleSoldier::State_Back) winner.changeToBack(0);
            break;
        case 0:
            loser.subLife(2);
            winner.subLife(2);
            break;
        case -1:
            if (winner.subLife(1) == BattleSoldier::State_Back) loser.changeToBack(0);
            break;
        default: winner.subLife(2); break;
    }
    _updateBloodShow();
}

void BattleMovieRootView::changeToCastle() {
    _setPhase(State_Castle);
    auto& rt = *_rt;
    // Both sides now aim at the same height whatever their lane, and the castle check no longer
    // looks at lanes.
    for (const auto* list : {&rt.leftSoldiers, &rt.rightSoldiers})
        for (const auto& s : *list) s->setAimY(static_cast<int>(CASTLE_AIM_Y));
}

void BattleMovieRootView::_castleCheck() {
    const auto tower = _losingTower();
    // A copy: a strike may change states while the list is walked.
    const auto list = _winningSoldiers();
    for (const auto& s : list) {
        // Only a living soldier that is running can strike, so one in another state is not sent to
        // attack.
        if (s->currentState() != BattleSoldier::State_Run || !movie::living(*s)) continue;
        const double half = s->width() / 2;
        // Measured at the front edge of the soldier. At a width of 60 a left winner strikes from x
        // 877, since 877 + 30 = 907, and a right winner from x 83, since 83 - 30 = 53.
        const bool reached = _leftWin ? s->x() + half >= CASTLE_RIGHT_EDGE : s->x() - half <= CASTLE_LEFT_EDGE;
        if (reached) _towerCollide(*s, tower);
    }
}

void BattleMovieRootView::_towerCollide(BattleSoldier& soldier, const std::shared_ptr<BattleTower>& tower) {
    battlemovie::playSound("sb_hit");
    // Weak pointers, because the callback is handed to the soldier itself: a strong one could keep
    // the soldier alive through its own callback.
    std::weak_ptr<BattleSoldier> weak = std::static_pointer_cast<BattleSoldier>(soldier.shared_from_this());
    std::weak_ptr<BattleTower> weakTower = tower;
    soldier.changeToAttackCastle(_rt->guard.wrap([this, weak, weakTower] {
        if (auto s = weak.lock()) s->changeToStop();
        auto t = weakTower.lock();
        // The end is scheduled once, by the first strike that finds the castle whole; later
        // strikes find the flag set. This must be asked before _breakCastle below, which may
        // change the answer.
        if (t && !t->isBroken() && !_endScheduled) {
            _endScheduled = true;
            _endSoon();
        }
        if (t) {
            _breakCastle(t);
        } else {
            // With the tower gone there is nothing to break, but the blood display is still
            // brought up to date.
            _updateBloodShow();
        }
    }));
}

void BattleMovieRootView::_breakCastle(const std::shared_ptr<BattleTower>& tower) {
    if (_rt->effectLayer) {
        BattleEffectLayer::EffectParams p;
        p.tower = tower;
        _rt->effectLayer->showEffectUpdate(BattleEffectLayer::Effect_BreakCastle, p);
    }
    _updateBloodShow();
}

void BattleMovieRootView::_endSoon() {
    BattleMovieClock::delayedCall(movie::END_DELAY, _rt->guard.wrap([this] { changeToEnd(); }));
}

void BattleMovieRootView::changeToEnd() {
    // The edge check and the delayed call after a strike can both arrive here. The phase test lets
    // the result show once.
    if (_phase == State_End) return;
    _setPhase(State_End);
    int stamina = SAMPLE_STAMINA;
    if (_roundParams.is_object()) {
        const Json card = _winningCard();
        // The actual power is preferred, and 0, which also stands for no value, falls back to the
        // card's plain power: 0 and 3 show 3.
        stamina = LooseValue::whole(LooseValue::field(card, "power_actual"));
        if (stamina == 0) stamina = LooseValue::whole(LooseValue::field(card, "power"));
    }
    if (_rt->effectLayer) {
        BattleEffectLayer::EffectParams p;
        p.values = {{"Stamina", stamina}, {"LeftOrRightWin", _leftWin}};
        _rt->effectLayer->showEffectUpdate(BattleEffectLayer::Effect_WinOrLose, p);
    }
}

// Returned by value, because the round it reads from is a local that ends with this call.
Json BattleMovieRootView::_winningCard() const {
    const BattleMovieRound round(_roundParams);
    return _leftWin ? round.mine().card : round.oppo().card;
}

// ---------------------------------------------------------------- totals and frames

void BattleMovieRootView::_updateTotals() {
    auto& rt = *_rt;
    auto total = [](const BattleSoldierLayer::Soldiers& list, const std::shared_ptr<BattleTower>& tower) {
        int sum = 0;
        for (const auto& s : list) sum += s->bloodValue();
        // A castle that stands adds one to its side: soldiers with five blood in all and a whole
        // castle give 6, and 5 once it breaks.
        return sum + (tower && !tower->isBroken() ? 1 : 0);
    };
    _leftBloodValue = total(rt.leftSoldiers, rt.leftTower);
    _rightBloodValue = total(rt.rightSoldiers, rt.rightTower);
}

void BattleMovieRootView::_updateBloodShow() {
    _updateTotals();
    if (!_rt->effectLayer) return;
    BattleEffectLayer::EffectParams p;
    // The whole values add one for the castle, as the totals do: twelve soldiers give 13.
    p.values = {{"leftBlood", _leftBloodValue},
                {"wholeLeftBlood", _leftBloodNum + 1},
                {"rightBlood", _rightBloodValue},
                {"wholeRightBlood", _rightBloodNum + 1}};
    _rt->effectLayer->showEffectUpdate(BattleEffectLayer::Effect_BloodLose, p);
}

void BattleMovieRootView::_onEnterFrame(double deltaMs) {
    auto& rt = *_rt;
    for (const auto* list : {&rt.leftSoldiers, &rt.rightSoldiers})
        for (const auto& s : *list) s->update(deltaMs);
    // Only one check runs in a frame. If the march check moves on to the castle, the castle check
    // starts with the next frame.
    if (_phase == State_March) _marchCheck();
    else if (_phase == State_Castle) _castleCheck();
    else if (_phase == State_Blast) _blastCollisionDetect();
}

std::shared_ptr<BattleTower> BattleMovieRootView::_losingTower() const {
    return _leftWin ? _rt->rightTower : _rt->leftTower;
}
std::shared_ptr<BattleTower> BattleMovieRootView::_winningTower() const {
    return _leftWin ? _rt->leftTower : _rt->rightTower;
}
const BattleSoldierLayer::Soldiers& BattleMovieRootView::_losingSoldiers() const {
    return _leftWin ? _rt->rightSoldiers : _rt->leftSoldiers;
}
const BattleSoldierLayer::Soldiers& BattleMovieRootView::_winningSoldiers() const {
    return _leftWin ? _rt->leftSoldiers : _rt->rightSoldiers;
}

// ---------------------------------------------------------------- disposal

void BattleMovieRootView::dispose() {
    if (_disposed) return;
    // Set before any other work, since destroying the module at the end may lead back here.
    _disposed = true;
    auto& rt = *_rt;
    // Reset first, so that the wrapped callbacks are cut off before the objects they use are taken
    // apart.
    rt.guard.reset();
    rt.touches.reset();
    rt.animations.clear();
    if (rt.ticker) {
        rt.ticker->stop();
        // The juggler serves the whole run and would keep the ticker after the view is gone.
        BattleMovieClock::juggler().remove(rt.ticker.get());
    }
    // The clip is not a child of this view, so it has to be taken out separately from the base
    // dispose.
    _stopCritClip();
    QELLayer::dispose();
    if (g_last == this) g_last = nullptr;
    // A crit that was due but did not play to its end is announced on the bus. Leaving during the
    // entry with crit 1 sends the event; leaving after the blast has begun does not.
    if (_hasCrit != 0 && !_critPlayEnd) CEventBus::sharedBus().dispatchEventWith(REPLAY_CRIT);
    CEngine::destroyModule(CModuleBattleMovie::NAME);
}

}  // namespace zentrove

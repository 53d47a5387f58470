/*
 * Runs one soldier of the battle movie as a small state machine: each changeTo method sets the
 * state and picks an animation, and update moves the soldier only while he runs. Knock-back, fall
 * and castle shake are clock tweens kept in one list, so a new move can first cancel what is under
 * way. Hits come in through subLife, which lowers the blood and leads on to the knock-back or the
 * fall. The row must be set before initialize, because the animation names are built from it.
 */
#include "game/ui/battleMovie/BattleSoldier.h"

#include <algorithm>
#include <cmath>

#include "engine/utils/LooseValue.h"
#include "game/ui/battleMovie/BattleArt.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/tween/Ease.h"

namespace zentrove {

namespace {

constexpr double KnockBack = 150;
constexpr double BackSeconds = 0.25;
constexpr double BombDelay = 0.12;
constexpr double HopHeight = 75;
constexpr double BlinkSeconds = 0.06;
constexpr double ShakeDistance = 10;
constexpr double ShakeLegSeconds = 0.15;
// Odd, so the shake ends 10 pixels forward; an even count would end back at the start.
constexpr int ShakeLegs = 5;

// There and back in equal legs over one tween (odd counts end there), so no time is lost between legs.
platform::EaseFn legs(int count) {
    return [count](double t) {
        const double s = std::clamp(t, 0.0, 1.0) * count;
        // Keeps t = 1 inside the last leg. With 3 legs, t = 0.5 is halfway through the second leg
        // and gives 0.5, while t = 1 gives leg 2 with share 1, so the value ends on the target.
        const int leg = std::min(static_cast<int>(s), count - 1);
        const double share = s - leg;
        return leg % 2 == 0 ? share : 1 - share;
    };
}

// Up easing out, down easing in: a hop over one tween toward its top.
double hop(double t) { return t < 0.5 ? platform::Ease::sineOut(t * 2) : 1 - platform::Ease::sineIn(t * 2 - 1); }

std::string cellText(const platform::Json& row, const char* key) {
    return LooseValue::text(LooseValue::field(row, key));
}

}  // namespace

BattleSoldier::BattleSoldier(int isLeftSoldier, int bloodValue, std::string initState)
    : _isLeftSoldier(isLeftSoldier), _bloodValue(std::max(0, bloodValue)), _initState(std::move(initState)) {}

BattleSoldier::~BattleSoldier() { killWork(); }

void BattleSoldier::setParams(const Params& row) {
    _params = row;
    readRow(row);
}

// Runs more than once on the same row, so it only assigns and never adds up.
void BattleSoldier::readRow(const Params& row) {
    _animset = cellText(row, "animset");
    _stand = cellText(row, "stand");
    _run = cellText(row, "run");
    _comein = cellText(row, "comein");
    _arc = cellText(row, "arc");
    _dead = cellText(row, "dead");
    _soldiertype = LooseValue::whole(LooseValue::field(row, "soldiertype"));
    // "7.5" runs at 7: cut toward zero.
    _step = LooseValue::whole(LooseValue::field(row, "step"));
    const double fps = LooseValue::numberOr(LooseValue::field(row, "framecount"), 0);
    _framecount = fps > 0 ? fps : 30;
    _animSetName = _animset + (_isLeftSoldier ? "_1" : "_2");
}

void BattleSoldier::initialize() {
    BattleSprite::initialize();  // applies the row again
    buildAnimation();
    const auto b = localBounds();
    // Bottom middle of the art, so x and y mean the soldier's feet. The bounds exist only after
    // buildAnimation, so this has to follow it.
    setPivotX(b.x + b.width / 2);
    setPivotY(b.y + b.height);
    // Standing is the fallback: an initial state other than Comein or Run leaves him here.
    changeToStop();
    if (_initState == State_Comein) changeToComein();
    else if (_initState == State_Run) changeToRun();
}

void BattleSoldier::buildAnimation() {
    const std::string who = "soldier " + _animSetName;
    const std::string atlasName = "B_s_" + _animSetName;
    auto art = battlemovie::atlas(atlasName, who);
    _animation = battlemovie::sequence(
        art, atlasName, {_animSetName + _stand, _animSetName + _run, _animSetName + _comein}, _framecount, true, who);
    if (!_animation) {
        // Playable without its art: a clear box of a soldier's size, so lanes and collisions still work.
        auto box = std::make_shared<platform::gpu::Quad>(MissingArtWidth, MissingArtHeight);
        box->setAlpha(0);
        addChild(box);
        return;
    }
    addChild(_animation);
    if (!_arc.empty()) battlemovie::addAnimation(*_animation, art, atlasName, _animSetName + _arc, 0, who);
    if (!_dead.empty()) {
        const std::string name = _dead + (_isLeftSoldier ? "_1" : "_2");
        // The name is stored only if the art was really added; an empty name makes the fall keep
        // the current picture while it still moves and fades.
        if (battlemovie::addAnimation(*_animation, battlemovie::atlas("B_s_dead", who), "B_s_dead", name, _framecount,
                                      who))
            _deadAnimation = name;
    }
}

void BattleSoldier::play(const std::string& animation, bool loop) {
    // A missing animation leaves the old one playing, but the caller has already set the state, so
    // the game logic goes on without the art.
    if (!_animation || !_animation->getAnimationReel(animation)) return;
    _animation->changeAnimation(animation, loop);
}

std::weak_ptr<platform::PropertyObject> BattleSoldier::self() {
    // shared_from_this needs a shared_ptr that owns the soldier, so no tween may be started from
    // the constructor.
    return std::static_pointer_cast<platform::PropertyObject>(
        std::static_pointer_cast<platform::display::DisplayObject>(shared_from_this()));
}

void BattleSoldier::keep(const std::shared_ptr<platform::Animatable>& work) {
    // Only weak pointers are held, and finished work is swept out here so the list does not grow
    // with every hit.
    std::erase_if(_work, [](const auto& w) { return w.expired(); });
    _work.push_back(work);
}

void BattleSoldier::killWork() {
    // The list is moved out first, so anything that touches _work during a kill cannot disturb
    // this loop.
    auto work = std::move(_work);
    _work.clear();
    for (auto& w : work) {
        auto a = w.lock();
        if (auto t = std::dynamic_pointer_cast<platform::Tween>(a)) t->kill();
        else if (auto d = std::dynamic_pointer_cast<platform::DelayedCall>(a)) d->kill();
    }
}

void BattleSoldier::update(double deltaMs) {
    if (_currentState != State_Run) return;
    // The step is pixels per 33 milliseconds: a step of 7 over 66 ms moves a left soldier 14 to
    // the right and a right soldier 14 to the left.
    if (_step != 0) setX(x() + (_isLeftSoldier ? 1 : -1) * _step * deltaMs / 33);
    double v = 3;
    // Flyers close a tenth of the remaining height per 33 ms but no less than 3, so a gap of 100
    // starts at 10 and slows down near the lane.
    if (_soldiertype == SoldierType_Fly) v = std::max(3.0, std::abs(y() - _aimY) / 10);
    // Zero stands for no lane, so the height is left alone.
    if (_aimY == 0) return;
    const double gap = _aimY - y();
    if (std::abs(gap) <= v) setY(_aimY);
    else setY(y() + (gap > 0 ? 1 : -1) * v * deltaMs / 33);
}

void BattleSoldier::changeToStop() {
    _currentState = State_Stop;
    play(_animSetName + _stand, true);
}

void BattleSoldier::changeToComein() {
    _currentState = State_Comein;
    play(_animSetName + _comein, true);
}

void BattleSoldier::changeToRun() {
    _currentState = State_Run;
    play(_animSetName + _run, true);
}

void BattleSoldier::changeToArc() {
    _currentState = State_Arc;
    if (!_arc.empty()) play(_animSetName + _arc, false);
}

void BattleSoldier::changeToBack(double distanceFactor, const std::string& completeState) {
    if (_isDead) return;
    // A copy first: callers pass the state it is in now, which this changes.
    std::string after = completeState;
    // Stops an earlier knock-back, so the new one starts from the present x and two tweens never
    // pull on it together. A factor of 1 moves him 150 pixels in a quarter of a second.
    killWork();
    _currentState = State_Back;
    const double to = x() + (_isLeftSoldier ? -1 : 1) * distanceFactor * KnockBack;
    keep(BattleMovieClock::tween(self(), BackSeconds,
                                 {.props = {{"x", to}},
                                  .ease = platform::Ease::sineOut,
                                  .onComplete = _guard.wrap([this, after = std::move(after)] { afterBack(after); })}));
}

void BattleSoldier::afterBack(const std::string& completeState) {
    if (_isDead) return;
    if (completeState == State_Stop) changeToStop();
    else if (completeState == State_Arc) changeToArc();
    else changeToRun();
}

void BattleSoldier::changeToDeadfly() {
    // A knock-back or a delayed hit still on its way would bring the fallen soldier back to its feet.
    killWork();
    _currentState = State_Deadfly;
    _isDead = true;
    if (!_deadAnimation.empty()) play(_deadAnimation, false);
    const double d = _isLeftSoldier ? -1 : 1;
    keep(BattleMovieClock::tween(self(), BackSeconds,
                                 {.props = {{"x", x() + d * KnockBack}}, .ease = platform::Ease::sineOut}));
    // The hop comes back down at its end, which a tween's eased end (always its target) cannot do: a step.
    auto hopping = BattleMovieClock::tween(self(), BackSeconds, {});
    hopping->setStep([ground = y()](platform::PropertyObject& target, double share) {
        if (auto* o = dynamic_cast<platform::display::DisplayObject*>(&target))
            o->setY(ground - HopHeight * hop(share));
    });
    keep(hopping);
    // After the hop: out, in, out again, then gone.
    keep(BattleMovieClock::tween(
        self(), BlinkSeconds * 3,
        {.props = {{"alpha", 0}}, .ease = legs(3), .delay = BackSeconds, .onComplete = _guard.wrap([this] {
             changeToDisappear();
         })}));
}

void BattleSoldier::changeToDisappear() {
    _currentState = State_Disappear;
    setVisible(false);
}

void BattleSoldier::changeToAttackCastle(std::function<void()> onComplete) {
    if (_isDead) return;
    killWork();
    _currentState = State_AttackCastle;
    const double to = x() + (_isLeftSoldier ? 1 : -1) * ShakeDistance;
    keep(BattleMovieClock::tween(
        self(), ShakeLegSeconds * ShakeLegs,
        {.props = {{"x", to}}, .ease = legs(ShakeLegs), .onComplete = _guard.wrap([done = std::move(onComplete)] {
             if (done) done();
         })}));
}

// Returns the state the hit leads to, which with a bomb effect begins only 0.12 seconds later.
// With 3 blood and hits of 2, the first leaves 1 and returns Back, the second stops at 0 and
// returns Deadfly.
std::string BattleSoldier::subLife(int delta, bool hasBombEffect) {
    _bloodValue = std::max(0, _bloodValue - delta);
    if (_bloodValue == 0) {
        if (hasBombEffect) {
            explode();
            keep(BattleMovieClock::delayedCall(BombDelay, _guard.wrap([this] { changeToDeadfly(); })));
        } else {
            changeToDeadfly();
        }
        return State_Deadfly;
    }
    if (hasBombEffect) {
        explode();
        // The state to resume is read when the delay ends, not at the hit, so a change in between
        // is respected.
        keep(BattleMovieClock::delayedCall(BombDelay, _guard.wrap([this] { changeToBack(1, _currentState); })));
    } else {
        changeToBack(1, _currentState);
    }
    return State_Back;
}

void BattleSoldier::addBomb() { explode(); }

void BattleSoldier::explode() {
    auto* l = layer();
    // Outside a soldier layer there is no place for the bomb, but the hit itself still counts.
    if (!l) return;
    if (_soldiertype == SoldierType_Fly) l->addAirBomb(*this);
    else l->addLandBomb(*this);
}

BattleSoldierLayer* BattleSoldier::layer() const { return dynamic_cast<BattleSoldierLayer*>(parent()); }

// Sets only the height to aim for; the soldier drifts there in update while running. An unknown
// lane gives 0, which turns the drift off.
void BattleSoldier::setChannel(int lane) {
    _channel = lane;
    switch (lane) {
        case 1: _aimY = 301; break;
        case 2: _aimY = 362; break;
        case 3: _aimY = 406; break;
        default: _aimY = 0;
    }
}

void BattleSoldier::dispose() {
    // Work is stopped before the animation is released and the base is disposed, so no tween goes
    // on moving a soldier that is being torn down.
    killWork();
    _guard.reset();
    _animation.reset();
    BattleSprite::dispose();
}

}  // namespace zentrove

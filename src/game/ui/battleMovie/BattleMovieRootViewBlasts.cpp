// The blasts: the winner's hero lifts his sword and fire or giant warriors
// wipe out the losing side and break its castle.
#include <cmath>
#include <numbers>

#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/gpu/QELAnimationSequence.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battleMovie/BattleArt.h"
#include "game/ui/battleMovie/BattleEffectLayer.h"
#include "game/ui/battleMovie/BattleHero.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "game/ui/battleMovie/BattleMovieRootViewParts.h"
#include "game/ui/battleMovie/BattleSoldier.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "game/ui/battleMovie/BattleTower.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/tween/BezierPath.h"

namespace zentrove {

namespace {

using platform::display::Point;

// Width of the sky quad and the mirror line: positions laid out for a left win become W - x for a
// right win, so 115.7 turns into 844.3.
constexpr double W = 960;
constexpr double SKY_H = 488;
constexpr double PARTICLE_Y = 230;
constexpr double WIND_DELAY_1 = 0.3;
// All fireballs start together. A soldier's flies 1.5 to just under 2 seconds and the castle's
// flies 2, so the castle is hit last. A spread above 0.5 would let the castle break, and the end
// be called, before the last soldier is struck.
constexpr double FIREBALL_SECONDS = 1.5, FIREBALL_SPREAD = 0.5, CASTLE_FIREBALL_SECONDS = 2;
constexpr double CASTLE_HIT_DX = 80, CASTLE_HIT_DY = 100;
constexpr double METEOR_WAIT = 11.0 / 12, METEOR_SECONDS = 1.25;
constexpr double SCATTER_BEND_Y = 62.5, SCATTER_BEND_SHARE = 0.54, SCATTER_JITTER = 20;
constexpr double SKY_SECONDS = 0.3, SKY_SPREAD = 0.1, GROUND_SECONDS = 0.4, GROUND_SPREAD = 0.2;
// The distance equals W, so a warrior starting at x 114.15 ends at 1074.15, past the right edge;
// mirrored, he goes from 845.85 to -114.15.
constexpr double SWEEP_WAIT = 0.5, SWEEP_SECONDS = 17.0 / 12, SWEEP_DISTANCE = 960;

// Air burst points for a left win, before jitter and mirroring. They are only for show: neither
// the soldiers' loss nor the castle's break waits for them.
const std::array<Point, 8> SKY_TARGETS = {{{869.95, 308.45},
                                           {850.95, 202.3},
                                           {707.45, 113.7},
                                           {645.45, 106.95},
                                           {734.45, 204.55},
                                           {472.05, 113.7},
                                           {534.05, 106.95},
                                           {445.05, 204.55}}};
// The three heights, 301.55, 362.55 and 406.55, follow the lane heights that
// BattleSoldier::setChannel aims at, so the bombs land where the soldiers run. The size of this
// array is also the number of landings that must come before the castle breaks.
const std::array<Point, 14> GROUND_TARGETS = {{{797.4, 301.55},
                                               {692.15, 301.55},
                                               {745.4, 362.55},
                                               {640.15, 362.55},
                                               {797.4, 406.55},
                                               {692.15, 406.55},
                                               {589.75, 301.55},
                                               {589.75, 406.55},
                                               {382.1, 301.55},
                                               {487.35, 301.55},
                                               {434.1, 362.55},
                                               {539.35, 362.55},
                                               {382.1, 406.55},
                                               {487.35, 406.55}}};

// A looping animation of the permanent atlas; a bare sprite stands in (logged) when the art lacks it,
// so the blast still runs its course.
platform::display::DisplayObjectPtr othersAnimation(const std::string& name, double fps) {
    if (auto seq = battlemovie::sequence(battlemovie::atlas("B_others", "a blast"), "B_others", {name}, fps, true,
                                         "a blast")) {
        seq->setName(name);
        return seq;
    }
    auto standIn = std::make_shared<platform::gpu::GpuSprite>();
    standIn->setName(name);
    return standIn;
}

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

// Darkens the scene, then hands the chosen blast to the winner's hero as the callback of his sword
// lift. A movie already in End stays there, so a late call cannot pull it back.
void BattleMovieRootView::changeToBlast() {
    if (_phase == State_End) return;
    _setPhase(State_Blast);
    auto& rt = *_rt;

    auto sky = std::make_shared<platform::gpu::Quad>(W, SKY_H, 0x000000);
    sky->setName("blastSky");
    sky->setTouchable(false);
    // Placing the sky just above the background keeps it below the children that were already in
    // front, such as the soldiers. Without a background it goes to the very bottom.
    int at = rt.background ? getChildIndex(rt.background.get()) + 1 : 0;
    addChildAt(sky, at);
    if (auto bundle = GpuBundleManager::o().getBundle("battle_normal")) {
        if (auto particles = bundle->createParticleSystem("particle_xiulizi")) {
            particles->setName("particle_xiulizi");
            // The particles come from the winner's edge: turned by 180 degrees at x 0 for a left
            // win, unturned at x 960 for a right win.
            if (_leftWin) {
                particles->setX(0);
                particles->setRotation(180);
            } else {
                particles->setX(W);
            }
            particles->setY(PARTICLE_Y);
            addChildAt(particles, at + 1);
        }
    } else {
        CToolLog::o().error("BattleMovieRootView: no bundle battle_normal for the blast's particles");
    }

    // Type 1 and any value without a case of its own play blast 1, so a blast always has something
    // to run.
    std::function<void()> play = rt.guard.wrap([this] {
        switch (_blastType) {
            case 2: playBlast2(); break;
            case 3: playBlast3(); break;
            case 4: playBlast4(); break;
            default: playBlast1(); break;
        }
    });
    auto tower = _winningTower();
    auto hero = tower ? tower->hero() : nullptr;
    // Without a winning tower or its hero nobody would call back, so the blast starts at once
    // instead of leaving the phase waiting.
    if (hero) hero->changeToLiftSword(play);
    else play();
}

// Takes 2 blood with a bomb effect, so the fall or knock-back follows a moment after the hit. A
// soldier with 3 blood is left with 1 and is only knocked back.
void BattleMovieRootView::_blastStrike(BattleSoldier& soldier) {
    if (!movie::living(soldier)) return;
    soldier.subLife(2, true);
    _updateBloodShow();
}

// Sends one fireball to each living losing soldier and one to the castle. Soldiers are hit by
// arrival time and not by collision, and the castle's arrival alone calls for the end.
void BattleMovieRootView::playBlast1() {
    auto& rt = *_rt;
    BattleMovieClock::delayedCall(WIND_DELAY_1, rt.guard.wrap([] { battlemovie::playSound("sb_wind"); }));
    const double rightShift = _leftWin ? 0 : W;
    auto fireball = [this](Point start, Point target, double seconds, std::function<void()> arrived) {
        auto ball = othersAnimation("huoqiu", 30);
        // The pivot is the lower right corner of the art, so x and y place the leading tip of the
        // ball and that tip is what reaches the target.
        ball->setPivotX(ball->width());
        ball->setPivotY(ball->height());
        ball->setX(start.x);
        ball->setY(start.y);
        // The slope gives an angle between -90 and 90 degrees, and a straight drop is handled
        // apart because it would divide by zero. From (0, 0) to (800, 300) the turn is about 20.6
        // degrees; mirrored, from (960, 0) to (160, 300), the slope gives -20.6 and the added 180
        // makes it 159.4, pointing left.
        double turn = start.x == target.x ? (start.y > target.y ? -90 : 90)
                                          : degrees(std::atan((start.y - target.y) / (start.x - target.x)));
        if (!_leftWin) turn += 180;
        ball->setRotation(turn);
        ball->setTouchable(false);
        addChild(ball);
        std::weak_ptr<platform::display::DisplayObject> weak = ball;
        BattleMovieClock::tween(ball, seconds,
                                {.props = {{"x", target.x}, {"y", target.y}},
                                 .ease = platform::Ease::quadIn,
                                 .onComplete = _rt->guard.wrap([weak, arrived] {
                                     movie::removeFromParent(weak.lock());
                                     arrived();
                                 })});
    };
    for (const auto& s : _losingSoldiers()) {
        if (!movie::living(*s)) continue;
        const Point start{rightShift + movie::uniform(-10, 10), movie::uniform(-10, 10)};
        const double seconds = FIREBALL_SECONDS + movie::uniform(0, FIREBALL_SPREAD);
        std::weak_ptr<BattleSoldier> weak = s;
        // The target point is fixed at launch, but the strike goes to the soldier himself,
        // wherever he stands on arrival. The weak pointer lets a soldier who is gone by then be
        // passed over.
        fireball(start, {s->x(), s->y()}, seconds, [this, weak] {
            if (auto soldier = weak.lock()) _blastStrike(*soldier);
        });
    }
    auto tower = _losingTower();
    // With no losing tower the ball still needs somewhere to go, because its arrival is what leads
    // to the end; the fixed points stand near the loser's edge.
    const Point castle =
        tower ? Point{tower->x() + CASTLE_HIT_DX, tower->y() + CASTLE_HIT_DY} : Point{_leftWin ? 879.8 : 80.0, 263.15};
    fireball({rightShift, 0}, castle, CASTLE_FIREBALL_SECONDS, [this, castle] {
        auto& parts = *_rt;
        if (parts.soldierLayer) parts.soldierLayer->addAirBombAtPosition(castle.x, castle.y);
        _breakCastle(_losingTower());
        _endSoon();
    });
}

// A meteor waits 11/12 of a second, flies an arc for 1.25 seconds and bursts at the last path
// point, from which the small fireballs scatter.
void BattleMovieRootView::playBlast2() {
    auto& rt = *_rt;
    auto mirror = [this](Point p) { return _leftWin ? p : Point{W - p.x, p.y}; };
    auto meteor = othersAnimation("shandonghuoqiu", 30);
    meteor->setPivotX(meteor->width() / 2);
    meteor->setPivotY(meteor->height() / 2);
    const Point from = mirror({115.7, 220.6});
    meteor->setX(from.x);
    meteor->setY(from.y);
    meteor->setTouchable(false);
    addChild(meteor);
    // Mirrored here once. The end point is passed on already mirrored, so the scatter must not
    // mirror its origin again.
    const std::vector<Point> path = {mirror({367.6, 60}), mirror({482.85, 32.9}), mirror({589.75, 30.35})};
    const Point end = path.back();
    std::weak_ptr<platform::display::DisplayObject> weakMeteor = meteor;
    BattleMovieClock::delayedCall(METEOR_WAIT, rt.guard.wrap([this, weakMeteor, path, end] {
        battlemovie::playSound("sb_wind");
        auto m = weakMeteor.lock();
        if (!m) return;
        auto tween = platform::BezierPath::make(m, METEOR_SECONDS, path, true);
        tween->onComplete(_rt->guard.wrap([this, weakMeteor, end] {
            movie::removeFromParent(weakMeteor.lock());
            auto burst = othersAnimation("fashi1_baoz", 30);
            burst->setPivotX(burst->width() / 2);
            burst->setPivotY(burst->height() / 2);
            burst->setX(end.x);
            burst->setY(end.y);
            burst->setTouchable(false);
            addChild(burst);
            if (auto* seq = dynamic_cast<QELAnimationSequence*>(burst.get())) {
                // The burst goes after its first pass.
                std::weak_ptr<platform::display::DisplayObject> weakBurst = burst;
                _rt->animations.listen(*seq, QELAnimationSequence::EVENT_COMPLETE,
                                       [weakBurst] { movie::removeFromParent(weakBurst.lock()); });
            } else {
                movie::removeFromParent(burst);
            }
            // The scatter starts with the burst and does not wait for its animation to finish.
            _blast2LargeScaleBomb(end);
        }));
        BattleMovieClock::juggler().add(tween);
    }));
}

// Throws every small fireball at once from the burst point. The damage is not tied to single
// balls: when the last ground ball lands, all living losers are hit together and the castle
// breaks.
void BattleMovieRootView::_blast2LargeScaleBomb(Point from) {
    auto& rt = *_rt;
    // Shared because each ball's callback is a copy; a plain int captured by value would give
    // every ball its own count, and none would get from 14 to 0.
    auto groundLeft = std::make_shared<int>(static_cast<int>(GROUND_TARGETS.size()));
    std::function<void()> allLanded = rt.guard.wrap([this] {
        // No bomb effect is asked for here, as the landing balls have already set off their own
        // bombs, so the soldiers react without the extra delay.
        for (const auto& s : _losingSoldiers())
            if (movie::living(*s)) s->subLife(2, false);
        _breakCastle(_losingTower());
        _endSoon();
    });
    auto throwAt = [this, from](Point target, bool sky, std::function<void()> landed) {
        auto ball = othersAnimation("xiaohuoqiu", 30);
        ball->setPivotX(ball->width() / 2);
        ball->setPivotY(ball->height());
        ball->setX(from.x);
        ball->setY(from.y);
        ball->setTouchable(false);
        addChild(ball);
        const double seconds =
            sky ? SKY_SECONDS + movie::uniform(0, SKY_SPREAD) : GROUND_SECONDS + movie::uniform(0, GROUND_SPREAD);
        // The bend lies 54 percent of the way across at a fixed height of 62.5. From x 589.75 to a
        // target at 869.95 that is 589.75 + 0.54 * 280.2, about 741.1.
        const Point bend{from.x + SCATTER_BEND_SHARE * (target.x - from.x), SCATTER_BEND_Y};
        auto tween = platform::BezierPath::make(ball, seconds, {bend, target}, false);
        std::weak_ptr<platform::display::DisplayObject> weak = ball;
        tween->onComplete(_rt->guard.wrap([this, weak, target, sky, landed] {
            movie::removeFromParent(weak.lock());
            if (auto* layer = _rt->soldierLayer.get()) {
                if (sky) layer->addAirBombAtPosition(target.x, target.y);
                else layer->addLandBombAtPosition(target.x, target.y);
            }
            if (landed) landed();
        }));
        BattleMovieClock::juggler().add(tween);
    };
    // Shifts a target by up to 20 pixels each way and only then mirrors it, so both sides share
    // one table. An unshifted 797.4 becomes 162.6 for a right win.
    auto jitter = [this](Point p) {
        p.x += movie::uniform(-SCATTER_JITTER, SCATTER_JITTER);
        p.y += movie::uniform(-SCATTER_JITTER, SCATTER_JITTER);
        if (!_leftWin) p.x = W - p.x;
        return p;
    };
    for (const auto& t : SKY_TARGETS) throwAt(jitter(t), true, nullptr);
    for (const auto& t : GROUND_TARGETS)
        throwAt(jitter(t), false, [groundLeft, allLanded] {
            if (--*groundLeft == 0) allLanded();
        });
}

void BattleMovieRootView::playBlast3() {
    _playSweep("zhanshi1", {{{114.15, 207.95}, {196.6, 265.55}, {114.15, 310.95}}}, 15, 2);
}

void BattleMovieRootView::playBlast4() {
    _playSweep("zhanshi2", {{{114.15, 228.6}, {196.6, 281}, {114.15, 340.3}}}, 30, 1);
}

// Lines up three warriors on the winner's side and, after half a second, sends them across the
// field. It deals no damage itself; _blastCollisionDetect reads their moving positions from
// _blastSprites.
void BattleMovieRootView::_playSweep(const char* animation, const std::array<std::array<double, 2>, 3>& corners,
                                     double fps, double scale) {
    auto& rt = *_rt;
    _blastSprites.clear();
    // Order matters: the collision check takes the sprite at index 0 for lane 1, index 1 for lane
    // 2 and index 2 for lane 3.
    for (const auto& c : corners) {
        auto sprite = othersAnimation(animation, fps);
        sprite->setScaleY(scale);
        if (_leftWin) {
            sprite->setX(c[0]);
            sprite->setScaleX(scale);
        } else {
            sprite->setX(W - c[0]);
            // A negative scale flips the warrior to face left, and his art then reaches left from
            // x, which is why the collision check subtracts the width on this side.
            sprite->setScaleX(-scale);
        }
        sprite->setY(c[1]);
        sprite->setTouchable(false);
        addChild(sprite);
        _blastSprites.push_back(sprite);
    }
    BattleMovieClock::delayedCall(SWEEP_WAIT, rt.guard.wrap([this] {
        battlemovie::playSound("sb_wind");
        const double dx = _leftWin ? SWEEP_DISTANCE : -SWEEP_DISTANCE;
        for (const auto& s : _blastSprites)
            BattleMovieClock::tween(s, SWEEP_SECONDS, {.props = {{"x", s->x() + dx}}, .ease = platform::Ease::sineIn});
    }));
}

// Strikes the losers whom a warrior's front has passed in his own lane. Blasts 1 and 2 leave the
// list empty and return at once. A soldier who survives a strike can be struck again on a later
// call while the front is still past him.
void BattleMovieRootView::_blastCollisionDetect() {
    if (_blastSprites.empty()) return;
    auto passed = [this](const platform::display::DisplayObject& sprite, double x) {
        // For a left win a warrior at x 400 and 200 wide has passed 599 but not 600.
        return _leftWin ? sprite.x() + sprite.width() > x : sprite.x() - sprite.width() < x;
    };
    // A copy of the list, so the loop stays valid even if a strike leads to a change in the
    // director's own list.
    const auto losers = _losingSoldiers();
    for (size_t i = 0; i < _blastSprites.size(); ++i) {
        const auto& sprite = *_blastSprites[i];
        const int lane = static_cast<int>(i) + 1;
        for (const auto& s : losers)
            if (s->channel() == lane && movie::living(*s) && passed(sprite, s->x())) _blastStrike(*s);
        // Only the middle warrior can break the castle, and only once his front is past the middle
        // of the tower.
        if (lane != 2) continue;
        auto tower = _losingTower();
        if (!tower || tower->isBroken() || _sweepBrokeCastle) continue;
        if (!passed(sprite, tower->x() + tower->width() / 2)) continue;
        // Set before the break so that later calls, with the warrior still past the tower, neither
        // break the castle nor ask for the end again.
        _sweepBrokeCastle = true;
        _endSoon();
        _breakCastle(tower);
    }
}

}  // namespace zentrove

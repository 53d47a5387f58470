/*
 * Shows one hero of the battle movie and plays his standing, sword lifting and dying animations
 * from one atlas. The constructor derives a set name from hero id and side, and every later
 * animation name is that set name plus a suffix. changeHeroState switches between the poses, while
 * changeToLiftSword also reports back when the lift has ended. A death drops a pending lift and
 * sends the hero on a short flight, after which he is hidden.
 */
#include "game/ui/battleMovie/BattleHero.h"

#include "engine/utils/LooseValue.h"
#include "game/ui/battleMovie/BattleArt.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"
#include "platform/display/gpu/Quad.h"
#include "platform/tween/BezierPath.h"

namespace zentrove {

namespace {

constexpr double HeroFps = 10;
constexpr double FlightSeconds = 0.2;

}  // namespace

// Side 0 is the left hero and takes the art set ending in "_1"; any other side takes "_2". The
// same set name goes into the atlas name and the animation names.
BattleHero::BattleHero(int, int leftOrRight, std::string heroID)
    : _leftOrRight(leftOrRight), _heroID(std::move(heroID)) {
    const platform::Json& row = CSoldierAnimManager::getSoldierAnimByID(_heroID);
    setParams(row);
    bool isDefault = false;
    _heroanimset = CSoldierAnimManager::heroAnimSet(_heroID, &isDefault);
    if (isDefault) {
        battlemovie::artError("no hero row for hero id \"" + _heroID + "\"; the default hero \"" + _heroanimset +
                              "\" plays");
    }
    _animSetName = _heroanimset + (_leftOrRight == 0 ? "_1" : "_2");
    const std::string who = "hero " + _heroID;
    const std::string atlasName = "B_h_" + _animSetName;
    auto art = battlemovie::atlas(atlasName, who);
    _animation = battlemovie::sequence(art, atlasName, {_animSetName + stand}, HeroFps, true, who);
    // The standing animation decides whether there is a sequence at all. The other two are
    // optional, since their presence is checked again before they play.
    if (_animation) {
        battlemovie::addAnimation(*_animation, art, atlasName, _animSetName + liftSword, HeroFps, who);
        battlemovie::addAnimation(*_animation, art, atlasName, _animSetName + dead, HeroFps, who);
        addChild(_animation);
    } else {
        // An invisible box stands in for the art, so the hero still has a size of 60 by 80.
        auto box = std::make_shared<platform::gpu::Quad>(60, 80);
        box->setAlpha(0);
        addChild(box);
    }
}

// Also covers a hero destroyed without dispose: the clock was given the flight, so it is stopped
// here.
BattleHero::~BattleHero() {
    if (_flight) _flight->kill();
}

// Does nothing when the animation is missing, so the hero keeps his current pose.
void BattleHero::play(const std::string& suffix, bool loop) {
    const std::string name = _animSetName + suffix;
    if (!_animation || !_animation->getAnimationReel(name)) return;
    _animation->changeAnimation(name, loop);
}

// 0 stands in a loop, 1 lifts the sword once, 2 dies; other numbers change nothing.
void BattleHero::changeHeroState(int n) {
    if (n == 0) {
        play(stand, true);
    } else if (n == 1) {
        play(liftSword, false);
    } else if (n == 2) {
        // A lift cut short by death no longer reports back: its listener goes, and its callback
        // with it.
        _lift.reset();
        play(dead, false);
        // Backward and up from where he stands: the left hero to the left, the right one to the right.
        const double d = _leftOrRight == 0 ? 1 : -1;
        if (_flight) _flight->kill();
        // From x 200 and y 300 the left hero passes the points (170, 275) and (120, 260), the
        // right one (230, 275) and (280, 260).
        _flight = platform::BezierPath::make(
            std::static_pointer_cast<platform::PropertyObject>(
                std::static_pointer_cast<platform::display::DisplayObject>(shared_from_this())),
            FlightSeconds, {{x() - 30 * d, y() - 25}, {x() - 80 * d, y() - 40}});
        _flight->onComplete(_guard.wrap([this] { setVisible(false); }));
        BattleMovieClock::add(_flight);
    }
}

// Plays the lift once, then the sound, then the callback. A new call drops the listener of a lift
// still under way, so the earlier callback does not run.
void BattleHero::changeToLiftSword(std::function<void()> callback) {
    _lift.reset();
    const std::string name = _animSetName + liftSword;
    auto finish = _guard.wrap([this, callback = std::move(callback)] {
        // Cleared before the callback, which may start another lift; clearing afterwards would
        // drop that new lift's listener.
        _lift.reset();
        battlemovie::playSound("sb_wave");
        if (callback) callback();
    });
    if (!_animation || !_animation->getAnimationReel(name)) {
        // Without the art the blast still goes on, on the next frame of the movie.
        BattleMovieClock::delayedCall(0, finish);
        return;
    }
    // Listening begins before the animation is started below, so its end is not missed.
    _lift = platform::Subscription(*_animation, QELAnimationSequence::EVENT_COMPLETE,
                                   platform::listener([name, finish](platform::Event& e) mutable {
                                       // The sequence reports the end of its other animations
                                       // through the same event, so only this lift's name counts.
                                       if (!e.data().is_string() || e.data().get<std::string>() != name) return;
                                       auto run = finish;  // the listener goes away inside
                                       run();
                                   }));
    _animation->changeAnimation(name, false);
}

// The listener and the guard go before the flight is killed. With the animation gone, play returns
// early.
void BattleHero::dispose() {
    _lift.reset();
    _guard.reset();
    if (_flight) _flight->kill();
    _flight.reset();
    _animation.reset();
    BattleSprite::dispose();
}

}  // namespace zentrove

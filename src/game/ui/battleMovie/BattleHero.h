#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/gpu/QELAnimationSequence.h"
#include "game/ui/battleMovie/BattleSprite.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"
#include "platform/tween/Tween.h"

namespace zentrove {

// The hero on top of a castle: stands, lifts his sword for a blast, falls when the castle breaks.
class BattleHero : public BattleSprite {
public:
    static constexpr const char* liftSword = "_jujian";
    static constexpr const char* stand = "_stand";
    static constexpr const char* dead = "_dead";

    // The first number has no effect.
    BattleHero(int imageOrLiftOrDead, int leftOrRight, std::string heroID);
    ~BattleHero() override;
    std::string className() const override { return "BattleHero"; }

    // 0 stand, 1 sword, 2 die.
    void changeHeroState(int n);
    void changeToLiftSword(std::function<void()> callback = nullptr);

    const std::string& heroID() const { return _heroID; }
    const std::string& heroanimset() const { return _heroanimset; }
    const std::string& animSetName() const { return _animSetName; }
    int leftOrRight() const { return _leftOrRight; }
    // None while the art is missing.
    const std::shared_ptr<QELAnimationSequence>& animation() const { return _animation; }

    void dispose() override;

private:
    void play(const std::string& suffix, bool loop);

    int _leftOrRight;
    std::string _heroID;
    std::string _heroanimset;
    std::string _animSetName;
    std::shared_ptr<QELAnimationSequence> _animation;
    platform::Subscription _lift;
    std::shared_ptr<platform::Tween> _flight;
    platform::Guard _guard;
};

}  // namespace zentrove

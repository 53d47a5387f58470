#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/gpu/QELAnimationSequence.h"
#include "game/ui/battleMovie/BattleSprite.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/tween/Animatable.h"

namespace zentrove {

class BattleSoldierLayer;

// A soldier of the movie with up to 2 hit points. x is its horizontal middle, y its feet.
class BattleSoldier : public BattleSprite {
public:
    static constexpr const char* State_Stop = "Stop";
    static constexpr const char* State_Comein = "Comein";
    static constexpr const char* State_Run = "Run";
    static constexpr const char* State_Arc = "Arc";
    static constexpr const char* State_Back = "Back";
    static constexpr const char* State_Deadfly = "DeadFly";
    static constexpr const char* State_AttackCastle = "AttackCastle";
    static constexpr const char* State_Disappear = "Disappear";
    static constexpr int SoldierType_Fly = 4;
    // The size a soldier without its art takes, so the movie still runs.
    static constexpr double MissingArtWidth = 60;
    static constexpr double MissingArtHeight = 70;

    BattleSoldier(int isLeftSoldier, int bloodValue, std::string initState = "");
    ~BattleSoldier() override;
    std::string className() const override { return "BattleSoldier"; }

    // The soldieranim row.
    void setParams(const Params& row) override;
    // Milliseconds since the last frame; moves only while running.
    void update(double deltaMs);

    void changeToStop();
    void changeToComein();
    void changeToArc();
    void changeToRun();
    void changeToBack(double distanceFactor = 1, const std::string& completeState = State_Run);
    void changeToDeadfly();
    void changeToDisappear();
    void changeToAttackCastle(std::function<void()> onComplete = nullptr);
    // "DeadFly" or "Back".
    std::string subLife(int delta, bool hasBombEffect = false);
    // An explosion on the soldier without harm.
    void addBomb();

    bool isDead() const { return _isDead; }
    int bloodValue() const { return _bloodValue; }
    const std::string& currentState() const { return _currentState; }
    int isLeftSoldier() const { return _isLeftSoldier; }
    int channel() const { return _channel; }
    // Also sets the target height to the lane's line.
    void setChannel(int lane);
    int aimY() const { return _aimY; }
    void setAimY(int value) { _aimY = value; }
    const std::string& animSetName() const { return _animSetName; }
    void setAnimSetName(const std::string& name) { _animSetName = name; }
    // The row's shooting suffix, empty when it has none.
    const std::string& arc() const { return _arc; }
    int soldiertype() const { return _soldiertype; }
    int step() const { return _step; }
    const std::string& animset() const { return _animset; }
    const std::string& dead() const { return _dead; }
    // None while the art is missing or before the soldier is shown.
    const std::shared_ptr<QELAnimationSequence>& animation() const { return _animation; }

    void dispose() override;

protected:
    void initialize() override;

private:
    void readRow(const Params& row);
    void buildAnimation();
    void play(const std::string& animation, bool loop);
    BattleSoldierLayer* layer() const;
    void afterBack(const std::string& completeState);
    void explode();
    // Tweens and delayed calls of this soldier's own states (not the director's moves of it).
    void keep(const std::shared_ptr<platform::Animatable>& work);
    void killWork();
    std::weak_ptr<platform::PropertyObject> self();

    int _isLeftSoldier;
    int _bloodValue;
    std::string _initState;
    std::string _currentState;
    bool _isDead = false;
    int _channel = 0;
    int _aimY = 0;
    std::string _animset, _stand, _run, _comein, _arc, _dead, _deadAnimation;
    int _soldiertype = 0;
    int _step = 0;
    double _framecount = 30;
    std::string _animSetName;
    std::shared_ptr<QELAnimationSequence> _animation;
    std::vector<std::weak_ptr<platform::Animatable>> _work;
    platform::Guard _guard;
};

}  // namespace zentrove

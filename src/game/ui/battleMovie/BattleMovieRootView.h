#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/gpu/QELLayer.h"
#include "platform/Json.h"
#include "platform/display/Point.h"

namespace zentrove {

class BattleEffectLayer;
class BattleSoldier;
class BattleSoldierLayer;
class BattleTower;

// The battle movie's root view and director: reads the round, builds the
// battlefield, soldier layer and overlay, and runs the phases (entry, stand,
// then crit, arcs, blast or march, then castle and end). Every dice draw
// comes from the battle's random source, every tween and delayed call from
// the movie clock, so leaving the movie stops exactly the movie's work.
class BattleMovieRootView : public QELLayer {
public:
    static constexpr const char* State_Init = "Init";
    static constexpr const char* State_Comein = "Comein";
    static constexpr const char* State_Stand = "Stand";
    static constexpr const char* State_Crit = "Crit";
    static constexpr const char* State_Arc = "Arc";
    static constexpr const char* State_Blast = "Blast";
    static constexpr const char* State_March = "March";
    static constexpr const char* State_Castle = "Castle";
    static constexpr const char* State_End = "End";

    // params: {round, win, hasCrit}; null plays the sample movie.
    explicit BattleMovieRootView(Json params = nullptr);
    ~BattleMovieRootView() override;
    std::string className() const override { return "BattleMovieRootView"; }

    // The view constructed last; null once it is disposed.
    static BattleMovieRootView* o();

    bool leftWin() const { return _leftWin; }
    BattleSoldierLayer* soldierLayer() const;
    BattleEffectLayer* effectLayer() const;
    const std::string& phase() const { return _phase; }
    int blastType() const { return _blastType; }
    int hasCrit() const { return _hasCrit; }
    bool critPlayEnd() const { return _critPlayEnd; }
    int leftBloodNum() const { return _leftBloodNum; }
    int rightBloodNum() const { return _rightBloodNum; }
    int leftBloodValue() const { return _leftBloodValue; }
    int rightBloodValue() const { return _rightBloodValue; }
    // The skip picture is up and a touch leaves the movie.
    bool skipEnabled() const { return _skipEnabled; }
    // The crit clip while it plays on the classic tree; the skip picture once shown.
    platform::display::DisplayObject* critClip() const;
    platform::display::DisplayObject* skipPicture() const;
    // Why End began: "edge" when a soldier lay beyond the stage in the march, else "".
    const std::string& endReason() const { return _endReason; }
    // Hears every phase change (tests, the module's log).
    void setPhaseListener(std::function<void(const std::string&)> fn);
    // The sweeping warriors of blasts 3 and 4 (empty otherwise).
    const std::vector<platform::display::DisplayObjectPtr>& blastSprites() const { return _blastSprites; }

    void changeToInit();
    void changeToComeIn();
    void changeToStand();
    void changeToCrit();
    void changeToArc();
    void changeToMarch();
    void changeToCastle();
    void changeToEnd();
    void changeToBlast();
    void playBlast1();
    void playBlast2();
    void playBlast3();
    void playBlast4();
    void changeToUltimateSkill() {}

    // Announces "KEvent_Replay_Crit" when the crit did not finish, then
    // destroys the movie module.
    void dispose() override;

protected:
    void initialize() override;

private:
    struct Runtime;

    void _receiveDataFromServer();
    void _addSkipAnim();
    void _enableSkip();
    void _pulseSkip();
    void _updateTotals();
    void _onEnterFrame(double deltaMs);
    void _marchCheck();
    void _castleCheck();
    void _blastCollisionDetect();
    void _soldierCollide(BattleSoldier& left, BattleSoldier& right);
    void _arcHitSoldier(BattleSoldier& soldier);
    void _towerCollide(BattleSoldier& soldier, const std::shared_ptr<BattleTower>& tower);
    // The overlay breaks the castle and the totals follow.
    void _breakCastle(const std::shared_ptr<BattleTower>& tower);
    void _endSoon();
    void _updateBloodShow();
    void _setPhase(const char* phase);
    void _stopCritClip();
    void _playSweep(const char* animation, const std::array<std::array<double, 2>, 3>& corners, double fps,
                    double scale);
    void _blastStrike(BattleSoldier& soldier);
    void _blast2LargeScaleBomb(platform::display::Point from);
    std::shared_ptr<BattleTower> _losingTower() const;
    std::shared_ptr<BattleTower> _winningTower() const;
    const std::vector<std::shared_ptr<BattleSoldier>>& _losingSoldiers() const;
    const std::vector<std::shared_ptr<BattleSoldier>>& _winningSoldiers() const;
    Json _winningCard() const;

    Json _roundParams;
    std::string _phase = State_Init;
    std::string _endReason;
    int _leftBloodNum = 0;
    int _rightBloodNum = 0;
    int _leftBloodValue = 0;
    int _rightBloodValue = 0;
    bool _leftWin = false;
    int _hasCrit = 0;
    int _blastType = 0;
    bool _critPlayEnd = false;
    bool _skipEnabled = false;
    bool _endScheduled = false;
    bool _sweepBrokeCastle = false;
    bool _disposed = false;
    std::array<int, 2> _arcBombShown = {0, 0};
    std::vector<platform::display::DisplayObjectPtr> _blastSprites;
    std::unique_ptr<Runtime> _rt;
};

}  // namespace zentrove

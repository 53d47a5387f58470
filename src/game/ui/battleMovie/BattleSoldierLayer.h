#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/gpu/QELLayer.h"
#include "game/ui/battleMovie/BattleSoldier.h"
#include "game/ui/battleMovie/BattleTower.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The movie's armies: each side's formation in three lanes, both castles with their heroes, explosions.
// Lays out when first shown, losing side first.
class BattleSoldierLayer : public QELLayer {
public:
    using Soldiers = std::vector<std::shared_ptr<BattleSoldier>>;
    // A side carries at most this many hit points in a formation.
    static constexpr int MaxBlood = 12;

    // leftWin: params["win"] when params are given, else false (the sample data: the right side wins).
    BattleSoldierLayer(int leftBloodNum, int rightBloodNum, std::string state, platform::Json params);
    std::string className() const override { return "BattleSoldierLayer"; }

    const Soldiers& getLeftSoldiers() const { return _leftSoldiers; }
    const Soldiers& getRightSoldiers() const { return _rightSoldiers; }
    std::shared_ptr<BattleTower> leftTower() const { return _leftTower; }
    std::shared_ptr<BattleTower> rightTower() const { return _rightTower; }
    bool leftWin() const { return _leftWin; }
    int leftBloodNum() const { return _leftBloodNum; }
    int rightBloodNum() const { return _rightBloodNum; }
    const std::string& leftSoldierID() const { return _leftSoldierID; }
    const std::string& rightSoldierID() const { return _rightSoldierID; }
    const std::string& leftHeroID() const { return _leftHeroID; }
    const std::string& rightHeroID() const { return _rightHeroID; }

    void addAirBomb(const platform::display::DisplayObject& sprite);
    void addLandBomb(const platform::display::DisplayObject& sprite);
    void addAirBombAtPosition(double x, double y);
    void addLandBombAtPosition(double x, double y);

    void dispose() override;

protected:
    void initialize() override;

private:
    void readIds();
    void layoutSide(bool left);
    void addSoldier(bool left, int slot, int blood);
    void changeChannel();
    void addBomb(const std::string& animation, double x, double y, bool bottom);
    // The side's soldiers, castle order kept: the castle goes in after the soldiers of that many slots.
    void moveLane(Soldiers& side, int from);

    int _leftBloodNum;
    int _rightBloodNum;
    std::string _state;
    platform::Json _roundParams;
    bool _leftWin = false;
    std::string _leftSoldierID, _rightSoldierID, _leftHeroID, _rightHeroID;
    Soldiers _leftSoldiers;
    Soldiers _rightSoldiers;
    std::shared_ptr<BattleTower> _leftTower;
    std::shared_ptr<BattleTower> _rightTower;
    platform::Guard _guard;
};

}  // namespace zentrove

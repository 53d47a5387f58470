#include "game/ui/battleMovie/BattleSoldierLayer.h"

namespace zentrove {

BattleSoldierLayer::BattleSoldierLayer(int leftBloodNum, int rightBloodNum, std::string state, platform::Json params)
    : _leftBloodNum(leftBloodNum),
      _rightBloodNum(rightBloodNum),
      _state(std::move(state)),
      _roundParams(std::move(params)) {}
void BattleSoldierLayer::addAirBomb(const platform::display::DisplayObject&) {}
void BattleSoldierLayer::addLandBomb(const platform::display::DisplayObject&) {}
void BattleSoldierLayer::addAirBombAtPosition(double, double) {}
void BattleSoldierLayer::addLandBombAtPosition(double, double) {}
void BattleSoldierLayer::dispose() { QELLayer::dispose(); }
void BattleSoldierLayer::initialize() { QELLayer::initialize(); }

}  // namespace zentrove

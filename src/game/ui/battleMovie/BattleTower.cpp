#include "game/ui/battleMovie/BattleTower.h"

namespace zentrove {

BattleTower::BattleTower(int leftOrRightTower, int imageOrMovieTower, std::string heroID)
    : _leftOrRightTower(leftOrRightTower), _imageOrMovieTower(imageOrMovieTower), _heroID(std::move(heroID)) {}
BattleTower::~BattleTower() = default;
void BattleTower::changeTowerState(int) {}
void BattleTower::dispose() { BattleSprite::dispose(); }

}  // namespace zentrove

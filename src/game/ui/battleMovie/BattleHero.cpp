#include "game/ui/battleMovie/BattleHero.h"

namespace zentrove {

BattleHero::BattleHero(int, int leftOrRight, std::string heroID)
    : _leftOrRight(leftOrRight), _heroID(std::move(heroID)) {}
BattleHero::~BattleHero() = default;
void BattleHero::changeHeroState(int) {}
void BattleHero::changeToLiftSword(std::function<void()>) {}
void BattleHero::dispose() { BattleSprite::dispose(); }

}  // namespace zentrove

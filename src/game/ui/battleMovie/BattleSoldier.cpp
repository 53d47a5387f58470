#include "game/ui/battleMovie/BattleSoldier.h"

namespace zentrove {

struct BattleSoldier::Work {};

BattleSoldier::BattleSoldier(int isLeftSoldier, int bloodValue, std::string initState)
    : _isLeftSoldier(isLeftSoldier), _bloodValue(bloodValue), _initState(std::move(initState)) {}

BattleSoldier::~BattleSoldier() = default;

void BattleSoldier::setParams(const Params& row) { _params = row; }
void BattleSoldier::update(double) {}
void BattleSoldier::changeToStop() { _currentState = State_Stop; }
void BattleSoldier::changeToComein() { _currentState = State_Comein; }
void BattleSoldier::changeToArc() { _currentState = State_Arc; }
void BattleSoldier::changeToRun() { _currentState = State_Run; }
void BattleSoldier::changeToBack(double, const std::string&) { _currentState = State_Back; }
void BattleSoldier::changeToDeadfly() { _currentState = State_Deadfly; }
void BattleSoldier::changeToDisappear() { _currentState = State_Disappear; }
void BattleSoldier::changeToAttackCastle(std::function<void()>) { _currentState = State_AttackCastle; }
std::string BattleSoldier::subLife(int, bool) { return State_Back; }
void BattleSoldier::addBomb() {}
void BattleSoldier::setChannel(int lane) { _channel = lane; }
void BattleSoldier::dispose() { BattleSprite::dispose(); }
void BattleSoldier::initialize() { BattleSprite::initialize(); }

}  // namespace zentrove

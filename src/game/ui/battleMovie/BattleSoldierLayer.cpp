/*
 * Builds both armies of the movie from their hit points: the ids come from the round's parameters,
 * each side gets one soldier per two hit points plus its castle, and a side facing very few
 * soldiers then gives up its outer lanes. initialize has to keep that order, because soldiers need
 * their ids and the lane step compares the sizes of both finished sides. Children are added back
 * to front, so the order of creation is also the order of drawing. Explosions go in later, above
 * what is there, and take themselves out when their animation completes.
 */
#include "game/ui/battleMovie/BattleSoldierLayer.h"

#include <algorithm>
#include <array>

#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleArt.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"

namespace zentrove {

namespace {

struct Slot {
    double leftX, rightX, y;
    int lane;
};

// formation() names slots by their index here, so reordering rows changes the armies: 0 to 2 are
// lane 1, 3 to 6 lane 2, 7 to 9 lane 3.
constexpr std::array<Slot, 10> Slots = {{
    {164.3, 797.4, 301.55, 1},
    {217.3, 744.78, 301.55, 1},
    {277.3, 692.15, 301.55, 1},
    {162.3, 815.02, 362.55, 2},
    {222.3, 745.4, 362.55, 2},
    {275.3, 692.78, 362.55, 2},
    {335.3, 640.15, 362.55, 2},
    {164.3, 797.4, 406.55, 3},
    {217.3, 744.78, 406.55, 3},
    {277.3, 692.15, 406.55, 3},
}};

// Outside the stage; the entry brings them onto their slots.
constexpr double Offstage = 570;
constexpr double FlyLift = 90;
constexpr int Castle = -1;

// Creation order by soldier count: slots, with the castle where it goes in. Every soldier carries 2 hit points
// but the last one made, which carries the rest.
const std::vector<int>& formation(int soldiers) {
    // In each order lanes 1 and 2 come before the castle and lane 3 after it, so the front lane is
    // drawn over the castle and the others behind it. The index is the soldier count; the last
    // entry, for 6, matches MaxBlood of 12.
    static const std::array<std::vector<int>, 7> orders = {{
        {Castle},
        {4, Castle},
        {0, 4, Castle},
        {0, 4, Castle, 7},
        {1, 3, 5, Castle, 8},
        {0, 2, 4, Castle, 7, 9},
        {0, 2, 4, 6, Castle, 7, 9},
    }};
    return orders[std::clamp(soldiers, 0, 6)];
}

std::string text(const platform::Json& v, std::initializer_list<const char*> path) {
    const platform::Json* at = &v;
    for (const char* key : path) at = &LooseValue::field(*at, key);
    return LooseValue::text(*at);
}

// Too many hit points are cut with a warning, while negative ones become 0 silently: 15 gives 12,
// -3 gives 0, which is a castle without soldiers.
int boundedBlood(int blood, const char* side) {
    if (blood > BattleSoldierLayer::MaxBlood) {
        CToolLog::o().warn("BattleSoldierLayer: the " + std::string(side) + " side has " + std::to_string(blood) +
                           " hit points; it is drawn with " + std::to_string(BattleSoldierLayer::MaxBlood));
        return BattleSoldierLayer::MaxBlood;
    }
    return std::max(0, blood);
}

}  // namespace

BattleSoldierLayer::BattleSoldierLayer(int leftBloodNum, int rightBloodNum, std::string state, platform::Json params)
    : _leftBloodNum(boundedBlood(leftBloodNum, "left")),
      _rightBloodNum(boundedBlood(rightBloodNum, "right")),
      _state(std::move(state)),
      _roundParams(std::move(params)) {
    setName("BattleSoldierLayer");
    // Reads the member, not the argument: params has already been moved from here.
    _leftWin = LooseValue::flag(LooseValue::field(_roundParams, "win"));
}

void BattleSoldierLayer::initialize() {
    QELLayer::initialize();
    readIds();
    // The winners go in last, so they lie above the losers.
    layoutSide(!_leftWin);
    layoutSide(_leftWin);
    // Needs both sides laid out, as it compares their soldier counts.
    changeChannel();
}

void BattleSoldierLayer::readIds() {
    if (!_roundParams.is_object() || _roundParams.empty()) {
        // The sample movie's cards.
        static const std::string sampleLeft{"2"}, sampleRight{"13"}, sampleHero{"1013"};
        _leftSoldierID = sampleLeft;
        _rightSoldierID = sampleRight;
        _leftHeroID = sampleHero;
        _rightHeroID = sampleHero;
        return;
    }
    _leftSoldierID = text(_roundParams, {"round", "myChoose", "card", "soldierid"});
    _rightSoldierID = text(_roundParams, {"round", "oppoChoose", "card", "soldierid"});
    _leftHeroID = text(_roundParams, {"round", "myChoose", "card", "heroid"});
    _rightHeroID = text(_roundParams, {"round", "oppoChoose", "card", "heroid"});
}

void BattleSoldierLayer::layoutSide(bool left) {
    const int blood = left ? _leftBloodNum : _rightBloodNum;
    // Rounded up, so an odd hit point gets a soldier of its own: 5 gives 3 soldiers, in slots 0, 4
    // and 7.
    const int soldiers = (blood + 1) / 2;
    const auto& order = formation(soldiers);
    int made = 0;
    for (int slot : order) {
        if (slot == Castle) {
            auto tower = std::make_shared<BattleTower>(left ? 0 : 1, 0, left ? _leftHeroID : _rightHeroID);
            (left ? _leftTower : _rightTower) = tower;
            addChild(tower);
            continue;
        }
        ++made;
        // With 5 hit points the soldiers carry 2, 2 and 5 - 4 = 1. With 6 the last one carries 2
        // like the rest. The castle is not counted in made.
        addSoldier(left, slot, made == soldiers ? blood - 2 * (soldiers - 1) : 2);
    }
}

void BattleSoldierLayer::addSoldier(bool left, int slot, int blood) {
    const Slot& s = Slots[static_cast<size_t>(slot)];
    auto soldier = std::make_shared<BattleSoldier>(left ? 1 : 0, blood, _state);
    soldier->setParams(CSoldierAnimManager::getSoldierAnimByID(left ? _leftSoldierID : _rightSoldierID));
    // Slot 0 starts at 164.3 - 570 = -405.7 on the left and at 797.4 + 570 = 1367.4 on the right.
    soldier->setX(left ? s.leftX - Offstage : s.rightX + Offstage);
    soldier->setChannel(s.lane);
    // The type comes from the row, so setParams goes first. A flyer starts 90 higher but keeps its
    // slot's lane, so lane checks treat it like the others.
    soldier->setY(soldier->soldiertype() == BattleSoldier::SoldierType_Fly ? s.y - FlyLift : s.y);
    (left ? _leftSoldiers : _rightSoldiers).push_back(soldier);
    addChild(soldier);
}

// Changes only the lane and the target height; the soldier's present y stays that of its old slot.
void BattleSoldierLayer::moveLane(Soldiers& side, int from) {
    for (auto& s : side) {
        if (s->channel() != from) continue;
        // Has to precede the shift: it sets the target height to the middle line, from which the
        // shift is then taken. With a shift of 24, a soldier from lane 1 aims 24 above that line
        // and one from lane 3 aims 24 below it.
        s->setChannel(2);
        // Not all on one line: lane 1 comes down to just above the middle line, lane 3 up to just below it.
        const double shift = 20 + BattleRandom::next() * 10;
        s->setAimY(LooseValue::wholeOf(s->aimY() + (from == 1 ? -shift : shift)));
    }
}

// A side of two soldiers has nobody in lane 3, and a side of one stands in lane 2 alone, so the
// bigger side leaves the lanes where it would meet no one. With 4 against 2 only lane 3 moves;
// with 4 against 1 lanes 3 and 1 both move, and all fight in lane 2.
void BattleSoldierLayer::changeChannel() {
    const auto left = _leftSoldiers.size(), right = _rightSoldiers.size();
    if (right < 3 && left >= 3) moveLane(_leftSoldiers, 3);
    else if (left < 3 && right >= 3) moveLane(_rightSoldiers, 3);
    if (right < 2 && left >= 2) moveLane(_leftSoldiers, 1);
    else if (left < 2 && right >= 2) moveLane(_rightSoldiers, 1);
}

void BattleSoldierLayer::addAirBomb(const platform::display::DisplayObject& sprite) {
    // y is at the feet, so half the height up is the body's middle: y 300 and height 70 give 265.
    addAirBombAtPosition(sprite.x(), sprite.y() - sprite.height() / 2);
}

void BattleSoldierLayer::addLandBomb(const platform::display::DisplayObject& sprite) {
    addLandBombAtPosition(sprite.x(), sprite.y());
}

void BattleSoldierLayer::addAirBombAtPosition(double x, double y) { addBomb("fashi1_baoz", x, y, false); }

void BattleSoldierLayer::addLandBombAtPosition(double x, double y) { addBomb("fashi2_dimianbaoz", x, y, true); }

void BattleSoldierLayer::addBomb(const std::string& animation, double x, double y, bool bottom) {
    // Played before the art is looked up, so an explosion without its picture is still heard.
    battlemovie::playSound("sb_bomb");
    auto seq = battlemovie::sequence(battlemovie::atlas("B_others", "an explosion"), "B_others", {animation}, 30, false,
                                     "an explosion");
    if (!seq) return;
    seq->setName(animation);
    // The bounds need not start at 0, so their origin counts in the pivot: with b.y -10 and height
    // 80 the pivot's y is 70 for a land bomb and 30 for an air bomb.
    const auto b = seq->localBounds();
    seq->setPivotX(b.x + b.width / 2);
    seq->setPivotY(bottom ? b.y + b.height : b.y + b.height / 2);
    seq->setX(x);
    seq->setY(y);
    // The listener is stored on the sequence itself; a shared pointer in it would keep the
    // sequence alive in a cycle. The locked copy then holds it through removal and disposal.
    std::weak_ptr<QELAnimationSequence> weak = seq;
    seq->addEventListener(QELAnimationSequence::EVENT_COMPLETE,
                          platform::listener(_guard.wrap([this, weak](platform::Event&) {
                              auto done = weak.lock();
                              if (!done) return;
                              removeChild(done);
                              done->dispose();
                          })));
    addChild(seq);
}

void BattleSoldierLayer::dispose() {
    // The completion listeners use this layer, so their guard is reset before the base class takes
    // the layer down.
    _guard.reset();
    QELLayer::dispose();
}

}  // namespace zentrove

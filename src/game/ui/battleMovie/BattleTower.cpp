/*
 * Assembles a castle from layered parts and swaps its still picture for a crumbling clip when it
 * breaks. The parts go in back to front: picture, clip, hero, cover and, on the right side, a
 * flag, so the hero stands between the wall and the cover. A part whose art is missing is left
 * out, which is why later steps test each pointer. The clip runs on the movie's shared clock and
 * has to be taken off it when the castle goes.
 */
#include "game/ui/battleMovie/BattleTower.h"

#include "game/ui/battleMovie/BattleArt.h"
#include "game/ui/battleMovie/BattleMovieClock.h"

namespace zentrove {

namespace {

constexpr double TowerY = 163.15;
constexpr double RightTowerX = 799.8;
constexpr double ClipFps = 15;

// Mirrored where it stands: flipped, its pivot moved by its width.
void mirror(platform::display::DisplayObject& o, double width) {
    o.setScaleX(-1);
    o.setPivotX(o.pivotX() + width);
}

}  // namespace

BattleTower::BattleTower(int leftOrRightTower, int imageOrMovieTower, std::string heroID)
    : _leftOrRightTower(leftOrRightTower), _imageOrMovieTower(imageOrMovieTower), _heroID(std::move(heroID)) {
    const bool right = _leftOrRightTower != 0;
    const double ox = right ? RightTowerX : 0;
    setX(ox);
    setY(TowerY);
    // The parts' places are given on the stage; the castle holds them relative to itself.
    auto place = [&](const platform::display::DisplayObjectPtr& o, double stageX, double stageY) {
        o->setX(stageX - ox);
        o->setY(stageY - TowerY);
    };

    if (auto t = battlemovie::texture("chengbao_1_full0000", "a castle")) {
        auto image = std::make_shared<platform::gpu::Image>(t);
        if (right) mirror(*image, image->localBounds().width);
        _picture = image;
        addChild(_picture);
    }
    auto others = battlemovie::atlas("B_others", "a castle");
    auto frames =
        others ? others->getTextures("chengbao_1_pole") : std::vector<std::shared_ptr<platform::display::Texture>>{};
    if (!frames.empty()) {
        _clip = std::make_shared<platform::gpu::MovieClip>(frames, ClipFps);
        // Waits hidden on its first frame until the castle breaks, though it is already on the
        // clock.
        _clip->stop();
        _clip->setLoop(false);
        _clip->setVisible(false);
        if (right) mirror(*_clip, _clip->localBounds().width);
        addChild(_clip);
        BattleMovieClock::add(_clip);
    } else if (others) {
        battlemovie::artError("atlas \"B_others\" has no animation \"chengbao_1_pole\" (for a castle)");
    }
    _hero = std::make_shared<BattleHero>(0, right ? 1 : 0, _heroID);
    place(_hero, right ? 823.8 : -7.1, 132.5);
    addChild(_hero);
    if (auto t = battlemovie::texture("chengbao_1_gai0000", "a castle")) {
        auto image = std::make_shared<platform::gpu::Image>(t);
        // Flipped about its place: on the right its right edge stands there.
        if (right) image->setScaleX(-1);
        place(image, right ? 951.2 : 8.95, 225.45);
        _cover = image;
        addChild(_cover);
    }
    if (right) {
        const auto names = others ? others->getNames("chengbao_2_flag0000") : std::vector<std::string>{};
        if (!names.empty()) {
            auto flag = std::make_shared<platform::gpu::Image>(others->getTexture(names.front()));
            const auto pivot = others->getPivot(names.front());
            flag->setPivotX(pivot ? pivot->x : 0);
            flag->setPivotY(pivot ? pivot->y : 0);
            flag->setScaleX(-1);
            // The clip's pivot already includes the width that mirror added, so the clip must be
            // mirrored before this. Without a clip the flag turns about its own pivot.
            flag->setPivotX(flag->pivotX() + (_clip ? _clip->pivotX() : 0));
            _flag = flag;
            addChild(_flag);
        } else if (others) {
            battlemovie::artError("atlas \"B_others\" has no \"chengbao_2_flag0000\" (for a castle)");
        }
    }
    // Must come before the check below, since state 0 hides the clip again.
    changeTowerState(0);
    if (_imageOrMovieTower == 1) {
        // The crumbling clip's first frame stands for the castle.
        if (_picture && _clip) _picture->setVisible(false);
        if (_clip) _clip->setVisible(true);
    }
}

BattleTower::~BattleTower() {
    // Covers a castle destroyed without dispose. After dispose this removes the clip a second
    // time, as _clip is kept.
    if (_clip) BattleMovieClock::juggler().remove(_clip.get());
}

void BattleTower::changeTowerState(int n) {
    if (n == 0) {
        if (_picture) _picture->setVisible(true);
        if (_clip) _clip->setVisible(false);
        return;
    }
    // Values other than 0 and 1 are ignored. State 0 does not clear _isBroken, so the sound and
    // the collapse happen at most once per castle.
    if (n != 1 || _isBroken) return;
    _isBroken = true;
    battlemovie::playSound("sb_tower");
    if (_picture) _picture->setVisible(false);
    if (_clip) {
        _clip->setVisible(true);
        _clip->setLoop(false);
        _clip->setCurrentFrame(0);
        _clip->play();
    }
    if (_hero) _hero->changeHeroState(2);
}

void BattleTower::dispose() {
    if (_clip) BattleMovieClock::juggler().remove(_clip.get());
    BattleSprite::dispose();
}

}  // namespace zentrove

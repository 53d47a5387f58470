/*
 * Declares the castle actor, which owns its parts and its hero and is fully built by its
 * constructor; changeTowerState then drives both the castle's look and the hero's state.
 */
#pragma once
#include <memory>
#include <string>

#include "game/ui/battleMovie/BattleHero.h"
#include "game/ui/battleMovie/BattleSprite.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/MovieClip.h"

namespace zentrove {

// A side's castle with its hero; crumbles once.
class BattleTower : public BattleSprite {
public:
    // leftOrRightTower is 0 for the left side, anything else for the right. With imageOrMovieTower
    // 1 the clip's first frame is shown instead of the picture, if there is a clip.
    BattleTower(int leftOrRightTower, int imageOrMovieTower, std::string heroID);
    ~BattleTower() override;
    std::string className() const override { return "BattleTower"; }

    // 0 whole, 1 broken (once).
    void changeTowerState(int n);
    std::shared_ptr<BattleHero> hero() const { return _hero; }
    bool isBroken() const { return _isBroken; }
    int leftOrRightTower() const { return _leftOrRightTower; }

    // Parts; any may be none when its art is missing.
    const platform::display::DisplayObjectPtr& picture() const { return _picture; }
    const platform::gpu::MovieClipPtr& clip() const { return _clip; }
    const platform::display::DisplayObjectPtr& cover() const { return _cover; }
    const platform::display::DisplayObjectPtr& flag() const { return _flag; }

    void dispose() override;

private:
    int _leftOrRightTower;
    int _imageOrMovieTower;
    std::string _heroID;
    bool _isBroken = false;
    platform::display::DisplayObjectPtr _picture;
    // Also registered with BattleMovieClock, so replacing it means removing the old one there
    // first.
    platform::gpu::MovieClipPtr _clip;
    std::shared_ptr<BattleHero> _hero;
    platform::display::DisplayObjectPtr _cover;
    // Stays none on the left castle.
    platform::display::DisplayObjectPtr _flag;
};

}  // namespace zentrove

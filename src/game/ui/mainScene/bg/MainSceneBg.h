#pragma once
#include <memory>

#include "engine/ui/gpu/QELSprite.h"
#include "game/ui/mainScene/bg/BgEarth.h"
#include "game/ui/mainScene/bg/BgMount.h"

namespace zentrove {

// The hub's background, bottom to top: sky, clouds, stars (only when built
// at night), mountains and the planet. A scroll position turns the mountains
// and the planet together. Its alpha fades the whole background.
class MainSceneBg : public QELSprite {
public:
    static constexpr double STAR_X = 735.2;
    static constexpr double STAR_Y = 273.25;

    MainSceneBg();
    std::string className() const override { return "MainSceneBg"; }

    const std::shared_ptr<BgEarth>& bgEarth() const { return _bgEarth; }
    const std::shared_ptr<BgMount>& bgMount() const { return _bgMount; }
    // None until made (night builds, or addStar).
    const platform::display::DisplayObjectPtr& starGroup() const { return _stars; }

    // Turns the mountains and the planet; gives the planet's rotation in radians.
    double turnTo(double x);
    double getDx(double dr) const;

    void showStoryGestrue();
    void hideStoryGestrue();
    void showBattleGestrue();
    void hideBattleGestrue();
    void setButtonVisible();
    // Makes the star group once and shows it when it is not shown.
    void addStar();

protected:
    void onInitialize() override;

private:
    std::shared_ptr<BgEarth> _bgEarth;
    std::shared_ptr<BgMount> _bgMount;
    platform::display::DisplayObjectPtr _sky;
    platform::display::DisplayObjectPtr _clouds;
    platform::display::DisplayObjectPtr _stars;
};

}  // namespace zentrove

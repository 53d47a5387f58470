#pragma once
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritBase.h"

namespace zentrove {

// My card's critical strike: the opponent's panel, at the top, is torn, with
// the buttons above the middle of the screen.
class SShakeScreenCritMine : public SShakeScreenCritBase {
public:
    explicit SShakeScreenCritMine(BattleView* battleView, std::function<void()> onComplete = nullptr);

protected:
    PlayerPanel* struckPanel() const override { return _oppoPlayerPanel.get(); }
    bool onStruckHalf(double y) const override;

private:
    ViewRef<PlayerPanel> _oppoPlayerPanel;
};

}  // namespace zentrove

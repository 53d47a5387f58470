#pragma once
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritBase.h"

namespace zentrove {

// The opponent's critical strike: my panel, at the bottom, is torn, with the
// buttons below the middle of the screen.
class SShakeScreenCritOppo : public SShakeScreenCritBase {
public:
    explicit SShakeScreenCritOppo(BattleView* battleView, std::function<void()> onComplete = nullptr);

protected:
    PlayerPanel* struckPanel() const override { return _myPlayerPanel.get(); }
    bool onStruckHalf(double y) const override;

private:
    ViewRef<PlayerPanel> _myPlayerPanel;
};

}  // namespace zentrove

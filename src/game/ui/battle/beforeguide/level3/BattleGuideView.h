#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"

namespace zentrove::beforeguide::level3 {

// Level 0-3-0: the player alone, but never with fewer than all remaining soldiers.
class BattleGuideView : public BattleGuideBaseView {
public:
    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "beforeguide.level3.BattleGuideView"; }

    static constexpr int DRAMA_TOO_FEW = 477;

protected:
    void _onClickStartFightButton(platform::Event* event) override;
};

}  // namespace zentrove::beforeguide::level3

#pragma once
#include <memory>

#include "game/ui/battle/BattleView.h"
#include "game/ui/guide/GuideClipFrames.h"

namespace zentrove::levelguide::level7 {

// Level 1-7-1 until its first win: the plain battle screen with one hint card at the player's first turn.
class BattleGuideView : public BattleView {
public:
    static constexpr int HINT_FRAME = 11;

    explicit BattleGuideView(ClipPtr clip);
    std::string className() const override { return "levelguide.level7.BattleGuideView"; }

    // The hint card on the popup layer; one tap takes it away.
    void lockMyCardRound1();
    bool hintShown() const;
    void dispose() override;

protected:
    void _initView() override;
    void _entrust() override;

private:
    void hideHint();

    GuideClipFrames _hint{"battleGuide1_1"};
    bool _hintUp = false;
};

}  // namespace zentrove::levelguide::level7

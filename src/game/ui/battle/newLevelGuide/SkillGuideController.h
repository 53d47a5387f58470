#pragma once
#include <functional>
#include <string>

#include "game/ui/battle/controller/SkillAnimationController.h"
#include "game/ui/guide/GuideClipFrames.h"

namespace zentrove::newLevelGuide {

class BattleGuideBaseView;

// The round-end player of the story levels: stops the replay at the operations a level explains, shows the
// level's hint and goes on after the player's tap.
class SkillGuideController : public SkillAnimationController {
public:
    static constexpr int TYPE_ATTACK = 28;
    static constexpr int TYPE_SUB_LIFE_CONT_LIMIT = 25;
    static constexpr int FRAME_LIFE_CARD = 23;
    static constexpr double LIFE_HINT_DELAY_MS = 1000;
    static constexpr int LIFE_VOICE = 9;

    explicit SkillGuideController(BattleView* battleView);
    ~SkillGuideController() override;

    void end() override;

    bool guided() const { return _guided; }
    // The hint of the round-end player itself (the 1-3-1 life hint).
    void showClickGuide(int frame, std::function<void()> callback);
    void hideGuide();
    const GuideClipFrames& guide() const { return _guide; }

protected:
    void _showCalStrengthAnimationPlayEnd(BattleCardView* cardView1, BattleCardView* cardView2) override;
    void _showTriggerAnimation(Json& opp) override;
    void _onBattleSkillPlayEnd(platform::Event* event = nullptr) override;

private:
    BattleGuideBaseView* view() const;
    static int roundNum();

    std::string _level;
    bool _guided = false;
    // The operation whose life hint is on its way or shown; -1 when none.
    int _lifeHintAt = -1;
    GuideClipFrames _guide{"battleGuideNew"};
};

}  // namespace zentrove::newLevelGuide

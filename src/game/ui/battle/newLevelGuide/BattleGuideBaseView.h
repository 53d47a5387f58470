#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/battle/BattleView.h"
#include "game/ui/guide/GuideClipFrames.h"

namespace zentrove {
class QELSoundLoader;
}

namespace zentrove::newLevelGuide {

// The battle screen of the first story levels: no entrust, abuse or inspire, and the guide clip
// "battleGuideNew" shown a frame at a time over it.
class BattleGuideBaseView : public BattleView {
public:
    static constexpr const char* GUIDE_CLIP = "battleGuideNew";

    explicit BattleGuideBaseView(ClipPtr clip);
    ~BattleGuideBaseView() override;
    std::string className() const override { return "BattleGuideBaseView"; }

    platform::display::DisplayObjectPtr showGuide(int frame);        // pointer frame on this view
    void showClickGuide(int frame, std::function<void()> callback);  // tap card, one tap calls back once
    void hideGuide();
    // Round-end hints the story skill guide calls on the running view; a level without the hint calls back at once.
    virtual void showStrengthGuide(std::function<void()> callback);
    virtual void showPowerGuide(std::function<void()> callback);
    virtual void showSkillGuide(std::function<void()> callback);

    void dispose() override;

    // The guide clip frames this view shows (tests read the frame shown).
    const GuideClipFrames& guide() const { return _guide; }
    GuideClipFrames& guide() { return _guide; }
    // The level this view was built for ("1-1-1" ...), read from the battle's parameters.
    const std::string& level() const { return _level; }

protected:
    // A family of levels with a guide clip of its own ("battleGuideBefore" for the training course).
    BattleGuideBaseView(ClipPtr clip, const char* guideClip);

    void _initView() override;  // hasGuide, base set-up, entrust buttons hidden, abuse/inspire taken off
    void _entrust() override;   // base, then hideGuide()
    void _showNoGroupTipWithCardList(const std::vector<std::shared_ptr<Card>>& cardList,
                                     const std::vector<std::shared_ptr<BattleCardView>>& cardViewList) override;
    // Whether this level hides the no-group marks of both rows.
    virtual bool hidesNoGroupMarks() const;
    // Hides the big card's skill text (the levels that teach without it).
    void hideBigCardSkillTip();
    // The current round when it is the player's turn, else null.
    std::shared_ptr<Round> myTurnRound() const;
    // Whether all remaining soldiers are chosen.
    bool allSoldiersChosen() const { return choosedSoliderNum() == _remainSoliderNum; }

    GuideClipFrames _guide{GUIDE_CLIP};
    std::string _level;
};

// Voice-overs of the story levels: "guide" + n, played once from `starttime` ms; the previous one stops.
class GuideController {
public:
    static std::shared_ptr<QELSoundLoader> playGuideSound(int soundid, double starttime = 400);
    // The handle of the last voice-over started (null before the first).
    static const std::shared_ptr<QELSoundLoader>& current();
};

}  // namespace zentrove::newLevelGuide

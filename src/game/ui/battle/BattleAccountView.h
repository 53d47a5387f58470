#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Timers.h"

namespace zentrove {

class Duel;
class Player;
class QELImageLoader;

// The result screen of a duel around the art clip "battle.result": winner and
// loser with their final soldiers and lives, my level, experience and coins,
// the duel's rewards in two slots and in reward dialogs, a tip, and the back,
// challenge-again and add-friend buttons. It also starts the card draw the
// server grants and the tutorial hints of the first story levels.
class BattleAccountView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "CBattleAccountView";
    static constexpr const char* CLASS_NAME = "battle.result";
    static constexpr const char* BUNDLE = "battle_normal.bundle";
    static constexpr const char* DEFAULT_BG = "battleground_1_0.gtx";
    static constexpr const char* MODULE_NAME = "CModuleBattleAccount";
    // Places of the panels after a win (after a loss they keep the art's places).
    static constexpr double WIN_PANEL_X = 30.95, WIN_PANEL_Y = 374.4;
    static constexpr double LOSE_PANEL_X = 30.95, LOSE_PANEL_Y = 85.45;
    // Places of the ladder badge on my panel and on the opponent's.
    static constexpr double MY_BADGE_X = 270.5, MY_BADGE_Y = 82.05;
    static constexpr double OPPO_BADGE_X = 270.5, OPPO_BADGE_Y = 65;
    static constexpr int HEAD_SIZE = 100;
    // Frames of the reward slots.
    static constexpr int SLOT_DIAMOND = 1, SLOT_CARD = 2, SLOT_TICKET = 3, SLOT_FRAGMENT = 4, SLOT_LADDER = 5;
    static constexpr int SLOT_COUNT = 2;
    // Frames of the guide clips the story levels show here.
    static constexpr int GUIDE5_FRAME = 22;

    // The win flag of the last result screen shown.
    static inline bool _IS_MY_WIN = false;
    // Set when the last result screen was left by challenge again with a retry function.
    static inline bool _isChallengeAgine = false;

    explicit BattleAccountView(platform::display::DisplayObjectPtr mc);
    ~BattleAccountView() override;
    std::string className() const override { return "BattleAccountView"; }

    // The result parameters: "duel" (a reference to the duel; the running duel
    // when it is none), "win", "battleParam", "reward". Given before the view is added.
    void setResultParams(const Json& params);
    const Json& resultParams() const { return _resultParams; }
    const std::shared_ptr<Duel>& duel() const { return _duel; }

    bool isMyWIN = false;

    const platform::display::DisplayObjectPtr& mc() const { return _mc; }
    // The named part of the clip (searched through its whole tree), or none.
    platform::display::DisplayObject* part(const std::string& name) const;
    // The background shown on the GPU half; none before initialisation.
    const std::shared_ptr<QELImageLoader>& background() const { return _bg; }

    // The score text of a ladder change: "+" and d above 0, d below, "+0" or "-0" by the outcome.
    static std::string ladderScoreText(int delta, bool win);
    // A bar's "mask" set to the fraction (held to 0..1) of the width of its "bar".
    static void fillBar(platform::display::DisplayObject* bar, double fraction);

    void onBackToHall();
    void onChallengeAgain();
    void onAddFriend();

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    int battleType() const;
    std::string level() const;
    const Json& reward() const;
    void initButtons();
    void initMyAccount();
    void initTips();
    void initPanels();
    void fillPanel(platform::display::DisplayObject* panel, const std::shared_ptr<Player>& player, bool isMe);
    void initLayout();
    void initRewards();
    void fillNextSlot(int frame, const std::string& text);
    void initPanelClicks();
    void initGuides();
    void showGuideClip(const platform::display::DisplayObjectPtr& clip, int frame,
                       platform::display::DisplayObjectContainer& into);
    void listen(platform::display::DisplayObject* target, const platform::Listener& l);
    void stopListening(platform::display::DisplayObject* target);

    platform::display::DisplayObjectPtr _mc;
    Json _resultParams = Json::object();
    std::shared_ptr<Duel> _duel;
    std::shared_ptr<QELImageLoader> _bg;
    int _slotsUsed = 0;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    // Guide clips shown by this screen and the listeners that take them down.
    std::vector<std::pair<platform::display::DisplayObjectPtr, platform::Listener>> _guideClips;
    platform::TimerId _drawCardTimer = 0;
    platform::Guard _guard;
};

}  // namespace zentrove

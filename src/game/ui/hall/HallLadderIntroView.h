#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class HeadImageLoader;
class LadderBadgeSprite;
class QCpuImageLoader;
namespace platform::display {
class Sprite;
}

// The ladder lobby: the top three, the player's score, rank, badge, fight count and win rate, the day's
// deny group, and the bar of four score-reward boxes with their claims; from it a ladder duel starts and
// the rank list, rewards, decks and rules open.
class HallLadderIntroView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HallLadderIntroView";
    static constexpr const char* CLASS_NAME = "hall.ladderIntro";
    static constexpr const char* BUNDLE = "hall.bundle";
    static constexpr const char* MODULE_NAME = "CModuleHallLadder";
    static constexpr const char* ROUTE_TOP = "main.ladderHandler.getTopPlayers";
    static constexpr const char* ROUTE_ACCEPT = "main.ladderHandler.acceptUserScoreReward";
    static constexpr int BOX_STATUS_CLOSE = 1, BOX_STATUS_NEED_OPEN = 2, BOX_STATUS_OPEN = 3;
    static constexpr int BOXES = 4, TOP_ITEMS = 3;
    static constexpr double HEAD_SIZE = 92, GROUP_SCALE = 53.0 / 94, TIP_MS = 3000, TIP_SHIFT = 29.5;
    static constexpr int DEFAULT_BADGE = 11;

    // What each box keeps: its status, and the row it shows (none before a row reached it).
    struct Box {
        DisplayObjectPtr clip;
        int status = BOX_STATUS_CLOSE;
        Json rewardid;
        Json reward;
    };

    explicit HallLadderIntroView(DisplayObjectPtr clip);
    ~HallLadderIntroView() override;
    std::string className() const override { return NAME; }

    // Fills the view from the lobby data {topPlayerList, denyGroup, scoreRewardList, rewardTips}; the own
    // record comes from the ladder data module.
    void setData(const Json& lobby);

    DisplayObjectPtr part(const std::string& name) const;
    std::string text(const std::string& name) const;
    const Box& box(int index) const { return _boxes.at(index); }
    // The fill as worked out, and as drawn (held to the bar).
    double fill() const { return _fill; }
    double drawnFill() const;
    double markerX() const;
    bool tipShown() const;
    bool tipCatcherShown() const;
    const DisplayObjectPtr& tipsOverlay() const { return _overlay; }
    const Json& scoreRewardList() const { return _rewards; }
    // The row each top item remembers (null until one came).
    const Json& topRow(int index) const { return _topRows.at(index); }
    const std::shared_ptr<HeadImageLoader>& head(int index) const { return _heads.at(index); }
    const std::shared_ptr<LadderBadgeSprite>& badge() const { return _badge; }
    const std::shared_ptr<QCpuImageLoader>& groupPicture() const { return _groupPic; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void wire(const DisplayObjectPtr& target, std::function<void()> action);
    void setText(const std::string& name, const std::string& value) const;
    void resetBar();
    void fillView();
    void showTopPlayers(const Json& list);
    void showDenyGroup(const Json& deny);
    void showMyScore(const Json& record);
    void showWinRate();
    void showRewardBar(const Json& list);
    void onRecordChanged(const Json& record);
    void refreshTop();

    void onBox(int index);
    void claim(int index);
    void onClaimed(const Json& reply);
    void openTip(int index);
    void closeTip();
    void onIntro();
    void onOverlayTap(double stageX, double stageY);

    DisplayObjectPtr _clip;
    DisplayObjectPtr _bar;
    DisplayObjectPtr _mask;
    DisplayObjectPtr _marker;
    DisplayObjectPtr _tip;
    std::shared_ptr<platform::display::Sprite> _catcher;
    DisplayObjectPtr _overlay;
    std::array<Box, BOXES> _boxes;
    std::array<Json, TOP_ITEMS> _topRows;
    std::array<std::shared_ptr<HeadImageLoader>, TOP_ITEMS> _heads;
    std::shared_ptr<LadderBadgeSprite> _badge;
    std::shared_ptr<QCpuImageLoader> _groupPic;
    Json _lobby;
    Json _rewards = Json::array();
    double _fill = 0;
    double _barX = 0;
    platform::TimerId _tipTimer = 0;

    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Subscriptions _listening;
    LoadingHold _hold;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

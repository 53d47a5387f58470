#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove::platform::display {
class DisplayObjectContainer;
class MovieClip;
class TextField;
class Stage;
}  // namespace zentrove::platform::display

namespace zentrove {

class BattleCardView;
class GuideClipFrames;
class PlayerPanel;
class BattleGpuView;
class BattleBigCardView;
class EntrustController;
class Duel;
class Card;
class Player;
class Round;
class RoundChoose;

namespace platform {
class Tween;
class DelayedCall;
}  // namespace platform

// The classic layer of the battle screen: the two rows of cards, the two
// player panels, the big card, the choose panel and the choose timer, kept in
// step with the duel record. Tutorial battle views derive from it and
// override the virtual operations.
class BattleView : public QCpuLayer {
public:
    using ClipPtr = std::shared_ptr<platform::display::DisplayObject>;

    static constexpr const char* NAME = "BattleView";
    static constexpr double OppoCardOutY = -228.3;
    static constexpr double MyCardOutY = 660;
    static constexpr double OppoCardNormalY = 75.95;
    static constexpr double MyCardNormalY = 367;
    static constexpr double OppoCardSmallY = 69.3;
    static constexpr double MyCardSmallY = 421.35;
    static constexpr int Panel_State_Normal = 1;
    static constexpr int Panel_State_ChooseSoldier = 2;
    static constexpr int INSPIRE_COST = 2;
    static constexpr int ABUSE_COST = 3;
    static constexpr double CARD_WIDTH = 192;
    static constexpr double SLOT_STEP = 234.05;
    static constexpr double SMALL_SCALE = 146.0 / 192.0;
    static constexpr double SMALL_X0 = 280.55;
    static constexpr double SMALL_STEP = 174.7;
    static constexpr double SLIDER_MIN = 63;
    static constexpr double SLIDER_MAX = 514;
    static constexpr double SLIDER_RANGE = 451;

    explicit BattleView(ClipPtr clip);
    ~BattleView() override;
    std::string className() const override { return "BattleView"; }

    void dispose() override;
    bool disposed() const { return _disposed; }

    // Called by the battle core.
    virtual void resetCardPosition();
    virtual void playRoundStart(std::function<void()> callback);
    virtual void playCardsOut();
    virtual void showSkillEffect(const Json& opp);
    virtual void startFight(int soldierNum, int cardIndex, bool abuse, bool inspire);

    bool isEntrusting = false;
    bool hasGuide = false;
    // Set by the ready step before the view first reaches the stage.
    BattleGpuView* battleGpuView = nullptr;
    int _remainSoliderNum = 0;

    virtual void _onClickEntrust(platform::Event* event = nullptr);
    virtual void _onClickCancelEntrust(platform::Event* event = nullptr);

    int choosedSoliderNum() const { return _choosedSoliderNum; }
    virtual void setChoosedSoliderNum(int value);
    // My remaining soldiers less what abuse or inspire takes.
    int remainSoliderNum() const;
    virtual void refreshStrengthTip(int soldierNum, int leadership);
    virtual void showStrengthTip(bool animation = true);
    virtual void hideStrengthTip();

    PlayerPanel* myPlayerPanel() const { return _myPlayerPanel.get(); }
    PlayerPanel* oppoPlayerPanel() const { return _oppoPlayerPanel.get(); }
    const std::vector<std::shared_ptr<BattleCardView>>& myCardViewList() const { return _myCardViewList; }
    const std::vector<std::shared_ptr<BattleCardView>>& oppoCardViewList() const { return _oppoCardViewList; }

    // Read by tests and by the tutorial views.
    int panelState() const { return _panelState; }
    int selectedIndex() const { return _selectedIndex; }
    bool abuse() const { return _abuse; }
    bool inspire() const { return _inspire; }
    bool cardClickLocked() const { return _cardClickLock; }
    EntrustController* entrustController() const { return _entrustController.get(); }
    const ClipPtr& contentReel() const { return _contentReel; }
    const ClipPtr& chooseNumPanel() const { return _chooseNumPanel; }
    const ClipPtr& timerPanel() const { return _timerPanel; }
    // The phrase panel, once made (on the first tap of the chat button).
    const ClipPtr& chatChoosePanel() const { return _chatChoosePanel; }
    BattleBigCardView* bigCard() const { return _bigCard.get(); }
    const ClipPtr& skillClip() const { return _skillClip; }
    double remainTime() const { return _remainTime; }
    bool timerStopped() const { return _timerStopped; }

    // x of slot i of n at full size.
    static double slotX(int i, int n);
    static double smallSlotX(int i) { return SMALL_X0 + SMALL_STEP * i; }
    // The slider's x for a count, and the count a slider x stands for.
    double sliderXFor(int count) const;
    int countForSliderX(double x) const;
    // The class of the full-screen clip for an operation and its y.
    std::string skillClipName(const Json& opp, double* y) const;

protected:
    void onInitialize() override;
    virtual void _initView();
    virtual std::shared_ptr<PlayerPanel> newPlayerPanel(const std::string& className, const std::string& gpuClassName);
    virtual void _onClickCpuLayer(platform::Event* event);
    virtual void _onRecevieChat(const Json& data);
    virtual void _onClickChatButton(platform::Event* event);
    virtual void _onClickChatChoosePanelBg(platform::Event* event);
    virtual void _onChooseChat(platform::Event* event);
    virtual std::shared_ptr<BattleBigCardView> _createBattleBigCardView();
    virtual void _onClickOppentPlayerPanel(platform::Event* event);
    virtual void _onClickMyPlayerPanel(platform::Event* event);
    virtual void _onEnterFrame(platform::Event* event);
    virtual void _onClickBigCard(platform::Event* event);
    // The tapped view is given; true when the card was taken for the choice.
    virtual bool _onClickMyCard(BattleCardView* view);
    // A tutorial pointer over this screen: a frame whose script turns its input off is not there for presses,
    // so the card or button beneath it takes them.
    ClipPtr showGuidePointer(GuideClipFrames& guide, int frame);
    platform::display::DisplayObject* hitTestMouse(platform::display::Point local, bool& hit) override;
    virtual void _onClickOppoCard(BattleCardView* view);
    virtual void _onClickCloseChooseNumButton(platform::Event* event);
    virtual void _onClickAddSoldierNum(platform::Event* event);
    virtual void _onClickReduceSoldierNum(platform::Event* event);
    virtual void _entrust();
    virtual void _onClickAbuseButton(platform::Event* event);
    virtual void _onClickInspireButton(platform::Event* event);
    virtual void _onClickStartFightButton(platform::Event* event);
    virtual void _startFightRequest(int soldierNum, int cardIndex, bool abuse, bool inspire);
    virtual void _onSodierSliderDown(platform::Event* event);
    virtual void _onSodierSliderMove(platform::Event* event);
    virtual void _onSodierSliderUp(platform::Event* event = nullptr);
    virtual void showNoGroupTip();
    virtual void _showNoGroupTipWithCardList(const std::vector<std::shared_ptr<Card>>& cardList,
                                             const std::vector<std::shared_ptr<BattleCardView>>& cardViewList);
    virtual void _showNormalRuleTip();
    virtual void _showSoldierRuleTip();

    // Non-virtual steps of the flow.
    void _refreshWithDuelData(const std::shared_ptr<Duel>& duel);
    void _animSelectCard();
    void _animResumeNormalPanel();
    void _refreshChooseSoldierNumShow(bool forceGrid = false);
    void _refreshBigCardStrength();
    void _restartTimer(const std::shared_ptr<Duel>& duel);
    void _registerSprites();
    void bindChoosePanel();
    void setupBoosts();
    bool showUnlockHint(const std::string& guide, int frame);
    void passHint(const std::string& guide);
    void setTimerLabel(const std::shared_ptr<Duel>& duel, Round& round);
    static bool hasDeadline(const Round& round);
    void startFlyIn(std::function<void()> callback);
    void restoreSkillPlayback();
    // The stage's rate, which the skill clips change while they play.
    static void setApplicationFrameRate(double framesPerSecond);
    void onBigCardArrived();
    void placeSlider(double x);
    void onChooseReply(const Json& reply);
    void setEntrustButtons(bool entrusting);
    std::shared_ptr<platform::display::DisplayObject> entrustTip() const;
    void showRuleTip(int frame);
    void removeStageListeners();
    void killTweens();
    // A timeout bound to this view: cancelled on disposal.
    platform::TimerId later(double ms, std::function<void()> fn);
    void keepTween(std::shared_ptr<platform::Tween> tween);

    ClipPtr _contentReel;
    std::vector<std::shared_ptr<BattleCardView>> _oppoCardViewList;
    std::vector<std::shared_ptr<BattleCardView>> _myCardViewList;
    std::shared_ptr<PlayerPanel> _myPlayerPanel;
    std::shared_ptr<PlayerPanel> _oppoPlayerPanel;
    std::shared_ptr<BattleBigCardView> _bigCard;
    ClipPtr _chooseNumPanel;
    ClipPtr _timerPanel;
    ClipPtr _soldierSliderButton;
    ClipPtr _soldierBarMask;
    ClipPtr _skillClip;
    ClipPtr _guideHint;          // the unlock hint on the choose panel, when shown
    std::string _guideHintName;  // "battle_inspire" or "battle_abuse"
    int _panelState = Panel_State_Normal;

    int _selectedIndex = 0;
    int _choosedSoliderNum = 0;
    bool _abuse = false;
    bool _inspire = false;
    bool _cardClickLock = false;

    double _remainTime = 0;
    double _startTime = 0;
    bool _timerStopped = true;

    std::shared_ptr<EntrustController> _entrustController;
    std::weak_ptr<platform::display::DisplayObjectContainer> _stage;
    double _sliderOffset = 0;
    bool _disposed = false;
    bool _stoppedGpu = false;

    // My choice as sent, with the round as it was before, until the server answers.
    struct PendingChoice {
        std::shared_ptr<Round> round;
        int state = 0;
        std::shared_ptr<RoundChoose> before;
        std::shared_ptr<RoundChoose> made;
    };
    std::optional<PendingChoice> _pendingChoice;

private:
    // The tutorial pointer last shown over this screen.
    std::weak_ptr<platform::display::DisplayObject> _guidePointer;
    // The bus and the timer panel's frames, heard until disposal.
    platform::Subscriptions _listening;
    // The stage's moves while the soldier slider is dragged.
    platform::Subscriptions _stageListeners;
    platform::Listener _bigCardTap, _chatTap, _chatDown, _oppoInfoTap;
    std::array<platform::Listener, 9> _panelListeners;
    std::vector<std::shared_ptr<platform::Tween>> _tweens;
    std::vector<std::shared_ptr<platform::DelayedCall>> _delayedCalls;
    std::shared_ptr<std::function<void(const Json&)>> _pushChat;
    // Quick chat: the phrase panel, its buttons with their phrase ids, and their taps.
    ClipPtr chatButton() const;
    void closeChatChoosePanel();
    ClipPtr _chatChoosePanel;
    std::vector<std::pair<platform::display::DisplayObject*, int>> _chatIds;
    std::vector<platform::Listener> _chatPanelListeners;
    // Delays and guarded callbacks of this view: all cancelled on disposal.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

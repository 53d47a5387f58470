#pragma once
#include <functional>
#include <string>

namespace zentrove {

// One flag per feature that opens during play, derived from the guide
// progress, the player's level and the table "xdata". Screens show, hide or
// refuse a feature by its flag.
class ButtonService {
public:
    static constexpr const char* ROLETRAIN_UNLOCK = "roletrain unlock";
    static constexpr int TASK_LEVEL = 4;
    static constexpr int FREE_FIGHT_LEVEL = 15;

    // Queues a text dialog for the player; the common reward-message box stands behind it.
    using RewardBoxMsgFn = std::function<void(const std::string& text)>;

    static ButtonService& inst();
    // Drops the instance; for a fresh start in tests.
    static void reset();

    // Raises std::logic_error ("Singlenton Error.") while an instance exists.
    ButtonService();
    ~ButtonService();
    ButtonService(const ButtonService&) = delete;
    ButtonService& operator=(const ButtonService&) = delete;

    // Every flag down except mailUnlocked; isLosing false.
    void init();
    // Recomputes the flags. Raised flags stay raised, except noticeUnlocked,
    // threeLoseUnlocked and taskUnlock, which follow their sources both ways.
    void unlockButton();
    // The level-up messages for a new level.
    void showUnlockInfo(int level);

    static void setRewardBoxMsg(RewardBoxMsgFn fn);

    bool cardUpUnlocked() const { return _cardUpUnlocked; }
    bool cardEditUnlocked() const { return _cardEditUnlocked; }
    bool cardUnlocked() const { return _cardUnlocked; }
    bool cardEightUnlocked() const { return _cardEightUnlocked; }
    bool shopUnlocked() const { return _shopUnlocked; }
    bool storyUnLocked() const { return _storyUnLocked; }
    bool fightBtnUnlocked() const { return _fightBtnUnlocked; }
    bool noticeUnlocked() const { return _noticeUnlocked; }
    bool showAchMsgUnlocked() const { return _showAchMsgUnlocked; }
    bool freeFightUnlocked() const { return _freeFightUnlocked; }
    bool ladderFightUnlocked() const { return _ladderFightUnlocked; }
    bool roleTrainUnlocked() const { return _roleTrainUnlocked; }
    bool crazyUnlocked() const { return _crazyUnlocked; }
    bool shieldUnlocked() const { return _shieldUnlocked; }
    bool cardFragmentA() const { return _cardFragmentA; }
    bool cardFragmentS() const { return _cardFragmentS; }
    bool arenaFightUnlocked() const { return _arenaFightUnlocked; }
    bool taskUnlock() const { return _taskUnlock; }
    bool mailUnlocked() const { return _mailUnlocked; }
    bool threeLoseUnlocked() const { return _threeLoseUnlocked; }
    void setThreeLoseUnlocked(bool v) { _threeLoseUnlocked = v; }
    bool isLosing() const { return _isLosing; }
    void setIsLosing(bool v) { _isLosing = v; }

private:
    static double playerLevel();

    bool _cardUpUnlocked = false;
    bool _cardEditUnlocked = false;
    bool _cardUnlocked = false;
    bool _cardEightUnlocked = false;
    bool _shopUnlocked = false;
    bool _storyUnLocked = false;
    bool _fightBtnUnlocked = false;
    bool _noticeUnlocked = false;
    bool _showAchMsgUnlocked = false;
    bool _freeFightUnlocked = false;
    bool _ladderFightUnlocked = false;
    bool _roleTrainUnlocked = false;
    bool _crazyUnlocked = false;
    bool _shieldUnlocked = false;
    bool _cardFragmentA = false;
    bool _cardFragmentS = false;
    bool _arenaFightUnlocked = false;
    bool _taskUnlock = false;
    bool _mailUnlocked = false;
    bool _threeLoseUnlocked = false;
    bool _isLosing = false;
};

}  // namespace zentrove

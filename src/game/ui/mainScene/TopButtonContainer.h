#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/ui/Control.h"

namespace zentrove {

class BgButton;

// The hub's strip of offer and notice buttons in the upper right, with the dig
// chest beside it once a dig is done. It sets itself up on its first arrival
// on the stage: three start-up checks decide which buttons stand in the row.
class TopButtonContainer : public platform::ui::Control {
public:
    // Row order, right to left.
    static constexpr int QUICK_CHARGE = 0;
    static constexpr int BE_VIP = 1;
    static constexpr int NOTICE = 2;
    static constexpr int FIRST_CHARGE = 4;
    static constexpr int NEW_PLAYER = 5;

    static constexpr double START_X = 870;
    static constexpr double WRAP_X = 430;
    static constexpr double LINE_HEIGHT = 100;
    static constexpr double GAP = 15;
    static constexpr double GAP_BEFORE_NOTICE = 20;
    static constexpr double TICK_MS = 1000;
    static constexpr double PRESS_SCALE = 0.9;
    static constexpr double DIG_X = 654.55;
    static constexpr double DIG_Y = 401.55;
    static constexpr uint32_t DAYS_COLOUR = 0xFFFF99;
    static constexpr uint32_t HOURS_COLOUR = 0xFF0000;

    TopButtonContainer();
    std::string className() const override { return "TopButtonContainer"; }

    // Adds or removes the notice board by its unlock, then lays the row out.
    void setButtonVisible();
    // The first-charge gift was claimed: its button leaves the row now.
    void hideFirstChargeBtn();
    // Ends the bus subscriptions, the countdown and the replies still awaited.
    void dispose() override;

    // The indexes standing in the row, in row order.
    std::vector<int> rowIndexes() const;
    // The display object of a made button (in the row or kept aside), else none.
    platform::display::DisplayObjectPtr buttonOf(int index) const;
    // The dig chest once made, else none.
    platform::display::DisplayObjectPtr digButton() const;
    bool countdownRunning() const { return _timer != 0; }
    double leftTime() const { return _leftTime; }

    // The countdown's text and colour for a remaining time in milliseconds.
    struct CountdownText {
        std::string text;
        uint32_t colour = 0;
    };
    static CountdownText countdownText(double ms);

protected:
    void initialize() override;

private:
    struct Btn {
        int index = 0;
        std::string key;  // the first-tap key word
        std::shared_ptr<BgButton> button;
        platform::display::DisplayObjectPtr skin;
        platform::display::DisplayObjectPtr picture;  // the part bearing the given name, else the skin
    };

    std::shared_ptr<Btn> makeButton(int index);
    void tapped(const std::shared_ptr<Btn>& btn);
    void addEntry(const std::shared_ptr<Btn>& btn);
    void removeEntry(int index);
    bool inRow(int index) const;
    void layout();
    void checkAnswered();
    void showLeftTime();
    void tick();
    void stopCountdown();
    void setNewFlag(const Json& board);
    void onVipInfo();
    void onDigInfo(const Json& dig);
    void onReconnected();
    void onBoardAllClear();
    void tapDig();
    std::string uid() const;
    void release();

    std::vector<std::shared_ptr<Btn>> _row;
    std::shared_ptr<Btn> _vipBtn;
    std::shared_ptr<Btn> _noticeBtn;
    std::shared_ptr<Btn> _giftBtn;
    std::shared_ptr<Btn> _firstChargeBtn;
    std::shared_ptr<Btn> _quickBtn;
    std::shared_ptr<BgButton> _digBtn;
    int _asked = 0;
    int _answered = 0;
    bool _disposed = false;
    bool _firstChargeClaimed = false;  // a late start-up answer must not bring it back
    double _leftTime = 0;
    platform::TimerId _timer = 0;
    platform::Subscriptions _bus;
    // The countdown, and the guard of replies and taps.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

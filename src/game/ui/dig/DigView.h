#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

// The dig site of one chapter: four diggers side by side, the countdown of the
// running dig with its speed-up, the energy and diamonds, and on the first
// visit the diggers' speech bubbles. It draws whatever dig record the data
// module announces; the replies of its own requests go there too.
class DigView : public QCpuLayer {
public:
    static constexpr const char* NAME = "DigView";
    static constexpr const char* BUNDLE = "dig.bundle";
    static constexpr const char* CHARACTER_CLASS = "dig.character";
    static constexpr const char* ABOVE_CLASS = "dig.above";
    static constexpr const char* STATUSBAR_CLASS = "dig.statusbar";
    static constexpr const char* SPEAK_CLASS = "dig.speak";
    static constexpr const char* ROUTE_DIG = "main.digHandler.doDig";
    static constexpr const char* ROUTE_SPEEDUP = "main.digHandler.speedup";
    static constexpr const char* ROUTE_ACCEPT = "main.digHandler.acceptDig";
    static constexpr const char* SHOP_MODULE = "CModuleShop";
    static constexpr int SLOTS = 4;
    static constexpr double SLOT_SPACING = 240;
    static constexpr double TICK_MS = 1000;
    static constexpr int NO_ENERGY = 2003;
    static constexpr int NO_DIAMOND = 2002;

    enum class State { None = 0, Free = 1, Digging = 2, Accept = 3 };

    // Whole seconds of ms as hours, minutes and seconds, two digits at least each; hours run past 24.
    static std::string timeText(double ms);
    // costPerTime diamonds for every started costPeriod of the remaining ms (a period of 0 or less counts as one).
    static int speedupCost(const Json& dig, double remainingMs);

    DigView();
    ~DigView() override;
    std::string className() const override { return NAME; }

    // The parameters {chapter}; lays out the chapter's four diggers from the dig table.
    void initData(const Json& params);
    // Free, digging or accept, as the record is.
    void refreshWithData(const Json& dig);
    // The first visit's four bubbles, one after another.
    void showSpeak();
    // This visit is the tutorial visit (for its analytics).
    bool isGuide = false;

    int chapter() const { return _chapter; }
    State state() const { return _state; }
    // The digger whose free panel is open, 0 when none.
    int selected() const { return _selected; }
    // The bubble on show (1 to 4), 0 when none.
    int speaking() const { return _speakIndex; }
    double remaining() const { return _remaining; }
    double total() const { return _total; }
    bool counting() const { return _tick != 0; }
    DisplayObjectPtr character(int slot) const;
    DisplayObjectPtr part(const std::string& name) const;
    const DisplayObjectPtr& speakBubble() const { return _speak; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _build();
    void _wire();
    void _drawAccount(const Json& account);
    void _setText(const DisplayObjectPtr& root, const std::string& name, const std::string& text, bool font = false);
    void _setDigger(int slot, bool colour, const char* panel);
    void _select(int slot);
    void _showFree();
    void _showDigging();
    void _showAccept();
    void _stopCount();
    void _countDown();
    void _nextSpeak();
    void _startDig(int slot);
    void _askSpeedup();
    void _speedup(int cost);
    void _accept();
    // One request under the overlay; a success's digInfo is stored, a refusal goes to onRefused (or errmsg).
    void _ask(const char* route, const Json& msg, std::function<bool(const Json& reply)> onRefused,
              std::function<void(const Json& reply)> onSuccess = nullptr);

    int _chapter = 1;
    State _state = State::None;
    int _selected = 0;
    int _speakIndex = 0;
    Json _record;
    double _remaining = 0;
    double _total = 0;
    platform::TimerId _tick = 0;
    std::array<DisplayObjectPtr, SLOTS> _characters;
    DisplayObjectPtr _above;
    DisplayObjectPtr _statusbar;
    DisplayObjectPtr _speak;
    LoadingHold _waiting;
    platform::Subscriptions _listening;
    platform::OwnedTimers _timers;
    platform::Guard _guard;
};

}  // namespace zentrove

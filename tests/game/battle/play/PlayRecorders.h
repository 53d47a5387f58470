/*
 * Swaps the animated steps of cards, panels and the battle screen for a text line with its virtual
 * time and a timer that reports the step's end. The views of one battle are given the same
 * PlayLog, so their lines land in one list in the order the calls came. A step that takes time
 * first writes its line and then hands its callback, or none, to its StepEnder. With a callback
 * only that callback runs; without one the view dispatches One_Anim_End, which is what a player
 * listening on the view waits for.
 */
#pragma once
// Battle views that record what the players ask of them and end each step a
// set time later, so tests see the order and timing of a played list.
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/event/BattleEvent.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"

namespace zentrove::test {

// Shared by pointer between the test and the views. Tests compare whole strings, so the exact text
// of a line, quotes and signs included, is part of what they rely on.
struct PlayLog {
    struct Line {
        double at;  // virtual ms
        std::string what;
    };
    std::vector<Line> lines;
    // Read when a step is scheduled, so a new value reaches later steps only; timers already
    // running keep their old wait.
    double stepMs = 100;

    // Needs a current Runtime. Its clock moves only as the test turns the loop, so two lines
    // written in one pass can be compared for equal times.
    static double now() { return platform::Runtime::current()->clock().nowMillis(); }
    void add(std::string what) { lines.push_back({now(), std::move(what)}); }
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.what);
        return out;
    }
    // Time of the first line that is exactly what; -1 when none.
    double at(const std::string& what) const {
        // Lines are appended in time order, so the first match is the earliest. A step that is
        // logged twice needs a walk over lines instead.
        for (const auto& l : lines)
            if (l.what == what) return l.at;
        return -1;
    }
    // Relies on at() giving -1 for a missing line; a line written at time 0 still counts as
    // present.
    bool has(const std::string& what) const { return at(what) >= 0; }
};

// Ends one step later: a callback, or the step event on the view.
class StepEnder {
public:
    explicit StepEnder(std::shared_ptr<PlayLog> log) : _log(std::move(log)) {}
    // A negative ms means the log's stepMs, while 0 is kept as a real zero wait. With stepMs 100,
    // later(view, cb) ends after 100 ms and later(view, cb, 300) after 300 ms.
    void later(platform::EventDispatcher* view, std::function<void()> cb, double ms = -1) {
        const double wait = ms >= 0 ? ms : _log->stepMs;
        // The closure holds the view as a bare pointer and does not keep it alive. It is wrapped
        // by the guard of this ender, which is itself a member of the view it ends steps for.
        platform::Runtime::current()->timers().setTimeout(wait, _guard.wrap([view, cb] {
            // The callback replaces the event. Sending both would report one step twice, and a
            // listener could take the second report for the end of another step.
            if (cb) cb();
            else if (view) view->dispatchEventWith(BattleEvent::One_Anim_End);
        }));
    }
    std::shared_ptr<PlayLog> _log;
    platform::Guard _guard;
};

// Zero counts as a loss: 1 gives "+", while 0 and -2 both give "-".
inline std::string dirText(int d) { return d > 0 ? "+" : "-"; }

// Lines read as the card's name, a dot and the step, such as "card1_0.lift". Only the animated
// steps are replaced; data such as the soldier number stays with the base class.
class RecCardView : public BattleCardView {
public:
    RecCardView(std::string name, bool mine, int index, std::shared_ptr<PlayLog> log)
        : BattleCardView(mine, index), _name(std::move(name)), _log(log), _end(log) {}
    // Empty, so the base class's own setup does not run for a recording card.
    void onInitialize() override {}
    void rec(const std::string& what) { _log->add(_name + "." + what); }

    void startTriggerSkill(Callback cb = nullptr, bool = true) override { rec("lift"), _end.later(this, cb); }
    // An empty callback stands in when none is given. With a null one the ender would dispatch
    // One_Anim_End, and a lowering that nobody waits for would look like the end of a listened
    // step.
    void stopTriggerSkill(Callback cb = nullptr) override {
        rec("lower");
        _end.later(this, cb ? cb : Callback([] {}));
    }
    void showStrengthTip(Callback cb = nullptr) override { rec("strength"), _end.later(this, cb); }
    void hideStrengthExpression() override { rec("hideExpression"); }
    void hideStrengthTip() override { rec("hideStrengthTip"); }
    void showElementalHightLight(Callback cb = nullptr) override { rec("highlight"), _end.later(this, cb); }
    void showSkillEffect(int type) override { rec(fmt::format("skill({})", type)), _end.later(this, nullptr); }
    // dump() writes JSON text, so the type of the value shows in the line: the number 7 gives
    // "leadership(7+)", the string "30" would keep its quotes.
    void showLeadershipAnimation(const Json& v, int d = 1) override {
        rec("leadership(" + v.dump() + dirText(d) + ")"), _end.later(this, nullptr);
    }
    void showPowerAnimation(const Json& v, int d = 1) override {
        rec("power(" + v.dump() + dirText(d) + ")"), _end.later(this, nullptr);
    }
    void showStrengthAnimation(const Json& v, int d = 1) override {
        // A slower step, so a test sees that the first listened step decides.
        rec("strength(" + v.dump() + dirText(d) + ")"), _end.later(this, nullptr, 3 * _log->stepMs);
    }
    void addContEffect(int t) override { rec(fmt::format("addCont({})", t)), _end.later(this, nullptr); }
    void removeContEffect(int t) override { rec(fmt::format("removeCont({})", t)), _end.later(this, nullptr); }
    void showAddExpAnimation(const Json& e) override { rec("exp(" + e.dump() + ")"), _end.later(this, nullptr); }
    // Logs the soldier number held at the moment of the call, so a test can tell whether it was
    // set before the card was hidden. The empty callback keeps the event away, as in
    // stopTriggerSkill.
    void hideSelected(Callback cb = nullptr) override {
        rec(fmt::format("hideSelected(soldiers {})", soldierNum()));
        _end.later(this, cb ? cb : Callback([] {}));
    }
    // Bringing back and sending away are only logged; they schedule no end, so a caller must not
    // wait for one.
    void _showUnselectedCard() override { rec("bringBack"); }
    void _hideUnselectedCard() override { rec("sendAway"); }
    // The base version still runs, because tests check the card's place and visibility after it
    // has left its row.
    void moveOut() override {
        rec("moveOut");
        BattleCardView::moveOut();
    }

private:
    std::string _name;
    std::shared_ptr<PlayLog> _log;
    StepEnder _end;
};

class RecPanel : public PlayerPanel {
public:
    RecPanel(std::string name, std::shared_ptr<PlayLog> log)
        : PlayerPanel("battle.playerpanel.myself", "spr_player_myself"), _name(std::move(name)), _log(log), _end(log) {}
    void onInitialize() override {}
    void rec(const std::string& what) { _log->add(_name + "." + what); }
    // An operation without a type is logged as -1 instead of throwing.
    void showSkillEffect(const Json& opp) override {
        rec(fmt::format("skill({})", opp.value("type", -1))), _end.later(this, nullptr);
    }
    void showLifeAnimation(const Json& v, int d = 1) override {
        rec("life(" + v.dump() + dirText(d) + ")"), _end.later(this, nullptr);
    }
    void showSoldierAnimation(const Json& v, int d = 1) override {
        rec("soldier(" + v.dump() + dirText(d) + ")"), _end.later(this, nullptr);
    }
    // The comma is written even without a subtarget, so an effect 2 on the whole panel reads
    // "addCont(2,)".
    void addContEffect(int t, const std::string& sub = "") override {
        rec(fmt::format("addCont({},{})", t, sub)), _end.later(this, nullptr);
    }
    void removeContEffect(int t) override { rec(fmt::format("removeCont({})", t)), _end.later(this, nullptr); }

private:
    std::string _name;
    std::shared_ptr<PlayLog> _log;
    StepEnder _end;
};

// Lines carry the fixed prefix "screen.", as there is one battle screen to a log. The base gets an
// empty Sprite in place of a drawn screen.
class RecBattleView : public BattleView {
public:
    explicit RecBattleView(std::shared_ptr<PlayLog> log)
        : BattleView(std::make_shared<platform::display::Sprite>()), _log(log), _end(log) {}
    void onInitialize() override {}
    void showSkillEffect(const Json& opp) override {
        _log->add(fmt::format("screen.skill({})", opp.value("type", -1)));
        _end.later(this, nullptr);
    }
    void playCardsOut() override {
        _log->add("screen.cardsOut");
        _end.later(this, nullptr);
    }

private:
    std::shared_ptr<PlayLog> _log;
    StepEnder _end;
};

}  // namespace zentrove::test

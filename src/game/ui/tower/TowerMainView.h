#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class HeadImageLoader;

// The tower of a chapter over the art "qel.game.view.tower.MainView": its
// name and description, the floor to fight next, floors passed of all floors,
// the power meter, the free resets left today, the tower's two card groups and
// the energy panel; the buttons fight the next floor, reset the tower, buy
// energy, explain the power, and open the shop or the decks. Hidden until the
// first progress record is shown; the server's tower pushes change it after.
class TowerMainView : public QCpuLayer {
public:
    static constexpr const char* NAME = "TowerMainView";
    static constexpr const char* PUSH_NEW_LEVEL = "towerNewLevel";
    static constexpr const char* PUSH_POWER_EMPTY = "tower_power_empty";
    static constexpr const char* PUSH_POWER_ADD = "tower_power_add";
    static constexpr const char* PASSED = "已通过";
    static constexpr double BAR_WIDTH = 220;
    static constexpr double GROUP_WIDTH = 55;
    static constexpr double GROUP_HEIGHT = 53;

    explicit TowerMainView(platform::display::DisplayObjectPtr clip);
    ~TowerMainView() override;
    std::string className() const override { return NAME; }

    // The colour of the power meter for the text it shows (read as a whole number).
    static uint32_t powerColor(const std::string& shown);
    // The question a reset asks: the diamond price when cost > 0, else the free resets left.
    static std::string resetQuestion(double cost, double left);

    // Takes the record, fills every part and shows the screen.
    void show(const Json& record);
    // A reset went through: floor 1 next, one free reset fewer while any was left.
    void afterReset();

    bool hasRecord() const { return _record.has_value(); }
    // The progress record; an empty object before the first one.
    const Json& record() const;
    // The chapter's number of tower floors, from the story table.
    int floors() const;
    platform::display::DisplayObject* part(const std::string& path) const;
    // The pictures of the card groups shown (none where no group was given).
    const std::shared_ptr<HeadImageLoader>& groupPicture(int slot) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void refresh();
    void showPower();
    void showEnergy();
    void showGroups();
    void wire(const std::string& path, std::function<void()> action);
    void onPlay();
    void onReset();
    void onNewLevel(const Json& body);
    void onPowerEmpty();
    void onPowerAdd(const Json& body);

    platform::display::DisplayObjectPtr _clip;
    std::optional<Json> _record;
    std::shared_ptr<HeadImageLoader> _groups[2];
    platform::Subscriptions _clicks;
    platform::Subscription _onUserInfo;
    CRemoteCall::PushAction _pushNewLevel, _pushPowerEmpty, _pushPowerAdd;
    // Replies, questions and pushes that come after dispose find nothing.
    platform::Guard _guard;
};

}  // namespace zentrove

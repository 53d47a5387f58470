#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Subscription.h"

namespace zentrove {

// The hall's mode choice: free fight, ladder and arena, each entered as a
// lobby of its own, or closing the hall. Ladder and arena show a lock with
// their level until their unlock flag is raised; the flags are read again on
// every tap.
class HallChooseModeView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HallChooseModeView";
    static constexpr const char* CLASS_NAME = "hall.chooseMode";

    explicit HallChooseModeView(platform::display::DisplayObjectPtr clip);
    std::string className() const override { return NAME; }

    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    // The unlock levels from "xdata" as the lock labels show them ("" when the table lacks the row).
    static std::string ladderLevel();
    static std::string arenaLevel();

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _drawLock(const char* modeName, const char* lockName, bool unlocked, const std::string& level);
    void _onFree();
    void _onLadder();
    void _onArena();
    platform::display::DisplayObjectPtr _part(const std::string& name) const;

    platform::display::DisplayObjectPtr _clip;
    platform::Subscriptions _listening;
};

}  // namespace zentrove

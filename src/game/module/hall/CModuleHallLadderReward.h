#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"

namespace zentrove {

class HallLadderRewardView;

// The ladder's rank rewards over the ladder lobby, read from the table
// "ladderreward"; entered without parameters, asks nothing on entry.
class CModuleHallLadderReward : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleHallLadderReward";

    CModuleHallLadderReward();
    ~CModuleHallLadderReward() override;

    const std::shared_ptr<HallLadderRewardView>& view() const { return _view; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void takeDown();

    std::shared_ptr<HallLadderRewardView> _view;
    bool _entered = false;
};

}  // namespace zentrove

#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class HallLadderRankView;

// The ladder rank list over the ladder lobby: asks for the leading players,
// then shows them on the running scene. Entered without parameters.
class CModuleHallLadderRank : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleHallLadderRank";

    CModuleHallLadderRank();
    ~CModuleHallLadderRank() override;

    const std::shared_ptr<HallLadderRankView>& view() const { return _view; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onFirstRows(const Json& reply);
    void takeDown();

    std::shared_ptr<HallLadderRankView> _view;
    LoadingHold _loading;
    bool _entered = false;
    platform::Guard _entry;
};

}  // namespace zentrove

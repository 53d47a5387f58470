#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CReuseScrollGrid;
class HallLadderSeasonRewardView;

// What the ladder pays by rank ("hall.ladder.reward"): the bands of the table
// "ladderreward" and the player's rank; its season button shows the season's
// rewards from the server over it. Nothing is claimed here.
class HallLadderRewardView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HallLadderRewardView";
    static constexpr const char* ART = "hall.ladder.reward";
    static constexpr const char* TABLE = "ladderreward";
    static constexpr const char* ROUTE_SEASON = "main.ladderHandler.getSeasonRewards";
    static constexpr int GRID_W = 761, GRID_H = 530, ROW_W = 497, ROW_H = 83, POOL = 10;

    explicit HallLadderRewardView(platform::display::DisplayObjectPtr clip);
    ~HallLadderRewardView() override;
    std::string className() const override { return NAME; }

    const std::shared_ptr<CReuseScrollGrid>& list() const { return _list; }
    const Json& rows() const { return *_rows; }
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    bool loading() const { return _loading.held(); }
    std::shared_ptr<HallLadderSeasonRewardView> season() const { return _season.lock(); }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void onSeason();
    void showSeason(const Json& rows);

    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<CReuseScrollGrid> _list;
    std::shared_ptr<Json> _rows;
    // The season screen lies beside this view on the scene's layer; it goes with this view.
    std::weak_ptr<HallLadderSeasonRewardView> _season;
    LoadingHold _loading;
    platform::Guard _guard;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _taps;
};

}  // namespace zentrove

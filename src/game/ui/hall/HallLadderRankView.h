#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/hall/CHallConsts.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CReuseScrollGrid;

// The ladder rank list ("hall.laddertop"): the leading players or the
// player's neighbours in one list, switched by two tabs. A tab asks the
// server only when the list holds the other kind of rows; otherwise it scrolls.
class HallLadderRankView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HallLadderRankView";
    static constexpr const char* BUNDLE = CHallConsts::BUNDLE;
    static constexpr const char* ART = "hall.laddertop";
    static constexpr const char* ROUTE_TOP = "main.ladderHandler.getTopPlayers";
    static constexpr const char* ROUTE_NEIGHBOURS = "main.ladderHandler.getMyNeighbours";
    static constexpr int STATE_TOP = 1, STATE_MINE = 2;
    static constexpr int TOP_COUNT = 100;
    static constexpr int GRID_W = 600, GRID_H = 520, ROW_W = 433, ROW_H = 78, GAP_X = 0, GAP_Y = 10, POOL = 10;

    explicit HallLadderRankView(platform::display::DisplayObjectPtr clip);
    ~HallLadderRankView() override;
    std::string className() const override { return NAME; }

    // The list shows these rows in the order given (rows that are not objects are left out).
    void refreshWithData(const Json& rows);
    void scrollToFirst();
    // Puts the first row of the player's uid at the top; without one nothing moves.
    void scrollToMine();

    int currentState() const { return _currentState; }
    const std::shared_ptr<CReuseScrollGrid>& list() const { return _list; }
    const Json& rows() const { return *_rows; }
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    bool loading() const { return _loading.held(); }
    // The index of the player's own row, or -1.
    int mineIndex() const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void onMyRank();
    void onTopRank();
    // Asks for rows of the other kind; on success the state becomes `state` and the list shows them.
    void switchTo(int state, const char* route, const Json& msg);

    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<CReuseScrollGrid> _list;
    std::shared_ptr<Json> _rows;
    int _currentState = STATE_TOP;
    LoadingHold _loading;
    platform::Guard _guard;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _taps;
};

}  // namespace zentrove

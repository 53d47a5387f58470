#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class HallLadderIntroView;
class IScene;

// The ladder lobby over the running classic scene. Keeps the ladder record's data module entered while it
// is, asks for the top three, the record, the deny group and the score rewards at once, and shows the view
// when all four (and its art) are in; a failing essential request closes it again.
class CModuleHallLadder : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleHallLadder";
    static constexpr const char* DATA_NAME = "CDataLadderMyScore";
    static constexpr const char* ROUTE_TOP = "main.ladderHandler.getTopPlayers";
    static constexpr const char* ROUTE_MY_SCORE = "main.ladderHandler.getMyScore";
    static constexpr const char* ROUTE_DENY = "main.ladderHandler.getDenyGroup";
    static constexpr const char* ROUTE_REWARD = "main.ladderHandler.getUserScoreReward";

    CModuleHallLadder();
    ~CModuleHallLadder() override;

    const std::shared_ptr<HallLadderIntroView>& view() const { return _view; }
    // The lobby data while entered; null before the first enter and after the exit.
    const Json& lobby() const { return _lobby; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onEssential(const std::string& route, const std::string& key, const Json& reply);
    void onRewards(const Json& reply);
    void tryShow();
    void close(const std::string& why, const Json& reply);
    void takeDown();
    // The view stands on a scene still in the director's stack (one taken off by others took the view with it).
    bool viewStands() const;

    std::shared_ptr<HallLadderIntroView> _view;
    std::weak_ptr<IScene> _host;
    Json _lobby;
    bool _artReady = false;
    LoadingHold _loading;
    // Reset on exit: replies and art that arrive after it touch nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

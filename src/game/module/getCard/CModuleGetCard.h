#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/engine/CModules.h"
#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

class GetCardMainView;
class QCpuGpuScene;

// The card draw after a battle: three cards face down over the battle's
// background, turned over one at a time. The first turn of a visit is free;
// every further one asks about its diamond cost first. Leaving tells the
// server the draw is over.
class CModuleGetCard : public CModuleBase {
public:
    static constexpr const char* NAME = CModules::GETCARD;
    static constexpr const char* BUNDLE = "getCard.bundle";
    static constexpr const char* CLASS_NAME = "qel.game.view.card.GetCardView";
    static constexpr const char* ROUTE_DRAW = "main.towerHandler.getAward2";
    static constexpr const char* ROUTE_DRAWN = "main.towerHandler.getAwardGetted";
    static constexpr const char* ROUTE_COMPLETE = "main.towerHandler.completeTowerCardAward";
    static constexpr int ERR_NO_DIAMOND = 2002;

    using CardsCallback = std::function<void(const Json& cards)>;

    // The cost of the next draw, as the server last reported it; outlives a visit.
    static inline int againDiamond = 0;

    CModuleGetCard();
    ~CModuleGetCard() override;

    // A draw at position index (1..3); asks about the cost when this visit has drawn before.
    void getTowerAward(CardsCallback callback, int index);
    // The entries the server has drawn already, one per position (0 where none).
    void getAwardGetted(CardsCallback callback);

    int drawCount() const { return _drawCount; }
    const Params& params() const { return _params; }
    // The shown screen and its scene (none while loading and after the exit).
    const std::shared_ptr<GetCardMainView>& view() const { return _view; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _show();
    void _requestDraw(const CardsCallback& callback, int index);
    // A request under the overlay; the overlay is lifted when the reply comes or the module exits.
    void _ask(const char* route, const Json& msg, std::function<void(const Json&)> onReply);
    void _takeDown();

    int _drawCount = 0;
    // Set while a visit that could not show its screen leaves: the award stays for the next one.
    bool _keepAward = false;
    Params _params;
    std::shared_ptr<GetCardMainView> _view;
    std::shared_ptr<QCpuGpuScene> _scene;
    LoadingHold _loading;
    std::map<uint64_t, LoadingHold> _waits;
    uint64_t _nextWait = 0;
    // Reset on exit: art, replies and questions that come back later do nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

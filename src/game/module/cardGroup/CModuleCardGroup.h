#pragma once
#include <memory>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "game/module/cardGroup/CardScreenLoad.h"
#include "game/module/cardGroup/DeckData.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class CardGroupMainView;
class DeckParser;
class QCpuLayerScene;
class UserCardsParser;

// The deck overview: fetches the owned cards and the art together, then
// pushes the overview on a classic scene of its own. No parameters.
class CModuleCardGroup : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleCardGroup";
    static constexpr const char* BUNDLE = "card_group.bundle";
    static constexpr const char* CLASS_NAME = "card.group";
    static constexpr const char* ROUTE_ALL_CARDS = CardScreenLoad::ROUTE_ALL_CARDS;
    // The loading waits this long before asking, so the overlay shows first.
    static constexpr int START_DELAY_MS = 40;

    CModuleCardGroup();
    ~CModuleCardGroup() override;

    const std::shared_ptr<CardGroupMainView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    const std::shared_ptr<DeckParser>& deckParser() const { return _deckParser; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _start();
    void _onArt(const platform::display::DisplayObjectPtr& clip);
    void _onCards(const Json& reply);
    void _showWhenReady();
    void _takeDown();

    bool _cardsReady = false;
    bool _artReady = false;
    std::shared_ptr<UserCardsParser> _cardsParser;
    std::shared_ptr<DeckParser> _deckParser;
    std::vector<DeckData> _decks;
    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<CardGroupMainView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    LoadingHold _loading;
    // Reset on exit: art, replies and the start timer that come later find nothing.
    platform::Guard _entry;
};

}  // namespace zentrove

#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/cardGroup/CardScreenLoad.h"
#include "game/module/cardGroup/UserCardUtil.h"

namespace zentrove {

class CardLibraryView;
class QCpuLayerScene;

// The card library. Entered without parameters, it loads its art, the owned
// cards and the decks at once under the loading overlay, stores the cards and
// pushes the library on a classic scene of its own, then warns when more
// cards are owned than the capacity allows. A failed load shows nothing. An
// enter while the library is shown lays no second one over it.
class CModuleCardLib : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleCardLib";
    static constexpr const char* BUNDLE = "card_lib.bundle";
    static constexpr const char* CLASS_NAME = "card.lib";
    static constexpr const char* ROUTE_ALL_CARDS = CardScreenLoad::ROUTE_ALL_CARDS;
    static constexpr const char* ROUTE_ALL_DECKS = CardScreenLoad::ROUTE_ALL_DECKS;

    CModuleCardLib();
    ~CModuleCardLib() override;

    // True while the library's scene is on the director.
    bool isOpen() const;
    // The over-capacity message when the loaded cards outnumber the capacity.
    void toCardCountsLimitCheck() const;

    const std::shared_ptr<CardLibraryView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    bool loading() const { return _load.loading(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void show(platform::display::DisplayObjectPtr art, UserCardUtil::List cards);
    void takeDown();

    UserCardUtil::List _cards;
    std::shared_ptr<CardLibraryView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    // Restarted by every enter and ended by exit: what an earlier load still sends finds nothing.
    CardScreenLoad _load;
};

}  // namespace zentrove

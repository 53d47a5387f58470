#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/cardGroup/CardScreenLoad.h"
#include "game/module/cardGroup/UserCardUtil.h"

namespace zentrove {

class CardEditView;
class QCpuLayerScene;

// The deck editor. Entered with {deckId} (1 to 4; 0 or none: the default
// deck), it loads its art, the owned cards and the decks at once, under the
// loading overlay; once all three are there the editor's classic scene is
// pushed. A failed load shows nothing. Exiting pops the scene, and the view's
// disposal destroys the module, so the next visit starts afresh.
class CModuleCardEdit : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleCardEdit";
    static constexpr const char* BUNDLE = "card_edit.bundle";
    static constexpr const char* CLASS_NAME = "card.edit";
    static constexpr const char* ROUTE_ALL_CARDS = CardScreenLoad::ROUTE_ALL_CARDS;
    static constexpr const char* ROUTE_ALL_DECKS = CardScreenLoad::ROUTE_ALL_DECKS;

    CModuleCardEdit();
    ~CModuleCardEdit() override;

    const std::shared_ptr<CardEditView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    int deckId() const { return _deckId; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void show(platform::display::DisplayObjectPtr art, UserCardUtil::List owned);
    void takeDown();

    int _deckId = 0;
    std::shared_ptr<CardEditView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    // Restarted by every enter and ended by exit: what an earlier load still sends finds nothing.
    CardScreenLoad _load;
};

}  // namespace zentrove

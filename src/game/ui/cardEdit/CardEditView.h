#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "engine/ui/func/CSystemEvent.h"
#include "game/module/cardGroup/DeckData.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

class CardEditDeckList;
class CardEditSelectList;
class SelectFilterBar;
class SelectSortMenu;
class SelectSortUtil;
namespace platform::display {
class TextField;
}

// The deck editor: the spare cards in a strip on the left, the edited deck in
// a grid on the right. A tap moves a card across, a long press shows it;
// nothing reaches the server until the save, which checks the cost, the card
// types and the size first. Built once, when it first reaches the stage.
class CardEditView : public QCpuLayer {
public:
    using List = UserCardUtil::List;
    using CardPtr = std::shared_ptr<UserCardData>;

    static constexpr const char* NAME = "CardEditView";
    static constexpr const char* MODULE_NAME = "CModuleCardEdit";
    static constexpr const char* BUNDLE = "card_edit.bundle";
    static constexpr const char* FILTER_CLASS = "card.edit.filter.bar";
    static constexpr const char* ROUTE_SET_DECK = "main.deckHandler.setDeck";
    static constexpr const char* GUIDE = "gcard_deck_edit";
    static constexpr int GUIDE_STEP = 2;
    static constexpr const char* GUIDE_CLIP = "carddeckedit";
    static constexpr int GUIDE_CARD_ID = 50111;
    static constexpr double LONG_PRESS_MS = 600;
    static constexpr double NEAR_PX = 10;
    static constexpr int MOVE_SCROLL_MS = 500;
    // Where the two lists stand on the screen.
    static constexpr double SELECT_X = 12, SELECT_Y = 70;
    static constexpr double DECK_X = 178, DECK_Y = 70;

    enum class Side { None, Select, Deck };

    CardEditView(DisplayObjectPtr clip, List owned, int deckId);
    ~CardEditView() override;
    std::string className() const override { return NAME; }

    const DisplayObjectPtr& clip() const { return _clip; }
    DisplayObjectPtr part(const std::string& name) const;
    std::shared_ptr<platform::display::TextField> textField(const std::string& name) const;

    // The deck grid's items: the real cards, then the empty slots.
    const std::shared_ptr<Json>& deckContent() const { return _deckContent; }
    // The real cards of the edited deck, in deck order (they own the grid's references).
    const List& deckCards() const { return _deckCards; }
    int cardCount() const { return static_cast<int>(_deckCards.size()); }
    int minSize() const { return _minSize; }
    const DeckData& editedDeck() const { return _deck; }
    // The records the select list shows, in its order.
    const List& selectCards() const { return _selectCards; }
    const std::shared_ptr<List>& spareCards() const { return _spare; }
    const List& ownedCopies() const { return _ownedCopies; }
    const List& addedThisVisit() const { return _added; }
    const std::shared_ptr<Json>& deckSwitchList() const { return _deckSwitch; }
    SelectSortUtil* sorter() const { return _sorter.get(); }
    SelectSortMenu* menu() const { return _menu.get(); }
    const std::shared_ptr<CardEditSelectList>& selectList() const { return _selectList; }
    const std::shared_ptr<CardEditDeckList>& deckList() const { return _deckList; }
    const DisplayObjectPtr& filterBar() const { return _filterBar; }
    const DisplayObjectPtr& guideClip() const { return _guideClip; }
    bool inGuide() const { return _inGuide; }
    bool longPressRunning() const;

    // A tap's moves (also the guided first edit's). By value: the caller's
    // pointer may lie in the very list the move changes.
    void addCard(CardPtr card);
    void takeOutCard(CardPtr card);
    void save();

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    struct Switches {
        bool selectTap = true, selectLong = true, deckTap = true, deckLong = true;
    };

    void wire(const std::string& name, void (CardEditView::*action)());
    void wireFilterBar();
    void buildLists();
    void convertDecks();
    // The edited deck: the converted deck at the marked entry, or a new empty one.
    void takeMarkedDeck();
    void spareFromDeck();
    void showDeck();
    void refreshLabels();
    void showSelectCards(const List& cards);
    void captureSelectCards();

    void onItem(const Json& data, Side side);
    void onPress(const CardPtr& card, Side side);
    void onRelease(const CardPtr& card);
    void onLongPress();
    bool nearPress() const;
    void stopLongPress();

    void onClose();
    void onSave();
    void onSort();
    void onSwitch();
    void onFilter();
    void onDeckPicked(const Json& item);
    void send(const Json& orderIds);

    void startGuide();
    void endGuideLook();

    DisplayObjectPtr _clip;
    List _owned;
    int _deckIdParam = 0;

    List _ownedCopies;
    std::vector<DeckData> _converted;
    DeckData _deck;
    List _deckCards;
    std::shared_ptr<Json> _deckContent;
    int _minSize = 2;
    std::shared_ptr<List> _spare;
    List _selectCards;
    List _added;
    std::shared_ptr<Json> _deckSwitch;
    std::unique_ptr<SelectSortUtil> _sorter;
    std::unique_ptr<SelectSortMenu> _menu;
    std::shared_ptr<CardEditSelectList> _selectList;
    std::shared_ptr<CardEditDeckList> _deckList;

    CardPtr _pressed;
    Side _pressSide = Side::None;
    double _pressX = 0, _pressY = 0;
    platform::TimerId _longTimer = 0;
    bool _longFired = false;
    Switches _switches;

    DisplayObjectPtr _filterBar;
    std::unique_ptr<SelectFilterBar> _filters;
    DisplayObjectPtr _guideClip;
    bool _inGuide = false;

    std::shared_ptr<ParamRef::Callback> _pickHandle;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onCardItem, _onDeckItem;
    LoadingHold _saveHold;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

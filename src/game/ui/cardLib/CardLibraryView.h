/*
 * Declares the layer that keeps two card lists, the full one in _cards and the displayed one in
 * _shown, next to the state of a sale: the mode flag, the JSON sell list, the marked cards, their
 * count and their coin. The art clip comes in through the constructor, while the sell bar, sell
 * panel and filter art have holders of their own. Parameterless private handlers fit the signature
 * wire() takes; those that receive a reply or an event's data take Json and need another way in.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// Forward declarations are enough for the smart pointer members, but a unique_ptr needs the
// complete type wherever it is destroyed.
class CardLibraryList;
class SelectFilterBar;
class SelectSortMenu;
class SelectSortUtil;
namespace platform::display {
class TextField;
}

// The card library: every owned card as a sorted, filtered list of rows,
// where the player sells cards for coin and raises the card capacity with
// diamonds. While more cards are owned than the capacity allows, it refuses
// to close. Works on its own copies of the records it is given. Built once,
// when it first reaches the stage.
class CardLibraryView : public QCpuLayer {
public:
    using List = UserCardUtil::List;
    using CardPtr = std::shared_ptr<UserCardData>;

    static constexpr const char* NAME = "CardLibraryView";
    static constexpr const char* MODULE_NAME = "CModuleCardLib";
    static constexpr const char* BUNDLE = "card_lib.bundle";
    static constexpr const char* SELLBAR_CLASS = "card.lib.sellbar";
    static constexpr const char* FILTER_CLASS = "card.lib.filter.bar";
    static constexpr const char* SELL_CLASS = "card.lib.sell";
    static constexpr const char* ROUTE_SELL = "main.cardHandler.sellUserCards";
    static constexpr const char* ROUTE_ENHANCE = "main.cardHandler.enhanceCardCapacity";
    // The price and the gain of 50 are spelled out inside this text, so a change to RAISE_PRICE
    // has to be made here as well.
    static constexpr const char* RAISE_QUESTION = "是否消费100晶钻扩充50牌库容量？";
    static constexpr const char* RAISE_DONE = "扩容成功！";
    static constexpr int RAISE_PRICE = 100;
    // Unsigned: comparing it with a signed int converts the int, and a negative one would then
    // count as huge.
    static constexpr unsigned TOP_CAPACITY = 500;
    // A card above this rarity counts as rare when selling.
    static constexpr int RARITY_CARD_LEVEL = 3;
    // RGB without an alpha byte, the same form as _countColour.
    static constexpr uint32_t OVER_CAPACITY_COLOUR = 0xFF0000;
    static constexpr double LIST_Y = 85;
    static constexpr double BOTTOM_Y = 545;
    static constexpr double FILTER_Y = 85;
    static constexpr int NEXT_ROW_MS = 500;
    static constexpr int AFTER_SALE_SCROLL_MS = 300;

    CardLibraryView(DisplayObjectPtr clip, const List& cards);
    // Must be defined where SelectSortUtil, SelectSortMenu and SelectFilterBar are complete;
    // defaulting it here would not compile.
    ~CardLibraryView() override;
    std::string className() const override { return NAME; }

    // The coin a card of that rarity sells for.
    static int sellPrice(double rarity);
    // The over-capacity message box, for the capacity now in force.
    static void showOverCapacity();

    const DisplayObjectPtr& clip() const { return _clip; }
    DisplayObjectPtr part(const std::string& name) const;
    std::shared_ptr<platform::display::TextField> textField(const std::string& name) const;
    // The pointer is const but the List behind it is not, so a caller can change the view's own
    // records through it.
    const std::shared_ptr<List>& cards() const { return _cards; }
    const List& shownCards() const { return _shown; }
    const std::shared_ptr<CardLibraryList>& list() const { return _list; }
    // This and the next two accessors lend raw pointers: the view stays the owner, and each is
    // null while its unique_ptr is empty.
    SelectSortUtil* sorter() const { return _sorter.get(); }
    SelectSortMenu* menu() const { return _menu.get(); }
    SelectFilterBar* filterBar() const { return _filters.get(); }
    bool selling() const { return _selling; }
    const Json& sellList() const { return _sellList; }
    const List& markedCards() const { return _marked; }
    int markedCount() const { return _markedCount; }
    int coinTotal() const { return _coin; }
    bool selectAllOn() const { return _selectAll; }
    bool changedWhileAway() const { return _changed; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    DisplayObjectPtr makeArt(const char* cls, const std::string& name, double y);
    // The action has to be a void member without parameters, which rules out onRaised, onSold and
    // onCardMarked.
    void wire(const DisplayObjectPtr& root, const std::string& name, void (CardLibraryView::*action)());
    void setText(const DisplayObjectPtr& root, const std::string& name, const std::string& text) const;
    void showList(const List& list);
    void recompute();
    void drawCount();
    // The defaults of this and clearSelection are opposite: a bare drawSelection() passes true, a
    // bare clearSelection() passes false.
    void drawSelection(bool withTotal = true);
    void clearSelection(bool withTotal = false);
    void markDeckMembers();

    void onClose();
    void onSort();
    void onFilter();
    void onRaise();
    void raise();
    void onRaised(const Json& reply);
    void onSell();
    void onSelectAll();
    void onConfirm();
    void sell();
    void onSold(const Json& reply);
    void onCancel();
    void onCardMarked(const Json& data);
    void onPicked();
    void onLeftStage();
    void onBackOnStage();

    DisplayObjectPtr _clip;
    DisplayObjectPtr _sellBar;
    DisplayObjectPtr _sellPanel;
    DisplayObjectPtr _filterArt;
    std::shared_ptr<List> _cards;
    List _shown;
    std::unique_ptr<SelectSortUtil> _sorter;
    std::unique_ptr<SelectSortMenu> _menu;
    std::unique_ptr<SelectFilterBar> _filters;
    // Shared, unlike the three helpers above, so whoever copies list() can keep it alive past the
    // view.
    std::shared_ptr<CardLibraryList> _list;

    bool _selling = false;
    // Starts as an empty array, not as JSON null, so sellList() yields an array even before a card
    // is chosen.
    Json _sellList = Json::array();
    List _marked;
    int _markedCount = 0;
    int _coin = 0;
    bool _selectAll = false;
    bool _changed = false;
    bool _raiseGone = false;
    uint32_t _countColour = 0xFFFFFF;

    // The raw pointer does not keep its display object alive; a pair is usable only while
    // something else holds that object.
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onMarked, _onCardsChanged, _onAdded, _onRemoved;
    LoadingHold _hold;
    // Members are destroyed in reverse order, so the timers go before the listeners, helpers and
    // display objects above. Keep it last if a timer's callback uses them.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "engine/ui/func/CImageUtils.h"
#include "game/module/cardGroup/DeckData.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CardGroupList;
class QCpuImageLoader;
namespace platform::display {
class DisplayObject;
class TextField;
}  // namespace platform::display

// The deck overview: the player's four decks one at a time as a grid of small
// faces, with the deck's card count and cost, and the doors to the editor,
// the library, card details, the VIP panel, the profile and sharing. It hosts
// steps of the deck-editing and card-upgrade tutorials.
class CardGroupMainView : public QCpuLayer {
public:
    using Cards = std::vector<std::shared_ptr<UserCardData>>;
    static constexpr const char* MODULE_NAME = "CModuleCardGroup";
    static constexpr const char* ROUTE_SET_DEFAULT = "main.deckHandler.setDefaultDeck";
    static constexpr const char* CLOSE_PANEL = "close_cardgroup_panel";
    static constexpr const char* GUIDE_DECK_EDIT = "gcard_deck_edit";
    static constexpr const char* GUIDE_UPGRADE = "gcard_upgrade";
    static constexpr const char* EMPTY_DECK_REFUSED = "没有卡牌的卡组不能设为默认！";
    static constexpr int SHOT_WIDTH = 960;
    static constexpr int SHOT_HEIGHT = 640;
    static constexpr uint32_t GUIDE_CARD_ID = 2001;

    enum class Guide { None, Edit, Card, SetDefault };

    CardGroupMainView(DisplayObjectPtr clip, std::vector<DeckData> decks, Cards cards);
    ~CardGroupMainView() override;
    std::string className() const override { return "CardGroupMainView"; }

    // Redraws; with a deck list, first resolves it against the owned cards
    // (the card list given, else the ones held), and shows the deck of the
    // marked deck-switch entry.
    void refreshView(const std::vector<DeckData>* decks = nullptr, const Cards* cards = nullptr);

    const DisplayObjectPtr& clip() const { return _clip; }
    DisplayObjectPtr part(const std::string& name) const;
    const DeckData& shownDeck() const { return _shown; }
    const std::vector<DeckData>& decks() const { return _decks; }
    const Cards& cards() const { return _cards; }
    const std::shared_ptr<Json>& deckSwitchList() const { return _switchList; }
    const std::shared_ptr<CardGroupList>& list() const { return _list; }
    int minDeckSize() const { return _minSize; }
    int emptySlotCount() const { return _emptyCount; }
    int realCardCount() const;
    Guide guide() const { return _guide; }
    bool dimmed(const std::string& button) const { return _dimmed.count(button) > 0; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _wire(const std::string& name, void (CardGroupMainView::*action)());
    void _setText(const std::string& name, const std::string& text);
    std::shared_ptr<platform::display::TextField> _textField(const std::string& name) const;
    void _dim(const std::vector<std::string>& names, bool on);
    void _showClose(bool on);
    void _showPlayer();
    void _startGuide();
    void _startEditGuide();
    void _startCardGuide();
    void _onFightGuideEnd();
    void _endGuide(Guide step);
    // The overview's hints only point: they take no taps, so the locked target gets the press.
    void _showGuideClip(const std::string& name, int frame, platform::display::DisplayObject& target);
    void _removeGuideClip();
    void _onClosePanel();
    void _onBackOnStage();

    void onClose();
    void onEdit();
    void onLibrary();
    void onSwitch();
    void onSetDefault();
    void onVip();
    void onHead();
    void onWeibo();
    void onWeChat();
    void onPick(const Json& item);
    void share(const std::string& platformName);
    void _onDefaultSet(int deckId, int position, const Json& reply);
    // The closing rules; they touch nothing of the view, which closing disposes.
    static void close();

    DisplayObjectPtr _clip;
    std::vector<DeckData> _decks;
    Cards _cards;
    DeckData _shown;
    std::shared_ptr<Json> _switchList;
    std::shared_ptr<CardGroupList> _list;
    // The head slot of the art (card.group.headPhoto) is 96 pixels square.
    static constexpr double HEAD_SIZE = 96;
    std::shared_ptr<QCpuImageLoader> _head;
    int _minSize = 2;
    int _emptyCount = 0;
    bool _backListening = false;
    Guide _guide = Guide::None;
    DisplayObjectPtr _guideClip;
    DisplayObjectPtr _closeHint;
    std::set<std::string> _dimmed;
    CImageUtils::BitmapDataPtr _shot;
    std::shared_ptr<ParamRef::Callback> _pickHandle;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onClosePanelL;
    platform::Listener _onFightGuideEndL;
    platform::Listener _onAdded;
    platform::Listener _onHintTap;
    platform::Guard _guard;
};

}  // namespace zentrove

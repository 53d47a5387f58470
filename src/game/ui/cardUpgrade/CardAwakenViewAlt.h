/*
 * Declares the view that holds one card record to awaken, the list of cards that may serve as
 * material, and one chosen material at a time. The rows offered are kept in _dataProvider, and the
 * choice as an order id with its card id. Row selection, sorting, the buttons and the server reply
 * each have a handler here, and they share that state. The GPU half is a separate object, reached
 * through a weak pointer.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

// Declared by name alone, which is enough for the smart pointers held below; code that calls into
// either class needs its full header.
class CardUpgradeViewGpu;
class CardView;

// The awakening screen's classic half: the buttons, the coin texts, the preview of the card or of its awakened
// form with the new skill, and the logic of choosing the one material, asking the server and showing the
// outcome. The GPU half shows the material rows; its own preview stays hidden.
class CardAwakenViewAlt : public QCpuLayer {
public:
    static constexpr const char* NAME = "CardAwakenViewAlt";
    static constexpr const char* BUNDLE = "card_lib.bundle";
    static constexpr const char* PART3 = "card.lib.levelup.part3";
    static constexpr const char* PART4 = "card.lib.levelup.part4";
    static constexpr const char* MODULE = "CModuleCardUpgraderGpu";
    static constexpr const char* ROUTE_AWAKEN = "main.cardHandler.tryAwakenCard";
    static constexpr double FACE_SCALE = 0.62;

    CardAwakenViewAlt(std::shared_ptr<UserCardData> card, const CardUpgradeRules::List& materials,
                      std::shared_ptr<CardUpgradeViewGpu> gpu);
    ~CardAwakenViewAlt() override;
    std::string className() const override { return NAME; }

    void _onSelect(bool selected, const Json& row);
    void _onSortListChanged(const Json& entry);
    void _onAwakenButtonClicked();
    void _onCloseButtonClicked();

    // What tests read.
    const Json& dataProvider() const { return _dataProvider; }
    // An order id names one owned card, where a card id names its kind, so two copies of a card
    // differ just by this value. It starts at 0.
    int64_t chosenOrderId() const { return _chosenOid; }
    int chosenCardId() const { return _chosenCardId; }
    uint32_t coinCost() const { return _coinCost; }
    int awakenedCardId() const { return _awakenedId; }
    const Card& previewCard() const { return _previewCard; }
    const std::shared_ptr<CardView>& cardView() const { return _cardView; }
    const std::shared_ptr<Json>& sortEntries() const { return _sortList; }
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    std::string text(const std::string& name) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _initView();
    void _wire();
    void _showPreview(bool awakened);
    void _refreshCoin();
    void _refreshUserCoin(const Json& account);
    void _refreshNoCard();
    void _clearChoice();
    // The order id and card id come in as arguments, apart from _chosenOid and _chosenCardId,
    // which hold the present choice.
    void _onAwakenReply(const Json& reply, int64_t oid, int consumedCardId);
    void _onAnimationEnd();
    void _doNotDisturb(bool on);
    Card _cardOf(int cardid) const;

    std::shared_ptr<UserCardData> _record;
    CardUpgradeRules::List _materials;
    // Weak, so this view doesn't keep the GPU half alive; it has to be locked and tested at each
    // use.
    std::weak_ptr<CardUpgradeViewGpu> _gpu;
    int _cardId = 0;
    int64_t _cardOrderId = 0;
    // Starts at -1, which is no card id, unlike the 0 that the chosen ids start from.
    int _awakenedId = -1;
    Json _dataProvider = Json::array();
    int64_t _chosenOid = 0;
    int _chosenCardId = 0;
    uint32_t _coinCost = 0;
    Card _previewCard;
    std::shared_ptr<CardView> _cardView;
    std::shared_ptr<Json> _sortList;
    std::shared_ptr<ParamRef::Callback> _sortHandle;
    platform::display::DisplayObjectPtr _part3, _part4;
    bool _built = false;
    bool _dndOn = false;
    LoadingHold _loading;
    platform::Subscriptions _listening;
    platform::Guard _guard;
};

}  // namespace zentrove

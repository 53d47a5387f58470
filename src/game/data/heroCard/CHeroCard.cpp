#include "game/data/heroCard/CHeroCard.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

uint32_t CHeroCard::attriCostExp = 0;
uint32_t CHeroCard::skillCostExp = 0;

Json CHeroCard::getData(const Params&) { return _card ? _card->toJson() : Json(); }

void CHeroCard::setData(const Json& data, const Params& params) {
    if (data.is_object()) _card = Card::fromJson(data);
    if (params.is_boolean() && params.get<bool>())
        CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataHeroCard, false, getData());
}

void CHeroCard::setCard(const Card& card, bool announce) {
    _card = card;
    if (announce) CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataHeroCard, false, getData());
}

void CHeroCard::onDestroy(const Params& params) {
    _card.reset();
    CDataModuleBase::onDestroy(params);
}

}  // namespace zentrove

/*
 * Holds the hero card and works out how much experience is left to spend on it. The two spent
 * counters are static, shared by all callers; raised() gives a new counter value but does not
 * store it, so the caller assigns it.
 */
#include "game/data/heroCard/CHeroCard.h"

#include <algorithm>
#include <cmath>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

uint32_t CHeroCard::attriCostExp = 0;
uint32_t CHeroCard::skillCostExp = 0;

int64_t CHeroCard::pool(double accountExp) {
    constexpr double edge = 9.0e18;
    // The edge leaves room under the 64-bit limit for taking off both 32-bit counters. An exp of
    // 1000.7 with 300 and 200 spent gives 500.
    const double exp = std::isfinite(accountExp) ? std::clamp(std::floor(accountExp), -edge, edge) : 0;
    return static_cast<int64_t>(exp) - static_cast<int64_t>(attriCostExp) - static_cast<int64_t>(skillCostExp);
}

uint32_t CHeroCard::raised(uint32_t counter, double price) {
    // A price of 2.9 on a counter of 10 gives 12.
    const double sum = static_cast<double>(counter) + (std::isfinite(price) && price > 0 ? std::floor(price) : 0);
    return sum >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(sum);
}

double CHeroCard::poolBarWidth(int64_t pool, double accountExp, double fullWidth) {
    // The negated test also catches NaN.
    if (!(accountExp > 0) || pool <= 0 || !std::isfinite(accountExp)) return 0;
    return std::min(fullWidth, fullWidth * static_cast<double>(pool) / accountExp);
}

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

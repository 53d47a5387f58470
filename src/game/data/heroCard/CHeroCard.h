#pragma once
#include <cstdint>
#include <optional>

#include "engine/module/CDataModuleBase.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {

// The hero card's current record and the experience already spent on it.
// Registered and never entered: used through getData and setData alone.
class CHeroCard : public CDataModuleBase {
public:
    CHeroCard() : CDataModuleBase("CHeroCard") {}

    // Experience already spent on leadership, power and stars, and on skills.
    static uint32_t attriCostExp;
    static uint32_t skillCostExp;
    // The exp the hero can still grow on: the account's exp less both spent counters, in 64 bits
    // (an exp beyond them is held at their edge), so a large exp never wraps.
    static int64_t pool(double accountExp);
    // The width of a pool bar of that full width: the pool's share of the exp, 0 for no exp, never past full.
    static double poolBarWidth(int64_t pool, double accountExp, double fullWidth);
    // A spent counter raised by a price, held at the counter's range (a negative or unreadable price adds nothing).
    static uint32_t raised(uint32_t counter, double price);

    // The stored card's keys; null before the first set.
    Json getData(const Params& params = nullptr) override;
    // A card record becomes the stored card; params exactly true announces
    // "KDataHeroCard" with the stored card (also when data was no record).
    void setData(const Json& data, const Params& params = nullptr) override;
    Json getRemoteData(const Params& = nullptr) override { return nullptr; }

    const Card* card() const { return _card ? &*_card : nullptr; }
    void setCard(const Card& card, bool announce = false);

protected:
    void onDestroy(const Params& params) override;

private:
    std::optional<Card> _card;
};

}  // namespace zentrove

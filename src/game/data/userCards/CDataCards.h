#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/module/CDataModuleBase.h"
#include "game/module/cardGroup/UserCardData.h"

namespace zentrove {

// The player's owned cards, as the card screens last fetched them.
class CDataCards : public CDataModuleBase {
public:
    using Cards = std::vector<std::shared_ptr<UserCardData>>;

    CDataCards() : CDataModuleBase("CDataCards") {}

    // The stored cards, each as generateCardData gives it; null when there is no list.
    Json getData(const Params& params = nullptr) override;
    // A list of card records stores a clone of each; params exactly false
    // stores without announcing "KDataUserAllCards". Null stores nothing
    // and announces nothing; another value announces the unchanged list.
    void setData(const Json& data, const Params& params = nullptr) override;

    // The stored list itself; none before init and after destroy.
    Cards* cards() { return _cards ? &*_cards : nullptr; }
    // Stores clones of the records, then announces unless announce is false.
    void setCards(const Cards& cards, bool announce = true);

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void announce();
    std::optional<Cards> _cards;
};

}  // namespace zentrove

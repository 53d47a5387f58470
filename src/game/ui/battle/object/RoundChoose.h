#pragma once
#include <memory>
#include <string>

#include "game/ui/battle/object/Card.h"
#include "game/ui/battle/object/Player.h"
#include "platform/Json.h"

namespace zentrove {

// One side's choice in a round: the slot, the card in it, the soldiers, and
// the other keys of the choice record ("abuse", "inspire", "playerName").
class RoundChoose {
public:
    // Binds the side first, then merges the choice record key by key.
    void initWithData(const Json& data, std::shared_ptr<Player> player);

    const std::shared_ptr<Player>& player() const { return _player; }
    int cardIndex() const { return _cardIndex; }
    // Sets the slot and takes the bound side's card in it.
    void setCardIndex(int index);
    // The card in the slot; none when the slot is empty.
    const std::shared_ptr<Card>& card() const { return _card; }
    int soldierNum() const { return _soldierNum; }
    void setSoldierNum(int v) { _soldierNum = v; }

    Json get(const std::string& key) const;
    void set(const std::string& key, const Json& value);
    bool has(const std::string& key) const;
    bool flag(const std::string& key) const;

    Json toJson() const;

private:
    std::shared_ptr<Player> _player;
    int _cardIndex = -1;
    std::shared_ptr<Card> _card;
    int _soldierNum = 0;
    Json _kept = Json::object();
};

}  // namespace zentrove

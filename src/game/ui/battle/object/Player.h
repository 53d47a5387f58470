#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/battle/object/Card.h"
#include "platform/Json.h"

namespace zentrove {

// One side of a duel as the server describes it. Life and soldiers never go
// below 0; the card list keeps slot indices (an empty slot is null).
class Player {
public:
    // Fills the side from a player record, key by key.
    void initWithData(const Json& data);

    int life() const { return _life; }
    void setLife(int v) { _life = v < 0 ? 0 : v; }
    int remainSoldierNum() const { return _remainSoldierNum; }
    void setRemainSoldierNum(int v) { _remainSoldierNum = v < 0 ? 0 : v; }
    const std::string& name() const { return _name; }
    void setName(std::string v) { _name = std::move(v); }
    std::vector<std::shared_ptr<Card>>& cardList() { return _cardList; }
    const std::vector<std::shared_ptr<Card>>& cardList() const { return _cardList; }
    // The card in a slot; none for an empty or missing slot.
    std::shared_ptr<Card> cardAt(int index) const;
    // "" when unset.
    const std::string& nickname() const { return _nickname; }
    void setNickname(std::string v) { _nickname = std::move(v); }
    // 0 when unset.
    int exp() const { return _exp; }
    void setExp(int v) { _exp = v; }
    // 1 when unset or 0.
    int level() const { return _level == 0 ? 1 : _level; }
    void setLevel(int v) { _level = v; }
    // "card_head_1021.png" when unset or empty.
    std::string headpic() const { return _headpic.empty() ? std::string("card_head_1021.png") : _headpic; }
    void setHeadpic(std::string v) { _headpic = std::move(v); }

    // The keys this side does not type ("uid", "escape", "jumpBattle", ...); null when absent.
    Json get(const std::string& key) const;
    void set(const std::string& key, const Json& value);
    bool has(const std::string& key) const;
    // A kept key read as a flag (true, a non-zero number).
    bool flag(const std::string& key) const;
    // A kept key read as a whole number; fallback when absent or not numeric.
    int intValue(const std::string& key, int fallback = 0) const;

    // The side as one record (typed fields, kept keys, cards).
    Json toJson() const;

private:
    void assign(const std::string& key, const Json& v);

    int _life = 0;
    int _remainSoldierNum = 0;
    std::string _name;
    std::vector<std::shared_ptr<Card>> _cardList;
    std::string _nickname;
    int _exp = 0;
    int _level = 0;
    std::string _headpic;
    Json _kept = Json::object();
};

}  // namespace zentrove

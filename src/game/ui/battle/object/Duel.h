#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/battle/object/Player.h"
#include "game/ui/battle/object/Round.h"
#include "platform/Json.h"

namespace zentrove {

// The running duel as the server describes it, merged key by key from its
// duel records. A side ("player1", "player2") is replaced whole; the round
// number only rises once set; the duel id stays a text.
class Duel {
public:
    void refreshWithData(const Json& data);

    // The round in play; none when the number is outside the list or its slot is empty.
    std::shared_ptr<Round> getCurrentRound() const;
    // Merges a round record into the round of its number, making it when new.
    std::shared_ptr<Round> setRoundData(const Json& roundData);
    // The server's clock minus the local wall clock, from a server time in ms.
    void setServerTime(double serverMillis);

    const std::shared_ptr<Player>& player1() const { return _player1; }
    const std::shared_ptr<Player>& player2() const { return _player2; }
    void setPlayer1(std::shared_ptr<Player> p) { _player1 = std::move(p); }
    void setPlayer2(std::shared_ptr<Player> p) { _player2 = std::move(p); }
    // The side this client plays, and the other one.
    const std::shared_ptr<Player>& myself() const { return _myPlayerName == "player1" ? _player1 : _player2; }
    const std::shared_ptr<Player>& opponent() const { return _myPlayerName == "player1" ? _player2 : _player1; }
    void setMyself(std::shared_ptr<Player> p);
    void setOpponent(std::shared_ptr<Player> p);

    const std::string& myPlayerName() const { return _myPlayerName; }
    void setMyPlayerName(std::string v) { _myPlayerName = std::move(v); }
    int currentRound() const { return _currentRound; }
    // The first value is always taken; afterwards a smaller one is ignored.
    void setCurrentRound(int round);
    // Index n holds round n; index 0 stays empty.
    const std::vector<std::shared_ptr<Round>>& roundList() const { return _roundList; }
    const std::string& duelid() const { return _duelid; }
    void setDuelid(std::string v) { _duelid = std::move(v); }
    double serverTimeOffset() const { return _serverTimeOffset; }

    // A kept key ("battleType", "autoBattle", "kuafu", "firstPlayer", ...); null when not sent.
    Json get(const std::string& key) const;
    void set(const std::string& key, const Json& value);
    bool has(const std::string& key) const;
    bool flag(const std::string& key) const;

    // The duel as one record (the typed fields, the sides, the rounds and every kept key).
    Json toJson() const;

private:
    std::shared_ptr<Player> _player1;
    std::shared_ptr<Player> _player2;
    std::string _myPlayerName;
    int _currentRound = 0;
    bool _roundSet = false;
    std::vector<std::shared_ptr<Round>> _roundList;
    std::string _duelid;
    double _serverTimeOffset = 0;
    Json _kept = Json::object();
};

}  // namespace zentrove

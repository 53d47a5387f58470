#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace zentrove {

// The running duel as the server describes it, merged key by key from its
// duel records. A side ("player1", "player2") is replaced whole; the round
// number only rises once set; the duel id stays a text.
class Duel {
public:
    void refreshWithData(const nlohmann::json& data);

    int currentRound() const { return _currentRound; }
    const std::string& duelid() const { return _duelid; }
    const std::string& myPlayerName() const { return _myPlayerName; }
    // A side's record, null until the server sent it.
    const nlohmann::json& player1() const { return _player1; }
    const nlohmann::json& player2() const { return _player2; }
    const nlohmann::json& myself() const { return _myPlayerName == "player1" ? _player1 : _player2; }
    const nlohmann::json& opponent() const { return _myPlayerName == "player1" ? _player2 : _player1; }
    // A kept key; null when not sent.
    nlohmann::json get(const std::string& key) const;

    // The duel as one record (the typed fields and every kept key).
    nlohmann::json toJson() const;

private:
    nlohmann::json _player1;
    nlohmann::json _player2;
    std::string _myPlayerName;
    int _currentRound = 0;
    bool _roundSet = false;
    std::string _duelid;
    nlohmann::json _kept = nlohmann::json::object();
};

}  // namespace zentrove

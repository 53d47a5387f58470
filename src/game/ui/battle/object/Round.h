#pragma once
#include <memory>
#include <string>

#include "game/ui/battle/object/RoundChoose.h"
#include "platform/Json.h"

namespace zentrove {

class Duel;

// One round of a duel: who chooses first, each side's choice, the state and
// the operations that replay its resolution.
class Round {
public:
    struct STATE {
        static constexpr int INIT = 1;        // nobody has chosen
        static constexpr int ONECHOOSED = 2;  // the first side has chosen
        static constexpr int TOWCHOOSED = 3;  // both have chosen
        static constexpr int END = 4;         // resolved
    };

    // Merges a round record key by key; the choices bind the duel's sides.
    void refreshWithData(const Json& data, const Duel* duel);

    bool isMyTurn() const;
    bool isOppoTurn() const;

    const std::shared_ptr<RoundChoose>& player1Choose() const { return _player1Choose; }
    const std::shared_ptr<RoundChoose>& player2Choose() const { return _player2Choose; }
    void setPlayer1Choose(std::shared_ptr<RoundChoose> c) { _player1Choose = std::move(c); }
    void setPlayer2Choose(std::shared_ptr<RoundChoose> c) { _player2Choose = std::move(c); }
    const std::shared_ptr<RoundChoose>& myChoose() const;
    const std::shared_ptr<RoundChoose>& oppoChoose() const;
    void setMyChoose(std::shared_ptr<RoundChoose> c);
    void setOppoChoose(std::shared_ptr<RoundChoose> c);

    const Json& result() const { return _result; }
    Json& operations() { return _operations; }
    const Json& operations() const { return _operations; }
    const std::string& myPlayerName() const { return _myPlayerName; }
    void setMyPlayerName(std::string v) { _myPlayerName = std::move(v); }
    const std::string& firstPlayerName() const { return _firstPlayerName; }
    void setFirstPlayerName(std::string v) { _firstPlayerName = std::move(v); }
    int roundNum() const { return _roundNum; }
    void setRoundNum(int v) { _roundNum = v; }
    int state() const { return _state; }
    void setState(int v) { _state = v; }

    // Kept keys ("chooseStartTime", "chooseTotalTime", ...); null when absent.
    Json get(const std::string& key) const;
    void set(const std::string& key, const Json& value);
    bool has(const std::string& key) const;

    Json toJson() const;

private:
    std::shared_ptr<RoundChoose> _player1Choose;
    std::shared_ptr<RoundChoose> _player2Choose;
    Json _result;
    Json _operations = Json::array();
    std::string _myPlayerName;
    std::string _firstPlayerName;
    int _roundNum = 0;
    int _state = 0;
    Json _kept = Json::object();
};

}  // namespace zentrove

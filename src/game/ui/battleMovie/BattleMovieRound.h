#pragma once
#include "platform/Json.h"

namespace zentrove {

// The round a battle movie replays, as its parameters give it: "round" is a
// reference to the duel's round (what operation playback hands over) or a
// plain record {myChoose, oppoChoose} of {soldierNum, card}. Every reader of
// the movie's round goes through here, so the overlay and the director agree.
class BattleMovieRound {
public:
    struct Side {
        int soldierNum = 0;
        // The card record (every key, typed ones included); an empty object without a card.
        Json card = Json::object();
    };

    explicit BattleMovieRound(const Json& params);

    // Whether the parameters name a round at all.
    bool hasRound() const { return _hasRound; }
    // The player's side (left) and the opponent's (right).
    const Side& mine() const { return _mine; }
    const Side& oppo() const { return _oppo; }
    // The plain record {myChoose: {soldierNum, card}, oppoChoose: ...}.
    Json toJson() const;
    // The parameters with their round as a plain record, so that every reader sees the same values
    // whether the round came by reference or not; others unchanged.
    static Json plain(Json params);

private:
    bool _hasRound = false;
    Side _mine, _oppo;
};

}  // namespace zentrove

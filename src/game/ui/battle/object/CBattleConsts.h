#pragma once

namespace zentrove {

// Battle type ids and the fixed numbers of a duel.
class CBattleConsts {
public:
    struct Battle_Type {
        static constexpr int Single = 1;
        static constexpr int Free = 2;
        static constexpr int Ladder = 3;
        static constexpr int Friend = 4;
        static constexpr int Tower = 5;
        static constexpr int Guide = 6;
        static constexpr int GuideLevel = 7;
        static constexpr int Arena = 8;
        static constexpr int EventFirst = 9;
        static constexpr int EventOthers = 10;
    };
    // The computer opponent; no profile opens for it (nor for uid 0).
    static constexpr int COMPUTER_UID = 10000;
    // Cards a side in an ordinary duel; counts are always taken from the card list itself.
    static constexpr int DUEL_CARD_NUM = 4;
};

}  // namespace zentrove

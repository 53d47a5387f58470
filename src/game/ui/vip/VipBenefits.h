#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The benefit rows of the VIP panel and of its overview, from the table "vip"
// and the VIP info's card lists, and the panel's time-left text.
//
// A row: {"itemName": shown name, "frame": value clips' frame (a number) or a
// grade text ("B", "A", "S", "DIG"), "value1".."value3": one per VIP level},
// and on the panel only "imgFrame" (picture frame) or "cardId" (a card head),
// "claim" (the claim kind) and "gotItem" (taken today).
class VipBenefits {
public:
    static constexpr const char* CLAIM_DIAMOND = "diamond";
    static constexpr const char* CLAIM_ENERGY = "energy";
    static constexpr const char* CLAIM_HAMBURG = "hamburg";
    static constexpr const char* CLAIM_BCARD = "bcard";
    static constexpr const char* CLAIM_ACARD = "acard";
    static constexpr const char* CLAIM_SCARD = "scard";
    static constexpr int HAMBURG_CARD = 2001;
    static constexpr int LEVELS = 3;

    struct TimeLeft {
        std::string text;
        uint32_t color = 0;
    };

    // The panel's rows (pictures and claims from the VIP info) or the overview's
    // (the info needs only "vipcardlist").
    static Json panelRows(const Json& info);
    static Json briefRows(const Json& vipcardlist);

    // The time left of "lefttime" ms; none when less than a minute (the text then stays).
    static std::optional<TimeLeft> timeLeft(double ms);

    // A value that shows as the empty frame: 0, or a plus sign followed by 0.
    static bool isZero(const Json& value);

    // The card lists' key of a grade ("b") and level: "card_b_vip2".
    static std::string cardListKey(const std::string& grade, int level);
    // The card a grade row shows: the one taken today (takenId above 0), else the
    // first card of the highest level whose list has one; 0 for none.
    static int rowCard(const Json& vipcardlist, const std::string& grade, int takenId);

    // The VIP record's "viplevel" (0 for none or a bad value).
    static int currentLevel();
    // A claim's amount: the reply's field when it carries a number, else the table's for the current level.
    static double amountOf(const Json& reply, const std::string& field, double tableValue);
};

}  // namespace zentrove

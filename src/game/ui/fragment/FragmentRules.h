#pragma once
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// The plain rules of the fragment exchange, apart from the screen: the offer
// list, the filters and the countdown text.
class FragmentRules {
public:
    static constexpr const char* TABLE = "fragment";
    static constexpr const char* RANDOM_S = "-1";
    static constexpr const char* RANDOM_A = "-2";

    // The card ids of a "cardlist" or "vip" field: a JSON text of a list (or
    // the list itself). Anything else gives none, with a log line.
    static std::vector<std::string> idList(const Json& field, const char* what);
    // The table rows by card id; a later row with the same card id wins.
    static Json rowsByCard(const Json& table);
    // The random S and A rows, then the rows of cardlist, then those of vip
    // marked "vip" true; ids without a row are left out.
    static Json offers(const Json& byCard, const std::vector<std::string>& cardlist,
                       const std::vector<std::string>& vip);
    // The rarity and faction an offer counts with: the random offers 5 and 4 and no faction.
    static int rarityOf(const Json& offer);
    static int factionOf(const Json& offer);
    // The offers passing both filters (0: all), as fresh copies, unselected.
    static Json filter(const Json& offers, int faction, int rarity);
    // "HH:MM:SS" of the remaining milliseconds; past a day the hours go on counting.
    static std::string clock(unsigned long long ms);
    // The refresh price: "cost" of the "xdata" row "fragDiamond".
    static double refreshPrice();
};

}  // namespace zentrove

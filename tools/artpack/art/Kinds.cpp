/*
 * Pairs each kind's name with the function that paints it, in one table that kinds() hands out by
 * reference. Nothing is drawn here: the painters live in kinds_of and share one signature of
 * canvas, request and settings, so a row needs only a name and a function. Declaring a painter in
 * Kinds.h does not put it in the table; a new kind needs its row here too.
 */
#include "art/Kinds.h"

namespace zentrove::artpack::art {

const std::vector<Kind>& kinds() {
    using namespace kinds_of;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls build nothing.
    static const std::vector<Kind> all = {
        {"fill", fill},
        {"frame", frame},
        {"panel", panel},
        {"bar", bar},
        {"button", button},
        {"glow", glow},
        {"dot", dot},
        {"letters", letters},
        {"page", page},
        // Battle.cpp, Cards.cpp (battle)
        {"emblem", emblem},
        {"cardBorder", cardBorder},
        {"cardStar", cardStar},
        {"halo", halo},
        {"fighter", fighter},
        {"portrait", portrait},
        {"rankBadge", rankBadge},
        // Effects.cpp, CardBacks.cpp, Grounds.cpp
        {"spin", spin},
        {"burst", burst},
        {"fireball", fireball},
        {"bomb", bomb},
        {"death", death},
        {"flag", flag},
        {"cardback", cardback},
        {"landscape", landscape},
        {"tiles", tiles},
        // Icons.cpp (hub)
        {"icon", icon},
        // Scenes.cpp, Marks.cpp, Dialogs.cpp (screens)
        {"scene", scene},
        {"gate", gate},
        {"smoke", smoke},
        {"banner", banner},
        {"tag", tag},
        {"stamp", stamp},
        {"gender", gender},
        {"dialog", dialog},
        {"band", band},
        // Buildings.cpp, Hub.cpp (hub)
        {"building", building},
        {"badge", badge},
        {"ribbon", ribbon},
        // Movie.cpp (the battle movie)
        {"soldier", soldier},
        {"hero", hero},
        {"castle", castle},
        {"charger", charger},
        {"eruption", eruption},
        {"resultBanner", resultBanner},
    };
    return all;
}

}  // namespace zentrove::artpack::art

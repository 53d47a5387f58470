#pragma once
#include <functional>

#include "platform/Json.h"

namespace zentrove {

// The two questions the friends screen answers for other screens: the
// player's hero card and the player's place among the friends. Each waits
// under the loading overlay; a refusal shows the reply's "err_msg" and does
// not call back. Callers bind the callback to their own lifetime.
class FriendQueries {
public:
    static constexpr const char* ROUTE_HERO_CARD = "main.heroCardHandler.getHeroCard";
    static constexpr const char* ROUTE_RANK = "main.friendHandler.requestRankAndScore";

    // The callback receives the reply's "heroCard" record.
    static void getHeroCardInfo(std::function<void(const Json& heroCard)> callback);
    // The callback receives the reply ("rank" and "score").
    static void requestFriendRank(std::function<void(const Json& reply)> callback, const Json& uid = nullptr);
};

}  // namespace zentrove

#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The channel's account after a login; every text goes on unchanged to the token exchange.
struct XMUser {
    std::string userID;
    std::string username;
    std::string token;
    std::string channelID;
    std::string channelUserID;
    std::string productCode;

    Json toJson() const {
        return {{"userID", userID},       {"username", username},           {"token", token},
                {"channelID", channelID}, {"channelUserID", channelUserID}, {"productCode", productCode}};
    }
};

}  // namespace zentrove

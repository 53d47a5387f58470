#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// A typed copy of the account record that a screen makes for itself; keys
// without a typed field are kept under their own names.
class CAccountInfo {
public:
    void initWithData(const Json& account);

    std::string uid;
    double coin = 0, diamond = 0, level = 0, exp = 0, battlewin = 0, battletotal = 0, titleid = 0;
    unsigned actionLeft = 0;
    unsigned expPool = 0;
    std::string nickname;
    double gender = 0;
    std::string headpic;
    std::string signature;
    unsigned favoritecard = 0;
    // The ladder badge code (tier in the tens, grade in the units).
    int ladderBadge = 0;
    // Every other key of the account record.
    Json others = Json::object();
};

}  // namespace zentrove

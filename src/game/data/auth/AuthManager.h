#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The login identity of "CDataAuth": every change sets the record back (stored, announced).
class AuthManager {
public:
    // Null for either clears it (logout).
    static void setUidAndToken(const Json& uid, const Json& token);
    // An empty uid leaves the uid as it is; the record is set back in any case.
    static void setUid(const Json& uid);
    static Json getUidAndToken();
    // "0" when there is no record or no uid.
    static std::string getUid();
    // Null when there is no record or no token.
    static Json getToken();
    // Sets the record's serverid (a text) and the record back.
    static void setServerId(const std::string& serverid);
};

}  // namespace zentrove

#pragma once
#include "platform/Json.h"

namespace zentrove {

// The shop's badge flags {payback, discount}; null until set.
class ShopMainMenuTip {
public:
    static inline Json data;
    // A reply that is not null and has no "errcode" becomes the flags.
    static void setFromReply(const Json& reply) {
        if (!reply.is_null() && !(reply.is_object() && reply.contains("errcode"))) data = reply;
    }
};

}  // namespace zentrove

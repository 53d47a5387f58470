#pragma once
#include <nlohmann/json.hpp>

namespace zentrove {

// The shop's badge flags {payback, discount}; null until set.
class ShopMainMenuTip {
public:
    static inline nlohmann::json data;
    // A reply that is not null and has no "errcode" becomes the flags.
    static void setFromReply(const nlohmann::json& reply) {
        if (!reply.is_null() && !(reply.is_object() && reply.contains("errcode"))) data = reply;
    }
};

}  // namespace zentrove

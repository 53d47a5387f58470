#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// How the hero screens read the server's replies. Any reply that carries an
// "errcode" (the server's, or the call layer's own 201/202/203) is a failure;
// so is a reply that is no object at all.
struct HeroReply {
    // The text for a failure the network made, when the server gave none.
    static constexpr const char* NETWORK_TEXT_KEY = "HEROCARD_MSG_NETWORK_ERR";
    static bool failed(const Json& reply);
    // Success of the hero handler: "status" "ok".
    static bool ok(const Json& reply);
    // The failure as an error object that keeps the reply's code and message.
    static Json asError(const Json& reply);
    // The failure's text: "errmsg", else "err_msg", else the network text for the call
    // layer's own codes, else "" (logged by the caller).
    static std::string message(const Json& reply);
    // message, else the network text: for screens that always tell the player something.
    static std::string messageOrNetwork(const Json& reply);
    // A spent-exp counter from the wire: negative, absent or non-numbers read 0, large ones are capped.
    static uint32_t counter(const Json& cell);
};

}  // namespace zentrove

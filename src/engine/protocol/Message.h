#pragma once
#include <functional>

#include "engine/protocol/IMessage.h"

namespace zentrove {

// Messages inside data packages: flag, id, route, then a schema-coded body
// or JSON text (raw-deflated when it comes from the server).
class Message : public IMessage {
public:
    static constexpr int TYPE_REQUEST = 0;
    static constexpr int TYPE_NOTIFY = 1;
    static constexpr int TYPE_RESPONSE = 2;
    static constexpr int TYPE_PUSH = 3;
    static constexpr int MSG_FLAG_BYTES = 1;
    static constexpr int MSG_ROUTE_CODE_BYTES = 2;
    static constexpr int MSG_ID_MAX_BYTES = 5;
    static constexpr int MSG_ROUTE_LEN_BYTES = 1;
    static constexpr int MSG_ROUTE_CODE_MAX = 65535;
    static constexpr int MSG_COMPRESS_ROUTE_MASK = 1;
    static constexpr int MSG_TYPE_MASK = 7;

    // Gives the route of the pending request with an id, or nothing.
    using RouteOfRequest = std::function<std::optional<std::string>(int id)>;

    explicit Message(RouteOfRequest routeOf = nullptr) : _routeOf(std::move(routeOf)) {}
    void setRouteOfRequest(RouteOfRequest routeOf) { _routeOf = std::move(routeOf); }

    Bytes encode(unsigned id, const std::string& route, const Json& msg) override;
    MessageRecord decode(const Bytes& buffer) override;

private:
    RouteOfRequest _routeOf;
    // Inflated bodies, kept between messages so that each does not allocate anew.
    Bytes _text;
};

}  // namespace zentrove

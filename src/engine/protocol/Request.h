#pragma once
#include <functional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// A request waiting for its response.
class Request {
public:
    using Callback = std::function<void(const Json& body)>;
    static constexpr int MAX_ID = 127;

    Request(int id, std::string route, Callback callback)
        : id(id), route(std::move(route)), callback(std::move(callback)) {}

    // The id after last: 1 to 127, then 1 again.
    static int nextAfter(int last) { return last < MAX_ID ? last + 1 : 1; }

    int id;
    std::string route;
    Callback callback;
};

}  // namespace zentrove

#pragma once
#include <nlohmann/json.hpp>

namespace zentrove::platform {

// The project's one JSON value: server messages, table rows, parameter
// objects. Objects keep their keys in the order they were made or read,
// because a message's key order is part of its wire form (the schema
// encoder writes fields in that order, and JSON bodies go out as built).
using Json = nlohmann::ordered_json;

}  // namespace zentrove::platform

namespace zentrove {
using platform::Json;
}  // namespace zentrove

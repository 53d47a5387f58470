#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The route dictionary of the last handshake: routes travel as 2-byte codes.
class Routedic {
public:
    // Takes the handshake's object of route to code; none (or not an object) empties it.
    static void init(const Json& dict);
    // The code of a route, 0 when it has none.
    static int getID(const std::string& name);
    static std::optional<std::string> getName(int id);

private:
    static inline std::map<std::string, int> _names;
    static inline std::map<int, std::string> _ids;
};

}  // namespace zentrove

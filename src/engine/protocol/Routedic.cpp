/*
 * Keeps two mirrored maps, route to code and code to route, rebuilt from the handshake's
 * dictionary, and answers lookups in both directions.
 */
#include "engine/protocol/Routedic.h"

namespace zentrove {

void Routedic::init(const Json& dict) {
    _names.clear();
    _ids.clear();
    if (!dict.is_object()) return;
    for (const auto& [route, code] : dict.items()) {
        if (!code.is_number_integer()) continue;
        int c = code.get<int>();
        if (c < 0 || c > 65535) continue;
        _names[route] = c;
        // If two routes carry the same code, both keep it in _names, while getName returns the one
        // read last.
        _ids[c] = route;
    }
}

int Routedic::getID(const std::string& name) {
    auto it = _names.find(name);
    return it == _names.end() ? 0 : it->second;
}

std::optional<std::string> Routedic::getName(int id) {
    auto it = _ids.find(id);
    if (it == _ids.end()) return std::nullopt;
    return it->second;
}

}  // namespace zentrove

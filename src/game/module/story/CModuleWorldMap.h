#pragma once

namespace zentrove {

// The world map. Only its entering flag lives here for now: set when the hub
// sends a new player there, cleared when the map's scene is pushed.
class CModuleWorldMap {
public:
    static inline bool isEntering = false;
};

}  // namespace zentrove

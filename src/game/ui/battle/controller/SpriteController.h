#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace zentrove {

// Target names of the operation lists ("card1_0", "player2", ...) to the
// battle views that play them. Views are held weakly: a view that has gone is
// not found, even before the screen clears the map.
class SpriteController {
public:
    static SpriteController& o();
    // Drops the instance; for a fresh start in tests.
    static void reset();

    void setSpriteMap(const std::string& name, const std::shared_ptr<platform::display::DisplayObject>& view);
    // The view of that name, or none.
    std::shared_ptr<platform::display::DisplayObject> getSpriteByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getSpriteAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getSpriteByName(name));
    }
    void clearSpriteMap();

private:
    SpriteController() = default;
    std::map<std::string, std::weak_ptr<platform::display::DisplayObject>> _map;
};

}  // namespace zentrove

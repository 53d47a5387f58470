#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The rows of the soldieranim table by id, read once.
class CSoldierAnimManager {
public:
    // The row, else the table's first row; an empty object when the table is missing.
    static const platform::Json& getSoldierAnimByID(const std::string& id);
    // The first row that names a hero animation set: what a hero id without a row plays.
    static const platform::Json& getDefaultHeroAnim();
    // The hero id's animation set; the default hero's when no row names one (isDefault then tells so).
    static std::string heroAnimSet(const std::string& heroId, bool* isDefault = nullptr);
    // Forgets the map (tests).
    static void reset();
};

}  // namespace zentrove

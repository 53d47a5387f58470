#pragma once
#include <string>

#include "game/module/drama/DramaEntry.h"
#include "platform/Json.h"

namespace zentrove {

// The index of the drama tables ("drama" and "dramaMap"), built on the first
// lookup and kept for the run, so a drama never reads a table again.
class DramasHelper {
public:
    static constexpr const char* DRAMA_TABLE = "drama";
    static constexpr const char* DRAMA_MAP_TABLE = "dramaMap";
    // The one text key filled with a parameter.
    static constexpr const char* PARAM_TEXT_KEY = "DRAMA_039";
    static constexpr const char* PARAM_TEXT_VALUE1 = "9999";

    // The prepared entry of the id, or none.
    static const DramaEntry* getDramaById(const std::string& id);
    // The same for an id given as a number or a text (477 and "477" are one entry).
    static const DramaEntry* getDramaById(const Json& id);
    static const DramaEntry* getDramaById(const char* id) { return getDramaById(std::string(id ? id : "")); }
    // The drama map row of the name, or none.
    static const DramaMapRow* getDramaByName(const std::string& name);

    // Forgets the index; the next lookup builds it again (a fresh process in tests).
    static void reset();

private:
    static void build();
};

}  // namespace zentrove

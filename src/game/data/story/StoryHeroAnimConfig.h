#pragma once
#include <map>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The frame ranges over which the chapter map walks the hero to each level,
// from the table "stagelevelconfig", read on first use and kept for the run.
class StoryHeroAnimConfig {
public:
    static StoryHeroAnimConfig& inst();
    // Drops the instance; for a fresh start in tests.
    static void reset();

    // Raises std::logic_error ("Siglenton Error!") while an instance exists.
    StoryHeroAnimConfig();
    ~StoryHeroAnimConfig();
    StoryHeroAnimConfig(const StoryHeroAnimConfig&) = delete;
    StoryHeroAnimConfig& operator=(const StoryHeroAnimConfig&) = delete;

    // The row of "STAGE_LEVEL_<chapter>_<level>", or null.
    Json getHeroAnimConfig(int chapter, int level) const;

private:
    std::map<std::string, Json> _byLevel;
};

}  // namespace zentrove

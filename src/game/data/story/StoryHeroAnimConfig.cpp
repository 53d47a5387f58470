/*
 * Serves hero walk rows from a map that the constructor fills once from the table. inst() builds
 * the instance on demand, and the flag behind exists() makes a second construction throw. After
 * reset() the destructor has cleared the flag, so the next inst() reads the table again.
 */
#include "game/data/story/StoryHeroAnimConfig.h"

#include <memory>
#include <stdexcept>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

namespace {
std::unique_ptr<StoryHeroAnimConfig>& slot() {
    static std::unique_ptr<StoryHeroAnimConfig> s;
    return s;
}
bool& exists() {
    static bool e = false;
    return e;
}
}  // namespace

StoryHeroAnimConfig& StoryHeroAnimConfig::inst() {
    if (!slot()) slot() = std::make_unique<StoryHeroAnimConfig>();
    return *slot();
}

void StoryHeroAnimConfig::reset() { slot().reset(); }

StoryHeroAnimConfig::StoryHeroAnimConfig() {
    if (exists()) throw std::logic_error("Siglenton Error!");
    // Set before the table is read, so an instance without its table still counts; its map is
    // empty and lookups give null.
    exists() = true;
    auto table = JsonManager::o().getJson("stagelevelconfig", false);
    if (!table || !table->is_array()) {
        CToolLog::o().error("table stagelevelconfig is missing or not a list");
        return;
    }
    for (const auto& row : *table) {
        if (row.is_object() && row.contains("currentstagelevelid"))
            _byLevel[TableValue::text(row["currentstagelevelid"])] = row;
    }
}

StoryHeroAnimConfig::~StoryHeroAnimConfig() { exists() = false; }

Json StoryHeroAnimConfig::getHeroAnimConfig(int chapter, int level) const {
    // Chapter 2, level 5 looks up "STAGE_LEVEL_2_5", which must match the row's id text exactly.
    std::string id = "STAGE_LEVEL_";
    id.append(std::to_string(chapter)).append("_").append(std::to_string(level));
    auto it = _byLevel.find(id);
    if (it != _byLevel.end()) return it->second;
    CToolLog::o().warn("no hero walk for " + id);
    return Json();
}

}  // namespace zentrove

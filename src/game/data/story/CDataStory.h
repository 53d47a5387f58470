#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// The campaign's level table "story", indexed by level id ("chapter_level_difficulty";
// level 0 holds the chapter's tower floors).
class CDataStory : public CDataModuleBase {
public:
    CDataStory() : CDataModuleBase("CDataStory") {}

    Json getData(const Params& params = nullptr) override;
    void setData(const Json&, const Params& = nullptr) override {}

    // The row of the id. For an id the table lacks: null, and the error "找不到关卡配置:" + id is logged, so a
    // caller takes its failure path instead of stopping the game.
    Json getConfig(const std::string& id) const;
    // The readers below answer their failure value, with the same log line, for a missing row.
    bool isBossLevel(const std::string& id) const;
    int getNumOfTowerLevel(int chapter) const;
    int getNumOfChaptLevel(int chapter) const;
    std::string getBgid(int chapter, int level, int difficulty) const;
    std::string getBarrierCond(int chapter, int level, int difficulty) const;
    // The chapter's name for chapters 1 to 8; none for any other number.
    static std::optional<std::string> getChapterName(int chapter);
    static bool isChapterValid(int chapter) { return chapter >= 1 && chapter <= 8; }

    static std::string levelId(int chapter, int level, int difficulty);

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    const Json* find(const std::string& id) const;

    Json _rows = Json::array();
    std::map<std::string, const Json*> _byId;
};

}  // namespace zentrove

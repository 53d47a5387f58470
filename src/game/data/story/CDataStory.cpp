/*
 * Keeps the story level table and answers questions about single levels and whole chapters. onInit
 * takes over the rows and indexes them by id, and the level queries build an id with levelId and
 * look it up through find. The chapter counts instead walk all the ids and judge them by their
 * shape. Pass conditions and chapter names become player texts through languageText, which gives
 * an empty text for a missing key.
 */
#include "game/data/story/CDataStory.h"

#include <array>
#include <regex>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

namespace {
constexpr const char* NOT_FOUND = "找不到关卡配置:";
constexpr const char* COND_PREFIX = "过关条件：";

// There is at least one part, even for an empty text, so the caller may read parts[0] unchecked.
// "4:2" gives "4" and "2"; "4:" gives "4" and an empty part.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// The integer written by the leading digits (leading zeros allowed, as "07"); none without a digit.
std::optional<long long> leadingInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    long long out = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The test stands before the multiplication, because overflow of a signed number is
        // undefined.
        if (out > 100000000000000LL) return std::nullopt;  // far beyond any table value
        out = out * 10 + (text[i] - '0');
    }
    return negative ? -out : out;
}

// The language text, or the empty text with a log line when the table lacks the key.
std::string languageText(const std::string& key, const Json& params = nullptr) {
    if (!CToolLanguage::o().hasLanguageString(key)) {
        CToolLog::o().warn("no language text for " + key);
        return "";
    }
    return CToolLanguage::o().getLanguageString(key, params);
}
}  // namespace

void CDataStory::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    // _byId holds pointers into _rows, so it is emptied before the rows change and filled only
    // once they are in place.
    _byId.clear();
    auto table = JsonManager::o().getJson("story");
    if (!table || !table->is_array()) {
        CToolLog::o().error("table story is missing or not a list");
        _rows = Json::array();
        return;
    }
    _rows = std::move(*table);
    // A later row with the same id replaces an earlier one.
    for (const auto& row : _rows) {
        if (row.is_object() && row.contains("id")) _byId[TableValue::text(row["id"])] = &row;
    }
}

void CDataStory::onDestroy(const Params& params) {
    _byId.clear();
    _rows = Json::array();
    CDataModuleBase::onDestroy(params);
}

Json CDataStory::getData(const Params&) { return _rows; }

// Chapter 3, level 7, difficulty 1 gives "3_7_1", the form the table's ids must have to be found.
std::string CDataStory::levelId(int chapter, int level, int difficulty) {
    std::string id = std::to_string(chapter);
    id.append("_").append(std::to_string(level)).append("_").append(std::to_string(difficulty));
    return id;
}

// The pointer is good only until onInit or onDestroy replaces the rows; getConfig hands out a copy
// instead.
const Json* CDataStory::find(const std::string& id) const {
    auto it = _byId.find(id);
    if (it != _byId.end()) return it->second;
    CToolLog::o().error(NOT_FOUND + id);
    return nullptr;
}

Json CDataStory::getConfig(const std::string& id) const {
    const Json* row = find(id);
    return row ? *row : Json();
}

bool CDataStory::isBossLevel(const std::string& id) const {
    const Json* row = find(id);
    if (!row || !row->contains("boss")) return false;
    auto boss = TableValue::number((*row)["boss"]);
    return boss && *boss == 1;
}

int CDataStory::getNumOfTowerLevel(int chapter) const {
    const std::string mark = std::to_string(chapter) + "_0_";
    int n = 0;
    for (const auto& [id, row] : _byId) {
        if (id.find(mark) != std::string::npos) ++n;
    }
    return n;
}

int CDataStory::getNumOfChaptLevel(int chapter) const {
    std::string expr = "^";
    // For chapter 3 this accepts "3_12_1" but not "13_2_1", since the whole id must match. Levels
    // have one or two digits and the difficulty one.
    expr.append(std::to_string(chapter)).append("_[0-9]{1,2}_[0-9]$");
    const std::regex pattern(expr);
    int n = 0;
    for (const auto& [id, row] : _byId) {
        if (std::regex_match(id, pattern)) ++n;
    }
    // Ids of level 0, such as "3_0_1", match the pattern too and are taken off here. With 32
    // matches and 3 tower ids, 29 remain, and (29 + 2) / 3 gives 10 levels.
    n -= getNumOfTowerLevel(chapter);
    // A last level with fewer than three difficulties still counts as a level.
    return n <= 0 ? 0 : (n + 2) / 3;
}

std::string CDataStory::getBgid(int chapter, int level, int difficulty) const {
    const Json* row = find(levelId(chapter, level, difficulty));
    return row && row->contains("bgid") ? TableValue::text((*row)["bgid"]) : std::string();
}

std::string CDataStory::getBarrierCond(int chapter, int level, int difficulty) const {
    const Json* row = find(levelId(chapter, level, difficulty));
    if (!row) return "";
    // The cell reads as a kind with up to two values, parted by colons; parts after the third are
    // ignored. A row without the cell counts as kind 0.
    const std::string conditions = row->contains("conditions") ? TableValue::text((*row)["conditions"]) : "0";
    const auto parts = split(conditions, ':');
    auto kind = leadingInt(parts[0]);
    if (!kind) {
        std::string line = "level ";
        line.append(levelId(chapter, level, difficulty)).append(" has an unreadable condition: ").append(conditions);
        CToolLog::o().warn(line);
        return "";
    }
    std::string key = "PASS_BARRIER_COND_";
    key.append(std::to_string(*kind));
    // An unreadable value does not drop the line: it is filled in as an empty text.
    std::optional<long long> a = parts.size() > 1 ? leadingInt(parts[1]) : std::nullopt;
    std::optional<long long> b = parts.size() > 2 ? leadingInt(parts[2]) : std::nullopt;
    std::string text;
    if (parts.size() > 2) {
        Json params = Json::object();
        // For kind 4 with two values the first is a group id, shown by name: "4:2:3" fills
        // PASS_BARRIER_COND_4 with the text of GROUP_NAME_2 and the number 3.
        if (*kind == 4)
            params["value1"] = a ? languageText(std::string("GROUP_NAME_").append(std::to_string(*a))) : std::string();
        else params["value1"] = a ? Json(*a) : Json("");
        params["value2"] = b ? Json(*b) : Json("");
        text = languageText(key, params);
    } else if (parts.size() > 1) {
        text = languageText(key, {{"value1", a ? Json(*a) : Json("")}});
    } else {
        text = languageText(key);
    }
    const std::string prefix = COND_PREFIX;
    // Only the first occurrence of the prefix is cut out; a text without it is returned unchanged.
    if (auto at = text.find(prefix); at != std::string::npos) text.erase(at, prefix.size());
    return text;
}

std::optional<std::string> CDataStory::getChapterName(int chapter) {
    static const std::array<const char*, 8> keys = {"CHAPTER_NAME_ONE",   "CHAPTER_NAME_TWO",  "CHAPTER_NAME_TRI",
                                                    "CHAPTER_NAME_FOUR",  "CHAPTER_NAME_FIVE", "CHAPTER_NAME_SIX",
                                                    "CHAPTER_NAME_SEVEN", "CHAPTER_NAME_EIGHT"};
    if (!isChapterValid(chapter)) return std::nullopt;
    // The array access has no bounds check, so isChapterValid must accept only 1 to 8. Chapter 3
    // reads "CHAPTER_NAME_TRI". A valid chapter without a text gives an empty string, not nullopt.
    return languageText(keys[static_cast<size_t>(chapter - 1)]);
}

}  // namespace zentrove

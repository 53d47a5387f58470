#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// The achievement table "achievement". Achievements 124 and 164 are offered
// only while the server's feature switch is on.
class AchDataManager {
public:
    // Achievement ids in numeric order ("9" before "124").
    struct IdLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using AchMap = std::map<std::string, Json, IdLess>;

    static inline const std::string ACH_TYPE_DEV = "0";
    static inline const std::string ACH_TYPE_CARD = "1";
    static inline const std::string ACH_TYPE_FIGHT = "2";
    static inline const std::string ACH_TYPE_SNS = "3";

    // An achievement reward is waiting.
    static inline bool hasNewAch = false;

    // The shared map, achievementid to row (isDone false, dispatched 0), built once per run.
    static AchMap& GetAllAchievement();
    // Null when absent.
    static Json GetAchievementInfoById(const Json& id);
    // The type text of that row; null when absent.
    static Json GetAchievementTypeById(const Json& id);
    // Four new maps for types "0" to "3", each row a fresh marked copy.
    static std::vector<AchMap> GetAchievementInfoByType();
    // Every row of the table, the switched ones included.
    static size_t GetAchievementTotalNumber();

    // Forgets the shared map (tests).
    static void reset();

private:
    static bool offered(const std::string& id);
    static Json marked(const Json& row);
    static inline AchMap _all;
    static inline bool _built = false;
};

}  // namespace zentrove

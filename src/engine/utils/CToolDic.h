#pragma once
#include <nlohmann/json.hpp>

namespace zentrove {

// Merging records.
class CToolDic {
public:
    // Writes every field of dic2 into dic1, replacing fields of the same name.
    static void merge2to1(nlohmann::json& dic1, const nlohmann::json& dic2);
    // A copy of dic1 with dic2 merged in; dic1 stays unchanged.
    static nlohmann::json mergeArray(const nlohmann::json& dic1, const nlohmann::json& dic2);
};

}  // namespace zentrove

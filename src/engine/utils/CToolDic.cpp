#include "engine/utils/CToolDic.h"

#include "engine/utils/CToolClone.h"

namespace zentrove {

void CToolDic::merge2to1(nlohmann::json& dic1, const nlohmann::json& dic2) {
    if (!dic2.is_object()) return;
    if (dic1.is_null()) dic1 = nlohmann::json::object();
    if (!dic1.is_object()) return;
    for (const auto& [key, value] : dic2.items()) dic1[key] = value;
}

nlohmann::json CToolDic::mergeArray(const nlohmann::json& dic1, const nlohmann::json& dic2) {
    nlohmann::json out = CToolClone::clone(dic1);
    merge2to1(out, dic2);
    return out;
}

}  // namespace zentrove

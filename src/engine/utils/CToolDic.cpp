#include "engine/utils/CToolDic.h"

#include "engine/utils/CToolClone.h"

namespace zentrove {

void CToolDic::merge2to1(Json& dic1, const Json& dic2) {
    if (!dic2.is_object()) return;
    if (dic1.is_null()) dic1 = Json::object();
    if (!dic1.is_object()) return;
    for (const auto& [key, value] : dic2.items()) dic1[key] = value;
}

Json CToolDic::mergeArray(const Json& dic1, const Json& dic2) {
    Json out = CToolClone::clone(dic1);
    merge2to1(out, dic2);
    return out;
}

}  // namespace zentrove

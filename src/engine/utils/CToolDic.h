#pragma once
#include "platform/Json.h"

namespace zentrove {

// Merging records.
class CToolDic {
public:
    // Writes every field of dic2 into dic1, replacing fields of the same name.
    static void merge2to1(Json& dic1, const Json& dic2);
    // A copy of dic1 with dic2 merged in; dic1 stays unchanged.
    static Json mergeArray(const Json& dic1, const Json& dic2);
};

}  // namespace zentrove

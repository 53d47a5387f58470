#pragma once
#include "platform/Json.h"

namespace zentrove {

class NetWorkCheckUtil {
public:
    // True when the reply carries an "errcode" other than 0.
    static bool checkObjectData(const Json& data);
    // Callers call it after a failed check; there is no tip to show yet.
    static void showErrorTip() {}
};

}  // namespace zentrove

#pragma once
#include "platform/Json.h"

namespace zentrove {

class CToolClone {
public:
    // A deep copy: nothing of the copy is shared with obj. Null gives null.
    // A JSON value owns its whole tree, so its copy is already the deep one
    // that a write and read through the object serialisation would give.
    static Json clone(const Json& obj) { return obj; }
};

}  // namespace zentrove

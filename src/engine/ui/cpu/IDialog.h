#pragma once
#include "platform/Json.h"

namespace zentrove {

// A dialog the dialog queue shows one at a time.
class IDialog {
public:
    virtual ~IDialog() = default;
    // Shows the dialog; the argument is the caller's own.
    virtual void open(const Json& params = nullptr) = 0;
    // Starts closing; the argument is the caller's own.
    virtual void close(const Json& params = nullptr) = 0;
};

}  // namespace zentrove

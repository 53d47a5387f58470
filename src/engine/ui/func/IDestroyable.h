#pragma once

namespace zentrove {

// An object with its own clean-up, which CObjectUtil::destroyObject runs.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace zentrove

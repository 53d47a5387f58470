#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

using Params = Json;

// The life cycle every feature, data module, state and registry shares.
class IGameModule {
public:
    virtual ~IGameModule() = default;
    virtual const std::string& name() const = 0;
    virtual void init(const Params& params = nullptr) = 0;
    virtual void enter(const Params& params = nullptr) = 0;
    virtual void exit(const Params& params = nullptr) = 0;
    virtual void destroy(const Params& params = nullptr) = 0;
};

}  // namespace zentrove

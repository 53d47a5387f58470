#pragma once
#include "engine/module/CModuleBase.h"

namespace zentrove {

// The base of the modules that hold the player's state.
class CDataModuleBase : public CModuleBase {
public:
    explicit CDataModuleBase(std::string name) : CModuleBase(std::move(name)) {}

    virtual nlohmann::json getData(const Params& params = nullptr);
    virtual void setData(const nlohmann::json& data, const Params& params = nullptr);
    // Starts a server fetch whose reply the module announces.
    virtual nlohmann::json getRemoteData(const Params& params = nullptr);
};

}  // namespace zentrove

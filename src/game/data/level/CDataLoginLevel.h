#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"

namespace zentrove {

// The player level at the last level-up seen on this device, kept across runs.
class CDataLoginLevel : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataLoginLevel";
    static constexpr const char* STORE_KEY = "KDataLoginLevel";

    CDataLoginLevel() : CDataModuleBase(NAME) {}

    nlohmann::json getData(const Params& params = nullptr) override;
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    std::shared_ptr<nlohmann::json> _record;
};

}  // namespace zentrove

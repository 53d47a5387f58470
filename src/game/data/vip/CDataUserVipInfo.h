#pragma once
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"

namespace zentrove {

// The VIP record {viplevel}, 0 for none, as the shop's VIP listener sets it.
class CDataUserVipInfo : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataUserVipInfo";

    CDataUserVipInfo() : CDataModuleBase(NAME) {}

    nlohmann::json getData(const Params& params = nullptr) override;
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    nlohmann::json _record;
};

}  // namespace zentrove

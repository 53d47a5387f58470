#pragma once
#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// The VIP record {viplevel}, 0 for none, as the shop's VIP listener sets it.
class CDataUserVipInfo : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataUserVipInfo";

    CDataUserVipInfo() : CDataModuleBase(NAME) {}

    Json getData(const Params& params = nullptr) override;
    void setData(const Json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    Json _record;
};

}  // namespace zentrove

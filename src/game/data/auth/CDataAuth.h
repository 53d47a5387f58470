#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"

namespace zentrove {

// The login identity and the chosen server {uid, token, serverid}, kept across runs.
class CDataAuth : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataAuth";
    static constexpr const char* STORE_KEY = "KDataAuth";

    CDataAuth() : CDataModuleBase(NAME) {}

    nlohmann::json getData(const Params& params = nullptr) override;
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    std::shared_ptr<nlohmann::json> _record;
};

}  // namespace zentrove

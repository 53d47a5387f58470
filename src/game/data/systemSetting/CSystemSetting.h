#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"

namespace zentrove {

// The player's settings {sound, music, animation, battleSpeed, isFirstHelp}, kept on the device.
class CSystemSetting : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CSystemSetting";
    static constexpr const char* STORE_KEY = "KDataSystemSetting";

    CSystemSetting() : CDataModuleBase(NAME) {}

    // A copy: callers change it and set it back.
    nlohmann::json getData(const Params& params = nullptr) override;
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;

    // The first run's settings, partly from the table "xdataDic".
    static nlohmann::json firstRunRecord();

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    std::shared_ptr<nlohmann::json> _record;
};

}  // namespace zentrove

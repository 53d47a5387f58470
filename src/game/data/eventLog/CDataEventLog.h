#pragma once
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"

namespace zentrove {

// The start-up analytics events this installation has already sent, by name,
// kept in the local store under "KDataEventLog".
class CDataEventLog : public CDataModuleBase {
public:
    static constexpr const char* KEY = "KDataEventLog";

    CDataEventLog() : CDataModuleBase("CDataEventLog") {}

    nlohmann::json getData(const Params& params = nullptr) override;
    // Holds the log, hands it to the store and announces "KDataEventLog" with it.
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;

private:
    CToolDataStore::Value _log = std::make_shared<nlohmann::json>(nlohmann::json::object());
};

}  // namespace zentrove

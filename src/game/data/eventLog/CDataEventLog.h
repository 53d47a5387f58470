#pragma once
#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"

namespace zentrove {

// The start-up analytics events this installation has already sent, by name,
// kept in the local store under "KDataEventLog".
class CDataEventLog : public CDataModuleBase {
public:
    static constexpr const char* KEY = "KDataEventLog";

    CDataEventLog() : CDataModuleBase("CDataEventLog") {}

    Json getData(const Params& params = nullptr) override;
    // Holds the log, hands it to the store and announces "KDataEventLog" with it.
    void setData(const Json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;

private:
    CToolDataStore::Value _log = std::make_shared<Json>(Json::object());
};

}  // namespace zentrove

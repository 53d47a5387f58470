#pragma once
#include <nlohmann/json.hpp>

#include "engine/module/CDataModuleBase.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// The timed digging {status, remaintime, ...}: a timer marks a running dig done.
class CDataDigInfo : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataDigInfo";
    static constexpr const char* ROUTE_GET = "main.digHandler.getDigInfo";

    CDataDigInfo() : CDataModuleBase(NAME) {}

    nlohmann::json getData(const Params& params = nullptr) override;
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;
    nlohmann::json getRemoteData(const Params& params = nullptr) override;

    // As DigManager tells it: status above 0 and remaintime above 0.
    static bool isDigging(const nlohmann::json& dig);
    bool timerPending() const { return _timer != 0; }

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void cancelTimer();
    nlohmann::json _record;
    platform::TimerId _timer = 0;
    // The end of the dig, and the guard of the record's replies.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

#pragma once
#include "engine/module/CDataModuleBase.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// The timed digging {status, remaintime, ...}: a timer marks a running dig done.
class CDataDigInfo : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataDigInfo";
    static constexpr const char* ROUTE_GET = "main.digHandler.getDigInfo";

    CDataDigInfo() : CDataModuleBase(NAME) {}

    Json getData(const Params& params = nullptr) override;
    void setData(const Json& data, const Params& params = nullptr) override;
    Json getRemoteData(const Params& params = nullptr) override;

    // As DigManager tells it: status above 0 and remaintime above 0.
    static bool isDigging(const Json& dig);
    bool timerPending() const { return _timer != 0; }

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void cancelTimer();
    Json _record;
    platform::TimerId _timer = 0;
    // The end of the dig, and the guard of the record's replies.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove

#pragma once
#include "engine/module/CDataModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The player's ladder standing while the ladder hall is open.
class CDataLadderMyScore : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataLadderMyScore";
    static constexpr const char* PUSH_CHANGED = "hall.ladderIntroChange";

    CDataLadderMyScore() : CDataModuleBase(NAME) {}

    Json getData(const Params& params = nullptr) override;
    // Stores whatever it is given and fires "KDataLadderMyScore".
    void setData(const Json& data, const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onChanged(const Json& body);
    Json _record;
    CRemoteCall::PushAction _onPush;
    platform::Guard _guard;
};

}  // namespace zentrove

#pragma once
#include <memory>

#include "engine/module/CDataModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The player's account as the server reports it, kept current by its push.
class CDataUserInfo : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataUserInfo";
    static constexpr const char* ROUTE_GET = "main.userAccountHandler.getMyAccountAndEx";
    static constexpr const char* PUSH_CHANGED = "onRemoteUserAccountChanged";

    CDataUserInfo() : CDataModuleBase(NAME) {}

    Json getData(const Params& params = nullptr) override;
    void setData(const Json& data, const Params& params = nullptr) override;
    Json getRemoteData(const Params& params = nullptr) override;

    // The held account record itself; null before init.
    Json* record() { return _record.get(); }
    // The fields the latest "KDataUserInfoRemoteData" came with: a push's changed
    // fields, or the whole account of a fetch.
    const Json& lastChange() const { return _lastChange; }
    unsigned fragment() const { return _fragment; }
    void setFragment(unsigned n) { _fragment = n; }

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onAccountChanged(const Json& body);
    void announce();

    std::shared_ptr<Json> _record;
    Json _lastChange;
    unsigned _fragment = 0;
    CRemoteCall::PushAction _onPush;
    platform::Listener _onReconnected;
    platform::Guard _guard;
};

}  // namespace zentrove
